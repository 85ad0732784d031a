// The update timer's clock: a fixed-step accumulator. Real time is added as
// it passes; every whole interval in it is one tick due. After a stall no
// more than a few ticks are due at once, and the rest of the backlog is
// dropped, so the game slows down instead of racing to catch up.
#pragma once

#include <algorithm>
#include <chrono>

namespace omega {

class FixedStepTimer {
 public:
  using Duration = std::chrono::nanoseconds;
  static constexpr int kMaxCatchUp = 4;

  explicit FixedStepTimer(std::chrono::milliseconds interval)
      : interval_(std::max(interval, std::chrono::milliseconds(1))) {}

  // Adds `elapsed` and answers how many ticks are due now.
  int Advance(Duration elapsed) {
    accumulated_ += elapsed;
    const auto due = accumulated_ / interval_;
    if (due > kMaxCatchUp) {
      accumulated_ = Duration::zero();
      return kMaxCatchUp;
    }
    accumulated_ -= due * interval_;
    return static_cast<int>(due);
  }

 private:
  Duration interval_;
  Duration accumulated_{};
};

}  // namespace omega
