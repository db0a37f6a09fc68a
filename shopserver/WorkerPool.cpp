// Background workers.
#include "WorkerPool.h"

#include "system/VexaSystem.h"

#include <exception>

namespace shop {

// Runs posted tasks on a fixed set of threads sharing one queue under one mutex. A worker takes
// the oldest task, runs it with the lock released and counts itself in busy_ meanwhile, which lets
// drain tell an empty queue from finished work.
WorkerPool& WorkerPool::shared() {
  // Never destroyed: tasks may still run while the process ends.
  static WorkerPool* pool = new WorkerPool(3, 4096);
  return *pool;
}

WorkerPool::WorkerPool(int threads, std::size_t maxQueued) : maxQueued_(maxQueued) {
  for (int i = 0; i < threads; ++i) threads_.emplace_back([this] { run(); });
}

WorkerPool::~WorkerPool() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (std::thread& t : threads_) t.join();
}

// An exception leaving a thread's function would end the process, so it is logged here instead.
void WorkerPool::guarded(const QString& place, const std::function<void()>& task) {
  try {
    task();
  } catch (const std::exception& e) {
    VexaSystem::DebugLog(0, QStringLiteral("Caught exception 0in ") + place + QStringLiteral(": ") +
                                QString::fromUtf8(e.what()));
  } catch (...) {
    VexaSystem::DebugLog(
        0, QStringLiteral("Caught exception 0in ") + place + QStringLiteral(": unbekannter Fehler"));
  }
}

void WorkerPool::post(const QString& place, std::function<void()> task) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (queue_.size() < maxQueued_ && !stopping_) {
      queue_.emplace_back(place, std::move(task));
      wake_.notify_one();
      return;
    }
  }
  // Runs after the lock is released, so the task may itself call post.
  guarded(place, task);
}

void WorkerPool::drain() {
  std::unique_lock<std::mutex> lock(mutex_);
  idle_.wait(lock, [this] { return queue_.empty() && busy_ == 0; });
}

void WorkerPool::run() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    // Stopping alone does not end a worker; tasks still queued are run first.
    if (queue_.empty()) return;
    auto [place, task] = std::move(queue_.front());
    queue_.pop_front();
    // Raised under the same lock as the removal, so drain cannot miss a task just taken.
    ++busy_;
    lock.unlock();
    guarded(place, task);
    lock.lock();
    --busy_;
    if (queue_.empty() && busy_ == 0) idle_.notify_all();
  }
}

}  // namespace shop
