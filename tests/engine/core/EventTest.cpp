/*
 * Checks that engine::Event calls its listeners in the order they were added, and the ways a
 * listener can leave: by removal of an object and method, by the end or overwriting of the
 * Connection that holds it, by clearing a Connections group, or by the destruction of its owner.
 * Listeners write to a log or a counter, which the tests compare after an Invoke with what should
 * have been heard.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Context.h"
#include "engine/core/Event.h"

namespace {

struct Listener {
  // Not owned: the vector lives in the test body, declared before the listener so that it outlives
  // it.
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
  // The first x.A registration is still there, so this call takes it and the next finds none; x.B
  // stays because a removal matches both object and method.
  e.RemoveListener(&x, &Listener::OnA);
  e.RemoveListener(&x, &Listener::OnA);  // none left: nothing happens
  e.RemoveListener(&y, &Listener::OnB);  // never added: nothing happens
  e.Invoke(3);
  EXPECT_EQ(log, (std::vector<std::string>{"y.A3", "x.B3"}));
}

TEST(EventTest, RaiseUsesASnapshotSoListenersMayUnsubscribeDuringIt) {
  std::vector<std::string> log;
  engine::Event<> e;
  // Declared ahead of the lambdas that capture them. A Connection that ended inside the first
  // lambda would take its new listener with it, so added has to live out here.
  engine::Connection first, second, added;
  first = e.AddListener([&] {
    log.push_back("first");
    first.Disconnect();
    second.Disconnect();  // still called in this raise
    added = e.AddListener([&] { log.push_back("added"); });  // only from the next raise
  });
  second = e.AddListener([&] { log.push_back("second"); });
  e.Invoke();
  EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
  log.clear();
  e.Invoke();
  EXPECT_EQ(log, (std::vector<std::string>{"added"}));
}

TEST(EventTest, AConnectionKeepsItsListenerOnlyWhileItLives) {
  engine::Event<int> e;
  int heard = 0;
  {
    engine::Connection scoped = e.AddListener([&](int v) { heard += v; });
    e.Invoke(1);
    EXPECT_TRUE(scoped.Connected());
    engine::Connection moved = std::move(scoped);
    EXPECT_FALSE(scoped.Connected());
    e.Invoke(10);  // the moved-to connection keeps it
  }
  e.Invoke(100);
  // 1 + 10; the 100 came after the moved-to connection had ended with its block.
  EXPECT_EQ(heard, 11);
  EXPECT_FALSE(e.HasListeners());

  engine::Connection overwritten = e.AddListener([&](int) { heard = -1; });
  overwritten = e.AddListener([&](int v) { heard = v; });  // the first is dropped
  e.Invoke(5);
  EXPECT_EQ(heard, 5);
  // The count is what shows that the first listener is gone: had it stayed, it would have set
  // heard to -1 and the second would still have set it to 5 afterwards.
  EXPECT_EQ(e.ListenerCount(), 1u);
}

TEST(EventTest, AConnectionMayOutliveItsEvent) {
  engine::Connection connection;
  {
    engine::Event<> e;
    connection = e.AddListener([] {});
    EXPECT_TRUE(connection.Connected());
  }
  EXPECT_FALSE(connection.Connected());
  connection.Disconnect();  // nothing left to do
}

TEST(EventTest, ConnectionsDropEveryListenerOfTheirOwnerAtOnce) {
  std::vector<std::string> log;
  Listener x{&log, "x"};
  engine::Event<int> clicks;
  engine::Event<int> changes;
  engine::Connections screen;
  screen.Add(clicks.Connect(&x, &Listener::OnA));
  screen.Add(changes.Connect(&x, &Listener::OnB));
  screen.Add(clicks.AddListener([&](int v) { log.push_back("lambda" + std::to_string(v)); }));
  clicks.Invoke(1);
  changes.Invoke(2);
  EXPECT_EQ(log, (std::vector<std::string>{"x.A1", "lambda1", "x.B2"}));
  screen.Clear();
  EXPECT_TRUE(screen.Empty());
  clicks.Invoke(3);
  changes.Invoke(4);
  // Still the three entries from before Clear, so neither event reached x or the lambda.
  EXPECT_EQ(log.size(), 3u);
  EXPECT_FALSE(clicks.HasListeners());
  EXPECT_FALSE(changes.HasListeners());
}

TEST(EventTest, AnEmptyEventAndListenersOfADestroyedObjectAreSkipped) {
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
  int survivor = 0, owned = 0;
  e.AddListener(target, &Target::Hit);
  e.AddListener(target, [&] { ++owned; });  // owner-checked
  // Kept in a variable because this listener lives only as long as its Connection; the two above
  // are tied to target instead.
  engine::Connection kept = e.AddListener([&] { ++survivor; });
  e.Invoke();
  EXPECT_EQ(target->calls, 1);
  EXPECT_EQ(owned, 1);
  scene.Destroy(&target->GetObject());
  e.Invoke();  // the target's memory still exists until the end of the frame, but it is dead
  EXPECT_EQ(target->calls, 1);
  EXPECT_EQ(owned, 1);
  EXPECT_EQ(survivor, 2);
}

}  // namespace
