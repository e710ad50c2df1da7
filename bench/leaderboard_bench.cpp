// The cost of one headless frame of the main scene with the leaderboard screen up, while its list
// download is answered at once (no service configured), refused (nothing listens) or never
// answered (a service that takes the connection and says nothing). The frames must cost the same:
// nothing waits on the network.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

#include "engine/app/HeadlessServices.h"
#include "engine/core/Context.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/Settings.h"
#include "game/core/GameManager.h"
#include "game/menus/MainMenuController.h"
#include "game/scenes/MainScene.h"

namespace {

enum class Service { Unconfigured, Refusing, Silent };

// A socket on 127.0.0.1 that listens and never accepts: connections wait in its queue unanswered.
struct SilentService {
  SilentService() {
    fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(fd, 64);
    socklen_t size = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
    port = ntohs(address.sin_port);
  }
  ~SilentService() { ::close(fd); }
  int fd = -1;
  int port = 0;
};

struct Game {
  explicit Game(Service service) {
    ctx.GetLog().SetQuiet(true);
    engine::Settings settings;
    settings.Set("internetCheckUrl", "http://127.0.0.1:9/");
    settings.Set("leaderboardTimeoutSeconds", "100000");  // the silent service stays silent throughout
    if (service != Service::Unconfigured) {
      settings.Set("leaderboardUrl", "http://127.0.0.1:" + std::to_string(service == Service::Silent ? silent.port : 9) + "/lb/");
      settings.Set("leaderboardPrivateCode", "bench-private");
      settings.Set("leaderboardPublicCode", "bench-public");
    }
    ctx.Provide(std::make_unique<engine::Settings>(std::move(settings)));
    engine::app::ProvideHeadlessServices(ctx, std::string(QUORVELLA_ASSETS_DIR) + "/Resources");
    ctx.RegisterScene(kMainSceneIndex, "Main", BuildMainScene);
    ctx.LoadScene(kMainSceneIndex);
    for (int i = 0; i < 30; ++i) ctx.Frame(1.0f / 60.0f);
    GameManager::instance()->mainMenuController->ShowNextState(GameState::LeaderBoard);
    for (int i = 0; i < 30; ++i) ctx.Frame(1.0f / 60.0f);
  }
  SilentService silent;
  engine::Context ctx;
};

void BM_FrameOfTheLeaderboardScreen(benchmark::State& state) {
  const auto service = static_cast<Service>(state.range(0));
  Game game(service);
  for (auto _ : state) game.ctx.Frame(1.0f / 60.0f);
  // Requests still waiting at the end: the silent service's download (and the start-up post).
  state.counters["requests_pending"] = double(engine::net::HttpClient::In(game.ctx).PendingCount());
  state.SetLabel(service == Service::Unconfigured ? "answered at once"
                 : service == Service::Refusing   ? "refused"
                                                  : "never answered");
}
BENCHMARK(BM_FrameOfTheLeaderboardScreen)
    ->Arg(static_cast<int>(Service::Unconfigured))
    ->Arg(static_cast<int>(Service::Refusing))
    ->Arg(static_cast<int>(Service::Silent))
    ->Unit(benchmark::kMicrosecond);

}  // namespace
