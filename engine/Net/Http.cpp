#include "Net/Http.h"

#include <curl/curl.h>
#include <dlfcn.h>

#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "Core/Application.h"
#include "Runtime/Log.h"

namespace Engine {

namespace {

constexpr long MaxRedirects = 10;
// A larger answer is cut off and reported as a processing error rather than filling memory.
constexpr std::size_t MaxBodyBytes = 32u * 1024u * 1024u;
constexpr const char* AllowedProtocols = "http,https";
// Loopback never goes through a proxy, whatever the environment says.
constexpr const char* LoopbackHosts = "localhost,127.0.0.1,::1";

// libcurl and the two dozen libraries it pulls in are loaded on the first request, not at
// every start of the program: most runs make no request at all.
struct Curl {
  decltype(&curl_global_init) globalInit = nullptr;
  decltype(&curl_easy_init) easyInit = nullptr;
  decltype(&curl_easy_setopt) easySetopt = nullptr;
  decltype(&curl_easy_perform) easyPerform = nullptr;
  decltype(&curl_easy_getinfo) easyGetinfo = nullptr;
  decltype(&curl_easy_cleanup) easyCleanup = nullptr;
  decltype(&curl_easy_strerror) easyStrerror = nullptr;
  std::string error;  // why the library is not there; empty when it is
};

template <class F>
bool Bind(void* library, const char* name, F& function, std::string& error) {
  function = reinterpret_cast<F>(dlsym(library, name));
  if (!function && error.empty()) error = std::string("libcurl lacks ") + name;
  return function != nullptr;
}

// Loaded and initialised once, kept for the life of the process.
const Curl& Library() {
  static const Curl curl = [] {
    Curl c;
    void* library = dlopen(CLAWRUN_CURL_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
      const char* why = dlerror();
      c.error = std::string("cannot load ") + CLAWRUN_CURL_LIBRARY + ": " + (why ? why : "unknown error");
      return c;
    }
    bool ok = Bind(library, "curl_global_init", c.globalInit, c.error);
    ok = Bind(library, "curl_easy_init", c.easyInit, c.error) && ok;
    ok = Bind(library, "curl_easy_setopt", c.easySetopt, c.error) && ok;
    ok = Bind(library, "curl_easy_perform", c.easyPerform, c.error) && ok;
    ok = Bind(library, "curl_easy_getinfo", c.easyGetinfo, c.error) && ok;
    ok = Bind(library, "curl_easy_cleanup", c.easyCleanup, c.error) && ok;
    ok = Bind(library, "curl_easy_strerror", c.easyStrerror, c.error) && ok;
    if (ok && c.globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
      ok = false;
      c.error = "libcurl does not initialise";
    }
    if (!ok) c.easyInit = nullptr;
    return c;
  }();
  return curl;
}

void GlobalInit() { Library(); }

std::string NoProxyList() {
  const char* env = std::getenv("no_proxy");
  if (!env || !*env) env = std::getenv("NO_PROXY");
  std::string list = env ? env : "";
  if (list == "*") return list;
  return list.empty() ? LoopbackHosts : list + "," + LoopbackHosts;
}

std::size_t AppendBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto* body = static_cast<std::string*>(user);
  std::size_t bytes = size * count;
  if (body->size() + bytes > MaxBodyBytes) return 0;  // makes the transfer fail with a write error
  body->append(data, bytes);
  return bytes;
}

HttpResultKind Classify(CURLcode rc, long statusCode) {
  if (rc == CURLE_OK) return statusCode >= 400 ? HttpResultKind::ProtocolError : HttpResultKind::Success;
  switch (rc) {
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_COULDNT_CONNECT:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_GOT_NOTHING:
    case CURLE_TOO_MANY_REDIRECTS:
      return HttpResultKind::ConnectionError;
    default:
      // Once an answer has begun, a broken transfer is a fault of the data, not the connection.
      return statusCode > 0 ? HttpResultKind::DataProcessingError : HttpResultKind::ConnectionError;
  }
}

HttpResponse Perform(const std::string& url, int timeoutSeconds) {
  HttpResponse response;
  const Curl& lib = Library();
  if (!lib.easyInit) {
    response.kind = HttpResultKind::ConnectionError;
    response.error = lib.error;
    return response;
  }
  CURL* curl = lib.easyInit();
  if (!curl) {
    response.kind = HttpResultKind::ConnectionError;
    response.error = "cannot start a transfer";
    return response;
  }
  char errorText[CURL_ERROR_SIZE] = {};
  std::string noProxy = NoProxyList();
  lib.easySetopt(curl, CURLOPT_URL, url.c_str());
  lib.easySetopt(curl, CURLOPT_HTTPGET, 1L);
  lib.easySetopt(curl, CURLOPT_NOSIGNAL, 1L);
  lib.easySetopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  lib.easySetopt(curl, CURLOPT_MAXREDIRS, MaxRedirects);
#if LIBCURL_VERSION_NUM >= 0x075500
  lib.easySetopt(curl, CURLOPT_PROTOCOLS_STR, AllowedProtocols);
  lib.easySetopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, AllowedProtocols);
#else
  lib.easySetopt(curl, CURLOPT_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
  lib.easySetopt(curl, CURLOPT_REDIR_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
#endif
  lib.easySetopt(curl, CURLOPT_NOPROXY, noProxy.c_str());
  lib.easySetopt(curl, CURLOPT_ACCEPT_ENCODING, "");
  lib.easySetopt(curl, CURLOPT_ERRORBUFFER, errorText);
  lib.easySetopt(curl, CURLOPT_WRITEFUNCTION, &AppendBody);
  lib.easySetopt(curl, CURLOPT_WRITEDATA, &response.body);
  // Zero or less means no limit, as with the engine's web request.
  if (timeoutSeconds > 0) lib.easySetopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(timeoutSeconds) * 1000L);

  CURLcode rc = lib.easyPerform(curl);
  lib.easyGetinfo(curl, CURLINFO_RESPONSE_CODE, &response.statusCode);
  lib.easyCleanup(curl);

  response.kind = Classify(rc, response.statusCode);
  response.hasBody = !response.body.empty();
  if (rc != CURLE_OK) {
    response.error = errorText[0] ? errorText : lib.easyStrerror(rc);
  } else if (response.kind == HttpResultKind::ProtocolError) {
    response.error = "HTTP/1.1 " + std::to_string(response.statusCode);
  }
  return response;
}

class CurlRequest;

// Requests in flight and those finished but not yet delivered on the main thread.
struct Dispatcher {
  std::mutex mutex;
  std::condition_variable idle;
  int inFlight = 0;
  std::vector<std::shared_ptr<CurlRequest>> finished;
};

// Never destroyed: a worker still running when the process exits must not find it gone.
Dispatcher& Requests() {
  static Dispatcher& dispatcher = *new Dispatcher;
  return dispatcher;
}

class CurlRequest final : public HttpRequest, public std::enable_shared_from_this<CurlRequest> {
 public:
  CurlRequest(std::string url, int timeoutSeconds) : url_(std::move(url)), timeoutSeconds_(timeoutSeconds) {}

  void Send() override {
    if (sent_) return;
    sent_ = true;
    GlobalInit();
    Dispatcher& d = Requests();
    {
      std::lock_guard lock(d.mutex);
      ++d.inFlight;
    }
    // One thread per request: few requests are ever open at once, and a slow one must not hold
    // up the others. A thread that cannot be started finishes the request as a connection error.
    try {
      std::thread([self = shared_from_this()] { self->Run(); }).detach();
    } catch (const std::system_error& e) {
      HttpResponse failed;
      failed.kind = HttpResultKind::ConnectionError;
      failed.error = std::string("cannot start the request: ") + e.what();
      Finish(std::move(failed));
    }
  }

  bool IsDone() const override { return done_; }
  const HttpResponse& Response() const override { return response_; }
  const std::string& Url() const override { return url_; }

  void OnDone(std::function<void(const HttpResponse&)> callback) override {
    if (done_) {
      if (callback) Guarded("http callback", [&] { callback(response_); });
      return;
    }
    callback_ = std::move(callback);
  }

  // On the main thread, from Http::Pump.
  void Deliver() {
    {
      std::lock_guard lock(Requests().mutex);
      response_ = std::move(result_);
    }
    done_ = true;
    auto callback = std::move(callback_);
    callback_ = nullptr;
    if (callback) Guarded("http callback", [&] { callback(response_); });
  }

 private:
  void Run() { Finish(Perform(url_, timeoutSeconds_)); }

  void Finish(HttpResponse result) {
    Dispatcher& d = Requests();
    std::lock_guard lock(d.mutex);
    result_ = std::move(result);
    d.finished.push_back(shared_from_this());
    --d.inFlight;
    d.idle.notify_all();
  }

  const std::string url_;
  const int timeoutSeconds_;
  bool sent_ = false;
  bool done_ = false;
  HttpResponse response_;
  HttpResponse result_;  // written by the worker, guarded by the dispatcher's mutex
  std::function<void(const HttpResponse&)> callback_;
};

}  // namespace

std::shared_ptr<HttpRequest> Http::Get(const std::string& url, int timeoutSeconds) {
  // The pump joins the frame loop with the first request.
  static const bool installed = [] {
    Application::Phase(FramePhase::AsyncCompletions).Add(&Http::Pump);
    return true;
  }();
  (void)installed;
  return std::make_shared<CurlRequest>(url, timeoutSeconds);
}

void Http::Pump() {
  std::vector<std::shared_ptr<CurlRequest>> finished;
  {
    Dispatcher& d = Requests();
    std::lock_guard lock(d.mutex);
    finished.swap(d.finished);
  }
  for (auto& request : finished) request->Deliver();
}

void Http::WaitAll() {
  Dispatcher& d = Requests();
  std::unique_lock lock(d.mutex);
  d.idle.wait(lock, [&] { return d.inFlight == 0; });
}

}  // namespace Engine
