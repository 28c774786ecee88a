#pragma once
// Keeps the text component of its object showing the translation of one tag, following every
// language change while enabled and catching up when enabled again. An empty tag or translation
// leaves the text as it is.
#include <string>

#include "Framework/Localization/LocalizedTextListener.h"

class LocalizedText : public Engine::Script<LocalizedText, LocalizedTextListener> {
 public:
  LocalizedText() = default;
  explicit LocalizedText(std::string tag) : txtTag(std::move(tag)) {}
  LocalizedText(const LocalizedText&) = default;

  const std::string& tag() const { return txtTag; }
  // Stores the tag and refreshes when the text component is known.
  void SetTag(std::string tag);
  void Refresh() override;

 private:
  std::string txtTag;
};
