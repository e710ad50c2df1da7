#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Context.h"
#include "engine/core/Event.h"

namespace {

struct Listener {
  std::vector<std::string>* log;
  std::string name;
  void OnA(int v) { log->push_back(name + ".A" + std::to_string(v)); }
  void OnB(int v) { log->push_back(name + ".B" + std::to_string(v)); }
};

TEST(EventTest, ListenersRunInOrderAndRemovalTakesTheLastMatchingRegistration) {
  std::vector<std::string> log;
  Listener x{&log, "x"}, y{&log, "y"};
  engine::Event<int> e;
  e.AddListener(&x, &Listener::OnA);
  e.AddListener(&y, &Listener::OnA);
  e.AddListener(&x, &Listener::OnB);
  e.AddListener(&x, &Listener::OnA);  // registered twice
  e.Invoke(1);
  EXPECT_EQ(log, (std::vector<std::string>{"x.A1", "y.A1", "x.B1", "x.A1"}));

  log.clear();
  e.RemoveListener(&x, &Listener::OnA);  // the later of the two goes
  e.Invoke(2);
  EXPECT_EQ(log, (std::vector<std::string>{"x.A2", "y.A2", "x.B2"}));

  log.clear();
  e.RemoveListener(&x, &Listener::OnA);
  e.RemoveListener(&x, &Listener::OnA);  // none left: nothing happens
  e.RemoveListener(&y, &Listener::OnB);  // never added: nothing happens
  e.Invoke(3);
  EXPECT_EQ(log, (std::vector<std::string>{"y.A3", "x.B3"}));
}

TEST(EventTest, RaiseUsesASnapshotSoListenersMayUnsubscribeDuringIt) {
  std::vector<std::string> log;
  engine::Event<> e;
  engine::ListenerId second = 0;
  engine::ListenerId first = e.AddListener([&] {
    log.push_back("first");
    e.RemoveListener(first);
    e.RemoveListener(second);  // still called in this raise
    e.AddListener([&] { log.push_back("added"); });  // only from the next raise
  });
  second = e.AddListener([&] { log.push_back("second"); });
  e.Invoke();
  EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
  log.clear();
  e.Invoke();
  EXPECT_EQ(log, (std::vector<std::string>{"added"}));
}

TEST(EventTest, AnEmptyEventAndADestroyedListenerAreSkipped) {
  struct Target : engine::Component {
    int calls = 0;
    void Hit() { ++calls; }
  };
  engine::Event<> e;
  EXPECT_FALSE(e.HasListeners());
  e.Invoke();

  engine::Context ctx;
  auto& scene = ctx.CreateEmptyScene();
  auto* target = scene.CreateObject("t")->AddComponent<Target>();
  int survivor = 0;
  e.AddListener(target, &Target::Hit);
  e.AddListener([&] { ++survivor; });
  e.Invoke();
  EXPECT_EQ(target->calls, 1);
  scene.Destroy(&target->GetObject());
  e.Invoke();  // the target's memory still exists until the end of the frame, but it is dead
  EXPECT_EQ(target->calls, 1);
  EXPECT_EQ(survivor, 2);
}

}  // namespace
