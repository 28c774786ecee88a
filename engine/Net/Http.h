#pragma once
#include <functional>
#include <memory>
#include <string>

namespace Engine {

// The outcome of a web request, as the game's code reads it.
enum class HttpResultKind { InProgress, Success, ConnectionError, ProtocolError, DataProcessingError };

struct HttpResponse {
  HttpResultKind kind = HttpResultKind::InProgress;
  long statusCode = 0;  // 0 when no answer came
  bool hasBody = false;  // false when nothing was downloaded
  std::string body;
  std::string error;  // the transport's message, for logs
};

// One GET request. It runs on a worker thread; its completion is delivered on the main thread
// by Http::Pump, which the frame loop calls once a frame in its async-completions phase.
class HttpRequest {
 public:
  virtual ~HttpRequest() = default;
  // Starts the transfer; a second call does nothing.
  virtual void Send() = 0;
  virtual bool IsDone() const = 0;
  virtual const HttpResponse& Response() const = 0;
  virtual const std::string& Url() const = 0;
  // Called on the main thread when the request is done (at once when it already is).
  virtual void OnDone(std::function<void(const HttpResponse&)> callback) = 0;
};

class Http {
 public:
  // Only http and https URLs are fetched; a timeout of zero or less means none.
  static std::shared_ptr<HttpRequest> Get(const std::string& url, int timeoutSeconds);
  // Delivers finished requests on the calling (main) thread.
  static void Pump();
  // Blocks until no request is in flight (for teardown and tests); the next Pump delivers them.
  static void WaitAll();
};

}  // namespace Engine
