// leaderboard-load: a bounded load on leaderboard servers from a process of its own. Each phase
// (adds, then whole-list reads) sends at most --requests requests for at most --seconds, from
// --threads connections spread over the --url servers given, and prints one JSON line:
// requests, errors, throughput and latency percentiles. Loopback servers only.
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {
struct Options {
  std::vector<std::string> urls;  // base addresses, "http://127.0.0.1:PORT/lb/"
  int threads = 8;
  int requests = 20000;
  double seconds = 20;
  int players = 2000;
};

struct Target {
  std::string host;
  int port;
  std::string base;  // the path, "/lb/"
};

bool ParseUrl(const std::string& url, Target& target) {
  const std::string prefix = "http://";
  if (url.rfind(prefix, 0) != 0) return false;
  const auto slash = url.find('/', prefix.size());
  const auto colon = url.rfind(':', slash);
  // Without a port the search finds the scheme's own colon at 4, before the prefix ends at 7, so
  // the address is refused.
  if (slash == std::string::npos || colon < prefix.size()) return false;
  target.host = url.substr(prefix.size(), colon - prefix.size());
  target.port = std::atoi(url.c_str() + colon + 1);
  target.base = url.substr(slash);
  return target.host == "127.0.0.1" || target.host == "localhost";
}

// Finds the value at rank p without a full sort, reordering the caller's vector on the way. Five
// values at 0.50 give k = 2, the third smallest; the min keeps p = 1 inside the vector.
double Percentile(std::vector<double>& values, double p) {
  if (values.empty()) return 0;
  const std::size_t k = std::min(values.size() - 1, std::size_t(p * double(values.size())));
  std::nth_element(values.begin(), values.begin() + std::ptrdiff_t(k), values.end());
  return values[k];
}

template <class MakePath>
void Phase(const char* name, const std::vector<Target>& targets, const Options& options, MakePath makePath) {
  std::atomic<int> next{0};
  std::atomic<int> errors{0};
  std::mutex mutex;
  std::vector<double> latencies;
  const auto start = std::chrono::steady_clock::now();
  const auto deadline = start + std::chrono::duration<double>(options.seconds);
  std::vector<std::thread> threads;
  for (int t = 0; t < options.threads; ++t) {
    threads.emplace_back([&, t] {
      // Threads take the servers in turn: 8 threads over 3 servers split 3, 3 and 2.
      const Target& target = targets[std::size_t(t) % targets.size()];
      httplib::Client client(target.host, target.port);
      client.set_keep_alive(true);
      client.set_tcp_nodelay(true);
      client.set_connection_timeout(5);
      client.set_read_timeout(10);
      std::mt19937 random(std::uint32_t(t + 1));
      // Collected per thread and merged once at the end, so that waiting for the lock does not
      // slow the sending.
      std::vector<double> mine;
      // The deadline is checked only before a request, so one already sent may run past it.
      while (std::chrono::steady_clock::now() < deadline) {
        // One counter shared by the threads caps the phase as a whole. Each thread can push it
        // past the cap on its way out, which is why the report counts latencies instead.
        const int i = next++;
        if (i >= options.requests) break;
        const auto sent = std::chrono::steady_clock::now();
        // The base has to end in a slash, because the made path starts directly with the code.
        auto reply = client.Get(target.base + makePath(random));
        mine.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - sent).count());
        // A failed request, a refusal with 429 included, still counts in the latencies and the
        // throughput.
        if (!reply || reply->status != 200) ++errors;
      }
      std::lock_guard lock(mutex);
      latencies.insert(latencies.end(), mine.begin(), mine.end());
    });
  }
  for (auto& thread : threads) thread.join();
  const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const std::size_t done = latencies.size();
  std::cout << "{\"phase\":\"" << name << "\",\"servers\":" << targets.size() << ",\"requests\":" << done
            << ",\"errors\":" << errors << ",\"seconds\":" << elapsed
            << ",\"perSecond\":" << double(done) / elapsed << ",\"p50ms\":" << Percentile(latencies, 0.50)
            << ",\"p99ms\":" << Percentile(latencies, 0.99) << "}" << std::endl;
}

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}
}  // namespace

int main(int argc, char** argv) {
  Options options;
  // Arguments are read in pairs: an unknown key is skipped with its value, and a last one without
  // a value is ignored. For the whole-number options, text that atoi cannot read gives 0, which is
  // raised to 1.
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string key = argv[i], value = argv[i + 1];
    if (key == "--url") options.urls.push_back(value);
    else if (key == "--threads") options.threads = std::max(1, std::atoi(value.c_str()));
    else if (key == "--requests") options.requests = std::max(1, std::atoi(value.c_str()));
    else if (key == "--seconds") options.seconds = std::clamp(std::atof(value.c_str()), 0.1, 120.0);
    else if (key == "--players") options.players = std::max(1, std::atoi(value.c_str()));
  }
  const std::string privateCode = Environment("QUORVELLA_LEADERBOARD_PRIVATE_CODE");
  const std::string publicCode = Environment("QUORVELLA_LEADERBOARD_PUBLIC_CODE");
  std::vector<Target> targets;
  for (const std::string& url : options.urls) {
    Target target;
    if (!ParseUrl(url, target)) {
      std::cerr << "leaderboard-load: only loopback http addresses: " << url << "\n";
      return 2;
    }
    targets.push_back(target);
  }
  if (targets.empty() || privateCode.empty() || publicCode.empty()) {
    std::cerr << "usage: QUORVELLA_LEADERBOARD_PRIVATE_CODE=.. QUORVELLA_LEADERBOARD_PUBLIC_CODE=.. leaderboard-load"
                 " --url http://127.0.0.1:PORT/lb/ [--url ...] [--threads 8] [--requests 20000] [--seconds 20]"
                 " [--players 2000]\n";
    return 2;
  }
  const int players = options.players;
  // Adds run first so that the reads have a list to fetch. With the defaults, 20000 requests fall
  // on 2000 names, so most of them replace a score.
  Phase("add", targets, options, [&](std::mt19937& random) {
    const int player = int(random() % std::uint32_t(players));
    const int score = int(random() % 3000000u);  // across the three tiers
    return privateCode + "/add-pipe/player" + std::to_string(player) + "/" + std::to_string(score);
  });
  Phase("list", targets, options, [&](std::mt19937&) { return publicCode + "/pipe"; });
  return 0;
}
