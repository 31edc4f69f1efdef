#pragma once
// A benchmark's memory: the resident size when it starts and the highest it reaches while it runs. The
// kernel's high-water mark is set back to the resident size at the start, so a benchmark is not charged
// with the peak of one that ran before it in the same process; what those left resident (libraries
// loaded, caches filled) still counts, which is why `make bench` runs each in a process of its own.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

namespace bench {

class MemoryWatch {
public:
    MemoryWatch() {
        std::ofstream clear("/proc/self/clear_refs");
        clear << "5";
        clear.flush();
        peakReset_ = bool(clear);
        startMB_ = residentMB();
    }

    // peak_MB (the high-water mark since the start), start_MB, and the resident size at the end split
    // into mapped files (shared libraries, the GL driver's code) and the process's own memory (heap,
    // stacks, the driver's buffers).
    void report(benchmark::State& state) const {
        state.counters["peak_MB"] = statusMB("VmHWM:");
        state.counters["start_MB"] = startMB_;
        state.counters["end_files_MB"] = statusMB("RssFile:") + statusMB("RssShmem:");
        state.counters["end_own_MB"] = statusMB("RssAnon:");
        // Without the reset (an old kernel) the peak is the whole process's.
        if (!peakReset_) state.counters["peak_is_whole_process"] = 1;
    }

    static double residentMB() { return statusMB("VmRSS:"); }

    // A "Key:   123 kB" line of /proc/self/status, in MB; 0 when the line is missing.
    static double statusMB(const char* key) {
        std::ifstream status("/proc/self/status");
        const std::string k = key;
        for (std::string line; std::getline(status, line);)
            if (line.compare(0, k.size(), k) == 0) return std::stod(line.substr(k.size())) / 1024.0;
        return 0.0;
    }

private:
    double startMB_ = 0.0;
    bool peakReset_ = false;
};

} // namespace bench
