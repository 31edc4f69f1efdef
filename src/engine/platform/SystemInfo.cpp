/*
 * Reports memory from the first source that answers: the override, MemTotal in /proc/meminfo, then
 * page count times page size; 0 means none did.
 */
#include "engine/platform/SystemInfo.hpp"

#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

namespace engine {

int SystemInfo::systemMemoryMB() {
    if (override_ >= 0) return override_;
    std::ifstream meminfo("/proc/meminfo");
    std::string line;
    while (std::getline(meminfo, line)) {
        if (line.rfind("MemTotal:", 0) == 0) {
            std::istringstream in(line.substr(9));
            long long kb = 0;
            // The figure is in kB: 16384000 gives 16000.
            if (in >> kb) return int(kb / 1024);
        }
    }
    long pages = sysconf(_SC_PHYS_PAGES);
    long size = sysconf(_SC_PAGE_SIZE);
    // Widened before multiplying, since the byte count can overflow a 32-bit long.
    if (pages > 0 && size > 0) return int((long long)pages * size / (1024 * 1024));
    return 0;
}

} // namespace engine
