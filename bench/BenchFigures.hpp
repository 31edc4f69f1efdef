#pragma once
// CPU times every benchmark reports beside its wall time (memory: MemoryWatch.hpp).
#include <time.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace bench {

inline double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// Every thread of the process, a software rasteriser's workers included.
inline double processCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

inline double wallMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// The value that share `q` (0..1) of `values` do not exceed (1 is the largest); 0 for none.
inline double percentile(std::vector<double> values, double q) {
    if (values.empty()) return 0.0;
    size_t rank = size_t(std::ceil(std::clamp(q, 0.0, 1.0) * double(values.size())));
    size_t k = std::min(values.size() - 1, rank > 0 ? rank - 1 : 0);
    std::nth_element(values.begin(), values.begin() + long(k), values.end());
    return values[k];
}

} // namespace bench
