#pragma once
// The background writer of a window's recovery copy. The window thread
// hands over snapshots (or a request to remove the copy); the writer keeps
// only the latest, waits until the changes settle for a moment but never
// longer than the longest wait after the first one, and then writes it
// through the same safe replacement as a save, so that a kill at any moment
// leaves the previous copy whole.
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "model/Figure.h"
#include "session/recovery/RecoveryFiles.h"

namespace vt {

struct RecoveryTiming {
  std::chrono::milliseconds Settle{200};    // quiet time that ends a burst of changes
  std::chrono::milliseconds LongestWait{900};  // no change waits longer than this
};

class RecoveryWriter {
 public:
  RecoveryWriter(std::string copyPath, RecoveryTiming timing);
  RecoveryWriter(const RecoveryWriter&) = delete;
  RecoveryWriter& operator=(const RecoveryWriter&) = delete;
  // Does what is still pending at once, then stops.
  ~RecoveryWriter();

  // Writes `figure` (a snapshot no one changes any more) with the figure's
  // own file path recorded in it; replaces any job still waiting.
  void Write(std::shared_ptr<const Figure> figure, std::string figurePath);
  // Removes the copy; replaces any job still waiting.
  void Remove();
  // Copies of ended windows whose figure this window took over: they are
  // removed once this window's next job has succeeded.
  void RemoveAfterNextJob(OrphanCopy orphan);
  // Waits until nothing is pending.
  void Flush();
  // The first failure of this run, once; later failures are not told again.
  std::optional<std::string> TakeFault();

 private:
  struct Job {
    std::shared_ptr<const Figure> figure;  // null: remove the copy
    std::string figurePath;
  };
  using Clock = std::chrono::steady_clock;

  void Post(Job job);
  void Run();
  bool Do(const Job& job);
  void NoteFault(std::string message);

  const std::string copyPath_;
  const RecoveryTiming timing_;
  std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::optional<Job> pending_;
  Clock::time_point firstPosted_, lastPosted_;
  std::vector<OrphanCopy> adopted_;
  bool busy_ = false;
  bool stopping_ = false;
  bool faultTold_ = false;
  std::optional<std::string> fault_;
  std::thread thread_;
};

}  // namespace vt
