/*
 * Checks when and with what data OnCollisionEnter is called, by letting small scenes run and
 * reading what a Recorder on each object has kept. A touching pair is reported once to both sides,
 * each seeing the other object, and again only after parting. The data is seen from the receiver:
 * normals point towards it and the relative velocity is its own minus the other's. Further tests
 * change the scene from inside a handler and switch layer pairs off and on.
 */
#include "engine/physics/Collision.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/PhysicsTestScene.h"

namespace physics_test {
namespace {

// Keeps every collision-begin notification its object receives.
class Recorder : public Component {
 public:
  void OnCollisionEnter(const Collision& collision) override {
    received.push_back(collision);
    // Comes last because the hook may destroy the object that owns this recorder; no member is
    // touched after it.
    if (onCollision) onCollision(collision);
  }
  std::vector<Collision> received;
  std::function<void(const Collision&)> onCollision;
};

int CountFrom(const Recorder& recorder, const SceneObject* other) {
  int count = 0;
  // The comparison adds 1 for a match and 0 otherwise.
  for (const Collision& c : recorder.received) count += c.object == other;
  return count;
}

class CollisionTest : public ::testing::Test {
 protected:
  Context context;
  Scene& scene = context.CreateEmptyScene();
};

TEST_F(CollisionTest, BeginIsToldOnceToBothWhileTheyStayInContact) {
  SceneObject* floor = Floor(scene);
  auto* floorRecorder = floor->AddComponent<Recorder>();
  Rigidbody* box = DynamicBox(scene, "Box", {0, 1, 0}, Vec3(0.4f));
  auto* boxRecorder = box->GetObject().AddComponent<Recorder>();

  ASSERT_GT(RunUntil(context, 2, [&] { return !boxRecorder->received.empty(); }), 0);
  ASSERT_EQ(boxRecorder->received.size(), 1u);
  ASSERT_EQ(floorRecorder->received.size(), 1u) << "told in the same step";

  const Collision& onBox = boxRecorder->received[0];
  EXPECT_EQ(onBox.object, floor);
  EXPECT_EQ(onBox.collider, floor->GetComponent<Collider>());
  // The floor has a collider but no Rigidbody, so this is null; the floor's own record below names
  // the box's body.
  EXPECT_EQ(onBox.rigidbody, nullptr);
  ASSERT_FALSE(onBox.contacts.empty());
  for (const ContactPoint& contact : onBox.contacts) {
    EXPECT_NEAR(contact.normal.y, 1, 1e-4f) << "from the floor towards the box";
    EXPECT_NEAR(contact.point.y, 0, 0.05f);
    EXPECT_LE(contact.separation, 0.005f);
  }
  // The box's lower face starts 0.8 m up, and such a fall ends at roughly 4 m/s. The reported
  // velocity is therefore the one from before the contact stopped the box.
  EXPECT_LT(onBox.relativeVelocity.y, -3) << "the box was falling onto the floor";

  const Collision& onFloor = floorRecorder->received[0];
  EXPECT_EQ(onFloor.object, &box->GetObject());
  EXPECT_EQ(onFloor.rigidbody, box);
  EXPECT_NEAR(onFloor.contacts.at(0).normal.y, -1, 1e-4f);
  EXPECT_FLOAT_EQ(onFloor.relativeVelocity.y, -onBox.relativeVelocity.y);

  ASSERT_GT(RunUntil(context, 3, [&] { return box->IsSleeping(); }), 0);
  RunSeconds(context, 1);
  // Falling asleep and waking on the floor do not part the pair, so neither may lead to a second
  // begin.
  box->WakeUp();
  RunSeconds(context, 1);
  EXPECT_EQ(boxRecorder->received.size(), 1u);
  EXPECT_EQ(floorRecorder->received.size(), 1u);
}

TEST_F(CollisionTest, APairThatPartsAndMeetsAgainBeginsAgain) {
  Floor(scene, {0.5f, 1});
  SceneObject* ballObject = scene.CreateObject("Ball");
  ballObject->GetTransform().SetPosition({0, 1, 0});
  ballObject->AddComponent<SphereCollider>()->SetRadius(0.2f);
  ballObject->GetComponent<SphereCollider>()->SetMaterial({0.5f, 0.8f});
  auto* ball = ballObject->AddComponent<Rigidbody>();
  auto* recorder = ballObject->AddComponent<Recorder>();

  std::size_t told = 0;
  // Starts high so that the first landing passes the parting check below.
  float highestSinceTold = 1;
  bool mustLand = false;  // it rose clear of the floor, so its next bounce is a new contact
  float previousSpeed = 0;
  for (float t = 0; t < 3; t += 0.02f) {
    context.Frame(0.02f);
    // Less the radius, this is the gap between the ball's lowest point and the floor.
    float height = ball->GetTransform().Position().y - 0.2f;
    float speed = ball->Velocity().y;
    highestSinceTold = std::max(highestSinceTold, height);
    // Above 5 cm the next bounce must be told, while a new begin needs a rise of only 2 cm. In
    // between, say after a hop of 3 cm, either outcome is accepted, as the ball may not clearly
    // have parted.
    mustLand |= height > 0.05f;
    // Between two frames the vertical speed went from falling to rising, which is a bounce seen
    // without help from the notifications.
    bool bounced = previousSpeed < 0 && speed > 0;
    previousSpeed = speed;
    if (recorder->received.size() == told) {
      if (bounced && mustLand) ADD_FAILURE() << "bounced untold at " << t << " s";
      continue;
    }
    ASSERT_EQ(recorder->received.size(), told + 1);
    EXPECT_GT(highestSinceTold, 0.02f) << "told again only after parting, at " << t << " s";
    told = recorder->received.size();
    // Both measures start afresh at each begin, so the next one is judged only by the hop that
    // follows it.
    highestSinceTold = 0;
    mustLand = false;
  }
  EXPECT_GE(told, 4u) << "a bouncing ball lands again and again";
}

TEST_F(CollisionTest, TwoBodiesHittingEachOtherAreBothToldWithTheOther) {
  Floor(scene, {0, 0});
  Rigidbody* left = DynamicBox(scene, "Left", {-1, 0.2f, 0}, Vec3(0.4f), {0, 0});
  Rigidbody* right = DynamicBox(scene, "Right", {1, 0.2f, 0}, Vec3(0.4f), {0, 0});
  auto* leftRecorder = left->GetObject().AddComponent<Recorder>();
  auto* rightRecorder = right->GetObject().AddComponent<Recorder>();
  // The inner faces are 1.6 m apart and close at 4 m/s, so the boxes meet after about 0.4 s, well
  // within the second that is run.
  left->SetVelocity({2, 0, 0});
  right->SetVelocity({-2, 0, 0});
  RunSeconds(context, 1);
  ASSERT_EQ(CountFrom(*leftRecorder, &right->GetObject()), 1);
  ASSERT_EQ(CountFrom(*rightRecorder, &left->GetObject()), 1);
  // Each box may also hear from the floor, so the record is picked by object. Without a match the
  // empty Collision makes contacts.at(0) throw.
  auto find = [](const Recorder& r, const SceneObject* other) {
    for (const Collision& c : r.received)
      if (c.object == other) return c;
    return Collision{};
  };
  Collision onLeft = find(*leftRecorder, &right->GetObject());
  EXPECT_EQ(onLeft.rigidbody, right);
  // The receiver's velocity minus the other's: 2 − (−2) = 4.
  EXPECT_NEAR(onLeft.relativeVelocity.x, 4, 0.1f);
  EXPECT_NEAR(onLeft.contacts.at(0).normal.x, -1, 1e-3f) << "pointing from the right box to the left one";
  Collision onRight = find(*rightRecorder, &left->GetObject());
  EXPECT_NEAR(onRight.contacts.at(0).normal.x, 1, 1e-3f);
}

TEST_F(CollisionTest, HandlersMayDestroyObjectsAndSwitchCollidersOff) {
  SceneObject* floor = Floor(scene);
  auto* floorRecorder = floor->AddComponent<Recorder>();
  Rigidbody* first = DynamicBox(scene, "First", {-1, 0.5f, 0}, Vec3(0.4f));
  Rigidbody* second = DynamicBox(scene, "Second", {1, 0.5f, 0}, Vec3(0.4f));
  auto* firstRecorder = first->GetObject().AddComponent<Recorder>();
  auto* secondRecorder = second->GetObject().AddComponent<Recorder>();
  SceneObject* firstObject = &first->GetObject();
  int firstTold = 0;  // the recorder goes with its object
  firstRecorder->onCollision = [&](const Collision&) {
    ++firstTold;
    // Destroys the receiver's own object while its collision is being reported; the floor must
    // still hear of this contact.
    scene.Destroy(firstObject);
  };
  secondRecorder->onCollision = [&](const Collision&) {
    second->GetObject().GetComponent<Collider>()->SetEnabled(false);
  };
  RunSeconds(context, 1);
  EXPECT_EQ(firstTold, 1);
  EXPECT_EQ(secondRecorder->received.size(), 1u);
  EXPECT_EQ(floorRecorder->received.size(), 2u) << "the floor hears of both";
  EXPECT_EQ(scene.FindObject("First"), nullptr);
  EXPECT_LT(second->GetTransform().Position().y, -1) << "fell through once its collider was off";
}

TEST_F(CollisionTest, TheCollisionMatrixDecidesWhichLayersCollide) {
  constexpr int kBoxes = 8, kFloor = 9;
  PhysicsWorld& world = scene.System<PhysicsWorld>();
  world.IgnoreLayerCollision(kBoxes, kFloor);
  // Asked with the layers swapped, since the setting belongs to the pair and not to an order.
  EXPECT_TRUE(world.GetIgnoreLayerCollision(kFloor, kBoxes));
  EXPECT_FALSE(world.GetIgnoreLayerCollision(kBoxes, kBoxes));
  auto* floorRecorder = Floor(scene, {}, kFloor)->AddComponent<Recorder>();
  Rigidbody* ghost = DynamicBox(scene, "Ghost", {0, 0.5f, 0}, Vec3(0.4f), {}, kBoxes);
  Rigidbody* solid = DynamicBox(scene, "Solid", {2, 0.5f, 0}, Vec3(0.4f), {}, 0);
  RunSeconds(context, 1);
  EXPECT_LT(ghost->GetTransform().Position().y, -1);
  // Half the box's size above the floor's top at 0: it rests there, as layer 0 was left alone.
  EXPECT_NEAR(solid->GetTransform().Position().y, 0.2f, 0.01f);
  EXPECT_EQ(CountFrom(*floorRecorder, &ghost->GetObject()), 0);

  // A resting body moved to an ignored layer drops through; allowing the pair again catches
  // the next one.
  solid->GetObject().SetLayer(kBoxes);
  // Time enough: the drop from 0.2 to below −1 takes about half a second.
  RunSeconds(context, 1);
  EXPECT_LT(solid->GetTransform().Position().y, -1);
  world.IgnoreLayerCollision(kBoxes, kFloor, false);
  // A new box is needed because the other two are already below the floor.
  Rigidbody* caught = DynamicBox(scene, "Caught", {-2, 0.5f, 0}, Vec3(0.4f), {}, kBoxes);
  RunSeconds(context, 1);
  EXPECT_NEAR(caught->GetTransform().Position().y, 0.2f, 0.01f);
}

}  // namespace
}  // namespace physics_test
