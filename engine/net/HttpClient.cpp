#include "engine/net/HttpClient.h"

#include <curl/curl.h>

#include <vector>

namespace engine::net {
namespace {

void InitCurlOnce() {
  static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  (void)initialised;
}

CURLM* Multi(void* m) { return static_cast<CURLM*>(m); }

}  // namespace

struct HttpClient::Request {
  CURL* easy = nullptr;
  Callback onDone;
  std::weak_ptr<const bool> owner;
  bool hasOwner = false;
  int frame = 0;  // frame in which it was started
  bool finished = false;
  bool tooLarge = false;
  HttpResult result;
  char errorText[CURL_ERROR_SIZE] = {};

  bool OwnerGone() const {
    if (!hasOwner) return false;
    auto alive = owner.lock();
    return !alive || !*alive;
  }
};

HttpClient::HttpClient(Context& context) : context_(context) {
  InitCurlOnce();
  multi_ = curl_multi_init();
  hook_ = context_.AddHook(FramePhase::Deliver, [this] { Poll(); });
}

HttpClient::~HttpClient() {
  context_.RemoveHook(hook_);
  CancelAll();
  curl_multi_cleanup(Multi(multi_));
}

HttpClient& HttpClient::In(Context& context) {
  if (auto* client = context.Find<HttpClient>()) return *client;
  return context.Provide(std::make_unique<HttpClient>(context));
}

RequestId HttpClient::Get(const std::string& url, Callback onDone, const Object* owner) {
  auto request = std::make_unique<Request>();
  request->onDone = std::move(onDone);
  request->frame = context_.GetTime().FrameCount();
  if (owner) {
    request->owner = owner->LifeToken();
    request->hasOwner = true;
  }
  const RequestId id = ++nextId_;
  CURL* easy = curl_easy_init();
  Request* r = request.get();
  requests_.emplace(id, std::move(request));
  if (!easy) {
    r->finished = true;
    r->result.error = "cannot create a transfer";
    return id;
  }
  r->easy = easy;
  curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
  curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 32L);
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(easy, CURLOPT_USERAGENT, "Quorvella");
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, +[](char* data, std::size_t size, std::size_t count, void* user) {
    auto* request = static_cast<Request*>(user);
    const std::size_t n = size * count;
    if (request->result.body.size() + n > kMaxBodyBytes) {
      request->tooLarge = true;
      return std::size_t{0};  // aborts the transfer
    }
    request->result.body.append(data, n);
    return n;
  });
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, r);
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, r->errorText);
  curl_easy_setopt(easy, CURLOPT_PRIVATE, r);
  if (curl_multi_add_handle(Multi(multi_), easy) != CURLM_OK) {
    r->finished = true;
    r->result.error = "cannot start the transfer";
  }
  return id;
}

void HttpClient::Cancel(RequestId id) {
  auto it = requests_.find(id);
  if (it == requests_.end()) return;
  if (CURL* easy = it->second->easy) {
    curl_multi_remove_handle(Multi(multi_), easy);
    curl_easy_cleanup(easy);
  }
  requests_.erase(it);
}

void HttpClient::CancelAll() {
  while (!requests_.empty()) Cancel(requests_.begin()->first);
}

bool HttpClient::IsPending(RequestId id) const { return requests_.count(id) > 0; }

void HttpClient::Poll() {
  std::vector<RequestId> orphans;
  for (const auto& [id, request] : requests_)
    if (request->OwnerGone()) orphans.push_back(id);
  for (RequestId id : orphans) Cancel(id);
  Transfer();
  Deliver();
}

void HttpClient::Transfer() {
  int running = 0;
  curl_multi_perform(Multi(multi_), &running);
  int left = 0;
  while (CURLMsg* msg = curl_multi_info_read(Multi(multi_), &left))
    if (msg->msg == CURLMSG_DONE) Finish(msg->easy_handle, msg->data.result);
}

void HttpClient::Finish(void* easyHandle, int code) {
  CURL* easy = static_cast<CURL*>(easyHandle);
  Request* r = nullptr;
  curl_easy_getinfo(easy, CURLINFO_PRIVATE, reinterpret_cast<char**>(&r));
  curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &r->result.status);
  const auto result = static_cast<CURLcode>(code);
  if (r->tooLarge) {
    r->result.error = "the reply is larger than " + std::to_string(kMaxBodyBytes) + " bytes";
  } else if (result != CURLE_OK) {
    r->result.error = r->errorText[0] ? r->errorText : curl_easy_strerror(result);
  } else if (r->result.status >= 400) {
    r->result.error = "HTTP status " + std::to_string(r->result.status);
  }
  curl_multi_remove_handle(Multi(multi_), easy);
  curl_easy_cleanup(easy);
  r->easy = nullptr;
  r->finished = true;
}

void HttpClient::Deliver() {
  const int frame = context_.GetTime().FrameCount();
  std::vector<RequestId> ready;
  for (const auto& [id, request] : requests_)
    if (request->finished && request->frame < frame) ready.push_back(id);
  // A callback may start or cancel requests: look each one up again.
  for (RequestId id : ready) {
    auto it = requests_.find(id);
    if (it == requests_.end()) continue;
    std::unique_ptr<Request> request = std::move(it->second);
    requests_.erase(it);
    if (request->onDone && !request->OwnerGone()) request->onDone(request->result);
  }
}

}  // namespace engine::net
