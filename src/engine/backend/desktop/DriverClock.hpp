#pragma once

namespace engine {

// Adds up the CPU time this thread spends inside the heavy GL calls (draws, blits, uploads, the
// buffer swap), so a frame's cost can be split into ours and the driver's. Off unless a benchmark
// asks: each reading of a thread's clock is a system call, two around every draw.
class DriverClock {
public:
    // CPU time of the calling thread, milliseconds.
    static double threadMs();
    static double total() { return total_; }
    static void setCounting(bool on) { counting_ = on; }

    struct Scope {
        Scope() : start(counting_ ? threadMs() : 0.0) {}
        ~Scope() {
            if (counting_) total_ += threadMs() - start;
        }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
        double start;
    };

private:
    static inline double total_ = 0.0;
    static inline bool counting_ = false;
};

} // namespace engine
