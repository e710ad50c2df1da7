#pragma once
// The automation protocol: one JSON request in, one JSON answer out. Tests feed it lines in
// process; the application serves it over standard input and output (Serve).
//
// Every answer has "ok"; a failed request has "error" with a readable reason and changes nothing.
// The engine's requests (EngineCommands.h) are registered at construction; the game and the
// renderer add theirs with AddCommand, and fields of "state" with AddState. Time only moves
// inside requests: the server runs frames through the frame runner it was given (one call, one
// whole frame: headless, a 1/60 s virtual frame; windowed, a frame of the window).
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Context.h"

namespace engine::automation {

using Json = nlohmann::json;

// Thrown by a command to refuse a request; the message becomes the answer's "error".
class Failure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The top-level fields a "state" request asks for: every one, or those its "fields" names (a
// driver that waits on one field need not have the whole snapshot built for each look).
class StateFields {
 public:
  StateFields() = default;  // every field
  explicit StateFields(std::vector<std::string> names) : all_(false), names_(std::move(names)) {}

  bool Wants(std::string_view field) const;

 private:
  bool all_ = true;
  std::vector<std::string> names_;
};

class Server {
 public:
  using FrameRunner = std::function<void()>;
  using Command = std::function<Json(const Json& request)>;
  // Adds its fields to the state; it may leave out those not wanted (the server drops them anyway).
  using StateProvider = std::function<void(Json& state, const StateFields& wanted)>;

  Server(Context& context, FrameRunner runFrame);

  // Replaces a command of the same name.
  void AddCommand(const std::string& name, Command command);
  void AddState(StateProvider provider);
  void AddState(std::function<void(Json& state)> provider);

  // One request line to one answer line (without the line break): valid JSON whatever the line.
  std::string Handle(const std::string& line);
  static constexpr std::size_t kMaxRequestBytes = 1u << 20;
  // The error answered for a line over kMaxRequestBytes.
  static std::string TooLong();
  Json HandleRequest(const Json& request);

  Context& GetContext() const { return context_; }
  void RunFrame();
  // Runs frames until `seconds` of real (headless: virtual) time have passed.
  void Step(double seconds);
  // The engine's fields and every registered provider's, those wanted only.
  Json State(const StateFields& wanted = {}) const;

 private:
  Context& context_;
  FrameRunner runFrame_;
  std::map<std::string, Command> commands_;
  std::vector<StateProvider> state_;
};

}  // namespace engine::automation
