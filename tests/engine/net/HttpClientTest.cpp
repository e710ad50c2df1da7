/*
 * Drives HttpClient against a server on this machine and checks what reaches the callbacks and in
 * which frame. Get only starts or queues a request; replies come while the context runs frames, so
 * each test starts its requests and then pumps frames until a recorded Delivery appears. One
 * fixture takes the client that the context gives by default, the other provides one with short
 * limits so that timeouts and queueing show quickly. The last tests cover limits read from
 * settings, quitting, and the single client per context.
 */
#include "engine/net/HttpClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>

#include "FrameLoop.h"
#include "LocalHttpServer.h"
#include "engine/core/Scene.h"
#include "engine/platform/Settings.h"

namespace engine::net {
namespace {
using testing_http::ClosedPort;
using testing_http::LocalHttpServer;
using testing_http::RunFrames;
using testing_http::RunFramesUntil;

struct Delivery {
  HttpResult result;
  // Frame count read inside the callback; tests compare it with an earlier count to show that the
  // reply came in a later frame.
  int frame = 0;
};

class HttpClientTest : public ::testing::Test {
 protected:
  // Starts a GET and records what arrives and in which frame.
  RequestId Fetch(const std::string& url, std::optional<Delivery>& into, const Object* owner = nullptr) {
    // The callback keeps a reference to `into`, so that optional must outlive the request or the
    // last frame run. The result itself is copied, since `r` is only a reference.
    return client.Get(url, [this, &into](const HttpResult& r) { into = Delivery{r, ctx.GetTime().FrameCount()}; }, owner);
  }

  Context ctx;
  HttpClient& client = HttpClient::In(ctx);
  // Declared last and so destroyed first, while the context and its client still exist. `ctx` has
  // to stay ahead of `client`, which is initialised from it.
  LocalHttpServer server;
};

TEST_F(HttpClientTest, DeliversTheBodyInALaterFrame) {
  server.Route("/greeting?lang=en", {200, "hello, player", false});
  ctx.Frame(1.0f / 60);
  const int started = ctx.GetTime().FrameCount();
  std::optional<Delivery> got;
  Fetch(server.Url("/greeting?lang=en"), got);
  EXPECT_FALSE(got.has_value());
  ASSERT_TRUE(RunFramesUntil(ctx, [&] { return got.has_value(); }));
  EXPECT_GT(got->frame, started);
  EXPECT_TRUE(got->result.Succeeded()) << got->result.error;
  EXPECT_EQ(got->result.status, 200);
  EXPECT_EQ(got->result.body, "hello, player");
  EXPECT_EQ(server.Requests(), std::vector<std::string>{"/greeting?lang=en"});
  EXPECT_EQ(client.PendingCount(), 0u);
}

TEST_F(HttpClientTest, AClosedPortReportsAnError) {
  std::optional<Delivery> got;
  Fetch("http://127.0.0.1:" + std::to_string(ClosedPort()) + "/", got);
  ASSERT_TRUE(RunFramesUntil(ctx, [&] { return got.has_value(); }));
  EXPECT_FALSE(got->result.Succeeded());
  EXPECT_FALSE(got->result.error.empty());
  // No HTTP response was received, so there is no status code and the field stays 0.
  EXPECT_EQ(got->result.status, 0);
  EXPECT_EQ(got->result.body, "");
}

TEST_F(HttpClientTest, AnErrorStatusIsAnErrorThatKeepsTheBody) {
  server.Route("/broken", {500, "server fault", false});
  std::optional<Delivery> broken, missing;
  Fetch(server.Url("/broken"), broken);
  // No route is registered for this path, and the server answers it with 404.
  Fetch(server.Url("/nowhere"), missing);
  ASSERT_TRUE(RunFramesUntil(ctx, [&] { return broken && missing; }));
  EXPECT_EQ(broken->result.error, "HTTP status 500");
  EXPECT_EQ(broken->result.body, "server fault");
  EXPECT_EQ(missing->result.status, 404);
  EXPECT_FALSE(missing->result.Succeeded());
}

TEST_F(HttpClientTest, AMalformedAddressFailsInALaterFrame) {
  std::optional<Delivery> got;
  Fetch("not a url at all", got);
  // Even an address that can never connect must not call back from inside Get, so callers see the
  // same order of events as with a good one.
  EXPECT_FALSE(got.has_value());
  ASSERT_TRUE(RunFramesUntil(ctx, [&] { return got.has_value(); }));
  EXPECT_FALSE(got->result.Succeeded());
}

// Frames go on while a request hangs; a cancelled one never calls back.
TEST_F(HttpClientTest, FramesDoNotWaitAndCancelledRequestsStaySilent) {
  server.Route("/slow", {200, "", true});
  std::optional<Delivery> got;
  RequestId id = Fetch(server.Url("/slow"), got);
  // Waiting until the server has seen the request makes sure that the cancel below hits a running
  // transfer and not one still to be sent.
  ASSERT_TRUE(RunFramesUntil(ctx, [&] { return !server.Requests().empty(); }));
  RunFrames(ctx, 30);
  EXPECT_TRUE(client.IsPending(id));
  client.Cancel(id);
  EXPECT_FALSE(client.IsPending(id));
  // Further frames give a stray callback the chance to show itself before the check.
  RunFrames(ctx, 10);
  EXPECT_FALSE(got.has_value());
}

TEST_F(HttpClientTest, ARequestEndsSilentlyWhenItsOwnerIsDestroyed) {
  server.Route("/x", {200, "x", false});
  Scene& scene = ctx.CreateEmptyScene();
  SceneObject* owner = scene.CreateObject("owner");
  std::optional<Delivery> kept, dropped;
  Fetch(server.Url("/x"), kept);
  Fetch(server.Url("/x"), dropped, owner);
  // No frame has run since the two requests started, so neither reply can have been delivered
  // before the owner goes.
  scene.Destroy(owner);
  // Both requests use the same route, so the arrival of `kept` shows that replies do get through;
  // the five extra frames leave time for a wrongly kept second one.
  ASSERT_TRUE(RunFramesUntil(ctx, [&] { return kept.has_value(); }));
  RunFrames(ctx, 5);
  EXPECT_FALSE(dropped.has_value());
  EXPECT_EQ(client.PendingCount(), 0u);
}

TEST_F(HttpClientTest, ACallbackMayStartTheNextRequest) {
  server.Route("/one", {200, "1", false});
  server.Route("/two", {200, "2", false});
  std::optional<Delivery> first, second;
  client.Get(server.Url("/one"), [&](const HttpResult& r) {
    first = Delivery{r, ctx.GetTime().FrameCount()};
    // Starts a request while the client is still delivering another, so delivery has to cope with
    // its set of requests growing under it.
    Fetch(server.Url("/two"), second);
  });
  ASSERT_TRUE(RunFramesUntil(ctx, [&] { return second.has_value(); }));
  EXPECT_EQ(first->result.body, "1");
  EXPECT_EQ(second->result.body, "2");
  EXPECT_GT(second->frame, first->frame);
}

// Limits short enough for a test: a silent or dripping server is given up within a second or two.
HttpLimits QuickLimits() {
  HttpLimits limits;
  limits.connectTimeoutMs = 500;
  limits.totalTimeoutMs = 1000;
  limits.lowSpeedSeconds = 1;
  // Two slots are few enough that four requests leave two waiting.
  limits.maxInFlight = 2;
  return limits;
}

class LimitedHttpClient : public ::testing::Test {
 protected:
  RequestId Fetch(const std::string& url, std::optional<Delivery>& into) {
    return client.Get(url, [this, &into](const HttpResult& r) { into = Delivery{r, ctx.GetTime().FrameCount()}; });
  }

  Context ctx;
  // Puts a client with the short limits into the context, instead of taking the default one
  // through HttpClient::In.
  HttpClient& client = ctx.Provide(std::make_unique<HttpClient>(ctx, QuickLimits()));
  LocalHttpServer server;
};

// A server that never answers, or answers a byte a second, cannot hold a request: each ends as
// an error with no body, in a later frame like any other reply.
TEST_F(LimitedHttpClient, SilentAndDrippingServersEndInAnError) {
  server.Route("/silent", {200, "", true});
  // The body is 16 bytes, so at one byte a second it would need about 16 s and runs into the 1 s
  // limits. Part of it may have arrived by then, yet the result must carry none.
  server.Route("/drip", {200, "Ann|100\nBob|200\n", false, true});
  for (const char* path : {"/silent", "/drip"}) {
    SCOPED_TRACE(path);
    std::optional<Delivery> got;
    const auto started = std::chrono::steady_clock::now();
    Fetch(server.Url(path), got);
    ASSERT_TRUE(RunFramesUntil(ctx, [&] { return got.has_value(); }, 5));
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    EXPECT_FALSE(got->result.Succeeded());
    EXPECT_EQ(got->result.body, "");
    // Just under the 1 s limits, with room for timer error: an earlier end would mean that the
    // request failed for another reason than the time it took.
    EXPECT_GE(seconds, 0.9);
    EXPECT_EQ(client.PendingCount(), 0u);
  }
}

TEST_F(LimitedHttpClient, OnlyTheBoundRunsAtOnceAndTheRestFollowInOrder) {
  server.Route("/silent", {200, "", true});
  server.Route("/quick", {200, "q", false});
  std::optional<Delivery> first, second, third, fourth;
  const RequestId a = Fetch(server.Url("/silent"), first);
  Fetch(server.Url("/silent"), second);
  Fetch(server.Url("/quick"), third);
  Fetch(server.Url("/quick"), fourth);
  ASSERT_TRUE(RunFramesUntil(ctx, [&] { return server.Requests().size() >= 2; }));
  // With both slots held by silent requests, these frames would let a third request reach the
  // server if the bound were not kept.
  RunFrames(ctx, 20);
  EXPECT_EQ(server.Requests().size(), 2u) << "the others wait without a connection";
  EXPECT_EQ(client.InFlightCount(), 2u);
  EXPECT_EQ(client.PendingCount(), 4u);
  // Frees one slot. The third request takes it, and the fourth follows when the third is done,
  // while the second silent request holds the other slot until it times out.
  client.Cancel(a);
  ASSERT_TRUE(RunFramesUntil(ctx, [&] { return third.has_value(); }));
  EXPECT_EQ(third->result.body, "q");
  EXPECT_LE(client.InFlightCount(), 2u);
  ASSERT_TRUE(RunFramesUntil(ctx, [&] { return fourth && second; }, 5));
  EXPECT_EQ(fourth->result.body, "q");
  EXPECT_FALSE(second->result.Succeeded());  // timed out
  EXPECT_FALSE(first.has_value());
  // The cancelled request stays in this list because it had already reached the server. The order
  // shows that waiting requests start in the order of their Get calls.
  EXPECT_EQ(server.Requests(), (std::vector<std::string>{"/silent", "/silent", "/quick", "/quick"}));
}

TEST_F(HttpClientTest, AReplyOverTheCapIsAnErrorWithNoBodyAndOneAtTheCapIsKept) {
  server.Route("/cap", {200, std::string(HttpClient::kMaxBodyBytes, 'a'), false});
  // One byte over the cap, while the route above sits exactly on it: together they pin the limit
  // as inclusive.
  server.Route("/over", {200, std::string(HttpClient::kMaxBodyBytes + 1, 'a'), false});
  std::optional<Delivery> cap, over;
  Fetch(server.Url("/cap"), cap);
  Fetch(server.Url("/over"), over);
  ASSERT_TRUE(RunFramesUntil(ctx, [&] { return cap && over; }, 20));
  EXPECT_TRUE(cap->result.Succeeded()) << cap->result.error;
  EXPECT_EQ(cap->result.body.size(), HttpClient::kMaxBodyBytes);
  EXPECT_NE(over->result.error.find("larger than 16 MiB"), std::string::npos) << over->result.error;
  EXPECT_EQ(over->result.body, "");
}

TEST(HttpLimitsFromSettings, PositiveNumbersReplaceTheDefaults) {
  Settings settings;
  // Nothing is set yet, so this reads the built-in values.
  const HttpLimits defaults = HttpLimits::FromSettings(&settings);
  EXPECT_EQ(defaults.connectTimeoutMs, 10000);
  EXPECT_EQ(defaults.totalTimeoutMs, 30000);
  EXPECT_EQ(defaults.lowSpeedSeconds, 10);
  EXPECT_EQ(defaults.maxInFlight, 8u);
  settings.Set("webConnectTimeoutSeconds", "2.5");
  settings.Set("webTimeoutSeconds", "4");
  settings.Set("webLowSpeedSeconds", "3");
  settings.Set("webMaxRequests", "2");
  const HttpLimits set = HttpLimits::FromSettings(&settings);
  // Settings are in seconds and may be fractions, the limits in milliseconds: 2.5 × 1000 = 2500.
  EXPECT_EQ(set.connectTimeoutMs, 2500);
  EXPECT_EQ(set.totalTimeoutMs, 4000);
  EXPECT_EQ(set.lowSpeedSeconds, 3);
  EXPECT_EQ(set.maxInFlight, 2u);
  // Each of these falls back to the default of 30000, not to the 4 s set before. "5s" shows that
  // the whole text must be a number, and "1e9" that a positive number can still be too large: it
  // would be 10¹² ms.
  for (const char* bad : {"0", "-1", "ten", "5s", "", "nan", "1e9"}) {
    SCOPED_TRACE(bad);
    settings.Set("webTimeoutSeconds", bad);
    EXPECT_EQ(HttpLimits::FromSettings(&settings).totalTimeoutMs, 30000);
  }
}

// Quitting destroys the context with its client: running requests end without a call.
TEST(HttpClientQuit, RunningRequestsAreCancelledWithTheContext) {
  LocalHttpServer server;
  server.Route("/slow", {200, "", true});
  bool called = false;
  {
    // The inner scope destroys the context before `called` is read, and while the flag and the
    // server that the request uses still exist.
    Context ctx;
    HttpClient::In(ctx).Get(server.Url("/slow"), [&](const HttpResult&) { called = true; });
    ASSERT_TRUE(RunFramesUntil(ctx, [&] { return !server.Requests().empty(); }));
    ctx.Quit();
  }
  EXPECT_FALSE(called);
}

TEST(HttpClientService, IsProvidedOnceToTheContext) {
  Context ctx;
  HttpClient& a = HttpClient::In(ctx);
  // Compares addresses: a second call has to return the same client, not an equal one.
  EXPECT_EQ(&HttpClient::In(ctx), &a);
  EXPECT_EQ(ctx.Find<HttpClient>(), &a);
}

}  // namespace
}  // namespace engine::net
