// The farm's colours: every drawing takes its fills from here so the yard reads as one picture.
#pragma once

#include "engine/render/color.h"

namespace content::palette {

using hy::Color;

// Marking outlines count on a 4:1 luminance contrast between kMarkingInk and the grass and dirt,
// so darkening any of these five can cost the markings their edge.
inline constexpr Color kGrass = Color::hex(0x7CB342);
inline constexpr Color kGrassLight = Color::hex(0x8BC34A);
inline constexpr Color kGrassDark = Color::hex(0x689F38);
inline constexpr Color kDirt = Color::hex(0xC8A165);
inline constexpr Color kDirtEdge = Color::hex(0xB08850);
// A pond layers these from the shore inward: kWaterRim on a shape grown 0.3 m past it, kWater up
// to it, kWaterDeep on a shrunken middle.
inline constexpr Color kWater = Color::hex(0x4FC3F7);
inline constexpr Color kWaterDeep = Color::hex(0x29B6F6);
inline constexpr Color kWaterRim = Color::hex(0xB3E5FC);
inline constexpr Color kWood = Color::hex(0x8D6E63);
inline constexpr Color kWoodDark = Color::hex(0x6D4C41);
inline constexpr Color kHay = Color::hex(0xF2C94C);
inline constexpr Color kHayDark = Color::hex(0xD9A93A);
// A base tone: the barn roof shades it by 1.12 for the lit half and 0.82 for the dark one, so one
// change here moves both.
inline constexpr Color kBarnRed = Color::hex(0xC62828);
inline constexpr Color kTrim = Color::hex(0xECEFF1);
inline constexpr Color kLeaf = Color::hex(0x558B2F);
inline constexpr Color kLeafDark = Color::hex(0x33691E);
// Equal to kGrass in value but not tied to it; changing one leaves the other as it was.
inline constexpr Color kLeafLight = Color::hex(0x7CB342);

// The parked old tractor wears 0x78909C to stay distinct from these, so keep new body colours away
// from that blue-grey.
inline constexpr Color kTractorRed = Color::hex(0xE53935);
inline constexpr Color kTractorGreen = Color::hex(0x43A047);
inline constexpr Color kTractorBlue = Color::hex(0x1E88E5);
inline constexpr Color kTractorYellow = Color::hex(0xFDD835);
inline constexpr Color kTractorOrange = Color::hex(0xFB8C00);

inline constexpr Color kTyre = Color::hex(0x37393B);
inline constexpr Color kTread = Color::hex(0x55595C);
// kMetalDark is also the base of the shed's roof, besides drawbars and the silo's seams.
inline constexpr Color kMetal = Color::hex(0x90A4AE);
inline constexpr Color kMetalDark = Color::hex(0x546E7A);
inline constexpr Color kGlass = Color::hex(0x81D4FA);
inline constexpr Color kRoof = Color::hex(0xECEFF1);
inline constexpr Color kHeadlight = Color::hex(0xFFF59D);
inline constexpr Color kSootGrey = Color::hex(0x424242);

inline constexpr Color kPaint = Color::hex(0xF4F6F7);
// Kept opaque here, because the glow sets its own alphas: 40 for the fill, 30 to 200 for the
// rings.
inline constexpr Color kSpotGlow = Color::hex(0x00E676);
inline constexpr Color kMarker = Color::hex(0xFFCA28);

inline constexpr Color kCowWhite = Color::hex(0xF7F4EE);
inline constexpr Color kCowPatch = Color::hex(0x3E3634);
inline constexpr Color kMuzzle = Color::hex(0xF4A7A0);
inline constexpr Color kWool = Color::hex(0xF3EEDF);
inline constexpr Color kSheepFace = Color::hex(0x4E4440);

/// Shadows are a dark, cool green so they sit on the grass instead of greying it.
inline constexpr Color kShadow = Color::hex(0x1B3012, 70);

// The same value as kMarker, held separately.
inline constexpr Color kGold = Color::hex(0xFFCA28);
inline constexpr Color kGoldDark = Color::hex(0xE69A00);
inline constexpr Color kGoldLight = Color::hex(0xFFE082);
inline constexpr Color kEmptyStar = Color::hex(0xB0BEC5);

}  // namespace content::palette
