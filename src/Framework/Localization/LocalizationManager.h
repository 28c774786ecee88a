#pragma once
#include <map>
#include <string>

#include "Framework/Common/SingletonComponent.h"

// Translates text tags into the current language. The language files arrive later; until then
// the manager holds the few built-in texts the game needs from its first frame (the default
// nickname among them). A tag without text gives the neutral text, and is reported.
class LocalizationManager : public SingletonComponent<LocalizationManager> {
 public:
  // What an empty tag or a tag without text translates to.
  static inline const std::string NeutralText = "-";
  static inline const std::string DefaultLanguage = "en";

  LocalizationManager();

  std::string Translate(const std::string& tag) const;
  const std::string& GetCurrentLanguage() const { return currentLanguage_; }
  // Adds or replaces the text of a tag in the current language.
  void SetText(const std::string& tag, const std::string& text);

 protected:
  void Awake() override;

 private:
  std::string currentLanguage_ = DefaultLanguage;
  std::map<std::string, std::string> texts_;
};
