// Large blocks on huge pages, for both programs. Each first touch of a
// 4 KiB page is a fault, and a 20 MB listing held as its text and its lines
// touches some 7,000 of them; on a virtual machine these faults cost more
// than the conversion itself. A block of at least one huge page (2 MiB on
// x86-64) is placed on huge-page boundaries and marked for huge pages, which
// cuts the faults by hundreds. Memory from here is freed by free(), as the
// library's own is. Qt allocates with malloc(), which this leaves alone.

#include <sys/mman.h>

#include <cstdlib>
#include <new>

namespace {

constexpr std::size_t hugePage = std::size_t{2} * 1024 * 1024;

void* allocate(std::size_t size) {
    if (size >= hugePage) {
        // Whole huge pages, the last one too: at most one huge page more than
        // asked for, and no tail of small pages.
        const std::size_t rounded = (size + hugePage - 1) / hugePage * hugePage;
        void* block = nullptr;
        if (rounded < size || ::posix_memalign(&block, hugePage, rounded) != 0) return nullptr;
        // Where huge pages are off, the advice fails and changes nothing.
        ::madvise(block, rounded, MADV_HUGEPAGE);
        return block;
    }
    return std::malloc(size == 0 ? 1 : size);
}

}  // namespace

void* operator new(std::size_t size) {
    for (;;) {
        if (void* block = allocate(size)) return block;
        const std::new_handler handler = std::get_new_handler();
        if (handler == nullptr) throw std::bad_alloc();
        handler();
    }
}

void operator delete(void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
