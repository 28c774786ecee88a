#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Sdk {

// The attribution service as the game's adapter sees it: initialised with the app's developer
// key, an app id and a receiver of the install attribution, then started; it takes named events
// with text parameters (or none) and reports conversion data, app-open attribution and deep
// links.
//
// This local stand-in records what it is given, so tests read back what the game sent, and a
// test scripts what the service reports (ReportConversionData, ReportDeepLink...). Every report
// reaches the receiver through the main-thread queue, in the next frame. A test can make it
// refuse events (SetFailing), as a misconfigured service would.
class AttributionService {
 public:
  using TextMap = std::map<std::string, std::string>;
  struct LoggedEvent {
    std::string Name;
    TextMap Parameters;
    bool NameAlone = false;  // sent without a parameter map
  };
  // What the game receives; each call arrives on the main thread.
  class Receiver {
   public:
    virtual ~Receiver() = default;
    virtual void onConversionDataSuccess(const std::string& json) = 0;
    virtual void onConversionDataFail(const std::string& error) = 0;
    virtual void onAppOpenAttribution(const std::string& json) = 0;
    virtual void onAppOpenAttributionFailure(const std::string& error) = 0;
  };
  enum class DeepLinkStatus { Found = 0, NotFound = 1, Error = 2 };
  struct DeepLinkResult {
    DeepLinkStatus Status = DeepLinkStatus::NotFound;
    std::string MediaSource;
    std::string Link;
  };
  using DeepLinkHandler = std::function<void(const DeepLinkResult&)>;

  static AttributionService& Get();

  void SetDebug(bool on) { debug_ = on; }
  bool IsDebug() const { return debug_; }
  // Keeps the key, the app id and the receiver; the receiver must outlive the service's use.
  void Initialize(const std::string& devKey, const std::string& appId, Receiver* receiver);
  void Start();
  bool IsStarted() const { return started_; }
  const std::string& DevKey() const { return devKey_; }
  const std::string& AppId() const { return appId_; }
  int StartCount() const { return startCount_; }

  // Throws std::runtime_error while failing is set, or before the service was started.
  void LogEvent(const std::string& name, const std::optional<TextMap>& parameters);
  const std::vector<LoggedEvent>& Events() const { return events_; }

  // One handler; a new one replaces it, an empty one removes it.
  void SetDeepLinkHandler(DeepLinkHandler handler) { deepLink_ = std::move(handler); }
  bool HasDeepLinkHandler() const { return static_cast<bool>(deepLink_); }

  // A callback's JSON object as a map of texts (non-text values in their JSON form); an empty
  // map when the text is not a JSON object.
  static TextMap ConvertToMap(const std::string& json);
  // The service's own log.
  void WriteLog(const std::string& text) { log_.push_back(text); }
  const std::vector<std::string>& Log() const { return log_; }

  // --- what the service reports, scripted by tests ---
  void ReportConversionData(const std::string& json);
  void ReportConversionFailure(const std::string& error);
  void ReportAppOpenAttribution(const std::string& json);
  void ReportAppOpenAttributionFailure(const std::string& error);
  void ReportDeepLink(const DeepLinkResult& result);

  void SetFailing(bool failing) { failing_ = failing; }
  // Back to a service that was never started, with nothing recorded (tests).
  void Reset();

 private:
  void Deliver(std::function<void(Receiver&)> call);

  bool debug_ = false;
  bool started_ = false;
  bool failing_ = false;
  int startCount_ = 0;
  std::string devKey_;
  std::string appId_;
  Receiver* receiver_ = nullptr;
  std::vector<LoggedEvent> events_;
  std::vector<std::string> log_;
  DeepLinkHandler deepLink_;
};

}  // namespace Sdk
