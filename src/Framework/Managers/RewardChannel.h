#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "Framework/Common/GameConstants.h"

// The install attribution of this run of the app (media source, campaign, sub-parameter), as
// the attribution service reports it, and whether the install came through a reward channel:
// a media source in the build's Pid list or a sub-parameter in its Sub2 list (ignoring case,
// Pid winning when both match). Nothing of it is saved; every start matches again.
// Main thread only.
class RewardChannel {
 public:
  using Text = std::optional<std::string>;

  // Blank values keep what was stored; values are kept trimmed. True when any value changed.
  static bool SetAttribution(const Text& mediaSource, const Text& campaign, const Text& subParameter);
  static bool IsMatched() { return matched_; }
  static GameConstants::RewardMatchSource Source() { return source_; }
  static const Text& MediaSource() { return mediaSource_; }
  static const Text& Campaign() { return campaign_; }
  static const Text& SubParameter() { return subParameter_; }
  // Installs from a reward channel play online from chapter 10 on.
  static bool NeedsOnlineCheck(std::int64_t chapterId) { return chapterId > 9 && matched_; }

  static void Reset();

 private:
  static bool UpdateValue(Text& field, const Text& value);
  static void Recompute();

  static inline Text mediaSource_;
  static inline Text campaign_;
  static inline Text subParameter_;
  static inline bool matched_ = false;
  static inline GameConstants::RewardMatchSource source_ = GameConstants::RewardMatchSource::None;
};
