/*
 * Checks the UTF-8 helpers against one table of texts, well formed and malformed, so that they
 * must all agree on what counts as one character.
 */
#include "Runtime/Utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace EngineTests {
#include "CaseNames.h"

namespace {

using TestCases::PrintTo;

struct Utf8Case {
  const char* name;
  std::string text;
  std::u32string decoded;
  // The bytes left after one DropLast; an empty text stays empty.
  std::string withoutLast;
};

class Utf8Test : public ::testing::TestWithParam<Utf8Case> {};

// Decoding, counting, cutting and the backspace agree on where each character is.
TEST_P(Utf8Test, DecodesCountsCutsAndDropsByCharacter) {
  const Utf8Case& c = GetParam();
  EXPECT_EQ(Engine::Utf8::Decode(c.text), c.decoded);
  EXPECT_EQ(Engine::Utf8::Count(c.text), c.decoded.size());
  std::string dropped = c.text;
  Engine::Utf8::DropLast(dropped);
  EXPECT_EQ(dropped, c.withoutLast);
  // Each cut ends on a character boundary: what is cut decodes to the leading characters.
  for (std::size_t n = 0; n <= c.decoded.size() + 1; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(Engine::Utf8::Decode(Engine::Utf8::FirstCharacters(c.text, n)), c.decoded.substr(0, n));
  }
}

// Each malformed byte counts as a character of its own: the cut-off lead and its continuation
// decode to two U+FFFD, and dropping the last leaves the lead. The literal after \xFF is split
// because b is a hex digit and would be read into the escape.
INSTANTIATE_TEST_SUITE_P(
    Texts, Utf8Test,
    ::testing::Values(Utf8Case{"Empty", "", U"", ""},
                      Utf8Case{"Ascii", "ab", U"ab", "a"},
                      Utf8Case{"TwoBytes", "a\xC3\xA9", U"a\u00E9", "a"},
                      Utf8Case{"ThreeBytes", "\xE6\x97\xA5x\xE6\x97\xA5", U"\u65E5x\u65E5", "\xE6\x97\xA5x"},
                      Utf8Case{"FourBytes", "x\xF0\x9F\x98\x80", U"x\U0001F600", "x"},
                      Utf8Case{"StrayContinuation", "a\x80", U"a\uFFFD", "a"},
                      Utf8Case{"CutOffLead", "a\xE6\x97", U"a\uFFFD\uFFFD", "a\xE6"},
                      Utf8Case{"BadLead", "\xFF" "b", U"\uFFFDb", "\xFF"},
                      Utf8Case{"ContinuationsOnly", "\x80\x80\x80\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD",
                               "\x80\x80\x80\x80"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace EngineTests
