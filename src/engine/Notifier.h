#pragma once
// What the recompute engine tells the outside world while it evaluates: the
// one message of the kernel and the beep of a clamped bound point. The window
// implements it with a message box and the system beep; tests record calls.
// Neither call may stop or re-enter an evaluation.
#include <string_view>

namespace vt {

inline constexpr std::string_view kAngleErrorMessage = "Error in Angle";

class Notifier {
 public:
  virtual ~Notifier() = default;
  virtual void Message(std::string_view text) = 0;
  virtual void Beep() = 0;
};

// Swallows everything: for batch work that has nobody to tell.
class SilentNotifier final : public Notifier {
 public:
  void Message(std::string_view) override {}
  void Beep() override {}
};

}  // namespace vt
