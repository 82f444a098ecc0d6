#include <gtest/gtest.h>

#include <set>

#include "session/ModeRules.h"

namespace vt {
namespace {

// The one table the router, the pick test and the recovery rule read: a code
// listed twice would be read by its first row only, a mistyped one would
// route its mode nowhere.
TEST(ModeRules, EachCodeOnceAndEachOneAModeWithAStatusText) {
  std::set<i16> seen;
  for (const ModeRule& rule : ModeRules()) {
    SCOPED_TRACE(rule.Code);
    EXPECT_TRUE(seen.insert(rule.Code).second) << "listed twice";
    if (rule.Code != ModeChooseNumberToVary && rule.Code != ModeScribble) EXPECT_TRUE(HasModeName(rule.Code));
    EXPECT_EQ(&RuleOf(rule.Code), &rule);
  }
  // A code no command enters routes nowhere and keeps no copy.
  EXPECT_EQ(RuleOf(1).Owner, ModeOwner::None);
  EXPECT_FALSE(RuleOf(1).KeepsCopy);
  EXPECT_FALSE(RuleOf(-1).Pick);
}

}  // namespace
}  // namespace vt
