#include <nlohmann/json.hpp>

#include "engine/automation/Server.h"

#include "engine/automation/EngineCommands.h"

namespace engine::automation {
namespace {
Json Error(const std::string& reason) { return {{"ok", false}, {"error", reason}}; }

// The parser's own account of the fault (where, and the bytes it last read), kept short.
std::string NotJson(const std::string& line) {
  constexpr std::size_t kMaxReasonBytes = 300;
  try {
    const Json parsed = Json::parse(line);
  } catch (const Json::exception& e) {  // a parse error, or a number too large for a double
    return ("the request is not JSON: " + std::string(e.what())).substr(0, kMaxReasonBytes);
  }
  return "the request is not JSON";
}
}  // namespace

Server::Server(Context& context, FrameRunner runFrame) : context_(context), runFrame_(std::move(runFrame)) {
  AddEngineCommands(*this);
}

void Server::AddCommand(const std::string& name, Command command) { commands_[name] = std::move(command); }

bool StateFields::Wants(std::string_view field) const {
  if (all_) return true;
  for (const std::string& name : names_)
    if (name == field) return true;
  return false;
}

void Server::AddState(StateProvider provider) { state_.push_back(std::move(provider)); }

void Server::AddState(std::function<void(Json& state)> provider) {
  AddState([provide = std::move(provider)](Json& state, const StateFields&) { provide(state); });
}

std::string Server::Handle(const std::string& line) {
  Json answer;
  if (line.size() > kMaxRequestBytes) {
    answer = Error(TooLong());
  } else {
    Json request = Json::parse(line, nullptr, false);
    answer = request.is_discarded() ? Error(NotJson(line)) : HandleRequest(request);
  }
  // Text that is not UTF-8 (a name from a data file, bytes quoted by an error) is shown with
  // replacement characters, so the answer is always valid JSON.
  return answer.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string Server::TooLong() {
  return "the request is longer than " + std::to_string(kMaxRequestBytes) + " bytes";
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
  } catch (const std::exception& e) {
    return Error("\"" + name + "\" failed: " + e.what());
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

Json Server::State(const StateFields& wanted) const {
  Json state = Json::object();
  for (const auto& provide : state_) provide(state, wanted);
  for (auto it = state.begin(); it != state.end();) it = wanted.Wants(it.key()) ? std::next(it) : state.erase(it);
  return state;
}

}  // namespace engine::automation
