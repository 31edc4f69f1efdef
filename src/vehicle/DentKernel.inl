// The dent of the vertices the scans kept, Lanes::width at a time, one vertex to a lane: included
// by MeshDeformer.cpp once per lane width, after its `Lanes` (set1, load, add, ... on Lanes::F).
// Each lane does the operations of DentPass::dentVertex in its order, so the result is the same to the
// bit. A vertex's hits take the jitter directions after those of every vertex before it, so each lane
// must know how many the lanes before it took: the kernel guesses as many as reach the vertex where it
// stands (right for most), works the group, and keeps the lanes up to the first wrong guess; the rest
// go again knowing what they take.

void dentTouched(DentPass& pass, const TouchedVertices& t) {
    using F = Lanes::F;
    constexpr size_t W = Lanes::width;
    using L = Lanes;
    const size_t contacts = pass.contacts.size();
    // Kept in locals: the stores to the stream and the vertices could alias the pass's members.
    const bool identity = pass.identity, clamp = pass.clamp, normals = pass.normals != nullptr;
    const F radius = L::set1(pass.radius), radiusSq = L::set1(pass.radiusSq), cos = L::set1(pass.cos);
    const F jitter = L::set1(pass.jitter), maxDamage = L::set1(pass.maximumDamage), maxSq = L::set1(pass.maxSq);
    const F byX = L::set1(pass.localVector.x), byY = L::set1(pass.localVector.y), byZ = L::set1(pass.localVector.z);
    const F pushX = L::set1(pass.push.x), pushY = L::set1(pass.push.y), pushZ = L::set1(pass.push.z);
    const F slope = L::set1(pass.slope), tiny = L::set1(1e-4f), two = L::set1(2.0f), zero = L::set1(0.0f);
    const F lengthFloor = L::set1(1e-6f);
    const bool exactScale = pass.inverseRadius != 0.0f;
    const F inverseRadius = L::set1(pass.inverseRadius);
    const F qx = L::set1(pass.rot.x), qy = L::set1(pass.rot.y), qz = L::set1(pass.rot.z), qw = L::set1(pass.rot.w);
    uint8_t guess[TouchedVertices::kSize];
    for (size_t j = 0; j < t.count; ++j) guess[j] = uint8_t(t.reach[j]);

    for (size_t at = 0; at < t.count;) {
        const size_t lanes = std::min(W, t.count - at);
        // Lane l's first direction and its next one.
        size_t first[W], next[W];
        size_t taken = pass.used;
        for (size_t l = 0; l < W; ++l) {
            first[l] = next[l] = taken;
            if (l < lanes) taken += guess[at + l];
        }
        pass.directions.ensure(pass.used, taken + contacts);
        // Directions by index into the stream's arrays.
        for (size_t l = 0; l < W; ++l) first[l] = next[l] -= pass.directions.offset();
        const float* dirs = pass.directions.data();

        F x = L::load(t.vx + at), y = L::load(t.vy + at), z = L::load(t.vz + at);
        const F oX = L::load(t.ox + at), oY = L::load(t.oy + at), oZ = L::load(t.oz + at);
        const F nX = L::load(t.nx + at), nY = L::load(t.ny + at), nZ = L::load(t.nz + at);
        const F lean = L::mul(L::add(L::add(L::mul(pushX, nX), L::mul(pushY, nY)), L::mul(pushZ, nZ)), slope);
        F tiltX = zero, tiltY = zero, tiltZ = zero;
        for (size_t c = 0; c < contacts; ++c) {
            const F dx = L::sub(L::set1(pass.packed.x[c]), x), dy = L::sub(L::set1(pass.packed.y[c]), y),
                    dz = L::sub(L::set1(pass.packed.z[c]), z);
            const F distSq = L::add(L::add(L::mul(dx, dx), L::mul(dy, dy)), L::mul(dz, dz));
            const F near = L::notGe(distSq, radiusSq);
            const unsigned hit = L::bits(near);
            if (!hit) continue;
            F jx, jy, jz;
            L::gather(dirs, next, jx, jy, jz);
            for (size_t l = 0; l < W; ++l) next[l] += (hit >> l) & 1u;
            const F dist = L::sqrt(distSq);
            const F falloff = exactScale ? L::mul(L::sub(radius, dist), inverseRadius) : L::div(L::sub(radius, dist), radius);
            F offX = L::add(L::mul(jx, jitter), L::mul(L::mul(byX, falloff), cos));
            F offY = L::add(L::mul(jy, jitter), L::mul(L::mul(byY, falloff), cos));
            F offZ = L::add(L::mul(jz, jitter), L::mul(L::mul(byZ, falloff), cos));
            if (!identity) {
                // q * v as glm has it: v + ((uv * w) + uuv) * 2, uv = cross(q.xyz, v), uuv = cross(q.xyz, uv).
                const F uvX = L::sub(L::mul(qy, offZ), L::mul(offY, qz));
                const F uvY = L::sub(L::mul(qz, offX), L::mul(offZ, qx));
                const F uvZ = L::sub(L::mul(qx, offY), L::mul(offX, qy));
                const F uuvX = L::sub(L::mul(qy, uvZ), L::mul(uvY, qz));
                const F uuvY = L::sub(L::mul(qz, uvX), L::mul(uvZ, qx));
                const F uuvZ = L::sub(L::mul(qx, uvY), L::mul(uvX, qy));
                offX = L::add(offX, L::mul(L::add(L::mul(uvX, qw), uuvX), two));
                offY = L::add(offY, L::mul(L::add(L::mul(uvY, qw), uuvY), two));
                offZ = L::add(offZ, L::mul(L::add(L::mul(uvZ, qw), uuvZ), two));
            }
            F movedX = L::add(x, offX), movedY = L::add(y, offY), movedZ = L::add(z, offZ);
            if (clamp) {
                const F sX = L::sub(movedX, oX), sY = L::sub(movedY, oY), sZ = L::sub(movedZ, oZ);
                const F shiftSq = L::add(L::add(L::mul(sX, sX), L::mul(sY, sY)), L::mul(sZ, sZ));
                const F over = L::gt(shiftSq, maxSq);
                if (L::bits(over)) {
                    const F scale = L::div(maxDamage, L::sqrt(shiftSq));
                    movedX = L::pick(over, L::add(oX, L::mul(sX, scale)), movedX);
                    movedY = L::pick(over, L::add(oY, L::mul(sY, scale)), movedY);
                    movedZ = L::pick(over, L::add(oZ, L::mul(sZ, scale)), movedZ);
                }
            }
            if (normals) {
                const F bends = L::both(near, L::gt(dist, tiny));
                const F ndX = L::neg(dx), ndY = L::neg(dy), ndZ = L::neg(dz);
                const F across = L::add(L::add(L::mul(ndX, nX), L::mul(ndY, nY)), L::mul(ndZ, nZ));
                const F t = L::div(lean, dist);
                // A lane that does not bend adds +0, which leaves its tilt as it is: the tilt starts at +0,
                // and a sum is -0 only of two -0s, so it is never -0.
                tiltX = L::add(tiltX, L::both(bends, L::mul(L::sub(ndX, L::mul(nX, across)), t)));
                tiltY = L::add(tiltY, L::both(bends, L::mul(L::sub(ndY, L::mul(nY, across)), t)));
                tiltZ = L::add(tiltZ, L::both(bends, L::mul(L::sub(ndZ, L::mul(nZ, across)), t)));
            }
            x = L::pick(near, movedX, x), y = L::pick(near, movedY, y), z = L::pick(near, movedZ, z);
        }

        alignas(32) float vx[W], vy[W], vz[W], bx[W], by[W], bz[W];
        L::store(vx, x), L::store(vy, y), L::store(vz, z);
        // A lane whose normal tilts gets the bent one made unit length: n + tilt over its glm::length.
        unsigned bends = 0;
        if (normals) {
            const F tilted = L::either(L::either(L::ne(tiltX, zero), L::ne(tiltY, zero)), L::ne(tiltZ, zero));
            const F bentX = L::add(nX, tiltX), bentY = L::add(nY, tiltY), bentZ = L::add(nZ, tiltZ);
            const F len = L::sqrt(L::add(L::add(L::mul(bentX, bentX), L::mul(bentY, bentY)), L::mul(bentZ, bentZ)));
            bends = L::bits(L::both(tilted, L::gt(len, lengthFloor)));
            L::store(bx, L::div(bentX, len)), L::store(by, L::div(bentY, len)), L::store(bz, L::div(bentZ, len));
        }
        size_t keep = lanes;
        for (size_t l = 0; l < lanes; ++l) {
            if (next[l] - first[l] == guess[at + l]) continue;
            keep = l + 1;
            for (size_t later = l + 1; later < lanes; ++later) guess[at + later] = uint8_t(next[later] - first[later]);
            break;
        }
        for (size_t l = 0; l < keep; ++l) {
            const uint32_t i = t.vertex[at + l];
            pass.vertices[i] = {vx[l], vy[l], vz[l]};
            if ((bends >> l) & 1u) pass.normals[i] = {bx[l], by[l], bz[l]};
        }
        pass.used += next[keep - 1] - first[0];
        at += keep;
    }
}
