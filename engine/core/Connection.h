#pragma once
// What keeps a listener subscribed: a Connection disconnects its listener when it is destroyed
// (or sooner, by Disconnect), and Connections holds a set of them for one owner, so that a
// controller drops every subscription of a screen with one Clear.
#include <memory>
#include <vector>

namespace engine {

// The part of a listener that its connection can reach once the event is gone.
struct ListenerSlot {
  bool connected = true;
};

class Connection {
 public:
  Connection() = default;
  explicit Connection(std::weak_ptr<ListenerSlot> slot) : slot_(std::move(slot)) {}
  Connection(Connection&& other) noexcept = default;
  Connection& operator=(Connection&& other) noexcept {
    if (this != &other) {
      Disconnect();
      slot_ = std::move(other.slot_);
    }
    return *this;
  }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  ~Connection() { Disconnect(); }

  void Disconnect() {
    if (auto slot = slot_.lock()) slot->connected = false;
    slot_.reset();
  }
  // False once disconnected or once the event itself is gone.
  [[nodiscard]] bool Connected() const {
    auto slot = slot_.lock();
    return slot && slot->connected;
  }

 private:
  std::weak_ptr<ListenerSlot> slot_;
};

class Connections {
 public:
  void Add(Connection connection) { connections_.push_back(std::move(connection)); }
  void Clear() { connections_.clear(); }
  [[nodiscard]] bool Empty() const { return connections_.empty(); }

 private:
  std::vector<Connection> connections_;
};

}  // namespace engine
