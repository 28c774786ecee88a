/*
 * Loads the settings JSON into one process-wide State and serves every reader from it. A resource,
 * a file and a given text all go through Apply, which parses and checks into locals and replaces
 * the state only when both succeed. Get loads the resource on first use, and the other readers go
 * through Get, so a file or text must be loaded successfully before the first read if the resource
 * is not to be read at all.
 */
#include "Framework/Common/BuildSettings.h"

#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "Assets/Resources.h"
#include "Framework/Utils/DebugUtils.h"

namespace {

constexpr const char* kResourcePath = "settings";
// Compared with std::string::size, which counts bytes, so a non-ASCII letter takes up more than
// one of the 16.
constexpr std::size_t kCipherTextLength = 16;

// loaded says that a load was tried, not that it worked; a set problem marks the failed case.
struct State {
  bool loaded = false;
  std::optional<std::string> problem;  // why the last load left the values empty
  BuildSettings::Values values;
  nlohmann::json document = nlohmann::json::object();
};

State& Current() {
  // Built on the first call, so even a static initialiser in another source file can use it.
  static State state;
  return state;
}

// The padding sign '=' counts as a Base64 letter too.
bool IsBase64Letter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/' ||
         c == '=';
}

std::vector<std::string> TextList(const nlohmann::json& node) {
  std::vector<std::string> list;
  // The library iterates a lone value as one element, so a single text gives a list of one and
  // null gives an empty list; an item that is not text throws.
  for (const auto& item : node) list.push_back(item.get<std::string>());
  return list;
}

// Throws on a missing member or a value of the wrong type; the caller reports it.
BuildSettings::Values Parse(const nlohmann::json& doc) {
  // Filled as a local, so a throw halfway through leaves the current settings untouched.
  BuildSettings::Values v;
  v.CipherKey = doc.at("cipher").at("key").get<std::string>();
  v.CipherIv = doc.at("cipher").at("iv").get<std::string>();
  v.PreferenceMask = doc.at("preferenceMask").get<std::int32_t>();
  v.ProxyKeyPrefix = doc.at("proxyKeyPrefix").get<std::string>();
  v.PlaceholderDefault = doc.at("placeholderDefault").get<std::string>();
  v.TablePathFormat = doc.at("tablePathFormat").get<std::string>();
  v.CountdownHoursMinutesSeconds = doc.at("countdown").at("hoursMinutesSeconds").get<std::string>();
  v.CountdownDaysHoursMinutes = doc.at("countdown").at("daysHoursMinutes").get<std::string>();
  v.EngineErrorSeparator = doc.at("engineErrorSeparator").get<std::string>();
  v.CrashCheckFailedFormat = doc.at("crashCheckFailedFormat").get<std::string>();
  v.RoutineRunnerName = doc.at("routineRunnerName").get<std::string>();

  const auto& app = doc.at("appSettings");
  v.App.ContactUsUrl = app.at("ContactUsUrl").get<std::string>();
  v.App.ShareWithFriendsUrl = app.at("ShareWithFriendsUrl").get<std::string>();
  v.App.TermsOfServiceUrl = app.at("TermsOfServiceUrl").get<std::string>();
  v.App.PrivacyPolicyUrl = app.at("PrivacyPolicyUrl").get<std::string>();
  v.App.AboutUsUrl = app.at("AboutUsUrl").get<std::string>();
  v.App.ReviewMailUrl = app.at("ReviewMailUrl").get<std::string>();
  v.App.andDevKey = app.at("andDevKey").get<std::string>();
  v.App.iosDevKey = app.at("iosDevKey").get<std::string>();
  v.App.appID = app.at("appID").get<std::string>();
  v.App.enableVibrations = app.at("enableVibrations").get<bool>();

  const auto& topOn = doc.at("topOn");
  v.TopOn.AppId = topOn.at("appId").get<std::string>();
  v.TopOn.AppKey = topOn.at("appKey").get<std::string>();
  const auto& placements = topOn.at("placements");
  v.TopOn.BannerPlacement = placements.at("banner").get<std::string>();
  v.TopOn.FloatBannerPlacement = placements.at("floatBanner").get<std::string>();
  v.TopOn.InterstitialPlacement = placements.at("interstitial").get<std::string>();
  v.TopOn.HalfInterstitialPlacement = placements.at("halfInterstitial").get<std::string>();

  v.RewardMatchPidSources = TextList(doc.at("rewardMatch").at("pidSources"));
  v.RewardMatchSub2Sources = TextList(doc.at("rewardMatch").at("sub2Sources"));

  const auto& probe = doc.at("connectivity");
  v.Connectivity.Addresses = TextList(probe.at("addresses"));
  v.Connectivity.FirstMarker = probe.at("firstMarker").get<std::string>();
  v.Connectivity.SecondMarker = probe.at("secondMarker").get<std::string>();
  v.Connectivity.FallbackBody = probe.at("fallbackBody").get<std::string>();

  // The rules other code relies on; a broken settings file must fail loudly, not subtly.
  if (v.CipherKey.size() != kCipherTextLength || v.CipherIv.size() != kCipherTextLength)
    throw std::invalid_argument("cipher key and IV must be 16 bytes each");
  // A missing boolean entry reads through the mask; the reading rule needs a positive mask.
  if (v.PreferenceMask <= 0) throw std::invalid_argument("preferenceMask must be positive");
  // One letter outside the set is enough: "ab#d" passes because of '#', while "abcd" is refused.
  // An empty text is refused as well, since the loop never runs and the flag stays true.
  bool placeholderIsBase64 = true;
  for (char c : v.PlaceholderDefault) placeholderIsBase64 = placeholderIsBase64 && IsBase64Letter(c);
  if (placeholderIsBase64)
    throw std::invalid_argument("placeholderDefault must hold a letter outside Base64 so it never decrypts");
  // Lengths 0 and 14 both pass here; the app id and key below have no such blank option.
  for (const auto* id : {&v.TopOn.BannerPlacement, &v.TopOn.FloatBannerPlacement, &v.TopOn.InterstitialPlacement,
                         &v.TopOn.HalfInterstitialPlacement})
    if (!id->empty() && id->size() != 14) throw std::invalid_argument("topOn placement ids must be 14 characters");
  if (v.TopOn.AppId.size() != 14 || v.TopOn.AppKey.size() != 33)
    throw std::invalid_argument("topOn app id and key must be 14 and 33 characters");
  if (v.Connectivity.Addresses.size() != 3) throw std::invalid_argument("connectivity.addresses must hold three");
  return v;
}

bool Apply(const std::string& text, const std::string& origin, std::string* error = nullptr) {
  try {
    // Both steps that can reject the text come before the first write to the state, so values and
    // document always stem from the same text.
    auto doc = nlohmann::json::parse(text);
    auto values = Parse(doc);
    auto& state = Current();
    state.values = std::move(values);
    state.document = std::move(doc);
    state.loaded = true;
    // Clears the reason left by an earlier failed resource load, so LoadProblem returns nullopt
    // once a later text is accepted.
    state.problem.reset();
    return true;
  } catch (const std::exception& e) {
    if (error) *error = e.what();
    DebugUtils::LogError(fmt::format("Build settings from {} are invalid: {}", origin, e.what()));
    return false;
  }
}

}  // namespace

const BuildSettings::Values& BuildSettings::Get() {
  auto& state = Current();
  if (!state.loaded) {
    // Marked first so that a failed load is reported once, not on every use.
    state.loaded = true;
    std::string error;
    if (auto text = Engine::Resources::LoadText(kResourcePath)) {
      // On failure the values keep their defaults: empty texts and a mask of 0.
      if (!Apply(*text, "the settings resource", &error)) state.problem = "is invalid: " + error;
    } else {
      state.problem = "is missing";
      DebugUtils::LogError("Build settings resource is missing");
    }
  }
  // The reference points into the static State, so a later load or Reset changes what its holder
  // sees.
  return state.values;
}

std::optional<std::string> BuildSettings::LoadProblem() {
  // Loads first, because before any load an unset problem would look like success.
  Get();
  return Current().problem;
}

const nlohmann::json& BuildSettings::Document() {
  Get();
  return Current().document;
}

bool BuildSettings::LoadFromFile(const std::string& path) {
  // Binary mode keeps the bytes as they are, without line-end translation.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    DebugUtils::LogError(fmt::format("Build settings file {} cannot be opened", path));
    // The loaded flag is not touched here, so if nothing was loaded before, the next Get still
    // tries the resource.
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return Apply(text.str(), path);
}

bool BuildSettings::LoadFromText(const std::string& text) { return Apply(text, "a text"); }

// Also drops values that came from a file or a text.
void BuildSettings::Reset() { Current() = State{}; }

std::string BuildSettings::TablePath(const std::string& tableName) {
  try {
    // The format is known only at run time, hence fmt::runtime, and a malformed one throws instead
    // of failing to compile. With "tables/{}", the table "Task" gives "tables/Task". An empty
    // format does not throw and gives an empty path.
    return fmt::format(fmt::runtime(Get().TablePathFormat), tableName);
  } catch (const std::exception& e) {
    DebugUtils::LogError(fmt::format("Table path format is invalid: {}", e.what()));
    // Falls back to the bare table name, so the caller gets a text rather than an exception.
    return tableName;
  }
}
