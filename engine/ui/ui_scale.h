// The player's UI size for the run (100 %, 125 % or 150 %): every canvas that follows it lays
// out on a reference screen that many times smaller, so its controls, texts and cards come out
// that many times bigger, and a layout that adapts to its canvas's size adapts to the UI size as
// it does to the screen's shape. Nothing is stored: it lasts for the run, like the other settings.
#pragma once

#include <array>

namespace hy {

class UiScale {
 public:
  /// The sizes a player can choose, smallest first.
  static constexpr std::array<float, 3> kChoices{1.0f, 1.25f, 1.5f};

  /// The chosen size (one of kChoices; 1 until the player chooses).
  static float current() { return current_; }
  /// Sets the size, clamped to kChoices' range; canvases use it from their next layout.
  static void set(float scale);
  /// Back to 100 % (tests, between runs).
  static void reset() { current_ = 1.0f; }

 private:
  static float current_;
};

}  // namespace hy
