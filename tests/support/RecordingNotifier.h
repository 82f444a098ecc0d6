#pragma once
// A notifier for tests: keeps every message and counts the beeps.
#include <string>
#include <string_view>
#include <vector>

#include "engine/Notifier.h"

namespace vt::test {

class RecordingNotifier final : public Notifier {
 public:
  void Message(std::string_view text) override { messages.emplace_back(text); }
  void Beep() override { ++beeps; }
  std::vector<std::string> messages;
  int beeps = 0;
};

}  // namespace vt::test
