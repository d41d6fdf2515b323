/*
 * Keeps a pool of threads in a function-local static and lends it to one run at a time: run grows
 * the pool to parts - 1 threads, publishes the work, the failure slots and the part count under
 * mutex_, bumps generation_ and wakes the threads. Each thread runs its part outside the lock,
 * keeps any exception in its own slot and counts left_ down. The caller runs part 0, then waits
 * for left_ to reach zero.
 */
#include "side_by_side.h"

#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace normaprofil {
namespace {

// The kept threads and the run they share: each waits for a new run, does
// its part, and says so.
class Workers {
public:
    ~Workers() {
        {
            const std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        start_.notify_all();
        for (std::thread& thread : threads_) thread.join();
    }

    // False when another run has the threads.
    bool run(std::size_t parts, const std::function<void(std::size_t)>& work) {
        // A run on another thread holds running_; try_to_lock makes this call return false at once
        // instead of waiting for it.
        std::unique_lock running(running_, std::try_to_lock);
        if (!running.owns_lock()) return false;
        // One slot per part, each written only by that part's thread; it stays on this frame,
        // which lasts until every part has finished.
        std::vector<std::exception_ptr> failures(parts);
        {
            std::unique_lock lock(mutex_);
            // With parts = 4 and an empty pool, threads for parts 1, 2 and 3 start; the pool never
            // shrinks.
            while (threads_.size() + 1 < parts) {
                // It takes the run about to start, whenever it gets the lock.
                const std::size_t part = threads_.size() + 1, seen = generation_;
                threads_.emplace_back([this, part, seen] { serve(part, seen); });
            }
            work_ = &work;
            failures_ = &failures;
            parts_ = parts;
            left_ = parts - 1;
            ++generation_;
        }
        start_.notify_all();
        try {
            work(0);
        } catch (...) {
            failures[0] = std::current_exception();
        }
        {
            std::unique_lock lock(mutex_);
            // Waits even when work(0) threw, since the threads still use work and failures, which
            // live in the caller's frames.
            done_.wait(lock, [this] { return left_ == 0; });
            work_ = nullptr;
        }
        for (const std::exception_ptr& failure : failures) {
            if (failure) std::rethrow_exception(failure);
        }
        return true;
    }

private:
    void serve(std::size_t part, std::size_t seen) {
        std::unique_lock lock(mutex_);
        for (;;) {
            start_.wait(lock, [&] { return stopping_ || generation_ != seen; });
            if (stopping_) return;
            seen = generation_;
            // Such a thread still records the generation, and left_ does not count it.
            if (part >= parts_) continue;  // a run of fewer parts
            const std::function<void(std::size_t)>& work = *work_;
            std::exception_ptr& failure = (*failures_)[part];
            lock.unlock();
            try {
                work(part);
            } catch (...) {
                failure = std::current_exception();
            }
            lock.lock();
            // Only the last part to finish wakes the caller.
            if (--left_ == 0) done_.notify_one();
        }
    }

    std::mutex running_;  // one run at a time
    std::mutex mutex_;
    std::condition_variable start_, done_;
    std::vector<std::thread> threads_;
    const std::function<void(std::size_t)>* work_ = nullptr;
    std::vector<std::exception_ptr>* failures_ = nullptr;
    std::size_t parts_ = 0, left_ = 0, generation_ = 0;
    bool stopping_ = false;
};

}  // namespace

void runSideBySide(std::size_t parts, const std::function<void(std::size_t)>& work) {
    static Workers workers;
    // Zero or one part, or a pool held by another run, falls to the loop on the caller; zero parts
    // runs nothing.
    if (parts > 1 && workers.run(parts, work)) return;
    for (std::size_t part = 0; part < parts; ++part) work(part);
}

}  // namespace normaprofil
