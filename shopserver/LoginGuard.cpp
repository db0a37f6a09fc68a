// The guard of the shop's password checks: hash slots.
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

int LoginGuard::peakHashes() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return peak_;
}

void LoginGuard::resetPeak() {
  std::lock_guard<std::mutex> lock(mutex_);
  peak_ = running_;
}

}  // namespace shop
