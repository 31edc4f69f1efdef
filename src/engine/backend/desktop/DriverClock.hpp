#pragma once

namespace engine {

// Adds up the CPU time this thread spends inside the heavy GL calls (draws, blits, uploads, the
// buffer swap), so a frame's cost can be split into ours and the driver's.
class DriverClock {
public:
    // CPU time of the calling thread, milliseconds.
    static double threadMs();
    static double total() { return total_; }

    struct Scope {
        Scope() : start(threadMs()) {}
        ~Scope() { total_ += threadMs() - start; }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
        double start;
    };

private:
    static inline double total_ = 0.0;
};

} // namespace engine
