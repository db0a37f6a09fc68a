// The guard of the shop's password checks. Every Argon2id hash the server
// computes (a login's check, a registration's new password) takes 64 MiB
// and a noticeable time, so only a few run at once: the others wait for a
// free slot. And a user name whose password was wrong several times in a
// row is locked for a while, longer with every further failure, so guessing
// a password costs time and no hash is computed for a locked name.
//
// Threads: one guard for the whole server (instance()); every operation is
// safe from any request thread.
#pragma once

#include <QString>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>

namespace shop {

class LoginGuard {
 public:
  using Clock = std::chrono::steady_clock;

  // Hashes that may run at the same time.
  static constexpr int kMaxParallelHashes = 2;
  // Wrong passwords in a row after which the name is locked.
  static constexpr int kFreeFailures = 5;
  // The lock after the last of those; each further failure (after the lock
  // has passed) doubles it, up to the longest.
  static constexpr int kFirstLockSeconds = 30;
  static constexpr int kLongestLockSeconds = 15 * 60;
  // A name without a failure for this long starts afresh.
  static constexpr int kForgetSeconds = 30 * 60;
  // Names remembered at most (the oldest failures give way).
  static constexpr std::size_t kMaxNames = 10000;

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

  // Whole seconds (rounded up) the name must still wait before its
  // password is checked again; 0 when it may try now. Names are compared
  // trimmed and without regard to case.
  int secondsLocked(const QString& userName);
  // Records a wrong password (or an unknown name) for the name.
  void failed(const QString& userName);
  // Records a successful login: the name's failures are forgotten.
  void succeeded(const QString& userName);

  // The most hashes that ran at once since the last resetPeak() (tests).
  int peakHashes() const;
  void resetPeak();
  // Replaces the clock of the locks (tests; null: the steady clock) and
  // forgets every name.
  void setClock(std::function<Clock::time_point()> clock);

 private:
  struct Record {
    int failures = 0;
    Clock::time_point lastFailure;
    Clock::time_point lockedUntil;
  };
  static QString key(const QString& userName);
  Clock::time_point now() const;
  void makeRoom(Clock::time_point t);

  mutable std::mutex mutex_;
  std::condition_variable freed_;
  int running_ = 0;
  int peak_ = 0;
  std::map<QString, Record> records_;
  std::function<Clock::time_point()> clock_;
};

}  // namespace shop
