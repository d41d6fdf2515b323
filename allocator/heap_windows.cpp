// The programs' blocks on Windows. Two costs of the C run time's heap,
// small on Windows itself, make a rib set six times slower under Wine than
// the same computation on Linux (the rib dialog's checks: some 30,000
// blocks of a few bytes to 64 KiB for each key typed, made and freed on
// four threads):
// - it gives the memory of freed blocks back to the system and takes it
//   again at the next allocation: each round trip maps pages, faults on
//   each of them and flushes every processor's address cache;
// - its one lock serialises the threads, which wait on it in the kernel.
// So the blocks come from a heap of the program's own whose first 64 MiB
// stay committed (pages are still taken from the system only once touched),
// and each thread keeps the blocks that it frees, up to 64 KiB, in lists by
// size, from which its next blocks of that size come without a lock. Any
// thread may free any block: every one is of the same heap.

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <new>

namespace {

constexpr SIZE_T keptCommitted = SIZE_T{64} * 1024 * 1024;

HANDLE programHeap() {
    // Made at the first allocation, once whatever the threads.
    static const HANDLE heap = [] {
        HANDLE made = HeapCreate(0, keptCommitted, 0);
        return made != nullptr ? made : GetProcessHeap();
    }();
    return heap;
}

// Before each block, its size class (0: a block of its own size, from the
// heap and back to it); 16 bytes, so that the block keeps the heap's alignment.
constexpr std::size_t header = 16;

// The classes: multiples of 16 bytes up to 256, then four a doubling up to
// 64 KiB, the header counted. A block takes at most a quarter more than asked.
constexpr std::size_t classCount = 1 + 16 + 4 * 8;
constexpr std::size_t largestKept = std::size_t{64} * 1024;

constexpr std::size_t classSize(std::size_t c) {
    if (c <= 16) return c * 16;
    const std::size_t doubling = (c - 17) / 4, step = (c - 17) % 4 + 1;
    return (std::size_t{256} << doubling) + step * (std::size_t{64} << doubling);
}
static_assert(classSize(16) == 256 && classSize(17) == 320 && classSize(20) == 512 && classSize(48) == largestKept);

std::size_t classOf(std::size_t size) {
    if (size <= 256) return (size + 15) / 16;
    std::size_t c = 17;
    while (classSize(c) < size) ++c;
    return c;
}

// A thread's kept blocks, each list linked through the blocks themselves.
// Trivially destructible, so that a block freed after the thread's end
// (by a destructor that runs later) still finds it, closed.
struct ThreadCache {
    void* heads[classCount];
    std::uint32_t counts[classCount];
    bool closed;
};
thread_local ThreadCache cache{};

// Up to 128 KiB of blocks of each size kept a thread, and at least four.
std::uint32_t keptAtMost(std::size_t c) {
    const std::size_t count = std::size_t{128} * 1024 / classSize(c);
    return static_cast<std::uint32_t>(count < 4 ? 4 : count);
}

// Gives a thread's blocks back to the heap when the thread ends.
struct CacheRelease {
    ~CacheRelease() {
        cache.closed = true;
        for (std::size_t c = 1; c < classCount; ++c) {
            while (void* block = cache.heads[c]) {
                cache.heads[c] = *static_cast<void**>(block);
                HeapFree(programHeap(), 0, block);
            }
            cache.counts[c] = 0;
        }
    }
};
thread_local CacheRelease release;

void* allocate(std::size_t size) {
    if (size > largestKept - header) {
        if (size > SIZE_MAX - header) return nullptr;
        auto* block = static_cast<unsigned char*>(HeapAlloc(programHeap(), 0, size + header));
        if (block == nullptr) return nullptr;
        *reinterpret_cast<std::size_t*>(block) = 0;
        return block + header;
    }
    const std::size_t c = classOf(size + header);
    void* block = cache.heads[c];
    if (block != nullptr) {
        cache.heads[c] = *static_cast<void**>(block);
        --cache.counts[c];
    } else {
        // The thread's release is made with its first block from the heap.
        (void)&release;
        block = HeapAlloc(programHeap(), 0, classSize(c));
        if (block == nullptr) return nullptr;
    }
    *static_cast<std::size_t*>(block) = c;
    return static_cast<unsigned char*>(block) + header;
}

void deallocate(void* pointer) {
    if (pointer == nullptr) return;
    void* block = static_cast<unsigned char*>(pointer) - header;
    const std::size_t c = *static_cast<std::size_t*>(block);
    if (c == 0 || cache.closed || cache.counts[c] >= keptAtMost(c)) {
        HeapFree(programHeap(), 0, block);
        return;
    }
    *static_cast<void**>(block) = cache.heads[c];
    cache.heads[c] = block;
    ++cache.counts[c];
}

}  // namespace

void* operator new(std::size_t size) {
    for (;;) {
        if (void* block = allocate(size == 0 ? 1 : size)) return block;
        const std::new_handler handler = std::get_new_handler();
        if (handler == nullptr) throw std::bad_alloc();
        handler();
    }
}

void operator delete(void* block) noexcept { deallocate(block); }
void operator delete(void* block, std::size_t) noexcept { deallocate(block); }
