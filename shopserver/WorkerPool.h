// The server's background workers: a fixed number of threads that run the
// catalogue's picture decoders and the tree's class and kind loaders, in
// the order they were posted. The queue is bounded, so a flood of tiles
// cannot grow memory without limit; a task that does not fit runs on the
// caller's thread instead.
#pragma once

#include <QString>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace shop {

class WorkerPool {
 public:
  // The process's one pool (three threads, started on first use, kept for
  // the whole process).
  static WorkerPool& shared();

  WorkerPool(int threads, std::size_t maxQueued);
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  // Queues the task; `place` names it in the log line of an error that
  // leaves it ("Caught exception 0in <place>: <message>"). A full queue
  // runs the task at once on the calling thread.
  void post(const QString& place, std::function<void()> task);
  // Waits until every queued task has run (tests).
  void drain();

 private:
  void run();
  static void guarded(const QString& place, const std::function<void()>& task);

  std::size_t maxQueued_;
  std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::deque<std::pair<QString, std::function<void()>>> queue_;
  int busy_ = 0;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace shop
