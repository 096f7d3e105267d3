// The pool of threads of the decision map: every task of a job runs once, on no more threads than
// the job allows, job after job; and the number of threads of a run from VARENTIS_THREADS and the
// processors the process may run on. With
// the host's unit tests rather than the core's: the emulator that runs the core's tests for arm64
// (qemu-aarch64 7.2 here) hangs as soon as a program starts a thread.
#include <gtest/gtest.h>

#include <sched.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "net/worker_pool.h"

namespace {

// What the tasks of one job leave: how often each ran, and on which threads.
struct Tally {
    std::vector<std::atomic<int32_t>> runs;
    std::vector<std::atomic<int32_t>> tasks_of_thread;
    std::chrono::microseconds task_time;
    Tally(int32_t tasks, int32_t threads, int32_t microseconds)
        : runs(static_cast<size_t>(tasks)), tasks_of_thread(static_cast<size_t>(threads)), task_time(microseconds) {}
};

void count_task(void* context, int32_t task, int32_t thread) {
    Tally& tally = *static_cast<Tally*>(context);
    tally.runs[static_cast<size_t>(task)].fetch_add(1);
    tally.tasks_of_thread.at(static_cast<size_t>(thread)).fetch_add(1);
    std::this_thread::sleep_for(tally.task_time);
}

TEST(WorkerPool, EveryTaskRunsOnceOnTheThreadsTheJobAllows) {
    struct Case {
        int32_t threads, tasks, limit;
    };
    const Case cases[] = {{1, 5, 1}, {2, 40, 2}, {7, 40, 7}, {7, 40, 3}, {7, 0, 7}, {7, 1, 7}, {4, 100, 64}};
    for (const Case& c : cases) {
        WorkerPool pool(c.threads);
        ASSERT_EQ(pool.thread_count, c.threads);
        // Jobs one after the other on the same pool, as the bands of a map are.
        for (int32_t job = 0; job < 10; ++job) {
            Tally tally(c.tasks, c.threads, 50);
            run_pool_job(pool, c.tasks, c.limit, count_task, &tally);
            for (int32_t t = 0; t < c.tasks; ++t) {
                ASSERT_EQ(tally.runs[static_cast<size_t>(t)].load(), 1)
                    << c.threads << " threads, job " << job << ", task " << t;
            }
            int32_t total = 0;
            for (int32_t thread = 0; thread < c.threads; ++thread) {
                const int32_t count = tally.tasks_of_thread[static_cast<size_t>(thread)].load();
                if (thread >= c.limit) {
                    EXPECT_EQ(count, 0) << "thread " << thread << " beyond the limit " << c.limit;
                }
                total += count;
            }
            ASSERT_EQ(total, c.tasks);
        }
    }
}

TEST(WorkerPool, ThreadsAreSharedOutWhenThereAreMany) {
    // Tasks of a millisecond each: the pool's threads wake and take some of them long before the
    // caller alone could end the job.
    WorkerPool pool(4);
    Tally tally(40, 4, 1000);
    run_pool_job(pool, 40, 4, count_task, &tally);
    int32_t busy = 0;
    for (auto& count : tally.tasks_of_thread) busy += count.load() > 0;
    EXPECT_GT(busy, 1);
}

TEST(WorkerPool, AThreadCountOutsideTheBoundsIsKeptWithinThem) {
    EXPECT_EQ(WorkerPool(0).thread_count, 1);
    EXPECT_EQ(WorkerPool(-3).thread_count, 1);
}

TEST(ThreadCount, ANumberFromOneToTheBoundIsTakenAndAnythingElseNamed) {
    std::string notice;
    struct Good {
        const char* requested;
        int32_t hardware, threads;
    };
    // Nothing asked: the processor's count, 0 (unknown) counting as 1 and a count past the
    // bound cut to it.
    const Good good[] = {{nullptr, 8, 8}, {"", 8, 8}, {nullptr, 0, 1}, {nullptr, 100000, kMaxPoolThreads},
                         {"1", 8, 1}, {"3", 8, 3}, {"16", 8, 16}, {"0256", 8, 256}, {"256", 2, 256}};
    for (const Good& g : good) {
        EXPECT_EQ(choose_thread_count(g.requested, g.hardware, notice), g.threads) << (g.requested ? g.requested : "null");
        EXPECT_EQ(notice, "") << (g.requested ? g.requested : "null");
    }
    struct Bad {
        const char* requested;
        const char* shown;   // the value as the notice gives it
    };
    const Bad bad[] = {{"0", "0"},      {"x", "x"},     {"4x", "4x"},   {"-1", "-1"},   {" 4", " 4"},
                       {"4 ", "4 "},    {"257", "257"}, {"1e3", "1e3"}, {"+2", "+2"},   {"2\n3", "2?3"},
                       {"99999999999999999999999", "99999999999999999999999"},
                       {"1111111111222222222233333333334444444444555", "1111111111222222222233333333334444444444..."}};
    for (const Bad& b : bad) {
        EXPECT_EQ(choose_thread_count(b.requested, 6, notice), 6) << b.requested;
        EXPECT_EQ(notice, std::string("VARENTIS_THREADS=") + b.shown + ": not a number of threads from 1 to 256, using 6");
        EXPECT_EQ(notice.find('\n'), std::string::npos);
    }
}

TEST(ThreadCount, TheProcessorsAreThoseTheAffinityMaskAllows) {
    cpu_set_t original;
    ASSERT_EQ(sched_getaffinity(0, sizeof original, &original), 0);
    EXPECT_EQ(usable_processor_count(), CPU_COUNT(&original));
    // Masks of the first one, two and three processors of the original mask, where it has them.
    cpu_set_t fewer;
    CPU_ZERO(&fewer);
    int32_t kept = 0;
    for (int32_t cpu = 0; cpu < CPU_SETSIZE && kept < 3; ++cpu) {
        if (!CPU_ISSET(cpu, &original)) continue;
        CPU_SET(cpu, &fewer);
        ++kept;
        ASSERT_EQ(sched_setaffinity(0, sizeof fewer, &fewer), 0);
        EXPECT_EQ(usable_processor_count(), kept);
        std::string notice;
        EXPECT_EQ(choose_thread_count(nullptr, usable_processor_count(), notice), kept);
    }
    ASSERT_EQ(sched_setaffinity(0, sizeof original, &original), 0);
    EXPECT_EQ(usable_processor_count(), CPU_COUNT(&original));
}

}  // namespace
