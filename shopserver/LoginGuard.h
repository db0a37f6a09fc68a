// The guard of the shop's password checks. Every Argon2id hash the server
// computes (a login's check, a registration's new password) takes 64 MiB
// and a noticeable time, so only a few run at once: the others wait for a
// free slot.
//
// Threads: one guard for the whole server (instance()); every operation is
// safe from any request thread.
#pragma once

#include <condition_variable>
#include <mutex>

namespace shop {

class LoginGuard {
 public:
  // Hashes that may run at the same time.
  static constexpr int kMaxParallelHashes = 2;

  static LoginGuard& instance();

  // Holds one hash slot while it lives; waits until one is free.
  class Slot {
   public:
    explicit Slot(LoginGuard& guard = instance());
    ~Slot();
    Slot(const Slot&) = delete;
    Slot& operator=(const Slot&) = delete;

   private:
    LoginGuard& guard_;
  };

  // The most hashes that ran at once since the last resetPeak() (tests).
  int peakHashes() const;
  void resetPeak();

 private:
  mutable std::mutex mutex_;
  std::condition_variable freed_;
  int running_ = 0;
  int peak_ = 0;
};

}  // namespace shop
