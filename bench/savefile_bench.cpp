// Cost of saving and loading the player record: encoding and decoding the MS-NRBF message in
// memory (the direct way and through a graph), and the whole Save / Load of a data file (temporary file, flush to disk, rename).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/Context.h"
#include "engine/data/RecordCodec.h"
#include "engine/platform/Paths.h"
#include "game/core/Records.h"
#include "game/core/Utils.h"

namespace {

const PlayerData kPlayer{48250, true, false, true, "Player3071", 17};

void BM_EncodePlayerData(benchmark::State& state) {
  std::size_t bytes = 0;
  for (auto _ : state) {
    engine::data::WriteResult written = engine::data::Serialize(kPlayer, Common::Utils::LIBRARY_NAME);
    bytes = written.bytes.size();
    benchmark::DoNotOptimize(written.bytes.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
  state.counters["messageBytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_EncodePlayerData);

void BM_DecodePlayerData(benchmark::State& state) {
  const std::string bytes = engine::data::Serialize(kPlayer, Common::Utils::LIBRARY_NAME).bytes;
  PlayerData out;
  for (auto _ : state) {
    std::string error = engine::data::Deserialize(bytes, out);
    benchmark::DoNotOptimize(error.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
  state.counters["messageBytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_DecodePlayerData);

// The general path, through a graph of the record: the tools take it, and so do files of another
// layout than the writer's.
void BM_EncodePlayerDataThroughGraph(benchmark::State& state) {
  for (auto _ : state) {
    engine::data::WriteResult written =
        engine::data::WriteMessage(engine::data::ToGraph(kPlayer, Common::Utils::LIBRARY_NAME));
    benchmark::DoNotOptimize(written.bytes.data());
  }
}
BENCHMARK(BM_EncodePlayerDataThroughGraph);

void BM_DecodePlayerDataThroughGraph(benchmark::State& state) {
  const std::string bytes = engine::data::Serialize(kPlayer, Common::Utils::LIBRARY_NAME).bytes;
  PlayerData out;
  for (auto _ : state) {
    engine::data::ReadResult read = engine::data::ReadMessage(bytes);
    std::string error = engine::data::FromGraph(read.graph, out);
    benchmark::DoNotOptimize(error.data());
  }
}
BENCHMARK(BM_DecodePlayerDataThroughGraph);

// A data directory of its own for the file benchmarks.
class DataDirectory {
 public:
  DataDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quorvella-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    path_ = pattern;
    engine::Paths paths;
    paths.dataDirectory = path_.string();
    ctx_.Provide(std::make_unique<engine::Paths>(paths));
  }
  ~DataDirectory() { std::filesystem::remove_all(path_); }

 private:
  engine::Context ctx_;
  std::filesystem::path path_;
};

void BM_SavePlayerDataFile(benchmark::State& state) {
  DataDirectory dir;
  for (auto _ : state) Common::Utils::Save("PlayerData", kPlayer);
  state.counters["filesPerSecond"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SavePlayerDataFile)->UseRealTime();

void BM_LoadPlayerDataFile(benchmark::State& state) {
  DataDirectory dir;
  Common::Utils::Save("PlayerData", kPlayer);
  PlayerData out;
  for (auto _ : state) benchmark::DoNotOptimize(Common::Utils::Load("PlayerData", out));
  if (!(out == kPlayer)) state.SkipWithError("the loaded record differs");
  state.counters["filesPerSecond"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LoadPlayerDataFile)->UseRealTime();

}  // namespace
