#include "net/worker_pool.h"

#include <sched.h>

#include <cstdio>
#include <cstdlib>

namespace {

// Takes the job's tasks until none is left.
void take_tasks(PoolJob& job, int32_t thread) {
    for (int32_t t = job.next_task.fetch_add(1); t < job.task_count; t = job.next_task.fetch_add(1)) {
        job.task(job.context, t, thread);
    }
}

// A pool thread: joins every job it has not yet seen while the job still takes threads.
void serve(WorkerPool& pool, int32_t thread) {
    uint64_t seen = 0;
    std::unique_lock<std::mutex> lock(pool.mutex);
    for (;;) {
        pool.wake.wait(lock, [&] { return pool.ending || (pool.current && pool.current->number != seen); });
        if (pool.ending) return;
        PoolJob& job = *pool.current;
        seen = job.number;
        if (thread >= job.thread_limit) continue;
        ++job.joined;
        lock.unlock();
        take_tasks(job, thread);
        lock.lock();
        if (--job.joined == 0) pool.left.notify_all();
    }
}

// At most 40 bytes of a value for a message, each byte outside printable ASCII as '?', so that
// the message stays one line.
std::string quoted_value(const char* value) {
    std::string text;
    for (const char* c = value; *c && text.size() < 40; ++c) text += *c >= 0x20 && *c < 0x7F ? *c : '?';
    return *value && text.size() == 40 && value[40] ? text + "..." : text;
}

int32_t start_up_thread_count() {
    std::string notice;
    const int32_t threads = choose_thread_count(getenv("VARENTIS_THREADS"), usable_processor_count(), notice);
    if (!notice.empty()) fprintf(stderr, "%s\n", notice.c_str());
    return threads;
}

}  // namespace

WorkerPool::WorkerPool(int32_t threads)
    : thread_count(threads < 1 ? 1 : threads > kMaxPoolThreads ? kMaxPoolThreads : threads) {
    for (int32_t t = 1; t < thread_count; ++t) workers.emplace_back(serve, std::ref(*this), t);
}

WorkerPool::~WorkerPool() {
    {
        std::lock_guard<std::mutex> lock(mutex);
        ending = true;
    }
    wake.notify_all();
    for (std::thread& worker : workers) worker.join();
}

void run_pool_job(WorkerPool& pool, int32_t task_count, int32_t thread_limit, PoolTask task, void* context) {
    PoolJob job;
    job.task = task;
    job.context = context;
    job.task_count = task_count;
    job.thread_limit = thread_limit;
    job.next_task.store(0);
    job.joined = 0;
    if (pool.thread_count == 1 || task_count <= 1 || thread_limit <= 1) {
        take_tasks(job, 0);
        return;
    }
    {
        std::lock_guard<std::mutex> lock(pool.mutex);
        job.number = ++pool.jobs_started;
        pool.current = &job;
    }
    pool.wake.notify_all();
    take_tasks(job, 0);
    // Once no thread can join, the job ends with the last of those inside it.
    std::unique_lock<std::mutex> lock(pool.mutex);
    pool.current = nullptr;
    pool.left.wait(lock, [&] { return job.joined == 0; });
}

int32_t choose_thread_count(const char* requested, int32_t hardware, std::string& notice) {
    notice.clear();
    const int32_t sound = hardware < 1 ? 1 : hardware > kMaxPoolThreads ? kMaxPoolThreads : hardware;
    if (!requested || !*requested) return sound;
    int64_t value = 0;
    const char* c = requested;
    for (; *c >= '0' && *c <= '9' && value <= kMaxPoolThreads; ++c) value = value * 10 + (*c - '0');
    if (!*c && value >= 1 && value <= kMaxPoolThreads) return static_cast<int32_t>(value);
    notice = "VARENTIS_THREADS=" + quoted_value(requested) + ": not a number of threads from 1 to " +
             std::to_string(kMaxPoolThreads) + ", using " + std::to_string(sound);
    return sound;
}

int32_t usable_processor_count() {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) return CPU_COUNT(&allowed);
    return static_cast<int32_t>(std::thread::hardware_concurrency());
}

int32_t map_thread_count() {
    static const int32_t threads = start_up_thread_count();
    return threads;
}

WorkerPool& map_pool() {
    static WorkerPool pool(map_thread_count());
    return pool;
}

namespace {

// Chosen before main runs, so that a notice comes first on standard error.
[[maybe_unused]] const int32_t g_start_up_threads = map_thread_count();

}  // namespace
