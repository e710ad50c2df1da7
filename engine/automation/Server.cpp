#include <nlohmann/json.hpp>

#include "engine/automation/Server.h"

#include "engine/automation/EngineCommands.h"

namespace engine::automation {
namespace {
Json Error(const std::string& reason) { return {{"ok", false}, {"error", reason}}; }
}  // namespace

Server::Server(Context& context, FrameRunner runFrame) : context_(context), runFrame_(std::move(runFrame)) {
  AddEngineCommands(*this);
}

void Server::AddCommand(const std::string& name, Command command) { commands_[name] = std::move(command); }

void Server::AddState(StateProvider provider) { state_.push_back(std::move(provider)); }

std::string Server::Handle(const std::string& line) {
  Json request = Json::parse(line, nullptr, false);
  if (request.is_discarded()) return Error("the request is not JSON: " + line).dump();
  return HandleRequest(request).dump();
}

Json Server::HandleRequest(const Json& request) {
  if (!request.is_object() || !request.contains("cmd") || !request["cmd"].is_string())
    return Error("a request is an object with a \"cmd\" string");
  std::string name = request["cmd"];
  auto it = commands_.find(name);
  if (it == commands_.end()) return Error("unknown command \"" + name + "\"");
  try {
    Json answer = it->second(request);
    if (!answer.is_object()) answer = Json{{"value", answer}};
    answer["ok"] = true;
    return answer;
  } catch (const Failure& f) {
    return Error(f.what());
  } catch (const Json::exception& e) {
    return Error("bad \"" + name + "\" request: " + e.what());
  }
}

void Server::RunFrame() {
  if (!context_.QuitRequested()) runFrame_();
}

void Server::Step(double seconds) {
  // A small tolerance keeps float frame times from owing one more frame at the end.
  constexpr double kTolerance = 1e-4;
  double until = context_.GetTime().UnscaledNow() + seconds;
  while (context_.GetTime().UnscaledNow() + kTolerance < until && !context_.QuitRequested()) RunFrame();
}

Json Server::State() const {
  Json state = Json::object();
  for (const auto& provide : state_) provide(state);
  return state;
}

}  // namespace engine::automation
