/*
 * Checks that tasks posted from several threads run on the thread that calls Drain, and that a
 * drain leaves tasks posted during it for the next.
 */
#include "platform/engine/MainThreadQueue.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using veredicto::MainThreadQueue;

TEST(MainThreadQueue, RunsTasksPostedFromWorkersOnDrain) {
    MainThreadQueue queue;
    int sum = 0;
    std::vector<std::thread> workers;
    for (int i = 1; i <= 8; ++i)
        workers.emplace_back([&queue, &sum, i] { queue.Post([&sum, i] { sum += i; }); });
    // With the workers joined, the eight tasks are queued; sum changes during Drain alone and
    // needs no lock (1 + ... + 8 = 36).
    for (auto& w : workers) w.join();
    EXPECT_EQ(queue.Drain(), 8u);
    EXPECT_EQ(sum, 36);
}

TEST(MainThreadQueue, TaskPostedWhileDrainingWaitsForNextDrain) {
    MainThreadQueue queue;
    int runs = 0;
    queue.Post([&] {
        ++runs;
        queue.Post([&] { ++runs; });
    });
    EXPECT_EQ(queue.Drain(), 1u);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(queue.Drain(), 1u);
    EXPECT_EQ(runs, 2);
}
