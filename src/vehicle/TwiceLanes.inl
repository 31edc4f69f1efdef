// Lanes made of two of `H`'s registers side by side: included by MeshDeformer.cpp inside the target
// region of the registers it doubles. The dent's chain of dependent square roots and divisions is long; two
// independent halves let one half's wait hide behind the other's work.
template <class H>
struct Twice {
    struct F {
        typename H::F lo, hi;
    };
    static constexpr size_t width = 2 * H::width;
    static F set1(float a) { return {H::set1(a), H::set1(a)}; }
    static F load(const float* p) { return {H::load(p), H::load(p + H::width)}; }
    static void gather(const float* d, const size_t* i, F& x, F& y, F& z) {
        H::gather(d, i, x.lo, y.lo, z.lo), H::gather(d, i + H::width, x.hi, y.hi, z.hi);
    }
    static void store(float* p, F a) { H::store(p, a.lo), H::store(p + H::width, a.hi); }
    static F add(F a, F b) { return {H::add(a.lo, b.lo), H::add(a.hi, b.hi)}; }
    static F sub(F a, F b) { return {H::sub(a.lo, b.lo), H::sub(a.hi, b.hi)}; }
    static F mul(F a, F b) { return {H::mul(a.lo, b.lo), H::mul(a.hi, b.hi)}; }
    static F div(F a, F b) { return {H::div(a.lo, b.lo), H::div(a.hi, b.hi)}; }
    static F sqrt(F a) { return {H::sqrt(a.lo), H::sqrt(a.hi)}; }
    static F neg(F a) { return {H::neg(a.lo), H::neg(a.hi)}; }
    static F notGe(F a, F b) { return {H::notGe(a.lo, b.lo), H::notGe(a.hi, b.hi)}; }
    static F gt(F a, F b) { return {H::gt(a.lo, b.lo), H::gt(a.hi, b.hi)}; }
    static F ne(F a, F b) { return {H::ne(a.lo, b.lo), H::ne(a.hi, b.hi)}; }
    static F both(F a, F b) { return {H::both(a.lo, b.lo), H::both(a.hi, b.hi)}; }
    static F either(F a, F b) { return {H::either(a.lo, b.lo), H::either(a.hi, b.hi)}; }
    static F pick(F mask, F yes, F no) { return {H::pick(mask.lo, yes.lo, no.lo), H::pick(mask.hi, yes.hi, no.hi)}; }
    static unsigned bits(F a) { return H::bits(a.lo) | H::bits(a.hi) << H::width; }
};
