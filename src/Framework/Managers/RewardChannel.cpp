/*
 * Stores the trimmed attribution values and derives from them whether the install matches a reward
 * channel. SetAttribution updates the three fields and calls Recompute only when one of them
 * changed; the match then rests on all stored values, so a media source from one call and a
 * sub-parameter from a later one count together.
 */
#include "Framework/Managers/RewardChannel.h"

#include <algorithm>
#include <vector>

#include "Framework/Utils/TextUtils.h"

namespace {

// Folds only the ASCII letters, whatever the locale: 'Q' becomes 'q', other bytes stay.
char Fold(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The size test must come first: std::equal reads a.size() characters of b and would run past a
// shorter one.
bool EqualsIgnoringCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Fold(x) == Fold(y); });
}

// Only the value is trimmed; list entries are compared as they stand.
bool ContainsIgnoreCase(const std::vector<std::string>& list, const RewardChannel::Text& value) {
  if (!value || list.empty()) return false;
  const std::string trimmed = TextUtils::Trim(*value);
  if (trimmed.empty()) return false;
  return std::any_of(list.begin(), list.end(), [&](const std::string& entry) { return EqualsIgnoringCase(entry, trimmed); });
}

}  // namespace

// The comparison is exact, so "Ads" after "ads" is stored and counts as a change.
bool RewardChannel::UpdateValue(Text& field, const Text& value) {
  if (!value) return false;
  std::string trimmed = TextUtils::Trim(*value);
  if (trimmed.empty() || (field && *field == trimmed)) return false;
  field = std::move(trimmed);
  return true;
}

bool RewardChannel::SetAttribution(const Text& mediaSource, const Text& campaign, const Text& subParameter) {
  // All three always run: one unchanged value must not keep the others from being stored.
  const bool a = UpdateValue(mediaSource_, mediaSource);
  const bool b = UpdateValue(campaign_, campaign);
  const bool c = UpdateValue(subParameter_, subParameter);
  const bool changed = a || b || c;
  if (changed) Recompute();
  return changed;
}

// Writes both results together, so matched_ is true exactly when source_ is not None.
void RewardChannel::Recompute() {
  const bool pid = ContainsIgnoreCase(GameConstants::RewardMatchPidSources(), mediaSource_);
  const bool sub2 = ContainsIgnoreCase(GameConstants::RewardMatchSub2Sources(), subParameter_);
  matched_ = pid || sub2;
  source_ = pid ? GameConstants::RewardMatchSource::Pid
                : (sub2 ? GameConstants::RewardMatchSource::Sub2 : GameConstants::RewardMatchSource::None);
}

void RewardChannel::Reset() {
  mediaSource_.reset();
  campaign_.reset();
  subParameter_.reset();
  matched_ = false;
  source_ = GameConstants::RewardMatchSource::None;
}
