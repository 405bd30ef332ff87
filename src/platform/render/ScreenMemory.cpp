#include "platform/render/ScreenMemory.h"

#include <sys/mman.h>

#include <cstdint>

namespace purrnal {

namespace {

constexpr size_t kHugePage = size_t{2} << 20;

} // namespace

std::unique_ptr<ScreenMemory> ScreenMemory::allocate(size_t bytes) {
    size_t size = (bytes + kHugePage - 1) / kHugePage * kHugePage;
    // Mapped a huge page larger, then trimmed to an aligned start: only aligned ranges become huge pages.
    void* mapped = mmap(nullptr, size + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        return nullptr;
    auto start = reinterpret_cast<uintptr_t>(mapped);
    uintptr_t aligned = (start + kHugePage - 1) / kHugePage * kHugePage;
    if (aligned > start)
        munmap(mapped, aligned - start);
    size_t tail = kHugePage - (aligned - start);
    if (tail > 0)
        munmap(reinterpret_cast<void*>(aligned + size), tail);
    void* data = reinterpret_cast<void*>(aligned);
#ifdef MADV_HUGEPAGE
    // Advice only: without huge pages the memory is the same, in small pages.
    madvise(data, size, MADV_HUGEPAGE);
#endif
    return std::make_unique<ScreenMemory>(PassKey{}, data, size);
}

ScreenMemory::~ScreenMemory() {
    munmap(m_data, m_bytes);
}

} // namespace purrnal
