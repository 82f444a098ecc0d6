// When the browser window may load the web engine: as root only with its
// sandbox switched off by the user's environment (started anyway, the engine
// ends the whole program).
#include <gtest/gtest.h>

#include "ui/BrowserLauncher.h"

namespace vt {
namespace {

TEST(WebEngineCanStart, RootNeedsTheSandboxOffFromTheEnvironment) {
  struct Case {
    unsigned uid;
    const char* disableSandbox;
    const char* chromiumFlags;
    bool canStart;
  };
  const Case cases[] = {
      {1000, nullptr, nullptr, true},
      {0, nullptr, nullptr, false},
      {0, "", nullptr, false},
      {0, "0", nullptr, false},
      {0, "1", nullptr, true},
      {0, nullptr, "--disable-gpu", false},
      {0, nullptr, "--disable-gpu --no-sandbox", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.uid << " " << (c.disableSandbox ? c.disableSandbox : "(unset)") << " "
                                    << (c.chromiumFlags ? c.chromiumFlags : "(unset)"));
    EXPECT_EQ(WebEngineCanStart(c.uid, c.disableSandbox, c.chromiumFlags), c.canStart);
  }
}

}  // namespace
}  // namespace vt
