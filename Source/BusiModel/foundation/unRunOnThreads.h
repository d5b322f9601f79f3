#pragma once
// Runs ATask(0) .. ATask(ACount - 1), each once, on up to AThreads threads, the calling thread
// among them; returns when all are done. AOnThread(true/false) brackets the work of each extra
// thread (what a thread sets up for itself), when given.
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <functional>
#include <thread>
#include <vector>

inline void RunOnThreads(size_t ACount, int AThreads, const std::function<void(size_t)>& ATask,
                         const std::function<void(bool)>& AOnThread = {})
{
    std::atomic<size_t> next{0};
    const auto work = [&] {
        for (size_t i = next++; i < ACount; i = next++)
            ATask(i);
    };
    std::vector<std::thread> threads;
    const size_t extra = std::min<size_t>(size_t(std::max(AThreads, 1)), std::max<size_t>(ACount, 1)) - 1;
    for (size_t t = 0; t < extra; ++t)
        threads.emplace_back([&] {
            if (AOnThread)
                AOnThread(true);
            work();
            if (AOnThread)
                AOnThread(false);
        });
    work();
    for (std::thread& thread : threads)
        thread.join();
}
