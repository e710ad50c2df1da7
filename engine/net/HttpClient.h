#pragma once
// Asynchronous HTTP GET over libcurl's multi interface, driven once per frame on the main thread
// (the context's Deliver phase): no frame waits on the network and no thread of ours runs.
// A finished request is delivered in a frame after the one that started it, with the reply body
// as text and an error report. Requests still running when the client goes (at quit, with its
// context) are cancelled without a call.
//
//   auto& http = engine::net::HttpClient::In(ctx);
//   http.Get("http://127.0.0.1:8080/x", [](const engine::net::HttpResult& r) { ... }, this);
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Context.h"
#include "engine/core/Object.h"

namespace engine::net {

struct HttpResult {
  long status = 0;    // HTTP status code; 0 when no reply arrived
  std::string body;   // the reply body, empty when nothing was received
  std::string error;  // empty on success; a transport failure or an HTTP status of 400 and above

  bool Succeeded() const { return error.empty(); }
};

using RequestId = std::uint64_t;

class HttpClient {
 public:
  using Callback = std::function<void(const HttpResult&)>;

  explicit HttpClient(Context& context);
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // The context's client, provided on first use.
  static HttpClient& In(Context& context);

  // Starts a GET of `url`. With an owner, the request ends without a call once the owner is
  // destroyed. A request that cannot start reports its error like any other, in a later frame.
  RequestId Get(const std::string& url, Callback onDone, const Object* owner = nullptr);
  void Cancel(RequestId id);
  void CancelAll();
  bool IsPending(RequestId id) const;
  std::size_t PendingCount() const { return requests_.size(); }

  // Advances the transfers and delivers the finished ones (the Deliver hook calls it).
  void Poll();

  static constexpr std::size_t kMaxBodyBytes = 16u << 20;

 private:
  struct Request;
  void Transfer();
  void Finish(void* easy, int code);
  void Deliver();

  Context& context_;
  HookId hook_;
  void* multi_;
  RequestId nextId_ = 0;
  std::map<RequestId, std::unique_ptr<Request>> requests_;
};

}  // namespace engine::net
