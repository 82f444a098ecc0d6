#pragma once
// Draws a batch of span strokes into a picture in horizontal bands, one on
// the calling thread and one on each of a few workers, which wait between
// batches. Each band holds its own rows, so the bands need no locking, and
// every band draws the strokes in order: the picture is the one a single
// thread draws.
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "view/SpanStrokes.h"

namespace vt {

class StrokeBands {
 public:
  // `threads` counts the calling thread; 0 takes the machine's cores, up to 4.
  explicit StrokeBands(int threads = 0);
  ~StrokeBands();
  StrokeBands(const StrokeBands&) = delete;
  StrokeBands& operator=(const StrokeBands&) = delete;

  int Threads() const { return static_cast<int>(workers_.size()) + 1; }
  void Draw(const SpanBatch& batch, const PixelTarget& target);

 private:
  void Work(int band);
  void DrawBand(int band) const;

  std::vector<std::thread> workers_;
  std::mutex turn_;  // held by the thread whose batch the workers draw
  std::mutex mutex_;
  std::condition_variable start_, done_;
  const SpanBatch* batch_ = nullptr;
  PixelTarget target_;
  std::uint64_t round_ = 0;  // counts the batches handed out
  int pending_ = 0;          // workers still drawing this round
  bool stop_ = false;
};

// The bands every window picture shares. VT_STROKE_THREADS, when set, gives
// the number of threads (1: the calling thread alone), for comparisons.
StrokeBands& SharedStrokeBands();

}  // namespace vt
