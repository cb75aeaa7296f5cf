// The level scene's stagehand: what the player sees around the rules. It frames the whole route
// while the mission panel is up and hands the camera to the follow on play; works out the view
// frame (the screen less the top row, the driving controls and the banner) for the follow and the
// edge arrow; points both at the trolley until it is hooked, then at the bay; lights a parked
// bay; flashes the screen red, shakes the camera and rumbles the pad on a hit (and rumbles it on
// the failure); and gives the back key its meaning in play: pause, and resume (or close the
// settings, or the rate-us prompt as LATER does) again, each press used once. A pad's Start pauses
// and resumes, its Back (select) opens the settings in play.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object_db.h"
#include "engine/render/screen.h"
#include "vehicle/view_frame.h"

namespace hy {
class Camera;
class Image;
}  // namespace hy

namespace game {
class ParkingSpot;
class ScreenIndicator;
class UINController;
}  // namespace game

namespace vehicle {
class FollowCamera;
class Trailer;
}  // namespace vehicle

namespace content {

namespace art {
class ParkingSpotGlow;
}

class LevelGuide : public hy::Component {
 public:
  /// What one level's record points the player at.
  struct Targets {
    hy::Ref<game::ParkingSpot> spot;
    hy::Ref<art::ParkingSpotGlow> glow;
    std::vector<hy::Ref<vehicle::Trailer>> trolleys;
  };

  hy::Ref<game::UINController> controller;
  hy::Ref<hy::Camera> camera;
  hy::Ref<vehicle::FollowCamera> follow;
  hy::Ref<game::ScreenIndicator> indicator;
  /// By level number - 1.
  std::vector<Targets> levels;
  /// A full-screen red veil, clear until a hit.
  hy::Ref<hy::Image> hitFlash;
  /// The play camera's closest view, half its height, metres.
  float playSize = 9;

 protected:
  void update() override;
  /// Sent to the background in play, the level pauses (the runtime silences the sound).
  void onApplicationPause(bool paused) override;

 private:
  const Targets* current() const;
  /// The yard's window on `screen`: clear of the top row, the driving controls and the banner.
  vehicle::ViewFrame viewFrameOn(const hy::Screen& screen) const;
  void frameRoute();
  void pointAtTarget();
  void showHits(float realDt);
  void backKey();
  void padKeys();

  bool framed_ = false;
  bool playing_ = false;
  int hitsSeen_ = 0;
  bool failureFelt_ = false;
  float flash_ = 0;
};

}  // namespace content
