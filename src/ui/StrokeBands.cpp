#include "ui/StrokeBands.h"

#include <algorithm>
#include <cstdlib>

namespace vt {
namespace {

constexpr int kMostThreads = 4;
// Fewer strokes than this, or fewer rows, are drawn on the calling thread:
// waking the workers would cost more than it saves.
constexpr std::size_t kLeastBandedStrokes = 48;
constexpr int kLeastRowsPerBand = 64;

int ThreadsFor(int asked) {
  if (asked <= 0) asked = static_cast<int>(std::thread::hardware_concurrency());
  return std::clamp(asked, 1, kMostThreads);
}

}  // namespace

StrokeBands::StrokeBands(int threads) {
  const int n = ThreadsFor(threads);
  for (int band = 1; band < n; ++band) workers_.emplace_back([this, band] { Work(band); });
}

StrokeBands::~StrokeBands() {
  {
    const std::lock_guard lock(mutex_);
    stop_ = true;
  }
  start_.notify_all();
  for (std::thread& worker : workers_) worker.join();
}

void StrokeBands::DrawBand(int band) const {
  const int bands = Threads();
  const int rows = target_.Height;
  batch_->Draw(target_, rows * band / bands, rows * (band + 1) / bands);
}

void StrokeBands::Work(int band) {
  std::uint64_t seen = 0;
  for (;;) {
    {
      std::unique_lock lock(mutex_);
      start_.wait(lock, [&] { return stop_ || round_ != seen; });
      if (stop_) return;
      seen = round_;
    }
    DrawBand(band);
    {
      const std::lock_guard lock(mutex_);
      --pending_;
    }
    done_.notify_one();
  }
}

void StrokeBands::Draw(const SpanBatch& batch, const PixelTarget& target) {
  if (batch.Empty() || target.Bits == nullptr) return;
  // One batch at a time goes to the workers; a second thread drawing at the
  // same moment draws its own batch alone.
  std::unique_lock turn(turn_, std::try_to_lock);
  if (!turn.owns_lock() || workers_.empty() || batch.Size() < kLeastBandedStrokes ||
      target.Height < kLeastRowsPerBand * Threads()) {
    batch.Draw(target, 0, target.Height);
    return;
  }
  {
    const std::lock_guard lock(mutex_);
    batch_ = &batch;
    target_ = target;
    pending_ = static_cast<int>(workers_.size());
    ++round_;
  }
  start_.notify_all();
  DrawBand(0);
  std::unique_lock lock(mutex_);
  done_.wait(lock, [&] { return pending_ == 0; });
  batch_ = nullptr;
}

StrokeBands& SharedStrokeBands() {
  static StrokeBands bands([] {
    const char* asked = std::getenv("VT_STROKE_THREADS");
    return asked != nullptr ? std::atoi(asked) : 0;
  }());
  return bands;
}

}  // namespace vt
