/*
 * Lets the player pick a colour by clicking the board and lays chips on it once the amount is
 * settled. A click is turned into a ray, the collider it hits gives the colour, and OnClickBoard
 * remembers that colour with the collider's position and rotation before asking for the amount.
 * OnFinishedBet later uses these remembered values, so a colour has to be picked before a bet
 * finishes. Start connects the reset and bet events; the click listener is added and removed
 * separately.
 */
#include "game/play/BoardController.h"

#include <string_view>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/ui/Slider.h"
#include "game/core/AudioManager.h"
#include "game/core/GameConstants.h"
#include "game/core/GameManager.h"
#include "game/core/PoolManager.h"
#include "game/core/UIHelper.h"
#include "game/play/BetController.h"
#include "game/play/InGameController.h"
#include "game/play/InputController.h"

namespace {

// Tag words in the order they are tried: a tag holding two of them counts as the first.
constexpr std::pair<std::string_view, ColorType> kTagWords[] = {
    {"Red", ColorType::RED},   {"Green", ColorType::GREEN}, {"White", ColorType::WHITE},
    {"Pink", ColorType::PINK}, {"Blue", ColorType::BLUE},   {"Yellow", ColorType::YELLOW}};

// A case-sensitive search anywhere in the tag, so "BoardRed" gives RED while "red" gives NONE.
ColorType ColorOfTag(const std::string& tag) {
  for (const auto& [word, color] : kTagWords)
    if (tag.find(word) != std::string::npos) return color;
  return ColorType::NONE;
}

}  // namespace

const std::string& BoardController::PoolName(std::int32_t denomination) {
  // Static because the function returns a reference, which must outlive the call.
  static const std::string none;
  switch (denomination) {
    case 1: return GameConstants::ONE;
    case 5: return GameConstants::FIVE;
    case 20: return GameConstants::TWENTY;
    case 50: return GameConstants::FIFTY;
    case 100: return GameConstants::ONEHUNDRED;
    case 500: return GameConstants::FIVEHUNDRED;
    case 1000: return GameConstants::ONETHOUSAND;
    default: return none;
  }
}

void BoardController::Start() {
  mainCamera = engine::render::Camera::Main(GetContext());
  gameManger = GameManager::instance();
  if (inputController) inputController->OnReset.AddListener(this, &BoardController::ResetSlider);
  if (gameManger && gameManger->inGameController)
    gameManger->inGameController->OnFinisheBet.AddListener(this, &BoardController::OnFinishedBet);
}

void BoardController::AddClickBoardLitener() {
  if (inputController) inputController->OnClickDown.AddListener(this, &BoardController::OnClickBoard);
}

void BoardController::RemoveClickBoardListener() {
  if (inputController) inputController->OnClickDown.RemoveListener(this, &BoardController::OnClickBoard);
}

void BoardController::RemoveEveryClickBoardListener() {
  if (!inputController) return;
  // Repeats until a removal leaves the count unchanged, so other objects' listeners stay. With two
  // of ours among three, and one removed per call, the count goes 3, 2, 1, 1 and the loop ends.
  // Starting at SIZE_MAX makes the first pass run.
  for (std::size_t before = SIZE_MAX; inputController->OnClickDown.ListenerCount() != before;) {
    before = inputController->OnClickDown.ListenerCount();
    RemoveClickBoardListener();
  }
}

void BoardController::OnClickBoard() {
  // A click on a control lying over the board must not also choose a colour beneath it.
  if (UIHelper::IsOverUI() || !mainCamera) return;
  if (gameManger && gameManger->inGameController && gameManger->inGameController->stakesClosed()) return;
  const engine::Vec2 pointer = engine::input::Input::Of(GetContext()).MousePosition();
  const engine::render::Ray ray = mainCamera->ScreenPointToRay(engine::Vec3(pointer, 0));
  auto hit = GetScene().System<engine::physics::PhysicsWorld>().Raycast(
      ray.origin, ray.direction, engine::physics::PhysicsWorld::kUnlimited, kColorMask);
  if (!hit) return;
  // Only the six tagged colliders belong on the colour layer; anything else there is no colour.
  const ColorType color = ColorOfTag(hit->object->Tag());
  if (color == ColorType::NONE) return;
  // Set only after every check has passed, so a missed or refused click leaves the earlier choice
  // intact.
  currentColorPosition = hit->object->GetTransform().Position();
  currentRotation = hit->object->GetTransform().Rotation();
  selectedType = color;
  ShowEnterAmount();
  AudioManager::Instance().play_sfx("Audio/SFX/ClickBoard");
}

void BoardController::ShowEnterAmount() {
  if (gameManger && gameManger->inGameController) gameManger->inGameController->ShowEnterAmount();
}

void BoardController::ResetSlider() {
  if (slider) slider->SetValue(0);
}

// Adds chips to the chosen colour's record without setting its betAmount. It lays at most one chip
// per denomination not above the amount, so the chips need not add up to it: with 1, 5, 20, 50 and
// 100 in bets, an amount of 60 lays 1, 5, 20 and 50.
void BoardController::OnFinishedBet(int amount) {
  if (!gameManger || !gameManger->betController || !gameManger->poolManager) return;
  BetData& record = gameManger->betController->GetBetData(selectedType);
  engine::Random& random = GetContext().GetRandom();
  const auto colorIndex = static_cast<std::size_t>(selectedType);
  for (std::int32_t denomination : bets) {
    // Stopping here relies on bets being in ascending order; a smaller denomination after a larger
    // one would be skipped.
    if (denomination > amount) break;
    engine::SceneObject* chip = gameManger->poolManager->GetObject(PoolName(denomination));
    // A denomination for which the pool gives no chip is passed over, and the rest are still laid.
    if (!chip) continue;
    record.moneyBet.push_back(chip);
    engine::Transform& transform = chip->GetTransform();
    transform.SetPosition(currentColorPosition);
    // Uses the right axis the chip has before its new rotation is set below, so swapping the two
    // steps would move it elsewhere.
    transform.Translate(transform.Right() * kChipShift);
    // A random turn about z, added to the collider's own rotation, keeps the chips from lying
    // exactly aligned.
    const engine::Vec3 turn{0, 0, static_cast<float>(random.Range(10, 30))};
    transform.SetRotation(engine::EulerToQuat(engine::QuatToEuler(currentRotation) + turn));
    if (colorIndex < colorColliderPosition.size() && colorColliderPosition[colorIndex])
      if (gameManger->inGameController)
        gameManger->inGameController->ShowCoin(static_cast<int>(selectedType),
                                               colorColliderPosition[colorIndex]->GetTransform().Position(), amount, true);
  }
}

// Resets the pool list of each denomination, but leaves the chip pointers in the bet book's
// records, which have to be cleared separately.
void BoardController::Reset() {
  if (!gameManger || !gameManger->poolManager) return;
  for (std::int32_t denomination : bets) gameManger->poolManager->ResetObjectList(PoolName(denomination));
}

void BoardController::SetBoardTexture(int index) {
  // The negative test must precede the cast to size_t, which would turn -1 into a huge index.
  if (!boardMaterial || index < 0 || index >= static_cast<int>(boardTexture.size())) {
    engine::LogWarning("SetBoardTexture: no board texture " + std::to_string(index));
    return;
  }
  boardMaterial->mainTexture = boardTexture[static_cast<std::size_t>(index)];
}
