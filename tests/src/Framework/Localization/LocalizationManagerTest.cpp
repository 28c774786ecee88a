/*
 * Exercises the choice of language at start, switching between languages, and the labels that show
 * translated text. The fixture replaces file reading with an in-memory map and hands its settings
 * to the manager in Start, so a test prepares files, settings and the stored code first and then
 * calls Start. From there a language's file is parsed into a table, Translate looks tags up in it,
 * and a successful switch stores the code and notifies listeners. Listeners, the file reader and
 * preferences are static, so cases that loop must reset them between rounds.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Core/GameObject.h"
#include "Framework/Common/BaseConstants.h"
#include "Framework/Localization/LocalizationExtentions.h"
#include "Framework/Localization/LocalizationManager.h"
#include "Framework/Localization/LocalizedText.h"
#include "Framework/Localization/LocalizedTextFormatted.h"
#include "Framework/Utils/DataUtils.h"
#include "GameTestFixture.h"
#include "Runtime/SystemLanguage.h"
#include "Storage/PreferenceStore.h"
#include "UI/Text.h"

namespace {

// Wraps entries in the root element; what the entries contain is not checked, so tests can build
// faulty files with it too.
std::string Xml(const std::string& entries) { return "<texts>" + entries + "</texts>"; }

// Languages English, German and French with files; Spanish disabled and Italian without a file
// never make the list.
class LocalizationTest : public GameTestFixture {
 protected:
  void SetUp() override {
    GameTestFixture::SetUp();
    files_["en.xml"] = Xml(R"(<text tag="hello" value="Hello"/><text tag="score" value="{0} of {1}"/>)"
                           R"(<text tag="empty" value=""/>)");
    files_["de.xml"] = Xml(R"(<text tag="hello" value="Hallo"/><text tag="score" value="{0} von {1}"/>)");
    files_["fr.xml"] = Xml(R"(<text tag="hello" value="Bonjour"/>)");
    files_["es.xml"] = Xml(R"(<text tag="hello" value="Hola"/>)");
    // Looks the map up at the time of reading, so a test can change or erase a file until the
    // manager loads it. A missing entry is reported as an unreadable file.
    LocalizationManager::SetTextFileReader([this](const std::string& path) -> std::optional<std::string> {
      auto it = files_.find(path);
      if (it == files_.end()) return std::nullopt;
      return it->second;
    });
    // The second field enables a language and the last names its file. Positions differ between
    // this list and the offered one: French is entry 4 here but number 2 among the offered {en,
    // de, fr}.
    settings_.localizedLanguages = {
        {"English", true, "English", "en", "flag_en", "en.xml"},
        {"German", true, "Deutsch", "de", "flag_de", "de.xml"},
        {"Spanish", false, "Español", "es", "flag_es", "es.xml"},
        {"Italian", true, "Italiano", "it", "flag_it", ""},
        {"French", true, "Français", "fr", "flag_fr", "fr.xml"},
    };
  }

  // Each call makes a new host and manager. Tests that call it repeatedly shut the application
  // down in between.
  LocalizationManager& Start() {
    host_ = Engine::GameObject::Create("Localization");
    return *host_->AddComponent<LocalizationManager>(settings_);
  }

  // Tells "nothing stored" apart from a stored value, which reading the string alone could not do.
  static std::optional<std::string> StoredCode() {
    if (!Engine::PlayerPrefs::HasKey(BaseConstants::CurrentLanguageKey)) return std::nullopt;
    return DataUtils::GetString(BaseConstants::CurrentLanguageKey);
  }

  // Accepts null, so a missing language shows up as a readable mismatch instead of a crash.
  static std::string CodeOf(const LocalizedLanguage* language) { return language ? language->languageCode : "(none)"; }

  std::map<std::string, std::string> files_;
  LocalizationSettings settings_;
  Engine::GameObject* host_ = nullptr;
};

TEST_F(LocalizationTest, OnlyEnabledLanguagesWithAFileAreOffered) {
  std::vector<std::string> codes;
  for (const auto& language : Start().GetLanguages()) codes.push_back(language.languageCode);
  EXPECT_EQ(codes, (std::vector<std::string>{"en", "de", "fr"}));
}

// With nothing stored, the device language is tried if detection is on, then the default index. A
// stored code that is no longer offered takes another path: the device if detection is on,
// otherwise the first language, not the default. Hence "es" with device "Klingon" and default 2
// gives "en", while the same default with nothing stored gives "fr".
TEST_F(LocalizationTest, StartChoosesByStoredCodeThenDeviceThenDefault) {
  struct Case {
    const char* name;
    std::optional<std::string> stored;
    bool detect;
    std::string device;
    int defaultIndex;
    std::string expected;
  };
  // The default index counts in the offered list and is clamped to it: 2 is French although entry
  // 2 of the settings is Spanish, 9 becomes the last and -3 the first.
  const std::vector<Case> cases = {
      {"nothing stored: the default", std::nullopt, false, "French", 1, "de"},
      {"nothing stored: default 0", std::nullopt, false, "German", 0, "en"},
      {"default beyond the list: the last", std::nullopt, false, "English", 9, "fr"},
      {"negative default: the first", std::nullopt, false, "German", -3, "en"},
      {"nothing stored: the device", std::nullopt, true, "German", 0, "de"},
      {"device language not offered", std::nullopt, true, "Italian", 2, "fr"},
      {"stored code wins over the device", "fr", true, "German", 0, "fr"},
      {"stored code wins over the default", "de", false, "English", 2, "de"},
      {"stored code disabled since: the device", "es", true, "French", 0, "fr"},
      {"stored code disabled since, no device match: the first", "es", true, "Klingon", 2, "en"},
      {"stored code unknown, no detection: the first", "xx", false, "German", 1, "en"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Ends the previous case's manager and then swaps in empty preferences, since that manager
    // stored its choice. The code for this case has to be written after the swap, or it would be
    // lost with the old store.
    Engine::Application::Shutdown();
    Engine::PlayerPrefs::Install(Engine::MakeMemoryPreferenceStore());
    if (c.stored) DataUtils::SetString(BaseConstants::CurrentLanguageKey, *c.stored);
    Engine::SystemLanguage::SetOverride(c.device);
    settings_.localizeToSystemDetectedLanguage = c.detect;
    settings_.defaultLangauge = c.defaultIndex;
    LocalizationManager& manager = Start();
    EXPECT_EQ(CodeOf(manager.GetCurrentLanguage()), c.expected);
    // The choice of the first start sticks.
    EXPECT_EQ(StoredCode(), c.expected);
  }
}

TEST_F(LocalizationTest, InitializedReportsTheLanguageOnce) {
  std::vector<std::string> seen;
  // Subscribed before Start, because the report is made while the manager starts. "+" and "-"
  // record the flag that says whether there is a language.
  LocalizationManager::SubscribeInitialized(
      [&](const LocalizedLanguage* language, bool has) { seen.push_back(CodeOf(language) + (has ? "+" : "-")); });
  LocalizationManager& manager = Start();
  // A second Init must be harmless: the list below still holds one entry.
  manager.Init();
  EXPECT_EQ(seen, std::vector<std::string>{"en+"});
}

TEST_F(LocalizationTest, WithoutLanguagesEveryTagIsNeutral) {
  std::vector<std::string> seen;
  LocalizationManager::SubscribeInitialized(
      [&](const LocalizedLanguage* language, bool has) { seen.push_back(CodeOf(language) + (has ? "+" : "-")); });
  settings_.useLocalization = false;
  LocalizationManager& manager = Start();
  EXPECT_EQ(seen, std::vector<std::string>{"(none)-"});
  EXPECT_EQ(manager.GetCurrentLanguage(), nullptr);
  EXPECT_EQ(manager.Translate("hello"), LocalizationManager::NeutralText);
  EXPECT_TRUE(Reported("has no text for tag 'hello'"));
  // With localization off, no choice is stored, so a later start with it on would choose as on the
  // first launch.
  EXPECT_FALSE(StoredCode());
}

TEST_F(LocalizationTest, AMissingTagGivesTheNeutralTextAndAnErrorLine) {
  LocalizationManager& manager = Start();
  EXPECT_EQ(manager.Translate("hello"), "Hello");
  // An empty tag is treated as "no text wanted" and stays silent, unlike the unknown tag below. A
  // tag that exists with an empty value counts as missing and is reported as well.
  EXPECT_EQ(manager.Translate(""), LocalizationManager::NeutralText);
  EXPECT_EQ(CountErrors(), 0);
  EXPECT_EQ(manager.Translate("nope"), LocalizationManager::NeutralText);
  EXPECT_EQ(manager.Translate("empty"), LocalizationManager::NeutralText);
  EXPECT_TRUE(Reported("Localization: en has no text for tag 'nope'"));
  EXPECT_TRUE(Reported("Localization: en has no text for tag 'empty'"));
  EXPECT_EQ(CountErrors(), 2);
}

// A switch to a language whose file is broken keeps the language, its table and the stored
// choice, and tells nobody.
TEST_F(LocalizationTest, AFailedSwitchKeepsTheCurrentLanguageAndTexts) {
  struct Case {
    const char* name;
    std::optional<std::string> file;
    const char* reported;
  };
  const std::vector<Case> cases = {
      {"duplicate tag", Xml(R"(<text tag="hello" value="Hallo"/><text tag="hello" value="Servus"/>)"),
       "'hello' occurs twice"},
      {"malformed", std::string("<texts><text tag=\"hello\" value=\"Hallo\">"), "does not parse"},
      {"missing attribute", Xml(R"(<text tag="hello"/>)"), "lacks its 'value' attribute"},
      {"unreadable", std::nullopt, "cannot be read"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Engine::Application::Shutdown();
    Engine::PlayerPrefs::Install(Engine::MakeMemoryPreferenceStore());
    // The German file is replaced or removed before Start. The manager still comes up in English,
    // so the fault is met at the switch.
    if (c.file) {
      files_["de.xml"] = *c.file;
    } else {
      files_.erase("de.xml");
    }
    LocalizationManager& manager = Start();
    int changes = 0;
    const auto token = LocalizationManager::SubscribeLanguageChanged([&](const LocalizedLanguage*) { ++changes; });
    // Number 1 of the offered languages, held as a copy so that the pointer passed below does not
    // refer into the manager's list.
    const LocalizedLanguage german = manager.GetLanguages()[1];
    EXPECT_FALSE(manager.ChangeLanguage(&german));
    EXPECT_TRUE(Reported(c.reported));
    EXPECT_EQ(CodeOf(manager.GetCurrentLanguage()), "en");
    EXPECT_EQ(manager.Translate("hello"), "Hello");
    EXPECT_EQ(StoredCode(), "en");
    EXPECT_EQ(changes, 0);
    // The callback refers to this round's local counter, so it has to go before the next round
    // begins.
    LocalizationManager::UnsubscribeLanguageChanged(token);
  }
}

TEST_F(LocalizationTest, AStoredLanguageWhoseFileIsBrokenFallsBackToTheFirst) {
  // The repeated tag makes the file unusable, as in the failed switch above. At start there is no
  // current language to keep, so the manager falls back to the first.
  files_["de.xml"] = Xml(R"(<text tag="a" value="1"/><text tag="a" value="2"/>)");
  DataUtils::SetString(BaseConstants::CurrentLanguageKey, "de");
  LocalizationManager& manager = Start();
  EXPECT_EQ(CodeOf(manager.GetCurrentLanguage()), "en");
  EXPECT_EQ(manager.Translate("hello"), "Hello");
}

TEST_F(LocalizationTest, ChangeLanguageStoresFlushesAndTellsListeners) {
  LocalizationManager& manager = Start();
  std::vector<std::string> changes;
  LocalizationManager::SubscribeLanguageChanged([&](const LocalizedLanguage* l) { changes.push_back(CodeOf(l)); });
  EXPECT_FALSE(manager.ChangeLanguage(nullptr));
  // Has a readable file but is not offered, and that is enough to refuse it.
  const LocalizedLanguage spanish{"Spanish", true, "Español", "es", "", "es.xml"};
  EXPECT_FALSE(manager.ChangeLanguage(&spanish));
  EXPECT_TRUE(manager.ChangeLanguage(&manager.GetLanguages()[2]));
  // The two refused calls told nobody; the single entry comes from the switch to French.
  EXPECT_EQ(changes, std::vector<std::string>{"fr"});
  EXPECT_EQ(manager.Translate("hello"), "Bonjour");
  EXPECT_EQ(StoredCode(), "fr");
}

TEST_F(LocalizationTest, FormattedTextsFillThePresentValues) {
  struct Case {
    std::string format;
    std::string value1, value2;
    std::string expected;
  };
  // The neutral text stands for "no value given". Values that are present fill the placeholders
  // from {0} up, so a lone second value lands in the first place: "{0} left" with none and "7"
  // gives "7 left".
  const std::string none = LocalizationManager::NeutralText;
  const std::vector<Case> cases = {
      {"{0} of {1}", "3", "5", "3 of 5"},
      {"{0} left", "3", none, "3 left"},
      {"{0} left", none, "7", "7 left"},
      {"Done", none, none, "Done"},
      {"{0} of {1}", "3", none, "{0} of {1}"},  // asks for more than given: unfilled
      {"{0 of", "3", "5", "{0 of"},             // malformed: unfilled
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.format + " / " + c.value1 + " / " + c.value2);
    EXPECT_EQ(LocalizationExtentions::Fill(c.format, c.value1, c.value2), c.expected);
  }
  // One report for each of the two unfilled rows; the other four leave none.
  EXPECT_EQ(CountReports(DebugUtils::Level::Exception), 2);
}

TEST_F(LocalizationTest, TextHelpersLeaveTheTextWhenThereIsNoTranslation) {
  Start();
  auto* text = Engine::GameObject::Create("Label")->AddComponent<Engine::Text>();
  text->SetText("before");
  // An empty tag and an unknown one both keep the label's text. The neutral text that Translate
  // gives for them must not reach the screen.
  LocalizationExtentions::SetLocalizedText(text, "");
  LocalizationExtentions::SetLocalizedText(text, "nope");
  LocalizationExtentions::SetLocalizedFormat(text, "nope", "1", "2");
  EXPECT_EQ(text->text(), "before");
  LocalizationExtentions::SetLocalizedFormat(text, "score", "1", "2");
  EXPECT_EQ(text->text(), "1 of 2");
  // The tag exists, but its format needs two values and gets one, so the label shows the raw
  // format. That differs from a missing tag, which would have left "1 of 2" standing.
  LocalizationExtentions::SetLocalizedFormatObject(text, "score", "1");
  EXPECT_EQ(text->text(), "{0} of {1}");
  // A null label has to be tolerated; the test passes this step simply by returning from the call.
  LocalizationExtentions::SetLocalizedText(nullptr, "hello");
}

// Enabled labels follow a change at once; a hidden one catches up when it is shown again.
TEST_F(LocalizationTest, LocalizedTextsFollowLanguageChanges) {
  LocalizationManager& manager = Start();
  auto* shownObject = Engine::GameObject::Create("Shown");
  auto* shown = shownObject->AddComponent<Engine::Text>();
  shownObject->AddComponent<LocalizedText>()->SetTag("hello");
  auto* hiddenObject = Engine::GameObject::Create("Hidden");
  auto* hidden = hiddenObject->AddComponent<Engine::Text>();
  auto* formatted = hiddenObject->AddComponent<LocalizedTextFormatted>();
  formatted->SetTag("score");
  formatted->SetValues("1", "2");
  // The labels are filled as soon as their tag and values are set, without a frame being run.
  EXPECT_EQ(shown->text(), "Hello");
  EXPECT_EQ(hidden->text(), "1 of 2");

  hiddenObject->SetActive(false);
  ASSERT_TRUE(manager.ChangeLanguage(&manager.GetLanguages()[1]));
  EXPECT_EQ(shown->text(), "Hallo");
  // The inactive label still shows English although the manager is already on German; activating
  // it is what makes it translate again, with the same values.
  EXPECT_EQ(hidden->text(), "1 of 2");
  hiddenObject->SetActive(true);
  EXPECT_EQ(hidden->text(), "1 von 2");

  // French lacks the format: the label keeps what it showed.
  ASSERT_TRUE(manager.ChangeLanguage(&manager.GetLanguages()[2]));
  // The two labels now show different languages, because each one is updated by its own tag and a
  // missing tag leaves the old text in place.
  EXPECT_EQ(shown->text(), "Bonjour");
  EXPECT_EQ(hidden->text(), "1 von 2");

  // A destroyed label stops listening.
  Engine::Object::DestroyImmediate(shownObject);
  // The change is sent after the label has been destroyed, so a subscription left behind would
  // call into a dead object. From here on "shown" must not be used either.
  EXPECT_TRUE(manager.ChangeLanguage(&manager.GetLanguages()[0]));
  EXPECT_EQ(hidden->text(), "1 of 2");
}

}  // namespace
