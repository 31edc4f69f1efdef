#include "vehicle/MeshDeformer.hpp"

#include "engine/core/Random.hpp"
#include "vehicle/JitterDraws.hpp"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define BRAKESTORM_X86 1
#endif

namespace vehicle {

namespace {
// The dent jitter draws hundreds of directions per hit: a small generator seeded from the game's random
// source once per dent keeps it fast and still repeatable under --seed.
struct JitterSource {
    uint64_t state;
    explicit JitterSource(uint64_t seed) : state(seed | 1u) {}
    float symmetric() {
        state = JitterDraws::step(state);
        return JitterDraws::symmetric(state);
    }
    // Uniform over the sphere (Marsaglia): a point in the unit disc lifted onto it, no trigonometry.
    glm::vec3 direction() {
        for (;;) {
            float u = symmetric(), v = symmetric();
            float s = u * u + v * v;
            if (s >= 1.0f || s < 1e-12f) continue;
            float k = 2.0f * std::sqrt(1.0f - s);
            return {u * k, v * k, 1.0f - 2.0f * s};
        }
    }
};

// Vertices scanned at a time.
constexpr size_t kChunk = 256;
// More contacts than this are rare (a touching pair has at most four): beyond it the dent goes one
// vertex at a time.
constexpr size_t kMaxPackedContacts = 32;
constexpr size_t kMaxLanes = 8;
// Jitter directions are drawn this many candidates at a time (about 78% land in the disc), and at most
// this many are needed ahead of the first one not yet used: every contact of every vertex of a group,
// and of one more.
constexpr size_t kCandidates = JitterDraws::kBlock / 2;
constexpr size_t kDirectionWindow = (kMaxLanes + 1) * kMaxPackedContacts;

// The jitter source's directions, made a batch ahead and read by their place in the stream: the
// candidate points are drawn one after the other as the source draws them, then tested and lifted
// onto the sphere four or eight at once. A vertex's k-th hit takes the direction after all those of
// the vertices before it, whichever order the vertices are worked in.
class DirectionStream {
public:
    DirectionStream(uint64_t seed, MeshDeformer::Path path) : source_(seed), path_(path) {}
    // Makes directions [from, to) readable; `to - from` is at most kDirectionWindow and `from` never
    // goes back.
    void ensure(size_t from, size_t to);
    glm::vec3 at(size_t i) const {
        const float* d = dir_[i - start_];
        return {d[0], d[1], d[2]};
    }
    // The directions as x, y, z and a pad, direction i at [4 * (i - offset())]: a lane takes its
    // direction with one load.
    const float* data() const { return dir_[0]; }
    size_t offset() const { return start_; }

private:
    void refill();
    static constexpr size_t kCapacity = kDirectionWindow + kCandidates;
    JitterDraws source_;
    MeshDeformer::Path path_;
    size_t start_ = 0, end_ = 0;
    alignas(16) float dir_[kCapacity][4];
};

void DirectionStream::ensure(size_t from, size_t to) {
    while (end_ < to) {
        if (end_ + kCandidates - start_ > kCapacity) {
            // Only the directions from `from` on are still to be read.
            const size_t keep = end_ - from, skip = from - start_;
            std::memmove(dir_, dir_ + skip, keep * sizeof(dir_[0]));
            start_ = from;
        }
        refill();
    }
}

// A batch of candidates: u and v as drawn, then each one's point on the sphere and whether it counts.
struct Candidates {
    alignas(32) float u[kCandidates], v[kCandidates];
    // Each one's point as x, y, z and a pad, as the stream keeps them.
    alignas(32) float dir[kCandidates][4];
    alignas(32) uint32_t keep[kCandidates];
};

// Lane by lane the operations of JitterSource::direction: s = u*u + v*v, kept when 1e-12 <= s < 1,
// lifted to (u*k, v*k, 1 - 2s) with k = 2*sqrt(1 - s).
void liftScalar(Candidates& c) {
    for (size_t i = 0; i < kCandidates; ++i) {
        const float u = c.u[i], v = c.v[i];
        const float s = u * u + v * v;
        const float k = 2.0f * std::sqrt(1.0f - s);
        c.dir[i][0] = u * k, c.dir[i][1] = v * k, c.dir[i][2] = 1.0f - 2.0f * s, c.dir[i][3] = 0.0f;
        c.keep[i] = s < 1.0f && s >= 1e-12f;
    }
}

#ifdef BRAKESTORM_X86
void liftSse2(Candidates& c) {
    const __m128 one = _mm_set1_ps(1.0f), two = _mm_set1_ps(2.0f), tiny = _mm_set1_ps(1e-12f);
    const __m128i bit = _mm_set1_epi32(1);
    for (size_t i = 0; i < kCandidates; i += 4) {
        const __m128 u = _mm_load_ps(c.u + i), v = _mm_load_ps(c.v + i);
        const __m128 s = _mm_add_ps(_mm_mul_ps(u, u), _mm_mul_ps(v, v));
        const __m128 k = _mm_mul_ps(two, _mm_sqrt_ps(_mm_sub_ps(one, s)));
        __m128 x = _mm_mul_ps(u, k), y = _mm_mul_ps(v, k), z = _mm_sub_ps(one, _mm_mul_ps(two, s)), pad = _mm_setzero_ps();
        _MM_TRANSPOSE4_PS(x, y, z, pad);
        _mm_store_ps(c.dir[i], x), _mm_store_ps(c.dir[i + 1], y), _mm_store_ps(c.dir[i + 2], z), _mm_store_ps(c.dir[i + 3], pad);
        const __m128 keep = _mm_and_ps(_mm_cmplt_ps(s, one), _mm_cmpge_ps(s, tiny));
        _mm_store_si128(reinterpret_cast<__m128i*>(c.keep + i), _mm_and_si128(_mm_castps_si128(keep), bit));
    }
}

__attribute__((target("avx2"))) void liftAvx2(Candidates& c) {
    const __m256 one = _mm256_set1_ps(1.0f), two = _mm256_set1_ps(2.0f), tiny = _mm256_set1_ps(1e-12f);
    const __m256i bit = _mm256_set1_epi32(1);
    for (size_t i = 0; i < kCandidates; i += 8) {
        const __m256 u = _mm256_load_ps(c.u + i), v = _mm256_load_ps(c.v + i);
        const __m256 s = _mm256_add_ps(_mm256_mul_ps(u, u), _mm256_mul_ps(v, v));
        const __m256 k = _mm256_mul_ps(two, _mm256_sqrt_ps(_mm256_sub_ps(one, s)));
        const __m256 x = _mm256_mul_ps(u, k), y = _mm256_mul_ps(v, k), z = _mm256_sub_ps(one, _mm256_mul_ps(two, s));
        for (int half = 0; half < 2; ++half) {
            __m128 hx = half ? _mm256_extractf128_ps(x, 1) : _mm256_castps256_ps128(x);
            __m128 hy = half ? _mm256_extractf128_ps(y, 1) : _mm256_castps256_ps128(y);
            __m128 hz = half ? _mm256_extractf128_ps(z, 1) : _mm256_castps256_ps128(z), pad = _mm_setzero_ps();
            _MM_TRANSPOSE4_PS(hx, hy, hz, pad);
            float(*d)[4] = c.dir + i + 4 * half;
            _mm_store_ps(d[0], hx), _mm_store_ps(d[1], hy), _mm_store_ps(d[2], hz), _mm_store_ps(d[3], pad);
        }
        const __m256 keep = _mm256_and_ps(_mm256_cmp_ps(s, one, _CMP_LT_OQ), _mm256_cmp_ps(s, tiny, _CMP_GE_OQ));
        _mm256_store_si256(reinterpret_cast<__m256i*>(c.keep + i), _mm256_and_si256(_mm256_castps_si256(keep), bit));
    }
}
#endif

void DirectionStream::refill() {
    Candidates c;
    source_.next(c.u, c.v);
#ifdef BRAKESTORM_X86
    if (path_ == MeshDeformer::Path::Avx2) liftAvx2(c);
    else if (path_ == MeshDeformer::Path::Sse2) liftSse2(c);
    else liftScalar(c);
#else
    liftScalar(c);
#endif
    // The candidates in the order the source draws them: run by run.
    size_t at = end_ - start_;
    for (size_t r = 0; r < JitterDraws::kRuns; ++r)
        for (size_t i = r; i < kCandidates; i += JitterDraws::kRuns) {
            std::memcpy(dir_[at], c.dir[i], sizeof(dir_[at]));
            at += c.keep[i];
        }
    end_ = start_ + at;
}

// The contacts by axis.
struct PackedContacts {
    PackedContacts() {} // filled by pack()
    alignas(16) float x[kMaxPackedContacts], y[kMaxPackedContacts], z[kMaxPackedContacts];
    bool packed = false;
    void pack(std::span<const glm::vec3> contacts) {
        packed = contacts.size() <= kMaxPackedContacts;
        if (!packed) return;
        for (size_t i = 0; i < contacts.size(); ++i) x[i] = contacts[i].x, y[i] = contacts[i].y, z[i] = contacts[i].z;
    }
};

// Everything one dent needs, and the vertex-at-a-time dent every other path must equal.
struct DentPass {
    // A power of two (the usual half metre is one) has an exact reciprocal, so x / r and x * (1 / r) are
    // the same number for every x.
    static float exactInverse(float r) {
        int exponent = 0;
        return std::isnormal(r) && std::frexp(r, &exponent) == 0.5f ? 1.0f / r : 0.0f;
    }
    // A constructor rather than a braced list: the list clears the whole pass, buffers included, first.
    DentPass(glm::vec3* vertices, const glm::vec3* original, std::span<const glm::vec3> contacts,
             const glm::vec3& localVector, float cos, const glm::quat& rot, const DentSettings& s, glm::vec3* normals,
             MeshDeformer::Path path, uint64_t seed)
        : vertices(vertices), original(original), contacts(contacts), localVector(localVector), cos(cos),
          radius(s.damageRadius), radiusSq(s.damageRadius * s.damageRadius), jitter(s.randomizeVertices / 500.0f),
          maximumDamage(s.maximumDamage), maxSq(s.maximumDamage * s.maximumDamage), clamp(s.maximumDamage > 0.0f),
          identity(rot == glm::quat(1.0f, 0.0f, 0.0f, 0.0f)), rot(rot), normals(normals),
          push(identity ? localVector : rot * localVector), slope(cos / s.damageRadius),
          inverseRadius(exactInverse(s.damageRadius)), path(path), directions(seed, path) {
        packed.pack(contacts);
    }
    glm::vec3* vertices;
    const glm::vec3* original;
    std::span<const glm::vec3> contacts;
    glm::vec3 localVector;
    float cos, radius, radiusSq, jitter, maximumDamage, maxSq;
    bool clamp, identity;
    glm::quat rot;
    // Null when the caller keeps no normals.
    glm::vec3* normals;
    // The dent direction as applied, and its slope factor: a dent of depth h(d) = (push . n) * (R - d) / R
    // * cos tilts the surface by the gradient of h, whose size is (push . n) * cos / R.
    glm::vec3 push;
    float slope;
    // 1 / radius where dividing by the radius is exactly multiplying by it, else 0.
    float inverseRadius;
    MeshDeformer::Path path;
    DirectionStream directions;
    // Directions used so far.
    size_t used = 0;
    PackedContacts packed;

    void dentVertex(uint32_t i) {
        // Members copied to locals: the vertex stores could alias them, which would reload each one
        // after every store.
        const float r = radius, rSq = radiusSq, k = cos, jit = jitter;
        const glm::vec3 dentBy = localVector;
        glm::vec3 v = vertices[i];
        const glm::vec3 o = original[i];
        const glm::vec3 n = normals ? normals[i] : glm::vec3(0.0f);
        glm::vec3 tilt(0.0f);
        for (const glm::vec3& p : contacts) {
            glm::vec3 d = p - v;
            float distSq = glm::dot(d, d);
            if (distSq >= rSq) continue;
            float dist = std::sqrt(distSq);
            directions.ensure(used, used + 1);
            glm::vec3 offset = directions.at(used++) * jit + dentBy * ((r - dist) / r) * k;
            v += identity ? offset : rot * offset;
            if (clamp) {
                glm::vec3 shift = v - o;
                float shiftSq = glm::dot(shift, shift);
                if (shiftSq > maxSq) v = o + shift * (maximumDamage / std::sqrt(shiftSq));
            }
            if (normals && dist > 1e-4f) {
                // The surface leans towards the deepest point: along the part of (v - p) that lies in it.
                glm::vec3 along = -d - n * glm::dot(-d, n);
                tilt += along * (glm::dot(push, n) * slope / dist);
            }
        }
        vertices[i] = v;
        if (normals && tilt != glm::vec3(0.0f)) {
            const glm::vec3 bent = n + tilt;
            const float len = glm::length(bent);
            if (len > 1e-6f) normals[i] = bent / len;
        }
    }
};

#ifdef BRAKESTORM_X86
// Four records of x, y, z and one float more, by axis (the fourth floats are dropped).
inline void xyzByAxis(__m128 r0, __m128 r1, __m128 r2, __m128 r3, __m128& x, __m128& y, __m128& z) {
    const __m128 xy01 = _mm_unpacklo_ps(r0, r1), xy23 = _mm_unpacklo_ps(r2, r3);
    const __m128 z01 = _mm_unpackhi_ps(r0, r1), z23 = _mm_unpackhi_ps(r2, r3);
    x = _mm_movelh_ps(xy01, xy23), y = _mm_movehl_ps(xy23, xy01), z = _mm_movelh_ps(z01, z23);
}
#endif

// The vertices the scans found a contact reaching, in order, by axis: what the several-at-a-time kernel
// reads, a whole group of lanes per load. Padded with lanes too far away for any contact to reach.
struct TouchedVertices {
    TouchedVertices() {} // filled by the scan and finish()
    // The packed paths dent what the scans kept once there is a chunk's worth, so room for two.
    static constexpr size_t kSize = 2 * kChunk + kMaxLanes;
    alignas(32) float vx[kSize], vy[kSize], vz[kSize], ox[kSize], oy[kSize], oz[kSize];
    alignas(32) float nx[kSize], ny[kSize], nz[kSize];
    // How many contacts reach each vertex where it stands, before any of them moves it.
    alignas(32) float reach[kSize];
    uint32_t vertex[kSize];
    size_t count = 0;

#ifdef BRAKESTORM_X86
    // The places, undented places and normals of the vertices the scan kept, of the first `n` of the
    // mesh, four at a time; then the padding.
    void finish(const DentPass& pass, size_t n) {
        if (count) {
            // The lanes past the last kept vertex read it again, so each group's last index is its largest.
            for (size_t l = 0; l < 4; ++l) vertex[count + l] = vertex[count - 1];
            for (size_t k = 0; k < count; k += 4) {
                const bool wholeRecords = vertex[k + 3] + 1 < n;
                byAxis(pass.vertices, vertex + k, wholeRecords, vx + k, vy + k, vz + k);
                byAxis(pass.original, vertex + k, wholeRecords, ox + k, oy + k, oz + k);
                if (pass.normals) byAxis(pass.normals, vertex + k, wholeRecords, nx + k, ny + k, nz + k);
            }
        }
        if (!pass.normals) std::fill(nx, nx + count, 0.0f), std::fill(ny, ny + count, 0.0f), std::fill(nz, nz + count, 0.0f);
        for (size_t l = 0, m = count; l < kMaxLanes; ++l, ++m) {
            vx[m] = vy[m] = vz[m] = ox[m] = oy[m] = oz[m] = 1e18f;
            nx[m] = ny[m] = nz[m] = reach[m] = 0.0f;
            vertex[m] = 0;
        }
    }

private:
    // Four vec3s, by index, stored by axis. A vec3 is loaded with the float after it, which is there
    // unless it is the last of the array (then `wholeRecords` is false).
    static void byAxis(const glm::vec3* a, const uint32_t* i, bool wholeRecords, float* x, float* y, float* z) {
        __m128 r[4];
        for (int l = 0; l < 4; ++l) {
            const float* f = &a[i[l]].x;
            r[l] = wholeRecords ? _mm_loadu_ps(f) : _mm_setr_ps(f[0], f[1], f[2], 0.0f);
        }
        __m128 ax, ay, az;
        xyzByAxis(r[0], r[1], r[2], r[3], ax, ay, az);
        _mm_store_ps(x, ax), _mm_store_ps(y, ay), _mm_store_ps(z, az);
    }
#endif
};

inline bool insideBox(const glm::vec3& v, const glm::vec3& lo, const glm::vec3& hi) {
    return (v.x > lo.x) & (v.x < hi.x) & (v.y > lo.y) & (v.y < hi.y) & (v.z > lo.z) & (v.z < hi.z);
}

// The mesh's bounds after the dent, gathered by the scan on its way: the groups of vertices it finds
// nothing in the box in go in as they stand; those it does, and the vertices after its last whole group,
// go in once they are dented. Kept by place in a packed run of eight vertices, axis k % 3.
struct ScanBounds {
    ScanBounds() {
        std::fill(lo, lo + 24, std::numeric_limits<float>::infinity());
        std::fill(hi, hi + 24, -std::numeric_limits<float>::infinity());
    }
    alignas(32) float lo[24], hi[24];
    // The first vertex of each group of four that the next dent may move, and the vertices after them.
    static constexpr size_t kMaxGroups = kChunk;
    uint32_t groups[kMaxGroups];
    size_t groupCount = 0, tailFrom = 0, tailTo = 0;

    void reset() { groupCount = 0, tailFrom = tailTo = 0; }
    void addDented(const glm::vec3* v) {
        size_t g = 0;
#ifdef BRAKESTORM_X86
        __m128 l0 = _mm_load_ps(lo), l1 = _mm_load_ps(lo + 4), l2 = _mm_load_ps(lo + 8);
        __m128 h0 = _mm_load_ps(hi), h1 = _mm_load_ps(hi + 4), h2 = _mm_load_ps(hi + 8);
        for (; g < groupCount; ++g) {
            const float* f = &v[groups[g]].x;
            const __m128 a = _mm_loadu_ps(f), b = _mm_loadu_ps(f + 4), c = _mm_loadu_ps(f + 8);
            l0 = _mm_min_ps(l0, a), l1 = _mm_min_ps(l1, b), l2 = _mm_min_ps(l2, c);
            h0 = _mm_max_ps(h0, a), h1 = _mm_max_ps(h1, b), h2 = _mm_max_ps(h2, c);
        }
        _mm_store_ps(lo, l0), _mm_store_ps(lo + 4, l1), _mm_store_ps(lo + 8, l2);
        _mm_store_ps(hi, h0), _mm_store_ps(hi + 4, h1), _mm_store_ps(hi + 8, h2);
#endif
        for (; g < groupCount; ++g) add(v + groups[g], 4);
        add(v + tailFrom, tailTo - tailFrom);
    }
    void add(const glm::vec3* v, size_t count) {
        for (size_t i = 0; i < count; ++i)
            for (int a = 0; a < 3; ++a) lo[a] = std::min(lo[a], v[i][a]), hi[a] = std::max(hi[a], v[i][a]);
    }
    engine::Bounds result() const {
        engine::Bounds b{glm::vec3(lo[0], lo[1], lo[2]), glm::vec3(hi[0], hi[1], hi[2])};
        for (int k = 3; k < 24; ++k) b.min[k % 3] = std::min(b.min[k % 3], lo[k]), b.max[k % 3] = std::max(b.max[k % 3], hi[k]);
        return b;
    }
};

// Each scan lists the vertices of [from, to) inside the box, in order, and returns how many; what it
// leaves for after the dent it notes in `bounds`.
size_t scanScalar(const glm::vec3* v, size_t from, size_t to, const glm::vec3& lo, const glm::vec3& hi, uint32_t* out,
                  ScanBounds& bounds) {
    size_t m = 0;
    for (size_t i = from; i < to; ++i) {
        out[m] = uint32_t(i);
        m += insideBox(v[i], lo, hi);
    }
    bounds.tailFrom = from, bounds.tailTo = to;
    return m;
}

#ifdef BRAKESTORM_X86
// Four vertices packed xyz in three registers, as the scans load them: each that a contact reaches where
// it stands goes into `t` with how many reach it (the test of DentPass::dentVertex, lane by lane). A
// vertex none reaches never moves, so it is left out. SSE2; the AVX2 scan inlines it.
inline void reachGroup(const DentPass& pass, __m128 a, __m128 b, __m128 c, uint32_t first, TouchedVertices& t) {
    // a = x0 y0 z0 x1, b = y1 z1 x2 y2, c = z2 x3 y3 z3.
    const __m128 x = _mm_shuffle_ps(_mm_shuffle_ps(a, b, _MM_SHUFFLE(2, 0, 3, 0)), _mm_shuffle_ps(b, c, _MM_SHUFFLE(1, 1, 2, 2)),
                                    _MM_SHUFFLE(2, 0, 1, 0));
    const __m128 y = _mm_shuffle_ps(_mm_shuffle_ps(a, b, _MM_SHUFFLE(0, 0, 1, 1)), _mm_shuffle_ps(b, c, _MM_SHUFFLE(2, 2, 3, 3)),
                                    _MM_SHUFFLE(2, 0, 2, 0));
    const __m128 z = _mm_shuffle_ps(_mm_shuffle_ps(a, b, _MM_SHUFFLE(1, 1, 2, 2)), _mm_shuffle_ps(c, c, _MM_SHUFFLE(3, 3, 0, 0)),
                                    _MM_SHUFFLE(2, 0, 2, 0));
    const __m128 radiusSq = _mm_set1_ps(pass.radiusSq), one = _mm_set1_ps(1.0f);
    const size_t contacts = pass.contacts.size();
    __m128 reach = _mm_setzero_ps();
    for (size_t k = 0; k < contacts; ++k) {
        const __m128 dx = _mm_sub_ps(_mm_set1_ps(pass.packed.x[k]), x), dy = _mm_sub_ps(_mm_set1_ps(pass.packed.y[k]), y),
                     dz = _mm_sub_ps(_mm_set1_ps(pass.packed.z[k]), z);
        const __m128 distSq = _mm_add_ps(_mm_add_ps(_mm_mul_ps(dx, dx), _mm_mul_ps(dy, dy)), _mm_mul_ps(dz, dz));
        reach = _mm_add_ps(reach, _mm_and_ps(_mm_cmpnge_ps(distSq, radiusSq), one));
    }
    const unsigned reached = unsigned(_mm_movemask_ps(_mm_cmpgt_ps(reach, _mm_setzero_ps())));
    if (!reached) return;
    alignas(16) float counts[4];
    _mm_store_ps(counts, reach);
    size_t m = t.count;
    for (unsigned l = 0; l < 4; ++l) {
        t.reach[m] = counts[l], t.vertex[m] = first + l;
        m += (reached >> l) & 1u;
    }
    t.count = m;
}

// The vertices after a scan's last whole group, in groups padded with places out of every contact's reach.
inline void reachTail(const DentPass& pass, size_t from, size_t to, TouchedVertices& t) {
    for (; from < to; from += 4) {
        alignas(16) float f[12];
        std::fill(f, f + 12, 1e18f);
        std::memcpy(f, pass.vertices + from, std::min<size_t>(4, to - from) * sizeof(glm::vec3));
        reachGroup(pass, _mm_load_ps(f), _mm_load_ps(f + 4), _mm_load_ps(f + 8), uint32_t(from), t);
    }
}

// Packed xyz: three registers hold whole vertices with the axes rotating through the lanes, so the box
// test needs no shuffles. Bit 3k+a of the combined mask is axis a of vertex k; a vertex is inside when
// its three bits are set.
inline unsigned insideMask(unsigned m) { return m & (m >> 1) & (m >> 2) & 0x249249u; }

// Each scan hands the groups of vertices of [from, to) with any inside the box to reachGroup(); what it
// leaves for after the dent it notes in `bounds`.
void scanSse2(const DentPass& pass, size_t from, size_t to, const glm::vec3& lo, const glm::vec3& hi, ScanBounds& bounds,
              TouchedVertices& t) {
    static_assert(sizeof(glm::vec3) == 12);
    const float* f = &pass.vertices[from].x;
    const __m128 loA = _mm_setr_ps(lo.x, lo.y, lo.z, lo.x), loB = _mm_setr_ps(lo.y, lo.z, lo.x, lo.y),
                 loC = _mm_setr_ps(lo.z, lo.x, lo.y, lo.z);
    const __m128 hiA = _mm_setr_ps(hi.x, hi.y, hi.z, hi.x), hiB = _mm_setr_ps(hi.y, hi.z, hi.x, hi.y),
                 hiC = _mm_setr_ps(hi.z, hi.x, hi.y, hi.z);
    __m128 l0 = _mm_load_ps(bounds.lo), l1 = _mm_load_ps(bounds.lo + 4), l2 = _mm_load_ps(bounds.lo + 8);
    __m128 h0 = _mm_load_ps(bounds.hi), h1 = _mm_load_ps(bounds.hi + 4), h2 = _mm_load_ps(bounds.hi + 8);
    size_t i = from;
    for (; i + 4 <= to; i += 4, f += 12) {
        __m128 a = _mm_loadu_ps(f), b = _mm_loadu_ps(f + 4), c = _mm_loadu_ps(f + 8);
        unsigned ma = unsigned(_mm_movemask_ps(_mm_and_ps(_mm_cmpgt_ps(a, loA), _mm_cmplt_ps(a, hiA))));
        unsigned mb = unsigned(_mm_movemask_ps(_mm_and_ps(_mm_cmpgt_ps(b, loB), _mm_cmplt_ps(b, hiB))));
        unsigned mc = unsigned(_mm_movemask_ps(_mm_and_ps(_mm_cmpgt_ps(c, loC), _mm_cmplt_ps(c, hiC))));
        // Whole runs of the mesh lie outside.
        if (insideMask(ma | (mb << 4) | (mc << 8))) {
            bounds.groups[bounds.groupCount++] = uint32_t(i);
            reachGroup(pass, a, b, c, uint32_t(i), t);
        } else {
            l0 = _mm_min_ps(l0, a), l1 = _mm_min_ps(l1, b), l2 = _mm_min_ps(l2, c);
            h0 = _mm_max_ps(h0, a), h1 = _mm_max_ps(h1, b), h2 = _mm_max_ps(h2, c);
        }
    }
    _mm_store_ps(bounds.lo, l0), _mm_store_ps(bounds.lo + 4, l1), _mm_store_ps(bounds.lo + 8, l2);
    _mm_store_ps(bounds.hi, h0), _mm_store_ps(bounds.hi + 4, h1), _mm_store_ps(bounds.hi + 8, h2);
    // Only the mesh's last chunk ends part way through a group.
    if (i < to) bounds.tailFrom = i, bounds.tailTo = to;
    reachTail(pass, i, to, t);
}

__attribute__((target("avx2"))) void scanAvx2(const DentPass& pass, size_t from, size_t to, const glm::vec3& lo,
                                               const glm::vec3& hi, ScanBounds& bounds, TouchedVertices& t) {
    const float* f = &pass.vertices[from].x;
    const __m256 loA = _mm256_setr_ps(lo.x, lo.y, lo.z, lo.x, lo.y, lo.z, lo.x, lo.y);
    const __m256 loB = _mm256_setr_ps(lo.z, lo.x, lo.y, lo.z, lo.x, lo.y, lo.z, lo.x);
    const __m256 loC = _mm256_setr_ps(lo.y, lo.z, lo.x, lo.y, lo.z, lo.x, lo.y, lo.z);
    const __m256 hiA = _mm256_setr_ps(hi.x, hi.y, hi.z, hi.x, hi.y, hi.z, hi.x, hi.y);
    const __m256 hiB = _mm256_setr_ps(hi.z, hi.x, hi.y, hi.z, hi.x, hi.y, hi.z, hi.x);
    const __m256 hiC = _mm256_setr_ps(hi.y, hi.z, hi.x, hi.y, hi.z, hi.x, hi.y, hi.z);
    __m256 l0 = _mm256_load_ps(bounds.lo), l1 = _mm256_load_ps(bounds.lo + 8), l2 = _mm256_load_ps(bounds.lo + 16);
    __m256 h0 = _mm256_load_ps(bounds.hi), h1 = _mm256_load_ps(bounds.hi + 8), h2 = _mm256_load_ps(bounds.hi + 16);
    size_t i = from;
    for (; i + 8 <= to; i += 8, f += 24) {
        __m256 a = _mm256_loadu_ps(f), b = _mm256_loadu_ps(f + 8), c = _mm256_loadu_ps(f + 16);
        unsigned ma = unsigned(_mm256_movemask_ps(_mm256_and_ps(_mm256_cmp_ps(a, loA, _CMP_GT_OQ), _mm256_cmp_ps(a, hiA, _CMP_LT_OQ))));
        unsigned mb = unsigned(_mm256_movemask_ps(_mm256_and_ps(_mm256_cmp_ps(b, loB, _CMP_GT_OQ), _mm256_cmp_ps(b, hiB, _CMP_LT_OQ))));
        unsigned mc = unsigned(_mm256_movemask_ps(_mm256_and_ps(_mm256_cmp_ps(c, loC, _CMP_GT_OQ), _mm256_cmp_ps(c, hiC, _CMP_LT_OQ))));
        if (const unsigned inside = insideMask(ma | (mb << 8) | (mc << 16))) {
            bounds.groups[bounds.groupCount++] = uint32_t(i);
            bounds.groups[bounds.groupCount++] = uint32_t(i + 4);
            // Vertices 0-3 are the first twelve floats, 4-7 the last twelve.
            if (inside & 0xfffu)
                reachGroup(pass, _mm256_castps256_ps128(a), _mm256_extractf128_ps(a, 1), _mm256_castps256_ps128(b), uint32_t(i), t);
            if (inside >> 12)
                reachGroup(pass, _mm256_extractf128_ps(b, 1), _mm256_castps256_ps128(c), _mm256_extractf128_ps(c, 1), uint32_t(i + 4), t);
        } else {
            l0 = _mm256_min_ps(l0, a), l1 = _mm256_min_ps(l1, b), l2 = _mm256_min_ps(l2, c);
            h0 = _mm256_max_ps(h0, a), h1 = _mm256_max_ps(h1, b), h2 = _mm256_max_ps(h2, c);
        }
    }
    _mm256_store_ps(bounds.lo, l0), _mm256_store_ps(bounds.lo + 8, l1), _mm256_store_ps(bounds.lo + 16, l2);
    _mm256_store_ps(bounds.hi, h0), _mm256_store_ps(bounds.hi + 8, h1), _mm256_store_ps(bounds.hi + 16, h2);
    // Only the mesh's last chunk ends part way through a group.
    if (i < to) bounds.tailFrom = i, bounds.tailTo = to;
    reachTail(pass, i, to, t);
}

bool cpuHasAvx2() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
}
#endif
} // namespace

// The touched vertices several at a time, once per lane width: the same kernel built for SSE2 and,
// in its own target region, for AVX2.
#ifdef BRAKESTORM_X86
namespace sse2 {
struct Register {
    using F = __m128;
    static constexpr size_t width = 4;
    static F set1(float a) { return _mm_set1_ps(a); }
    static F load(const float* p) { return _mm_loadu_ps(p); }
    // Records i[0..3] of four floats (x, y, z, pad), by axis.
    static void gather(const float* d, const size_t* i, F& x, F& y, F& z) {
        xyzByAxis(_mm_load_ps(d + 4 * i[0]), _mm_load_ps(d + 4 * i[1]), _mm_load_ps(d + 4 * i[2]),
                  _mm_load_ps(d + 4 * i[3]), x, y, z);
    }
    static void store(float* p, F a) { _mm_store_ps(p, a); }
    static F add(F a, F b) { return _mm_add_ps(a, b); }
    static F sub(F a, F b) { return _mm_sub_ps(a, b); }
    static F mul(F a, F b) { return _mm_mul_ps(a, b); }
    static F div(F a, F b) { return _mm_div_ps(a, b); }
    static F sqrt(F a) { return _mm_sqrt_ps(a); }
    static F neg(F a) { return _mm_xor_ps(a, _mm_set1_ps(-0.0f)); }
    static F notGe(F a, F b) { return _mm_cmpnge_ps(a, b); }
    static F gt(F a, F b) { return _mm_cmpgt_ps(a, b); }
    static F ne(F a, F b) { return _mm_cmpneq_ps(a, b); }
    static F both(F a, F b) { return _mm_and_ps(a, b); }
    static F either(F a, F b) { return _mm_or_ps(a, b); }
    static F pick(F mask, F yes, F no) { return _mm_or_ps(_mm_and_ps(mask, yes), _mm_andnot_ps(mask, no)); }
    static unsigned bits(F a) { return unsigned(_mm_movemask_ps(a)); }
};
#include "vehicle/TwiceLanes.inl"
using Lanes = Twice<Register>;
#include "vehicle/DentKernel.inl"
} // namespace sse2

#pragma GCC push_options
#pragma GCC target("avx2")
namespace avx2 {
struct Register {
    using F = __m256;
    static constexpr size_t width = 8;
    static F set1(float a) { return _mm256_set1_ps(a); }
    static F load(const float* p) { return _mm256_loadu_ps(p); }
    static void gather(const float* d, const size_t* i, F& x, F& y, F& z) {
        auto pair = [&](int l) { return _mm256_set_m128(_mm_load_ps(d + 4 * i[l + 4]), _mm_load_ps(d + 4 * i[l])); };
        const __m256 r0 = pair(0), r1 = pair(1), r2 = pair(2), r3 = pair(3);
        const __m256 xy01 = _mm256_unpacklo_ps(r0, r1), xy23 = _mm256_unpacklo_ps(r2, r3);
        const __m256 z01 = _mm256_unpackhi_ps(r0, r1), z23 = _mm256_unpackhi_ps(r2, r3);
        x = _mm256_shuffle_ps(xy01, xy23, _MM_SHUFFLE(1, 0, 1, 0)), y = _mm256_shuffle_ps(xy01, xy23, _MM_SHUFFLE(3, 2, 3, 2));
        z = _mm256_shuffle_ps(z01, z23, _MM_SHUFFLE(1, 0, 1, 0));
    }
    static void store(float* p, F a) { _mm256_store_ps(p, a); }
    static F add(F a, F b) { return _mm256_add_ps(a, b); }
    static F sub(F a, F b) { return _mm256_sub_ps(a, b); }
    static F mul(F a, F b) { return _mm256_mul_ps(a, b); }
    static F div(F a, F b) { return _mm256_div_ps(a, b); }
    static F sqrt(F a) { return _mm256_sqrt_ps(a); }
    static F neg(F a) { return _mm256_xor_ps(a, _mm256_set1_ps(-0.0f)); }
    static F notGe(F a, F b) { return _mm256_cmp_ps(a, b, _CMP_NGE_UQ); }
    static F gt(F a, F b) { return _mm256_cmp_ps(a, b, _CMP_GT_OQ); }
    static F ne(F a, F b) { return _mm256_cmp_ps(a, b, _CMP_NEQ_UQ); }
    static F both(F a, F b) { return _mm256_and_ps(a, b); }
    static F either(F a, F b) { return _mm256_or_ps(a, b); }
    static F pick(F mask, F yes, F no) { return _mm256_blendv_ps(no, yes, mask); }
    static unsigned bits(F a) { return unsigned(_mm256_movemask_ps(a)); }
};
using Lanes = Register;
#include "vehicle/DentKernel.inl"
} // namespace avx2
#pragma GCC pop_options
#endif

namespace {
MeshDeformer::Path& chosenPath() {
#ifdef BRAKESTORM_X86
    static MeshDeformer::Path p = cpuHasAvx2() ? MeshDeformer::Path::Avx2 : MeshDeformer::Path::Sse2;
#else
    static MeshDeformer::Path p = MeshDeformer::Path::Scalar;
#endif
    return p;
}
} // namespace

bool MeshDeformer::supports(Path p) {
#ifdef BRAKESTORM_X86
    return p != Path::Avx2 || cpuHasAvx2();
#else
    return p == Path::Scalar;
#endif
}

MeshDeformer::Path MeshDeformer::path() { return chosenPath(); }

bool MeshDeformer::setPath(Path p) {
    if (!supports(p)) return false;
    chosenPath() = p;
    return true;
}

glm::vec3 MeshDeformer::randomDirection() { return JitterSource(engine::Random::engine()()).direction(); }

bool MeshDeformer::impact(const glm::vec3& relativeVelocity, const glm::vec3& normal, const glm::vec3& up,
                          const glm::quat& truckRotation, float minimumForce, float multiplier, DentImpact& out) {
    glm::vec3 glancing = relativeVelocity * (1.0f - std::abs(glm::dot(up, normal)));
    float speed = glm::length(glancing);
    if (speed < 1e-6f) return false;
    out.cos = std::abs(glm::dot(normal, glancing / speed));
    if (speed * out.cos < minimumForce) return false;
    out.localVector = glm::inverse(truckRotation) * glancing * (multiplier / 50.0f);
    return true;
}

namespace {
engine::Bounds boundsOf(std::span<const glm::vec3> vertices) {
    if (vertices.empty()) return {};
    engine::Bounds b{vertices[0], vertices[0]};
    for (const glm::vec3& v : vertices) b.min = glm::min(b.min, v), b.max = glm::max(b.max, v);
    return b;
}
} // namespace

void MeshDeformer::dent(std::span<glm::vec3> vertices, std::span<const glm::vec3> original,
                        std::span<const glm::vec3> localContacts, const glm::vec3& localVector, float cos,
                        const glm::quat& rot, const DentSettings& s, std::span<glm::vec3> normals,
                        engine::Bounds* bounds) {
    const size_t n = std::min(vertices.size(), original.size());
    const float radius = s.damageRadius;
    // One draw from the game's random source per dent, whatever it touches.
    const uint64_t seed = radius > 0.0f ? engine::Random::engine()() : 0;
    if (radius <= 0.0f || localContacts.empty() || n == 0) {
        if (bounds) *bounds = boundsOf(vertices);
        return;
    }
    const Path path = chosenPath();
    DentPass pass(vertices.data(), original.data(), localContacts, localVector, cos, rot, s,
                  normals.size() >= n ? normals.data() : nullptr, path, seed);
    // Every vertex is independent of the others, so walking the vertices once and the contacts for each
    // gives the same dents as contact by contact, with one pass over memory. The box around all contacts
    // rejects most vertices cheaply.
    glm::vec3 lo = localContacts[0], hi = localContacts[0];
    for (const glm::vec3& p : localContacts) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    // A hair wider than the reach, so that rounding in the box test never drops a vertex the distance
    // test keeps.
    const glm::vec3 margin = glm::vec3(radius) + (glm::max(glm::abs(lo), glm::abs(hi)) + radius) * 1e-5f;
    lo -= margin;
    hi += margin;
    uint32_t inside[kChunk];
    TouchedVertices touched;
    ScanBounds seen;
    const bool packedPath = path != Path::Scalar && pass.packed.packed;
    for (size_t from = 0; from < n; from += kChunk) {
        const size_t to = std::min(n, from + kChunk);
        if (!packedPath) {
            seen.reset();
            const size_t count = scanScalar(vertices.data(), from, to, lo, hi, inside, seen);
            for (size_t j = 0; j < count; ++j) pass.dentVertex(inside[j]);
            seen.addDented(vertices.data());
            continue;
        }
#ifdef BRAKESTORM_X86
        if (path == Path::Avx2) scanAvx2(pass, from, to, lo, hi, seen, touched);
        else scanSse2(pass, from, to, lo, hi, seen, touched);
        // Several chunks' reached vertices go together, so fewer groups of lanes run part empty; the
        // next chunk must still fit.
        if (to < n && touched.count <= kChunk && seen.groupCount <= ScanBounds::kMaxGroups - kChunk / 4) continue;
        touched.finish(pass, n);
        if (path == Path::Avx2) avx2::dentTouched(pass, touched);
        else sse2::dentTouched(pass, touched);
        seen.addDented(vertices.data());
        seen.reset();
        touched.count = 0;
#endif
    }
    if (bounds) {
        // Vertices past the undented copy are never moved, but they are the mesh's too.
        seen.add(vertices.data() + n, vertices.size() - n);
        *bounds = seen.result();
    }
}

bool MeshDeformer::repairStep(std::span<glm::vec3> vertices, std::span<const glm::vec3> original, float factor,
                              float threshold) {
    const size_t n = std::min(vertices.size(), original.size());
    const float thresholdSq = threshold * threshold;
    bool remaining = false;
    for (size_t i = 0; i < n; ++i) {
        glm::vec3& v = vertices[i];
        v += (original[i] - v) * factor;
        glm::vec3 left = original[i] - v;
        if (glm::dot(left, left) >= thresholdSq) remaining = true;
    }
    return remaining;
}

} // namespace vehicle
