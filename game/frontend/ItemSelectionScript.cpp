// The tractor shop's browsing, buying and selecting.
#include "game/frontend/ItemSelectionScript.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/prefs/pref_persistence.h"
#include "engine/prefs/pref_store.h"
#include "engine/render/particle_system.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ads/GameServices.h"
#include "game/audio/SoundManager.h"
#include "game/core/GameConstants.h"
#include "game/core/GameKeys.h"
#include "game/core/SceneRefs.h"

namespace game {
namespace {

// Runs the tractor shop around one index, vehicleIndex_counter, which browsing moves and buying
// and selecting read. start takes the list length and the stored choice, and browsing depends on
// it because endCounter bounds the forward step. Each browse step hides the shown model, moves the
// index, shows the new record and then picks Select or Buy from the stored ownership key. update
// redraws the balance from the preference store, so a purchase needs no refresh of its own.
void click() {
  if (SoundManager* s = SoundManager::instance.get()) s->ButtonClick();
}

void setFill(const hy::Ref<hy::Image>& bar, float rating) {
  if (hy::Image* i = bar.get()) i->setFillAmount(rating / 100);
}

}  // namespace

std::string ItemSelectionScript::carKey(int32_t index) {
  return keys::tractorBought(index);
}

// Callers index items with the result, so a stale value must not get through: with three tractors,
// a stored 3 or -1 becomes 0. The list must hold at least one tractor, since the fallback is used
// as an index too.
int32_t ItemSelectionScript::storedVehicle() const {
  const int32_t stored = hy::prefs(runtime()).getInt(keys::kVehicleId, 0);
  if (stored >= 0 && stored < static_cast<int32_t>(items.size())) return stored;
  hy::Log::warning("Stored tractor " + std::to_string(stored) +
                   " is not in the list; showing tractor 0");
  return 0;
}

void ItemSelectionScript::CurrentObject(const Specifications& cItem) {
  setActive(cItem.Model, true);
  setText(titemName, cItem.Name);
  setFill(titemPower, cItem.Power);
  setFill(titemBrake, cItem.Break);
  setFill(titemSpeed, cItem.Speed);
  setText(titemPrice, std::to_string(cItem.Price) + " ");
}

void ItemSelectionScript::start() {
  endCounter = static_cast<int32_t>(items.size());
  vehicleIndex_counter = storedVehicle();
  CurrentObject(items[static_cast<size_t>(vehicleIndex_counter)]);
  setActive(select_button, true);
  setActive(buy_button, false);
  GameServices::Analytics(&runtime()).designEvent("UI_Navigation:Screen_Open:TractorSelection");
}

void ItemSelectionScript::update() {
  const int32_t cash = hy::prefs(runtime()).getInt(GameConstants::CASH_PREF, 0);
  setText(your_Balnce, cash <= 0 ? "00" : std::to_string(cash));
  // With three tractors, forward shows at indexes 0 and 1 and previous at 1 and 2; a single
  // tractor shows neither.
  setActive(forwardButton, vehicleIndex_counter < endCounter - 1);
  setActive(previousButton, vehicleIndex_counter > 0);

  // The back press that leaves is used up here, so the menu it opens never sees it.
  hy::Input* input = runtime().service<hy::Input>();
  if (input && input->backPressed()) {
    input->consumeBack();
    OnBackClick();
  }
}

// Must run after CurrentObject, because for a bought tractor it replaces the price just written
// with 0. The existence of the key decides, not its value. Tractor 0 gets Select without a key and
// then keeps its listed price.
void ItemSelectionScript::showButtonsFor(int32_t index) {
  const bool owned = index == 0;
  setActive(select_button, owned);
  setActive(buy_button, !owned);
  if (hy::prefs(runtime()).hasKey(carKey(index))) {
    setActive(select_button, true);
    setActive(buy_button, false);
    setText(titemPrice, "0");
  }
}

void ItemSelectionScript::OnForwardClick() {
  click();
  setActive(Nobalance_Panel, false);
  if (vehicleIndex_counter >= endCounter - 1) return;
  // The old model has to be hidden before the index moves, since CurrentObject only activates the
  // new one; otherwise both would stand on display.
  setActive(items[static_cast<size_t>(vehicleIndex_counter)].Model, false);
  ++vehicleIndex_counter;
  CurrentObject(items[static_cast<size_t>(vehicleIndex_counter)]);
  showButtonsFor(vehicleIndex_counter);
}

void ItemSelectionScript::OnPreviousClick() {
  click();
  setActive(Nobalance_Panel, false);
  if (vehicleIndex_counter < 1) return;
  setActive(items[static_cast<size_t>(vehicleIndex_counter)].Model, false);
  --vehicleIndex_counter;
  CurrentObject(items[static_cast<size_t>(vehicleIndex_counter)]);
  showButtonsFor(vehicleIndex_counter);
}

void ItemSelectionScript::OnBuyClick() {
  hy::PrefStore& store = hy::prefs(runtime());
  const Specifications& item = items[static_cast<size_t>(vehicleIndex_counter)];
  // Cash equal to the price is enough: 1000 against a price of 1000 goes through and leaves 0.
  if (store.getInt(GameConstants::CASH_PREF, 0) < item.Price) {
    click();
    startRoutine(showToastPanel());
    return;
  }
  if (hy::ParticleSystem* confetti = CofetiParticles.get()) confetti->stop();
  click();
  store.setInt(GameConstants::CASH_PREF, store.getInt(GameConstants::CASH_PREF, 0) - item.Price);
  setActive(select_button, true);
  setActive(buy_button, false);
  store.setInt(carKey(vehicleIndex_counter), 1);
  if (hy::ParticleSystem* confetti = CofetiParticles.get()) confetti->play();
  SoundManager* sound = SoundManager::instance.get();
  if (sound && sound->SFX_spounds) sound->PlaySoundSFX(sound->SFX_spounds->jointSound);
  GameServices::Analytics(&runtime())
      .resourceEvent(services::ResourceFlow::Sink, "vCash", static_cast<double>(item.Price),
                     "Tractor", "Tractor_" + std::to_string(vehicleIndex_counter));
}

void ItemSelectionScript::OnSelectClick() {
  click();
  // The load takes effect at the end of the frame, so the index stored after this call is in place
  // by the time the next scene starts.
  runtime().loadScene("ModeSelection");
  hy::prefs(runtime()).setInt(keys::kVehicleId, vehicleIndex_counter);
}

void ItemSelectionScript::OnBackClick() {
  click();
  runtime().loadScene("UIMainMenu");
}

void ItemSelectionScript::CheckVehicleOnStart() {
  vehicleIndex_counter = storedVehicle();
  // Hiding tractor 0 comes first so that a stored index of 0 turns its model back on in the next
  // step.
  setActive(items[0].Model, false);
  CurrentObject(items[static_cast<size_t>(vehicleIndex_counter)]);
}

// Browsing may hide the panel before the wait is over; hiding it again here then changes nothing.
hy::Routine ItemSelectionScript::showToastPanel() {
  setActive(Nobalance_Panel, true);
  co_await hy::waitSeconds(kToastSeconds);
  setActive(Nobalance_Panel, false);
}

}  // namespace game
