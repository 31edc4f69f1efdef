#pragma once

namespace engine {

class SystemInfo {
public:
    // System memory in megabytes, from the operating system (or the test override).
    static int systemMemoryMB();
    static void overrideSystemMemoryMB(int mb) { override_ = mb; }
    static void clearOverride() { override_ = -1; }

private:
    static inline int override_ = -1;
};

} // namespace engine
