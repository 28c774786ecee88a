/*
 * Picks the language the game speaks and answers tags from its text table. Init copies the offered
 * languages, settles the current one and raises Initialized. GetCurrentLanguage and ChangeLanguage
 * both go through TrySetLanguage, which loads the table before it moves current_ and stores the
 * code. Translate runs Init itself, so texts can be asked for before Awake.
 */
#include "Framework/Localization/LocalizationManager.h"

#include <algorithm>

#include "Assets/Resources.h"
#include "Framework/Common/BaseConstants.h"
#include "Framework/Utils/DataUtils.h"
#include "Framework/Utils/DebugUtils.h"
#include "Runtime/SystemLanguage.h"
#include "Storage/PreferenceStore.h"

namespace {

LocalizationManager::TextFileReader& Reader() {
  static LocalizationManager::TextFileReader reader;
  return reader;
}

std::optional<std::string> ReadTextFile(const std::string& path) {
  if (Reader()) return Reader()(path);
  return Engine::Resources::LoadFile(path);
}

}  // namespace

void LocalizationManager::Awake() {
  DontDestroyOnLoad(gameObject());
  Init();
}

void LocalizationManager::Init() {
  if (initialised_) return;
  // Marked first: a listener of Initialized that translates must not start a second Init.
  initialised_ = true;
  if (!settings_ && !settingsLoaded_) {
    settingsLoaded_ = true;
    settings_ = LocalizationSettings::Load();
  }
  if (settings_ && settings_->useLocalization) {
    for (const LocalizedLanguage* language : settings_->OfferedLanguages()) languages_.push_back(*language);
    if (!languages_.empty()) {
      // Set before the choice, since GetCurrentLanguage gives null while this is false.
      hasLanguages_ = true;
      // When the choice yields nothing, for example because that language's file does not parse,
      // the first language is tried; if that fails too, listeners get null together with true.
      if (!GetCurrentLanguage()) TrySetLanguage(&languages_.front());
    }
  }
  const LocalizedLanguage* current = current_ ? &languages_[*current_] : nullptr;
  Initialized.Raise(current, hasLanguages_);
}

LocalizedLanguage* LocalizationManager::FindByCode(const std::string& code) {
  auto it = std::find_if(languages_.begin(), languages_.end(),
                         [&](const LocalizedLanguage& l) { return l.languageCode == code; });
  return it == languages_.end() ? nullptr : &*it;
}

// Not a plain getter: with no language current it makes the choice, loads the table and stores the
// code, and it repeats all this on the next call if nothing loaded.
LocalizedLanguage* LocalizationManager::GetCurrentLanguage() {
  if (!hasLanguages_) return nullptr;
  if (current_) return &languages_[*current_];

  const bool hasStored = Engine::PlayerPrefs::HasKey(BaseConstants::CurrentLanguageKey);
  const std::string stored = hasStored ? DataUtils::GetString(BaseConstants::CurrentLanguageKey).value_or("") : "";
  const bool storedMatches = hasStored && FindByCode(stored) != nullptr;

  if (!storedMatches && settings_->localizeToSystemDetectedLanguage) {
    const std::string device = Engine::SystemLanguage::Name();
    auto it = std::find_if(languages_.begin(), languages_.end(), [&](const LocalizedLanguage& l) {
      // The device name may be just a part of the listed name: "Chinese" matches "Chinese
      // (Simplified)", and the first match in list order wins. An empty name is ruled out because
      // find would report it in every string.
      return !device.empty() && l.languageName.find(device) != std::string::npos;
    });
    if (it != languages_.end() && TrySetLanguage(&*it)) return &*it;
  }

  const int last = static_cast<int>(languages_.size()) - 1;
  // Counts within languages_, which holds offered languages only. With three of them 7 becomes 2
  // and -1 becomes 0; last is at least 0 because an empty list returned above.
  const int index = std::clamp(settings_->defaultLangauge, 0, last);
  const std::string code = hasStored ? stored : languages_[static_cast<std::size_t>(index)].languageCode;
  LocalizedLanguage* chosen = FindByCode(code);
  if (chosen && TrySetLanguage(chosen)) return chosen;
  return nullptr;
}

bool LocalizationManager::TrySetLanguage(const LocalizedLanguage* language) {
  if (!language) return false;
  // Only a language of the list can be current; a caller's copy is matched by its code.
  const LocalizedLanguage* listed = FindByCode(language->languageCode);
  if (!listed) {
    DebugUtils::LogError("Localization: '" + language->languageCode + "' is not an enabled language");
    return false;
  }
  // Loading comes first: a file that fails leaves current_, the table and the stored code as they
  // were.
  if (!LoadTextTable(*listed)) return false;
  current_ = static_cast<std::size_t>(listed - languages_.data());
  // Also runs for an automatic choice, so a language picked from the device counts as the stored
  // one from then on.
  DataUtils::SetString(BaseConstants::CurrentLanguageKey, listed->languageCode);
  return true;
}

bool LocalizationManager::LoadTextTable(const LocalizedLanguage& language) {
  const auto text = ReadTextFile(language.localizedTextFile);
  // Stands for the unread file; once there is text, Parse receives the same string for its own
  // reason.
  std::string error = "the file '" + language.localizedTextFile + "' cannot be read";
  LocalizedTextTable table;
  if (!text || !table.Parse(*text, error)) {
    DebugUtils::LogException("Localization: " + language.languageCode + ": " + error);
    return false;
  }
  table_ = std::move(table);
  return true;
}

bool LocalizationManager::ChangeLanguage(const LocalizedLanguage* language) {
  if (!TrySetLanguage(language)) return false;
  // Listeners run before Flush and already translate with the new table. The event is raised even
  // when the language was current before.
  LanguageChanged.Raise(&languages_[*current_]);
  Engine::PlayerPrefs::Flush();
  return true;
}

std::string LocalizationManager::Translate(const std::string& tag) {
  Init();
  if (tag.empty()) return NeutralText;
  if (const std::string* text = table_.Find(tag); text && !text->empty()) return *text;
  const std::string code = current_ ? languages_[*current_].languageCode : std::string();
  DebugUtils::LogError(MissingTextPrefix + code + MissingTextSeparator + tag + MissingTextClosing);
  return NeutralText;
}

Engine::Event<>::Token LocalizationManager::SubscribeInitialized(
    std::function<void(const LocalizedLanguage*, bool)> handler) {
  return Initialized.Add(std::move(handler));
}

void LocalizationManager::UnsubscribeInitialized(Engine::Event<>::Token token) { Initialized.Remove(token); }

Engine::Event<>::Token LocalizationManager::SubscribeLanguageChanged(
    std::function<void(const LocalizedLanguage*)> handler) {
  return LanguageChanged.Add(std::move(handler));
}

void LocalizationManager::UnsubscribeLanguageChanged(Engine::Event<>::Token token) { LanguageChanged.Remove(token); }

void LocalizationManager::SetTextFileReader(TextFileReader reader) { Reader() = std::move(reader); }

void LocalizationManager::ResetStatics() {
  Initialized.Clear();
  LanguageChanged.Clear();
  Reader() = nullptr;
}
