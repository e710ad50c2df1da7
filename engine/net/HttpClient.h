#pragma once
// Asynchronous HTTP GET over libcurl's multi interface, driven once per frame on the main thread
// (the context's Deliver phase): no frame waits on the network and no thread of ours runs.
// A finished request is delivered in a frame after the one that started it, with the reply body
// as text and an error report. Requests still running when the client goes (at quit, with its
// context) are cancelled without a call.
//
// No server can hold a request for good: each has a connect timeout, a total timeout and a
// low-speed limit, and only a few run at once (the others wait their turn without a socket).
// A timed-out request is an error like any other. A reply over the size cap is an error with an
// empty body.
//
//   auto& http = engine::net::HttpClient::In(ctx);
//   http.Get("http://127.0.0.1:8080/x", [](const engine::net::HttpResult& r) { ... }, this);
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Context.h"
#include "engine/core/Object.h"

namespace engine {
class Settings;
}

namespace engine::net {

struct HttpResult {
  long status = 0;    // HTTP status code; 0 when no reply arrived
  std::string body;   // the reply body, empty when nothing was received
  std::string error;  // empty on success; a transport failure or an HTTP status of 400 and above

  bool Succeeded() const { return error.empty(); }
};

using RequestId = std::uint64_t;

struct HttpLimits {
  long connectTimeoutMs = 10000;
  long totalTimeoutMs = 30000;  // from the start of the transfer, connecting included
  long lowSpeedBytesPerSecond = 16;
  long lowSpeedSeconds = 10;  // a transfer slower than the limit this long is abandoned
  std::size_t maxInFlight = 8;

  // The defaults, changed by the settings webConnectTimeoutSeconds, webTimeoutSeconds,
  // webLowSpeedSeconds and webMaxRequests where they hold a positive number.
  static HttpLimits FromSettings(const Settings* settings);
};

class HttpClient {
 public:
  using Callback = std::function<void(const HttpResult&)>;

  explicit HttpClient(Context& context, HttpLimits limits = {});
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // The context's client, provided on first use with the limits of the context's settings.
  static HttpClient& In(Context& context);

  // Starts a GET of `url`. With an owner, the request ends without a call once the owner is
  // destroyed. A request that cannot start reports its error like any other, in a later frame.
  RequestId Get(const std::string& url, Callback onDone, const Object* owner = nullptr);
  void Cancel(RequestId id);
  void CancelAll();
  bool IsPending(RequestId id) const;
  // Requests not yet delivered: running, waiting for a slot, or finished this frame.
  std::size_t PendingCount() const { return requests_.size(); }
  std::size_t InFlightCount() const { return inFlight_; }
  const HttpLimits& Limits() const { return limits_; }

  // Advances the transfers and delivers the finished ones (the Deliver hook calls it).
  void Poll();

  static constexpr std::size_t kMaxBodyBytes = 16u << 20;

 private:
  struct Request;
  void Start(Request& request);
  void StartWaiting();
  void Transfer();
  void Finish(void* easy, int code);
  void Deliver();

  Context& context_;
  HttpLimits limits_;
  HookId hook_;
  void* multi_;
  RequestId nextId_ = 0;
  std::map<RequestId, std::unique_ptr<Request>> requests_;
  std::deque<RequestId> waiting_;  // in the order asked; cancelled ones are skipped
  std::size_t inFlight_ = 0;
};

}  // namespace engine::net
