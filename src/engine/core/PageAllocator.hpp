#pragma once
#include <cstddef>

namespace engine {

// Pages straight from the kernel, handed back whole.
void* allocatePages(std::size_t bytes);
void freePages(void* p, std::size_t bytes);

// An allocator for a large scratch buffer freed soon after (a clip's mix before it is stored in 16
// bits): one of that size freed through malloc raises malloc's threshold for the rest of the run, so
// every later allocation up to that size stays in its heap and is never given back.
template <class T>
struct PageAllocator {
    using value_type = T;
    PageAllocator() = default;
    template <class U>
    PageAllocator(const PageAllocator<U>&) {}
    T* allocate(std::size_t n) { return static_cast<T*>(allocatePages(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) { freePages(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const PageAllocator<U>&) const { return true; }
};

} // namespace engine
