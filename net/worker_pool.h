// The pool of threads that share the decision map's arithmetic. It is started once and then given
// jobs of numbered tasks, which its threads and the calling thread take one after the other until
// none is left; the call returns when every task of its job has ended. Nothing else runs on the
// pool's threads: the interface, training and everything that touches SDL stay on the caller's.
#ifndef VARENTIS_NET_WORKER_POOL_H
#define VARENTIS_NET_WORKER_POOL_H

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// Threads of a pool, the caller's included: at least 1, at most this.
constexpr int32_t kMaxPoolThreads = 256;

// One task of a job: task `task` of the job whose shared state is `context`, run by thread
// `thread` of the pool (0 is the caller's, the others 1..threads-1), so that each thread can work
// in an area of its own.
typedef void (*PoolTask)(void* context, int32_t task, int32_t thread);

// A job while it runs: its tasks, the next one to take, and the pool's threads inside it.
struct PoolJob {
    PoolTask task;
    void* context;
    int32_t task_count;
    int32_t thread_limit;   // threads numbered from this on stay out of it
    std::atomic<int32_t> next_task;
    int32_t joined;     // pool threads that took part and have not left, under the pool's mutex
    uint64_t number;    // distinct for every job of a pool
};

struct WorkerPool {
    // Starts threads - 1 threads (threads is kept within 1..kMaxPoolThreads) that wait for jobs.
    explicit WorkerPool(int32_t threads);
    // Ends the threads; no job may be running.
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    int32_t thread_count;
    std::vector<std::thread> workers;
    std::mutex mutex;
    std::condition_variable wake;      // a job has come, or the pool ends
    std::condition_variable left;      // a thread has left a job
    PoolJob* current = nullptr;        // the job that threads may still join, under mutex
    uint64_t jobs_started = 0;
    bool ending = false;
};

// Runs task(context, t, thread) for every t in [0, task_count) on the caller's thread and the
// pool's, at most thread_limit threads in all (thread below thread_limit), in no fixed order, and
// returns when all have ended. One job at a time: the caller is the one thread that gives the
// pool its jobs.
void run_pool_job(WorkerPool& pool, int32_t task_count, int32_t thread_limit, PoolTask task, void* context);

// The processors the calling thread may run on (its affinity mask: `taskset -c 0` gives 1), or
// std::thread::hardware_concurrency() where the mask cannot be read (0 when unknown).
int32_t usable_processor_count();

// The threads of a run: `hardware` (usable_processor_count(), 0 when unknown, counts as 1; kept
// to kMaxPoolThreads) unless `requested` (a VARENTIS_THREADS value; null or empty asks
// for nothing) is a number from 1 to kMaxPoolThreads, written in decimal digits alone. Anything
// else gives `notice` one line saying so and naming the number used instead; it is left empty
// otherwise.
int32_t choose_thread_count(const char* requested, int32_t hardware, std::string& notice);

// The threads of this run, chosen once at start-up from VARENTIS_THREADS and the processors of
// the process's affinity mask then, its notice (if any) written to standard error.
int32_t map_thread_count();

// The pool of this run, of map_thread_count() threads, started at its first use.
WorkerPool& map_pool();

#endif
