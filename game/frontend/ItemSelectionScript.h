// The tractor shop: browse the tractors one at a time, buy them with the cash earned in levels,
// and select an owned one, which stores its index under "VehicleId" and goes on to mode
// selection. Tractor 0 is always owned; tractor n (n > 0) is owned once the key "car_n" exists.
//
// The scene sets every field; the buttons call the On...Click handlers. The device back key
// acts as the back button.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object_db.h"
#include "engine/core/routine.h"

namespace hy {
class GameObject;
class Image;
class ParticleSystem;
class Text;
}  // namespace hy

namespace game {

class ItemSelectionScript : public hy::Component {
 public:
  /// One tractor of the list, as the scene sets it.
  struct Specifications {
    /// The tractor's model on the display stand.
    hy::Ref<hy::GameObject> Model;
    std::string Name;
    /// Ratings on a 0 to 100 scale.
    float Speed = 0;
    float Break = 0;
    float Power = 0;
    /// Cash to buy it.
    int32_t Price = 0;
  };

  /// How long the not-enough-cash toast stays up, seconds of scaled time.
  static constexpr float kToastSeconds = 2.8f;

  /// The player's cash: "00" while it is 0 or less.
  hy::Ref<hy::Text> your_Balnce;
  /// The tractors in display order; the index is the tractor's id ("VehicleId").
  std::vector<Specifications> items;
  hy::Ref<hy::Text> titemName;
  /// Rating bars: their fill amounts are the ratings / 100.
  hy::Ref<hy::Image> titemPower;
  hy::Ref<hy::Image> titemSpeed;
  hy::Ref<hy::Image> titemBrake;
  hy::Ref<hy::Text> titemPrice;
  /// Index of the tractor on display.
  int32_t vehicleIndex_counter = 0;
  /// Number of tractors, from `items` when the screen starts.
  int32_t endCounter = 0;
  /// The not-enough-cash toast.
  hy::Ref<hy::GameObject> Nobalance_Panel;
  hy::Ref<hy::GameObject> forwardButton;
  hy::Ref<hy::GameObject> previousButton;
  hy::Ref<hy::GameObject> buy_button;
  hy::Ref<hy::GameObject> select_button;
  /// Confetti played when a tractor is bought.
  hy::Ref<hy::ParticleSystem> CofetiParticles;

  /// Shows `cItem`: activates its model, sets the name, the bars and the price ("1000 "). It
  /// deactivates no other model and leaves the buttons alone.
  void CurrentObject(const Specifications& cItem);
  /// Browse to the next / previous tractor; at the end of the list only a click.
  void OnForwardClick();
  void OnPreviousClick();
  /// Buys the tractor on display when the cash covers its price, else shows the toast.
  void OnBuyClick();
  /// Stores the tractor on display under "VehicleId" and goes on to "ModeSelection".
  void OnSelectClick();
  /// Back to "UIMainMenu".
  void OnBackClick();
  /// Shows the stored tractor after hiding tractor 0's model; for the scene to call.
  void CheckVehicleOnStart();

  /// The ownership key of tractor `index`: "car_" + index.
  static std::string carKey(int32_t index);

 protected:
  void start() override;
  void update() override;

 private:
  /// The stored "VehicleId", or 0 (with a warning) when it is not an index of the list.
  int32_t storedVehicle() const;
  /// Select for an owned tractor, Buy for one for sale, after a browse to `index`.
  void showButtonsFor(int32_t index);
  hy::Routine showToastPanel();
};

}  // namespace game
