/*
 * Runs HTTP GET requests on libcurl's multi interface without blocking the frame. Get stores a
 * request and starts it, or puts its id in the waiting list when maxInFlight transfers are
 * running. Poll, hooked to the Deliver phase, drops requests whose owner is gone, moves the
 * transfers along and hands finished results to their callbacks. The requests_ map owns each
 * request until it is delivered or canceled, and inFlight_ counts those with a live curl handle.
 */
#include "engine/net/HttpClient.h"

#include <curl/curl.h>

#include <optional>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/platform/Settings.h"

namespace engine::net {
namespace {

void InitCurlOnce() {
  static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  (void)initialised;
}

CURLM* Multi(void* m) { return static_cast<CURLM*>(m); }

// The positive number a setting holds; none when it is empty or holds anything else.
std::optional<double> PositiveNumber(const Settings& settings, const char* key) {
  const std::string& text = settings.Get(key);
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  // The whole text must be a number, so "12s" is refused. Writing !(value > 0) refuses NaN as
  // well, and the upper bound refuses infinity.
  if (end != text.c_str() + text.size() || !(value > 0) || value > 86400) return std::nullopt;
  return value;
}

long Milliseconds(double seconds) { return static_cast<long>(seconds * 1000 + 0.5); }

const std::string kTooLarge = "the reply is larger than " + std::to_string(HttpClient::kMaxBodyBytes >> 20) + " MiB";

}  // namespace

struct HttpClient::Request {
  // Non-null exactly while the transfer is in the multi handle and counted in inFlight_; Cancel
  // relies on this to know whether to give a slot back.
  CURL* easy = nullptr;
  Callback onDone;
  std::weak_ptr<const bool> owner;
  // An expired `owner` looks the same as one never set, so this flag tells a request without an
  // owner from one whose owner has died.
  bool hasOwner = false;
  std::string url;
  int frame = 0;  // frame in which it was asked for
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

HttpLimits HttpLimits::FromSettings(const Settings* settings) {
  HttpLimits limits;
  if (!settings) return limits;
  if (auto s = PositiveNumber(*settings, "webConnectTimeoutSeconds")) limits.connectTimeoutMs = Milliseconds(*s);
  if (auto s = PositiveNumber(*settings, "webTimeoutSeconds")) limits.totalTimeoutMs = Milliseconds(*s);
  // Rounding could give 0, which turns libcurl's low-speed check off, hence the minimum of 1.
  if (auto s = PositiveNumber(*settings, "webLowSpeedSeconds")) limits.lowSpeedSeconds = std::max(1L, std::lround(*s));
  // The fraction is cut before the clamp: 0.5 becomes 0 and then 1, and 100 becomes 64.
  if (auto n = PositiveNumber(*settings, "webMaxRequests")) limits.maxInFlight = std::clamp<std::size_t>(std::size_t(*n), 1, 64);
  return limits;
}

HttpClient::HttpClient(Context& context, HttpLimits limits) : context_(context), limits_(limits) {
  InitCurlOnce();
  multi_ = curl_multi_init();
  // Finished connections are not kept beyond the bound either.
  curl_multi_setopt(Multi(multi_), CURLMOPT_MAXCONNECTS, static_cast<long>(limits_.maxInFlight));
  hook_ = context_.AddHook(FramePhase::Deliver, [this] { Poll(); });
}

HttpClient::~HttpClient() {
  // The hook goes first so that Poll cannot run again; the easy handles must then leave the multi
  // handle before it is cleaned up.
  context_.RemoveHook(hook_);
  CancelAll();
  curl_multi_cleanup(Multi(multi_));
}

HttpClient& HttpClient::In(Context& context) {
  if (auto* client = context.Find<HttpClient>()) return *client;
  // Settings are read only when the client is made; later changes to them do not alter its limits.
  return context.Provide(std::make_unique<HttpClient>(context, HttpLimits::FromSettings(context.Find<Settings>())));
}

RequestId HttpClient::Get(const std::string& url, Callback onDone, const Object* owner) {
  auto request = std::make_unique<Request>();
  request->onDone = std::move(onDone);
  request->url = url;
  request->frame = context_.GetTime().FrameCount();
  if (owner) {
    request->owner = owner->LifeToken();
    request->hasOwner = true;
  }
  const RequestId id = ++nextId_;
  // Stays valid after the move below, since moving the unique_ptr leaves the Request where it is.
  // The pointers that Start gives to curl depend on the same thing.
  Request& r = *request;
  requests_.emplace(id, std::move(request));
  if (inFlight_ < limits_.maxInFlight) Start(r);
  else waiting_.push_back(id);
  return id;
}

void HttpClient::Start(Request& r) {
  CURL* easy = curl_easy_init();
  // A failed start is marked finished rather than reported here, so the error reaches the callback
  // through Deliver like any other result and never from inside Get.
  if (!easy) {
    r.finished = true;
    r.result.error = "cannot create a transfer";
    return;
  }
  r.easy = easy;
  curl_easy_setopt(easy, CURLOPT_URL, r.url.c_str());
  curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 32L);
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(easy, CURLOPT_USERAGENT, "Quorvella");
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, limits_.connectTimeoutMs);
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, limits_.totalTimeoutMs);
  curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, limits_.lowSpeedBytesPerSecond);
  curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, limits_.lowSpeedSeconds);
  curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kMaxBodyBytes));
  // The unary plus turns the lambda into a plain function pointer, which the variadic
  // curl_easy_setopt needs.
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, +[](char* data, std::size_t size, std::size_t count, void* user) {
    auto* request = static_cast<Request*>(user);
    const std::size_t n = size * count;
    // Counts the bytes as they arrive, so the bound holds even when the server announces no
    // length. Returning 0 makes curl report a write error; tooLarge lets Finish give the real
    // reason.
    if (request->result.body.size() + n > kMaxBodyBytes) {
      request->tooLarge = true;
      return std::size_t{0};  // aborts the transfer
    }
    request->result.body.append(data, n);
    return n;
  });
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &r);
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, r.errorText);
  curl_easy_setopt(easy, CURLOPT_PRIVATE, &r);
  if (curl_multi_add_handle(Multi(multi_), easy) != CURLM_OK) {
    curl_easy_cleanup(easy);
    r.easy = nullptr;
    r.finished = true;
    r.result.error = "cannot start the transfer";
    return;
  }
  ++inFlight_;
}

void HttpClient::StartWaiting() {
  // A start that fails takes no slot, so the loop goes on to the next waiting request.
  while (inFlight_ < limits_.maxInFlight && !waiting_.empty()) {
    const RequestId id = waiting_.front();
    waiting_.pop_front();
    auto it = requests_.find(id);
    if (it != requests_.end()) Start(*it->second);
  }
}

// Drops the request in any state, waiting, running or finished but undelivered, and its callback
// is not called. `id` is taken by value because CancelAll passes a map key that the erase destroys
// before the last line uses it.
void HttpClient::Cancel(RequestId id) {
  auto it = requests_.find(id);
  if (it == requests_.end()) return;
  if (CURL* easy = it->second->easy) {
    curl_multi_remove_handle(Multi(multi_), easy);
    curl_easy_cleanup(easy);
    --inFlight_;
  }
  requests_.erase(it);
  std::erase(waiting_, id);
}

void HttpClient::CancelAll() {
  while (!requests_.empty()) Cancel(requests_.begin()->first);
}

bool HttpClient::IsPending(RequestId id) const { return requests_.count(id) > 0; }

void HttpClient::Poll() {
  // Collected first, because Cancel erases from the map being walked.
  std::vector<RequestId> orphans;
  for (const auto& [id, request] : requests_)
    if (request->OwnerGone()) orphans.push_back(id);
  for (RequestId id : orphans) Cancel(id);
  // Called before the transfer step to fill slots freed by cancels, and again after it to fill
  // those freed by finished transfers.
  StartWaiting();
  Transfer();
  StartWaiting();
  Deliver();
}

void HttpClient::Transfer() {
  int running = 0;
  curl_multi_perform(Multi(multi_), &running);
  int left = 0;
  // Finish removes the handle, after which curl's message is no longer valid, so it gets the
  // handle and result code as arguments.
  while (CURLMsg* msg = curl_multi_info_read(Multi(multi_), &left))
    if (msg->msg == CURLMSG_DONE) Finish(msg->easy_handle, msg->data.result);
}

void HttpClient::Finish(void* easyHandle, int code) {
  CURL* easy = static_cast<CURL*>(easyHandle);
  Request* r = nullptr;
  curl_easy_getinfo(easy, CURLINFO_PRIVATE, reinterpret_cast<char**>(&r));
  curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &r->result.status);
  const auto result = static_cast<CURLcode>(code);
  if (r->tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
    r->result.error = kTooLarge;
    r->result.body.clear();  // never used cut short
  } else if (result != CURLE_OK) {
    // curl may leave the error buffer empty, in which case its general text for the code is used.
    r->result.error = r->errorText[0] ? r->errorText : curl_easy_strerror(result);
  } else if (r->result.status >= 400) {
    r->result.error = "HTTP status " + std::to_string(r->result.status);
  }
  curl_multi_remove_handle(Multi(multi_), easy);
  curl_easy_cleanup(easy);
  r->easy = nullptr;
  r->finished = true;
  --inFlight_;
}

void HttpClient::Deliver() {
  const int frame = context_.GetTime().FrameCount();
  std::vector<RequestId> ready;
  // Results wait for a later frame than the one that asked, so a callback never runs in the same
  // frame as its Get.
  for (const auto& [id, request] : requests_)
    if (request->finished && request->frame < frame) ready.push_back(id);
  // A callback may start or cancel requests: look each one up again.
  for (RequestId id : ready) {
    auto it = requests_.find(id);
    if (it == requests_.end()) continue;
    // Taken out of the map before the call, so the callback can cancel this id, or everything,
    // without destroying the request it is running from.
    std::unique_ptr<Request> request = std::move(it->second);
    requests_.erase(it);
    // The owner is tested again because an earlier callback in this loop may have ended it.
    if (request->onDone && !request->OwnerGone()) request->onDone(request->result);
  }
}

}  // namespace engine::net
