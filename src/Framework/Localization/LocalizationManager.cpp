#include "Framework/Localization/LocalizationManager.h"

#include "Framework/Common/GameConstants.h"
#include "Framework/Utils/DebugUtils.h"

LocalizationManager::LocalizationManager() {
  // The built-in texts, in the default language.
  texts_[GameConstants::PlayerDefaultNameTag] = "Player";
}

void LocalizationManager::Awake() { DontDestroyOnLoad(gameObject()); }

std::string LocalizationManager::Translate(const std::string& tag) const {
  if (tag.empty()) return NeutralText;
  auto it = texts_.find(tag);
  if (it != texts_.end() && !it->second.empty()) return it->second;
  DebugUtils::LogError("Localization: " + currentLanguage_ + " has no text for tag '" + tag + "'");
  return NeutralText;
}

void LocalizationManager::SetText(const std::string& tag, const std::string& text) { texts_[tag] = text; }
