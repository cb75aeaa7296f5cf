// The first scene, "Consent": the ad and sound managers (made before the ad service starts, so
// the ad manager hears it start), the yard behind the game's name, and the consent question.
#pragma once

namespace hy {
class Runtime;
}

namespace content {

struct ConsentScene {
  static constexpr const char* kSceneName = "Consent";
  static void build(hy::Runtime& runtime);
};

}  // namespace content
