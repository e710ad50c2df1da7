#pragma once
// The main scene as the game builds it, headless, over a data directory of its own, with a pull
// slider of its own bound to the holder and the screens switched off: the tests throw and read
// the dice through the turn's reading flag, without a turn being played.
// Helpers lay dice down, tap the screen and list the sounds played.
#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/HeadlessServices.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Context.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UIObject.h"
#include "game/core/GameConstants.h"
#include "game/core/GameManager.h"
#include "game/core/ResourceManager.h"
#include "game/play/BoardController.h"
#include "game/play/CameracController.h"
#include "game/play/Cube.h"
#include "game/play/CubeController.h"
#include "game/play/InGameController.h"
#include "game/play/InputController.h"
#include "game/scenes/BoardScene.h"
#include "game/scenes/MainScene.h"
#include "game/scenes/PrefabLibrary.h"
#include "tests/support/TempDataDirectory.h"

namespace table_test {

inline const std::vector<std::string> kChipPools = {GameConstants::ONE,        GameConstants::FIVE,
                                                     GameConstants::TWENTY,     GameConstants::FIFTY,
                                                     GameConstants::ONEHUNDRED, GameConstants::FIVEHUNDRED,
                                                     GameConstants::ONETHOUSAND};

struct Table {
  static constexpr float kFrame = 1.0f / 60.0f;
  using Services = std::function<void(engine::Context&)>;

  static void Headless(engine::Context& ctx) {
    engine::app::ProvideHeadlessServices(ctx, std::string(QUORVELLA_ASSETS_DIR) + "/Resources");
  }

  // `services` gives the context its drawing and sound before the scene is built.
  explicit Table(const Services& services = Headless) {
    ctx.GetLog().SetQuiet(true);
    services(ctx);
    auto* sound = ctx.Find<engine::audio::AudioSystem>();
    if (auto* null = sound ? dynamic_cast<engine::audio::NullAudioBackend*>(&sound->Backend()) : nullptr) null->Record();
    data.emplace(ctx);
    ctx.RegisterScene(kMainSceneIndex, "Main", BuildMainScene);
    scene = &ctx.LoadScene(kMainSceneIndex);
    game = GameManager::instance();
    dice = scene->FindObjectOfType<CubeController>();
    input = scene->FindObjectOfType<InputController>();
    board = scene->FindObjectOfType<BoardController>();
    rig = scene->FindObjectOfType<CameracController>();
    turn = game->inGameController;
    world = &scene->System<engine::physics::PhysicsWorld>();
    slider = engine::ui::CreateUIObject(*scene, "pullSlider")->AddComponent<engine::ui::Slider>();
    BindPullSlider(*scene, *slider);
    // These tests tap and draw the table itself: the screens over it (the main menu shows at
    // start) are not theirs.
    scene->FindObject("Canvas")->SetActive(false);
    Frame();
  }

  void Frame() { ctx.Frame(kFrame); }
  void Seconds(float seconds) {
    for (float t = 0; t < seconds; t += kFrame) Frame();
  }
  // Frames until `done` holds, at most `seconds`; whether it came to hold.
  template <class F>
  bool Until(F done, float seconds) {
    for (float t = 0; t < seconds; t += kFrame) {
      if (done()) return true;
      Frame();
    }
    return done();
  }

  // The holder's turn about the vertical and its roll about the tray's long axis, in degrees, read
  // from where its axes point.
  float HolderTurn() const {
    const engine::Vec3 along = rig->cubeHolder->GetTransform().TransformDirection({1, 0, 0});
    return glm::degrees(std::atan2(-along.z, along.x));
  }
  float HolderRoll() const {
    const engine::Transform& t = rig->cubeHolder->GetTransform();
    const engine::Vec3 up = t.TransformDirection({0, 1, 0});
    return glm::degrees(std::asin(std::clamp(glm::dot(up, glm::cross(t.TransformDirection({1, 0, 0}), engine::kVecUp)), -1.0f, 1.0f)));
  }

  Cube& Die(int i) const { return *dice->cubes.at(static_cast<std::size_t>(i)); }
  // Puts a die at a world pose at rest.
  void Lay(Cube& die, engine::Vec3 position, engine::Vec3 euler) {
    die.rigidBody->Teleport(position, engine::EulerToQuat(euler));
    die.rigidBody->SetVelocity({0, 0, 0});
    die.rigidBody->SetAngularVelocity({0, 0, 0});
  }
  // Lays every die flat apart on the felt, away from the colour under test.
  void ClearDice() {
    for (int i = 0; i < 3; ++i) Lay(Die(i), {-2.2f + 0.6f * static_cast<float>(i), 0.2f, -1.3f}, {0, 0, 0});
  }

  engine::Vec2 ScreenPoint(engine::Vec3 world) const {
    engine::Vec3 p = rig->mainCamera->WorldToScreenPoint(world);
    return {p.x, p.y};
  }
  void Tap(engine::Vec2 screen) {
    auto& in = engine::input::Input::Of(ctx);
    in.QueuePointerMove(screen);
    in.QueueMouseButton(0, true, screen);
    Frame();
    in.QueueMouseButton(0, false, screen);
    Frame();
  }

  engine::audio::NullAudioBackend& Audio() {
    return static_cast<engine::audio::NullAudioBackend&>(ctx.Find<engine::audio::AudioSystem>()->Backend());
  }
  int Played(const std::string& path) {
    int n = 0;
    for (const auto& play : Audio().Plays()) n += play.path.find(path) != std::string::npos;
    return n;
  }

  engine::Context ctx;
  std::optional<testing_data::TempDataDirectory> data;
  engine::Scene* scene = nullptr;
  GameManager* game = nullptr;
  CubeController* dice = nullptr;
  InputController* input = nullptr;
  BoardController* board = nullptr;
  CameracController* rig = nullptr;
  InGameController* turn = nullptr;
  engine::physics::PhysicsWorld* world = nullptr;
  engine::ui::Slider* slider = nullptr;
};

}  // namespace table_test
