// The guard of the shop's password checks: hash slots and name locks.
#include "LoginGuard.h"

#include <algorithm>

namespace shop {

LoginGuard& LoginGuard::instance() {
  static LoginGuard guard;
  return guard;
}

LoginGuard::Slot::Slot(LoginGuard& guard) : guard_(guard) {
  std::unique_lock<std::mutex> lock(guard_.mutex_);
  guard_.freed_.wait(lock, [this] { return guard_.running_ < kMaxParallelHashes; });
  ++guard_.running_;
  guard_.peak_ = std::max(guard_.peak_, guard_.running_);
}

LoginGuard::Slot::~Slot() {
  {
    std::lock_guard<std::mutex> lock(guard_.mutex_);
    --guard_.running_;
  }
  guard_.freed_.notify_one();
}

QString LoginGuard::key(const QString& userName) { return userName.trimmed().toCaseFolded(); }

LoginGuard::Clock::time_point LoginGuard::now() const { return clock_ ? clock_() : Clock::now(); }

int LoginGuard::secondsLocked(const QString& userName) {
  std::lock_guard<std::mutex> lock(mutex_);
  const auto it = records_.find(key(userName));
  if (it == records_.end()) return 0;
  const Clock::duration left = it->second.lockedUntil - now();
  if (left <= Clock::duration::zero()) return 0;
  return static_cast<int>(std::chrono::ceil<std::chrono::seconds>(left).count());
}

void LoginGuard::failed(const QString& userName) {
  std::lock_guard<std::mutex> lock(mutex_);
  const Clock::time_point t = now();
  const QString k = key(userName);
  auto it = records_.find(k);
  if (it == records_.end()) {
    makeRoom(t);
    it = records_.emplace(k, Record{}).first;
  }
  Record& r = it->second;
  if (r.failures > 0 && t - r.lastFailure > std::chrono::seconds(kForgetSeconds)) r.failures = 0;
  ++r.failures;
  r.lastFailure = t;
  if (r.failures >= kFreeFailures) {
    // 30 s after the fifth failure, then 60 s, 120 s ... up to the longest.
    const int doublings = std::min(r.failures - kFreeFailures, 16);
    const long long seconds =
        std::min<long long>(static_cast<long long>(kFirstLockSeconds) << doublings, kLongestLockSeconds);
    r.lockedUntil = t + std::chrono::seconds(seconds);
  }
}

void LoginGuard::succeeded(const QString& userName) {
  std::lock_guard<std::mutex> lock(mutex_);
  records_.erase(key(userName));
}

void LoginGuard::makeRoom(Clock::time_point t) {
  if (records_.size() < kMaxNames) return;
  // First the names that are neither locked nor recent, then the one whose
  // last failure lies furthest back.
  for (auto it = records_.begin(); it != records_.end();) {
    const bool stale =
        it->second.lockedUntil <= t && t - it->second.lastFailure > std::chrono::seconds(kForgetSeconds);
    it = stale ? records_.erase(it) : std::next(it);
  }
  if (records_.size() < kMaxNames) return;
  const auto oldest = std::min_element(records_.begin(), records_.end(), [](const auto& a, const auto& b) {
    return a.second.lastFailure < b.second.lastFailure;
  });
  records_.erase(oldest);
}

int LoginGuard::peakHashes() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return peak_;
}

void LoginGuard::resetPeak() {
  std::lock_guard<std::mutex> lock(mutex_);
  peak_ = running_;
}

void LoginGuard::setClock(std::function<Clock::time_point()> clock) {
  std::lock_guard<std::mutex> lock(mutex_);
  clock_ = std::move(clock);
  records_.clear();
}

}  // namespace shop
