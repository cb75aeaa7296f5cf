// The draw order of the yard, bottom to top: every sprite the art creates takes its order here.
#pragma once

namespace content::sorting {

inline constexpr int kGround = -100;       ///< grass base and patches
inline constexpr int kTracks = -90;        ///< dirt tracks
inline constexpr int kWater = -85;         ///< ponds lie flat on the ground
inline constexpr int kSpotGlow = -82;      ///< the pulsing glow, under the paint so it stays crisp
inline constexpr int kSpot = -80;          ///< the painted parking bay
inline constexpr int kSpotMarks = -79;     ///< the bay's corner marks, lit over its paint
inline constexpr int kShadows = -50;       ///< drop shadows of moving things
inline constexpr int kProps = 0;           ///< fences, bales, barns, trees
inline constexpr int kAnimals = 10;        ///< cows and sheep
inline constexpr int kTrolleyWheels = 20;  ///< under the trolley's bed
inline constexpr int kTrolley = 25;        ///< trolley body and drawbar
inline constexpr int kWheels = 30;         ///< tractor wheels, under the fenders
inline constexpr int kVehicle = 35;        ///< tractor chassis and hood
inline constexpr int kCabin = 40;          ///< cabin and roof, over everything of the tractor
inline constexpr int kMarker = 60;         ///< hitch marker and other hints
inline constexpr int kFx = 80;             ///< dust puffs, confetti

}  // namespace content::sorting
