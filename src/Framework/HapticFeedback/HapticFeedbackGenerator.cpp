#include "Framework/HapticFeedback/HapticFeedbackGenerator.h"

#include <cctype>

void HapticFeedbackGenerator::Initialize() {
  apiLevel_ = ParseApiLevel(OperatingSystemDescription);
  ++initializeCount_;
}

// Nothing is held that needs letting go; counted so the pairing can be seen.
void HapticFeedbackGenerator::Release() { ++releaseCount_; }

int HapticFeedbackGenerator::ParseApiLevel(const std::string& description) {
  static const std::string marker = "API-";
  auto at = description.find(marker);
  if (at == std::string::npos) return 0;
  int level = 0;
  for (auto i = at + marker.size(); i < description.size() && std::isdigit(static_cast<unsigned char>(description[i])); ++i) {
    level = level * 10 + (description[i] - '0');
    if (level > 100000) return 0;
  }
  return level;
}

void HapticFeedbackGenerator::Reset() {
  OperatingSystemDescription = "Linux";
  apiLevel_ = 0;
  initializeCount_ = 0;
  releaseCount_ = 0;
  hapticCounts_.fill(0);
}

void HapticFeedbackGenerator::PlayHaptic(HapticType type) { ++hapticCounts_[static_cast<std::size_t>(type)]; }
