// What the game sounds like, each clip levelled by the table below. Each recipe's length is in
// the recipe table at the end, so a clip's length is known before it is made.
#include "content/sounds/sound_recipes.h"

#include <cmath>
#include <cstdint>
#include <iterator>

#include "content/sounds/synth.h"

namespace content::sounds {
namespace {

/// The beats of the two music loops, which set their lengths.
constexpr double kMenuBeat = 0.75;
constexpr double kPlayBeat = 0.5;

/// A soft, short tick.
void buttonClick(Track& t) {
  Timbre tick{{1, 0.3f}, 0.001f, 0.007f, 0.006f};
  t.note(0, 0.04, 1500, 1, tick);
  t.noise(0, 0.02, 0.3f, 0.3f, Timbre{{}, 0.0005f, 0.003f, 0.004f}, 7);
}

/// Lower and hollower than the click, in two knocks, so closing is told apart from pressing.
void crossClick(Track& t) {
  Timbre knock{{1, 0.5f, 0.2f}, 0.001f, 0.012f, 0.008f};
  t.note(0, 0.03, 620, 1, knock);
  t.note(0.016, 0.039, 410, 0.8f, knock);
}

/// A bright bell ding under 100 ms: it also ticks twenty times in two seconds.
void ding(Track& t) {
  Timbre bell{{1, 0, 0.35f, 0, 0, 0.15f}, 0.001f, 0.03f, 0.015f};
  t.note(0, 0.09, 1760, 1, bell);
}

/// Four rising notes and a held chord, about two seconds.
void completeJingle(Track& t) {
  Timbre voice{{1, 0.25f, 0.11f, 0.05f, 0.04f}, 0.01f, 0.5f, 0.05f};
  const int notes[] = {72, 76, 79, 84};  // C5 E5 G5 C6
  for (int i = 0; i < 4; ++i) {
    const double start = 0.16 * i;
    t.note(start, i < 3 ? 0.3 : 1.36, midi(notes[i]), 1, voice);
  }
  Timbre pad{{1, 0.2f}, 0.08f, 0.9f, 0.4f};
  for (int n : {60, 64, 67})
    t.note(0.48, 1.52, midi(n), 0.35f, pad);
}

/// A slow falling phrase that bends down on its last note.
void failPhrase(Track& t) {
  Timbre voice{{1, 0, 0.3f, 0, 0.15f}, 0.02f, 0.8f, 0.06f};
  const int notes[] = {67, 66, 65, 64};  // G4 F#4 F4 E4
  for (int i = 0; i < 4; ++i) {
    Timbre v = voice;
    if (i == 3) v.bend = -0.15f;
    t.note(0.3 * i, i < 3 ? 0.32 : 1.0, midi(notes[i]), 1, v);
  }
}

/// A metallic clunk and a lighter clack: the hitch pin dropping home.
void clunk(Track& t) {
  t.note(0, 0.2, 85, 1, Timbre{{1, 0.3f}, 0.001f, 0.06f, 0.03f});
  const double partials[] = {420, 1130, 1780, 2650};
  const float amps[] = {0.5f, 0.4f, 0.3f, 0.2f};
  const float taus[] = {0.09f, 0.07f, 0.05f, 0.035f};
  for (int hit = 0; hit < 2; ++hit) {
    const double at = hit * 0.12;
    const float level = hit ? 0.5f : 1.0f;
    for (int i = 0; i < 4; ++i)
      t.note(at, 0.28, partials[i] * (hit ? 1.06 : 1), amps[i] * level,
             Timbre{{1}, 0.0005f, taus[i], 0.03f});
    t.noise(at, 0.02, 0.6f * level, 0.8f, Timbre{{}, 0.0005f, 0.004f, 0.005f}, 11u + hit);
  }
  // The pin's first millisecond would set the peak: rounded off, the ring is heard as loud as
  // the other effects.
  t.saturate(3);
}

/// A dull body thud with a rattle of loose metal: the tractor bumping into something.
void crash(Track& t) {
  t.note(0, 0.3, 70, 1, Timbre{{1, 0.5f, 0.2f}, 0.001f, 0.07f, 0.05f, 0, -0.4f});
  t.noise(0, 0.12, 0.8f, 0.25f, Timbre{{}, 0.001f, 0.03f, 0.02f}, 31);
  t.noise(0.03, 0.3, 0.3f, 0.85f, Timbre{{}, 0.002f, 0.06f, 0.05f}, 37);
  t.saturate(2);
}

/// Splintering wood over a dented panel: a counted hit, sharper and brighter than the thud.
void crunch(Track& t) {
  t.note(0, 0.2, 140, 0.8f, Timbre{{1, 0.6f, 0.3f, 0.15f}, 0.001f, 0.04f, 0.03f, 0, -0.6f});
  const double cracks[] = {0, 0.025, 0.06, 0.1, 0.15};
  for (size_t i = 0; i < std::size(cracks); ++i)
    t.noise(cracks[i], 0.08, 0.9f - 0.12f * static_cast<float>(i), 0.9f,
            Timbre{{}, 0.0005f, 0.012f, 0.01f, (i % 2 ? 0.2f : -0.2f)},
            41u + static_cast<uint32_t>(i));
  t.saturate(2);
}

/// A body breaking the water and the drops falling back: a rushing swell, then high plinks.
void splash(Track& t) {
  t.noise(0, 0.45, 1, 0.7f, Timbre{{}, 0.03f, 0.15f, 0.2f}, 53);
  t.note(0, 0.25, 90, 0.5f, Timbre{{1, 0.3f}, 0.005f, 0.08f, 0.1f, 0, -0.5f});
  const double drops[] = {0.28, 0.36, 0.43, 0.52, 0.6, 0.71};
  const double pitches[] = {1400, 1900, 1650, 2300, 1500, 2100};
  for (size_t i = 0; i < std::size(drops); ++i)
    t.note(drops[i], 0.07, pitches[i], 0.35f,
           Timbre{{1}, 0.001f, 0.02f, 0.02f, (i % 2 ? 0.3f : -0.3f), 0.6f});
}

/// A startled beast's short call: a low voice jumping up and falling away, with a snort.
void startle(Track& t) {
  t.noise(0, 0.08, 0.6f, 0.5f, Timbre{{}, 0.002f, 0.03f, 0.03f}, 61);
  t.note(0.03, 0.22, 190, 1,
         Timbre{{1, 0.7f, 0.5f, 0.3f, 0.2f, 0.1f}, 0.02f, 1e9f, 0.05f, 0, 0.5f});
  t.note(0.25, 0.28, 270, 0.8f,
         Timbre{{1, 0.7f, 0.5f, 0.3f, 0.2f, 0.1f}, 0.01f, 0.2f, 0.12f, 0, -0.6f});
}

/// The valve's click, then the air brake's hiss dying away.
void airBrake(Track& t) {
  t.note(0, 0.03, 210, 0.6f, Timbre{{1, 0.4f}, 0.001f, 0.01f, 0.01f});
  t.noise(0.02, 0.88, 1, 0.9f, Timbre{{}, 0.01f, 0.35f, 0.2f}, 23);
}

/// Quick high blips climbing up, fading.
void sparkle(Track& t) {
  const int notes[] = {91, 93, 96, 98, 100, 103, 105, 108};
  for (int i = 0; i < 8; ++i) {
    t.note(0.04 * i, 0.13, midi(notes[i]), 1.0f - 0.08f * i,
           Timbre{{1, 0, 0.2f}, 0.001f, 0.035f, 0.02f});
  }
}

/// One bar's chord: its root (MIDI note) and whether it is minor.
struct Chord {
  int root;
  bool minor;
};

/// Calm menu music: 80 bpm, four bars of C, Am, F, G; a soft pad, a slow bass, a bell melody.
void menuLoop(Track& t) {
  constexpr double beat = kMenuBeat;
  const Chord chords[] = {{60, false}, {57, true}, {53, false}, {55, false}};
  Timbre pad{{1, 0.15f, 0.05f}, 0.35f, 2.5f, 0.5f, 0};
  Timbre bass{{1, 0.3f}, 0.01f, 0.6f, 0.1f, 0};
  Timbre bell{{1, 0, 0.25f, 0, 0.08f}, 0.004f, 0.45f, 0.1f, -0.3f};
  for (int bar = 0; bar < 4; ++bar) {
    const Chord c = chords[bar];
    const double at = bar * 4 * beat;
    for (int interval : {0, c.minor ? 3 : 4, 7}) {
      Timbre p = pad;
      p.pan = interval == 0 ? -0.4f : (interval == 7 ? 0.4f : 0);
      t.note(at, 4 * beat, midi(c.root + interval), 0.22f, p);
    }
    t.note(at, 2 * beat, midi(c.root - 24), 0.5f, bass);
    t.note(at + 2 * beat, 2 * beat, midi(c.root - 17), 0.4f, bass);
  }
  // Pentatonic melody on C: one note per beat, a rest where 0.
  const int melody[] = {76, 79, 81, 79, 76, 72, 74, 0, 72, 76, 74, 72, 71, 74, 79, 0};
  for (int i = 0; i < 16; ++i) {
    if (melody[i]) t.note(i * beat, 1.4 * beat, midi(melody[i]), 0.45f, bell);
  }
}

/// Livelier play music: 120 bpm, eight bars; plucked eighth-note bass, a kick, hi-hats, a melody.
void playLoop(Track& t) {
  constexpr double beat = kPlayBeat;
  constexpr double eighth = beat / 2;
  const Chord chords[] = {{60, false}, {55, false}, {57, true},  {53, false},
                          {60, false}, {55, false}, {53, false}, {55, false}};
  Timbre bass{{1, 0.5f, 0.2f}, 0.003f, 0.15f, 0.03f, 0};
  Timbre chordTone{{1, 0.3f, 0.1f}, 0.005f, 0.12f, 0.03f, 0};
  Timbre lead{{1, 0.35f, 0.15f, 0.05f}, 0.005f, 0.25f, 0.04f, 0.25f};
  Timbre kick{{1}, 0.001f, 0.08f, 0.03f, 0, -1.2f};
  Timbre hat{{}, 0.0005f, 0.015f, 0.01f, 0.3f};
  for (int bar = 0; bar < 8; ++bar) {
    const Chord c = chords[bar];
    const double at = bar * 4 * beat;
    for (int e = 0; e < 8; ++e) {
      const double when = at + e * eighth;
      t.note(when, eighth, midi(c.root - 24 + (e % 2 ? 7 : 0)), 0.5f, bass);
      t.noise(when, 0.04, e % 2 ? 0.12f : 0.07f, 0.9f, hat, 101u + static_cast<uint32_t>(e));
    }
    for (int b = 0; b < 4; b += 2)
      t.note(at + b * beat, 0.2, 110, 0.9f, kick);
    for (int b = 1; b < 4; b += 2) {
      for (int interval : {0, c.minor ? 3 : 4, 7}) {
        Timbre ct = chordTone;
        ct.pan = -0.35f;
        t.note(at + b * beat, 0.2, midi(c.root + interval), 0.15f, ct);
      }
    }
  }
  // Two bars of melody in eighths (0 rests), played four times, an octave up the second time.
  const int melody[] = {72, 0, 76, 79, 0, 76, 74, 72, 71, 0, 74, 79, 0, 74, 72, 71};
  for (int round = 0; round < 4; ++round) {
    for (int i = 0; i < 16; ++i) {
      if (!melody[i]) continue;
      const int n = melody[i] + (round % 2 ? 12 : 0) - (round == 3 && i > 7 ? 2 : 0);
      t.note((round * 16 + i) * eighth, eighth * 1.5, midi(n), 0.35f, lead);
    }
  }
}

/// An engine loop of one second: integer-Hz harmonics of the firing rate with a throb at a
/// whole number of Hz, so the loop point is seamless by construction.
void engineLoop(Track& t, int firingHz, int harmonics, float tilt, int throbHz, float throbDepth) {
  // Fixed, uneven phases (as notes starting at different points) roughen the tone like
  // firing cylinders.
  for (int h = 1; h <= harmonics; ++h) {
    const float amp = std::pow(static_cast<float>(h), -tilt);
    const double offset = std::fmod(h * 0.37, 1.0) / (firingHz * h);
    t.note(-offset + 1.0, 1.0, firingHz * h, amp, Timbre{{1}, 0, 1e9f, 0});
  }
  t.tremolo(throbHz, throbDepth);
}

/// The reversing beeper: a plain, penetrating tone, half a second on and half off.
void reverseBeep(Track& t) {
  t.note(0, 0.45, 1040, 1, Timbre{{1, 0, 0.2f}, 0.004f, 1e9f, 0.01f});
}

/// A clip's recipe: the track's length, known before anything is made, and what goes on it.
struct Recipe {
  std::string_view name;
  double seconds;
  bool loop;
  void (*compose)(Track&);
};

/// Every recipe, in the order of clipNames().
constexpr Recipe kRecipes[] = {
    {"ButtonClip", 0.04, false, buttonClick},
    {"CrossClip", 0.055, false, crossClick},
    {"TargetCompleteSound", 0.09, false, ding},
    {"LevelCompleteSound", 2.0, false, completeJingle},
    {"LevelFailSound", 1.9, false, failPhrase},
    {"DefaultMainMenuSound", 16 * kMenuBeat, true, menuLoop},
    {"GamePlaySound", 32 * kPlayBeat, true, playLoop},
    {"jointSound", 0.4, false, clunk},
    {"parkSound", 0.9, false, airBrake},
    {"StarSound", 0.45, false, sparkle},
    {"EngineIdle", 1.0, true, [](Track& t) { engineLoop(t, 26, 12, 0.7f, 6, 0.15f); }},
    {"EngineLoad", 1.0, true, [](Track& t) { engineLoop(t, 26, 24, 0.3f, 13, 0.35f); }},
    {"ReverseBeep", 1.0, true, reverseBeep},
    {"CrashSound", 0.35, false, crash},
    {"CrunchSound", 0.32, false, crunch},
    {"SplashSound", 0.9, false, splash},
    {"StartleSound", 0.55, false, startle},
};

const Recipe* findRecipe(std::string_view name) {
  for (const Recipe& recipe : kRecipes) {
    if (recipe.name == name) return &recipe;
  }
  return nullptr;
}

/// The track of `recipe` at `rate`, levelled by its line of the table.
Track compose(const Recipe& recipe, int rate) {
  Track track(rate, recipe.seconds, recipe.loop);
  recipe.compose(track);
  for (const ClipLevel& line : levelTable()) {
    if (line.name != recipe.name) continue;
    track.level(line.lufs, static_cast<float>(std::pow(10.0, line.peakDbfs / 20.0)),
                line.loop ? Track::Reading::WholeLoop : Track::Reading::Loudest400ms);
    break;
  }
  return track;
}

}  // namespace

const std::vector<ClipLevel>& levelTable() {
  // Effects peak at -3 dBFS and are heard about alike (-14 LUFS), the clicks softer. The
  // completion moment piles up the jingle, three stars at once and the count-up's ticks: each is
  // made quieter so that together they stand 8 to 10 LU over the music. The engine loops sit
  // under the music, the load layer at the idle's loudness; the reversing beeper just under it.
  static const std::vector<ClipLevel> table = {
      {"ButtonClip", -23, -3, false},          {"CrossClip", -23, -3, false},
      {"TargetCompleteSound", -17, -3, false}, {"LevelCompleteSound", -11, -3, false},
      {"LevelFailSound", -12, -3, false},      {"DefaultMainMenuSound", -18, -3, true},
      {"GamePlaySound", -18, -3, true},        {"jointSound", -14, -3, false},
      {"parkSound", -14, -3, false},           {"StarSound", -21, -3, false},
      {"EngineIdle", -21, -6, true},           {"EngineLoad", -21, -6, true},
      {"ReverseBeep", -19, -6, true},          {"CrashSound", -16, -3, false},
      {"CrunchSound", -15, -3, false},         {"SplashSound", -14, -3, false},
      {"StartleSound", -15, -3, false},
  };
  return table;
}

const std::vector<std::string>& clipNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (const Recipe& recipe : kRecipes)
      out.emplace_back(recipe.name);
    return out;
  }();
  return names;
}

size_t clipFrames(std::string_view name, int sampleRate) {
  const Recipe* recipe = findRecipe(name);
  return recipe ? Track::framesFor(sampleRate, recipe->seconds) : 0;
}

std::vector<int16_t> synthesiseSamples(std::string_view name, int sampleRate) {
  const Recipe* recipe = findRecipe(name);
  return recipe ? compose(*recipe, sampleRate).toSamples() : std::vector<int16_t>{};
}

hy::ClipPtr synthesise(std::string_view name, int sampleRate) {
  const Recipe* recipe = findRecipe(name);
  if (!recipe) return nullptr;
  return std::make_shared<const hy::AudioClip>(std::string(name), sampleRate,
                                               compose(*recipe, sampleRate).toSamples());
}

}  // namespace content::sounds
