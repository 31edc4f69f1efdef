/*
 * Wraps anonymous private mmap, so fresh memory reads as zero and comes in whole pages.
 */
#include "engine/core/PageAllocator.hpp"

#include <sys/mman.h>

#include <new>

namespace engine {

void* allocatePages(std::size_t bytes) {
    // mmap rejects a zero length.
    if (bytes == 0) return nullptr;
    void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) throw std::bad_alloc();
    return p;
}

void freePages(void* p, std::size_t bytes) {
    if (p) munmap(p, bytes);
}

} // namespace engine
