/*
 * Runs each text of one table through both Trim and IsBlank, so a text has to count as blank
 * exactly when trimming leaves nothing; the NUL row passes its length because a literal would end
 * there.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Framework/Utils/TextUtils.h"

namespace {

TEST(TextUtilsTest, TrimDropsTheBlanksAroundATextAndKeepsThoseInside) {
  struct Case {
    std::string text;
    std::string trimmed;
  };
  const std::vector<Case> cases = {
      {"", ""},
      {" \t\n\v\f\r", ""},
      {"abc", "abc"},
      {"  abc ", "abc"},
      {"\tab c\r\n", "ab c"},
      {"x", "x"},
      {std::string("\0a", 2), std::string("\0a", 2)},  // a NUL is not a blank
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.text));
    EXPECT_EQ(TextUtils::Trim(c.text), c.trimmed);
    EXPECT_EQ(TextUtils::IsBlank(c.text), c.trimmed.empty());
  }
}

}  // namespace
