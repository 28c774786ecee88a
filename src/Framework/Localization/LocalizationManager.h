#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Framework/Common/SingletonComponent.h"
#include "Framework/Localization/LocalizationSettings.h"
#include "Framework/Localization/LocalizedLanguage.h"
#include "Framework/Localization/LocalizedTextTable.h"
#include "Runtime/Event.h"

// Translates text tags into the current language. The languages come from LocalizationSettings
// (given to the constructor, else read from the resources on first use); the current one is
// chosen once at start (stored choice, then the device's language when the settings ask for it,
// then the default) and changes only through ChangeLanguage / TrySetLanguage. A switch parses
// the new language's file into a table of its own and swaps it in only when the whole file
// read, so a broken file leaves the current language and its texts in place.
// A tag without text gives the neutral text and an error line. Main thread only; the two static
// events are raised synchronously.
class LocalizationManager : public SingletonComponent<LocalizationManager> {
 public:
  // What an empty tag or a tag without text translates to; also the marker of an absent value
  // of a formatted text and the sign before non-negative numbers.
  static inline const std::string NeutralText = "";
  // The error line of a missing text: prefix, language code, separator, tag, closing text.
  static inline const std::string MissingTextPrefix = "Localization: ";
  static inline const std::string MissingTextSeparator = " has no text for tag '";
  static inline const std::string MissingTextClosing = "'";

  // Reads a language's file by its resource path; null when it cannot be read.
  using TextFileReader = std::function<std::optional<std::string>(const std::string& path)>;

  LocalizationManager() = default;
  explicit LocalizationManager(LocalizationSettings settings) : settings_(std::move(settings)) {}

  void Init();
  LocalizedLanguage* GetCurrentLanguage();
  const std::vector<LocalizedLanguage>& GetLanguages() const { return languages_; }
  bool TrySetLanguage(const LocalizedLanguage* language);
  bool ChangeLanguage(const LocalizedLanguage* language);
  std::string Translate(const std::string& tag);
  bool HasLanguages() const { return hasLanguages_; }

  // Raised once at the end of Init with (current language or null, has languages).
  static inline Engine::Event<const LocalizedLanguage*, bool> Initialized;
  // Raised after each successful ChangeLanguage.
  static inline Engine::Event<const LocalizedLanguage*> LanguageChanged;
  static Engine::Event<>::Token SubscribeInitialized(std::function<void(const LocalizedLanguage*, bool)> handler);
  static void UnsubscribeInitialized(Engine::Event<>::Token token);
  static Engine::Event<>::Token SubscribeLanguageChanged(std::function<void(const LocalizedLanguage*)> handler);
  static void UnsubscribeLanguageChanged(Engine::Event<>::Token token);

  // Replaces how language files are read (tests); null restores the content folder.
  static void SetTextFileReader(TextFileReader reader);
  // Forgets the listeners and the reader (tests).
  static void ResetStatics();

 protected:
  void Awake() override;

 private:
  // Parses the language's file into a new table; on success makes it current with its table.
  bool LoadTextTable(const LocalizedLanguage& language);
  LocalizedLanguage* FindByCode(const std::string& code);

  std::optional<LocalizationSettings> settings_;
  bool settingsLoaded_ = false;
  bool initialised_ = false;
  bool hasLanguages_ = false;
  std::vector<LocalizedLanguage> languages_;
  // An index into languages_, which never changes after Init.
  std::optional<std::size_t> current_;
  LocalizedTextTable table_;
};
