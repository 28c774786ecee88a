#pragma once
// Keeps the text component of its object showing a tag's translation filled with up to two
// values (a value equal to the neutral text counts as absent), following every language change
// while enabled. Values are texts: the caller formats numbers first.
#include <string>

#include "Framework/Localization/LocalizationManager.h"
#include "Framework/Localization/LocalizedTextListener.h"

class LocalizedTextFormatted : public Engine::Script<LocalizedTextFormatted, LocalizedTextListener> {
 public:
  LocalizedTextFormatted() = default;
  LocalizedTextFormatted(const LocalizedTextFormatted&) = default;

  // Stores the tag and refreshes when the text component is known.
  void SetTag(std::string tag);
  // Stores both values and refreshes when the text component is known.
  void SetValues(std::string value1, std::string value2);
  void Refresh() override;

  std::string txtTag;
  std::string formattedValue1 = LocalizationManager::NeutralText;
  std::string formattedValue2 = LocalizationManager::NeutralText;
};
