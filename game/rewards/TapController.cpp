/*
 * Runs the gold-mining screen. A tap is turned into a world point through the tap camera; it
 * either collects the nugget lying there or digs, which yields soil or a new nugget from the
 * weighted table. A nugget reports its grams back through a callback, possibly after the screen
 * was left, and OnCoinCollected adds them to the player's record. Meanwhile Update drifts the
 * selling rate, and Sell trades gold for coins. startRateChange marks the time the screen is shown
 * and, with goldSinceSave_, decides whether quitting must save.
 */
#include "game/rewards/TapController.h"

#include "engine/core/Context.h"
#include "engine/physics/LayerTable.h"
#include "engine/physics2d/PhysicsWorld2D.h"
#include "engine/render/Camera.h"
#include "game/core/AudioManager.h"
#include "game/core/CoverController.h"
#include "game/core/GameConstants.h"
#include "game/core/GameManager.h"
#include "game/core/PoolManager.h"
#include "game/core/PooledEffect.h"
#include "game/core/PopupController.h"
#include "game/core/SaturatingMath.h"
#include "game/core/UIHelper.h"
#include "game/core/UIManager.h"
#include "game/economy/PlayerController.h"
#include "game/play/CameracController.h"
#include "game/play/InputController.h"
#include "game/rewards/Gold.h"
#include "game/rewards/ProbabilitiesController.h"
#include "game/rewards/TapView.h"

namespace {
const char* const kCoinSound = "Audio/SFX/CoinUI";
const char* const kDigSound = "Audio/SFX/Wood";

// The nugget under the tapped point itself, on the layer named "Gold".
Gold* NuggetAt(engine::Scene& scene, engine::Vec3 world) {
  const int layer = engine::physics::LayerTable::Of(scene.GetContext()).NameToLayer(GameConstants::GOLD);
  // Without a layer of that name there is no bit to build a mask from, so the tap counts as a dig.
  if (layer < 0) return nullptr;
  auto hit = scene.System<engine::physics2d::PhysicsWorld2D>().Raycast(
      {world.x, world.y}, {0, 0}, engine::physics2d::PhysicsWorld2D::kUnlimited, engine::physics::LayerBit(layer));
  return hit ? hit->object->GetComponent<Gold>() : nullptr;
}

void SetMainCamera(GameManager& gameManager, bool on) {
  if (gameManager.cameracController && gameManager.cameracController->mainCamera)
    gameManager.cameracController->mainCamera->SetEnabled(on);
}
}  // namespace

void TapController::Awake() {
  uiManager = UIManager::instance();
  tapView = GetComponent<TapView>();
}

void TapController::OnEnter() {
  BasicController::OnEnter();
  AddListener();
  Initialize();
}

void TapController::AddListener() {
  Listen(tapView->btnBack->onClick, &TapController::OnClickHome);
  Listen(tapView->btnSell->onClick, &TapController::OnClickSell);
  if (gameManager->inputController) Listen(gameManager->inputController->OnTap, &TapController::OnTapScreen);
}

void TapController::Initialize() {
  TapView& view = *tapView;
  view.SetOrthographicSize();
  view.Show();
  if (gameManager->coverController) gameManager->coverController->OpenFull();
  AudioManager::Instance().play_bgm("Audio/BGM" + std::to_string(GetContext().GetRandom().Range(0, 2)), true);
  // The main camera is off while mining is shown; OnExit turns it back on.
  SetMainCamera(*gameManager, false);
  view.ShowTapObjects(true);
  view.SetUpColliderBaseOnScreenSize();
  const PlayerData& record = gameManager->playerController->playerData();
  view.SetCoin(record.coins);
  view.SetGoldValue(record.gold);
  // The rate also drifts once on every entry, starting from the rate the last visit ended with.
  ChangeRate();
  startRateChange = true;
  view.SetGoldRate(goldRate);
  view.ShowTapAnimation();
  // Restarts the wait, so time spent on other screens does not trigger a drift on the first frame.
  timeCounter = static_cast<float>(GetContext().GetTime().Now());
}

// The bounds hold the rate rather than bounce it: 30 with step -10 gives 20, 15 with -8 would be 7
// and gives 10, and 65 with 9 would be 74 and gives 70.
int TapController::DriftedRate(int rate, int step) {
  const int drifted = SaturatingAdd(rate, step);
  if (drifted <= kMinRate) return kMinRate;
  if (drifted >= kMaxRate) return kMaxRate;
  return drifted;
}

void TapController::ChangeRate() {
  goldRate = DriftedRate(goldRate, GetContext().GetRandom().Range(kMinStep, kMaxStep));
  tapView->SetGoldRate(goldRate);
}

void TapController::Update() {
  if (!startRateChange) return;
  const auto now = static_cast<float>(GetContext().GetTime().Now());
  if (now > timeCounter + goldRateTimeChange) {
    ChangeRate();
    timeCounter = now;
  }
}

engine::Vec3 TapController::GetGoldIconPosition() const {
  const engine::Screen& screen = GetContext().GetScreen();
  // On a 1080 by 1920 screen this is about (418, 1700). It is worked out at each dig, so it
  // follows the current screen size.
  return {kGoldIconPlace.x * float(screen.width), kGoldIconPlace.y * float(screen.height), 0};
}

void TapController::OnTapScreen(engine::Vec3 position) {
  // A tap on a button also reaches this listener, so taps over the UI are dropped before they can
  // dig.
  if (UIHelper::IsPointerOverUI() || !tapView->tapCamera) return;
  const engine::Vec3 world = tapView->tapCamera->ScreenToWorldPoint(position);
  // A tap that hits a nugget ends here, so collecting never digs at the same spot.
  if (Gold* nugget = NuggetAt(GetScene(), world)) {
    nugget->Collect();
    AudioManager::Instance().play_sfx(kCoinSound);
    return;
  }
  Dig(world);
}

void TapController::Dig(engine::Vec3 world) {
  const int index = gameManager->probabilitiesController->GetItemByProbability(tapProbability);
  const engine::Vec3 place{world.x, world.y, 0};
  PoolManager& pools = *gameManager->poolManager;
  // Index 0 is soil; higher indexes are nuggets. If the pool gives no object, nothing appears, but
  // the sound and the shake still play.
  if (index <= 0) {
    engine::SceneObject* soil = pools.GetObject(GameConstants::SOIL_PARTICLE);
    if (auto* effect = soil ? soil->GetComponent<PooledEffect>() : nullptr) effect->Play(place);
  } else if (engine::SceneObject* nugget = pools.GetObject(GameConstants::GOLD)) {
    // Size shows the find: index 1 is drawn at scale 0.2, index 5 at 1 and index 10 at 2.
    nugget->GetTransform().SetLocalScale(engine::Vec3(kNuggetScalePerIndex * float(index)));
    nugget->GetTransform().SetPosition(place);
    if (Gold* gold = nugget->GetComponent<Gold>()) {
      gold->SetIndex(index);
      gold->Spawn(tapView->tapCamera, GetGoldIconPosition(), kFlightSeconds,
                  [self = engine::Ref<TapController>(this)](int grams) {
                    if (self) self->OnCoinCollected(grams);
                  });
    }
  }
  AudioManager::Instance().play_sfx(kDigSound);
  tapView->CameraShake();
}

void TapController::OnCoinCollected(int gold) {
  PlayerController& player = *gameManager->playerController;
  player.AddGold(gold);
  // Gold that lands after the screen was left reaches the file at the next save, or at quit.
  if (!startRateChange) goldSinceSave_ = true;
  tapView->SetGoldValue(player.playerData().gold);
  AudioManager::Instance().play_sfx(kCoinSound);
}

std::string TapController::SellMessage(int grams, int rate) {
  // Uses the same saturating product as OnClickSell, so the promised total equals the one paid: 12
  // g at 30 gives 360.
  const int total = SaturatingMul(rate, grams);
  return "SELL " + std::to_string(TapView::Amount(grams)) + "(" + TapView::Unit(grams) +
         ") OF GOLD ON CURRENT GOLD RATE " + std::to_string(rate) + " coins/g. YOU'LL GET A TOTAL OF " +
         std::to_string(total) + " COINS";
}

void TapController::OnClickSell() {
  const int grams = gameManager->playerController->playerData().gold;
  const int total = SaturatingMul(goldRate, grams);
  engine::Ref<TapController> self(this);
  // Grams and total are fixed when the popup opens. A rate drift while it is open does not change
  // the deal, and YES pays what the message promised.
  PopupController::ShowPopup("SELL GOLD", SellMessage(grams, goldRate), "YES", "NO", true, true, true,
                             [self, grams, total] {
                               if (self) self->Sell(grams, total);
                             },
                             {});
}

void TapController::Sell(int grams, int total) {
  PlayerController& player = *gameManager->playerController;
  PlayerData& record = player.playerData();
  // Subtracts the agreed grams instead of clearing the gold: if 12 g were offered and 3 g landed
  // since, those 3 g stay. It must precede AddCoin, whose save then covers both changes.
  record.gold = SaturatingSub(record.gold, grams);
  player.AddCoin(total);  // saves the record with both changes
  goldSinceSave_ = false;
  tapView->SetCoin(record.coins);
  tapView->SetGoldValue(record.gold);
}

void TapController::OnClickHome() { OnClickDefault(GameState::Reward, 0.2f); }

void TapController::OnExit() {
  BasicController::OnExit();  // the three listeners
  tapView->Hide([this] { ShowNextMenu(); });
  SetMainCamera(*gameManager, true);
  tapView->ShowTapObjects(false);
  // From here on Update stops drifting the rate, and gold that still lands is marked as unsaved.
  startRateChange = false;
  gameManager->playerController->Save();
  // The save just made covers all gold landed so far, so the mark starts clean.
  goldSinceSave_ = false;
}

void TapController::OnApplicationQuit() {
  // Saves only when the screen is still shown or late gold is waiting; otherwise OnExit or Sell
  // has already written the gold.
  if ((startRateChange || goldSinceSave_) && gameManager && gameManager->playerController)
    gameManager->playerController->Save();
}
