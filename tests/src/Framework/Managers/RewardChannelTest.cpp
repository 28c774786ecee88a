/*
 * Checks how the attribution given to RewardChannel decides the match: the media source is
 * compared with the pid list, the sub-parameter with the sub2 list, and the match together with
 * the chapter decides whether the network is checked. The channel is used through static calls and
 * keeps its values between them.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <string>
#include <vector>

#include "Framework/Managers/RewardChannel.h"
#include "GameTestFixture.h"

namespace {

class RewardChannelTest : public GameTestFixture {};

using Text = RewardChannel::Text;
using Source = GameConstants::RewardMatchSource;

TEST_F(RewardChannelTest, MatchesEitherListIgnoringCaseAndBlanksPidFirst) {
  const std::string pid = GameConstants::RewardMatchPidSources().at(3);
  const std::string sub2 = GameConstants::RewardMatchSub2Sources().at(0);
  std::string upper = pid;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  std::string innerSpace = pid;
  // Puts a blank after the first character: only blanks around a value are ignored, one inside it
  // makes a different source.
  innerSpace.insert(1, " ");
  struct Case {
    const char* name;
    Text media, sub;
    Source source;
  };
  const std::vector<Case> cases = {
      {"pid", pid, std::nullopt, Source::Pid},
      {"pid padded", "  " + pid + "\t", std::nullopt, Source::Pid},
      {"pid in other case", upper, std::nullopt, Source::Pid},
      {"inner spacing differs", innerSpace, std::nullopt, Source::None},
      {"sub2", "organic", sub2, Source::Sub2},
      {"both: pid wins", pid, sub2, Source::Pid},
      {"neither", "organic", "x", Source::None},
  };
  for (const auto& c : cases) {
    // An absent value leaves the stored one in place, so without the reset a row with no
    // sub-parameter would be judged with the one from an earlier row.
    RewardChannel::Reset();
    RewardChannel::SetAttribution(c.media, std::nullopt, c.sub);
    EXPECT_EQ(RewardChannel::Source(), c.source) << c.name;
    EXPECT_EQ(RewardChannel::IsMatched(), c.source != Source::None) << c.name;
  }
}

TEST_F(RewardChannelTest, BlankOrRepeatedValuesChangeNothing) {
  const std::string pid = GameConstants::RewardMatchPidSources().front();
  EXPECT_TRUE(RewardChannel::SetAttribution(" " + pid + " ", "c", std::nullopt));
  // The result tells whether anything changed. The trimmed source equals the stored one, and the
  // absent campaign and blank sub-parameter count as not given, so "c" stays.
  EXPECT_FALSE(RewardChannel::SetAttribution(pid, std::nullopt, "  ")) << "same source unpadded, blank others";
  EXPECT_EQ(RewardChannel::MediaSource(), Text(pid));
  EXPECT_EQ(RewardChannel::Campaign(), Text("c"));
  EXPECT_TRUE(RewardChannel::IsMatched());
  // A new source can undo the match.
  EXPECT_TRUE(RewardChannel::SetAttribution("organic", std::nullopt, std::nullopt));
  EXPECT_FALSE(RewardChannel::IsMatched());
}

TEST_F(RewardChannelTest, MatchedInstallsCheckTheNetworkFromChapter10) {
  EXPECT_FALSE(RewardChannel::NeedsOnlineCheck(10)) << "not matched";
  RewardChannel::SetAttribution(GameConstants::RewardMatchPidSources().front(), std::nullopt, std::nullopt);
  EXPECT_FALSE(RewardChannel::NeedsOnlineCheck(9));
  EXPECT_TRUE(RewardChannel::NeedsOnlineCheck(10));
}

}  // namespace
