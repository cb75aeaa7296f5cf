// The game's one long-lived sound component. Everything plays through one of its four channels:
// effects, ambiance, voice-over and background music. Channels hand out a free source per sound
// (growing from a shared pool of spares, or by a new source, when all are busy); the background
// pair and the ambiance pair cross-fade; a pause mutes everything but the effects.
//
// The first manager to be enabled registers in `instance` and survives scene loads; a later one
// (a scene holding one is loaded again) destroys its own object. Reach it as
// `SoundManager::instance->PlaySoundSFX(SoundManager::instance->SFX_spounds->StarSound)`.
//
// Fades, sweeps and the timed plays wait in scaled time (they stand still at time scale 0);
// the sources themselves play on in real time.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/listeners.h"
#include "engine/core/object_db.h"
#include "game/audio/SFX_Sounds.h"

namespace game {

class ClickSoundButton;

class SoundManager : public hy::Component {
 public:
  using Source = hy::Ref<hy::AudioSource>;

  /// The registered manager; reads as null once it is gone. Tests reset it.
  static hy::Ref<SoundManager> instance;

  /// Background channel: from set-up on, the two sources of the "Background" child.
  std::vector<Source> audioSourcesBGM;
  /// Effects channel, in order of acquisition; the first FixedLength entries stay for good.
  std::vector<Source> audioSourcesSFX;
  /// Ambiance channel: the "Ambiance" pair at index 0 and 1, then sources added on demand.
  std::vector<Source> audioSourcesAmbiance;
  /// Voice-over channel: empty until the first voice-over.
  std::vector<Source> audioSourcesVoiceOvers;
  /// Buttons registered for click sounds, in order of registration.
  std::vector<hy::Ref<ClickSoundButton>> ClickSoundButton_Added;
  /// Every clip the game plays through the manager. Set in the scene.
  std::shared_ptr<const SFX_Sounds> SFX_spounds;
  /// Fixed sources: set-up builds the background pair and FixedLength - 2 effects sources; the
  /// sweep never pools the first FixedLength effects entries.
  int32_t FixedLength = 5;
  /// A pause is in force.
  bool IsPauseSound = false;
  bool IsMuteBackgrounds = false;
  /// Effects muted: unlike a pause, this silences the effects channel too, and it stays in force
  /// through a pause and its resume.
  bool IsMuteSFX = false;
  bool IsMuteAmbiance = false;
  bool IsMuteVoicOvers = false;

  // ---- Sources and effects --------------------------------------------------------------------

  /// A free effects source (the first one not playing, else one from the pool or a new one),
  /// its object active, loop off, muted only while the effects are muted.
  hy::AudioSource* GetAudioSourceSFX();
  /// A free ambiance source, its object active, loop on, muted if IsMuteAmbiance.
  hy::AudioSource* GetAudioSourceAmbiance();
  /// A free voice-over source, its object active, loop off, muted if IsMuteVoicOvers.
  hy::AudioSource* GetAudioSourceVoiceOver();

  /// Plays `audio` once, as a one-shot, on a free effects source. Returns at once.
  void PlaySoundSFX(const hy::ClipPtr& audio);
  /// Loops `clip` on a free effects source and ends it after `time` seconds.
  void PlaySoundSFX(const hy::ClipPtr& clip, float time);
  /// Plays `clip` `times` times in a row on a free effects source.
  void PlaySoundSFX(const hy::ClipPtr& clip, int32_t times);
  /// Starts `clip` looping after `Delay` seconds and ends it `Delay` + `time` seconds after the
  /// call; restarts the sweep countdown.
  void PlaySoundSFX(const hy::ClipPtr& clip, float Delay, float time);
  /// Plays `clip` once after `Delay` seconds; restarts the sweep countdown. `OnceShot` changes
  /// nothing.
  void PlaySoundSFX(const hy::ClipPtr& clip, float Delay, bool OnceShot);

  /// After `time` seconds, ends the looping source: loop off, object deactivated, stopped.
  hy::Routine offLoop(Source audio, float time);
  /// Plays the source's clip `Time` times, one after another, then turns its loop off and stops
  /// it.
  hy::Routine LoopSoundTime(Source audioSource, int32_t Time);
  /// The sweep of the effects channel: idle sources are stopped and deactivated, and those
  /// beyond the first FixedLength go back to the pool.
  void CheckToOffAudioSource();
  /// Authoring command: rebuilds the "Background" and "SFX" children (at the end of the frame
  /// the old ones are gone). Enters nothing into the channel lists.
  void CreateAudioSources();

  // ---- Background and ambiance -----------------------------------------------------------------

  /// Plays `clip` as the background music, fading from the music that plays, if any.
  void PlayBackGround(const hy::ClipPtr& clip);
  /// Fades the background music to `clip` (from silence when nothing plays).
  void ChangeBackgroundSound(const hy::ClipPtr& clip);
  /// Fades the background music to `clip`, only if background music plays.
  void ChangeBackgroundSound(const hy::ClipPtr& clip, float ChangeTime);
  /// ReplaceOld: on the ambiance pair, as PlayBackGround does; otherwise as PlayAmbience(clip).
  void PlayAmbience(const hy::ClipPtr& clip, bool ReplaceOld);
  /// Loops `clip` on a free ambiance source, next to any ambiance already playing.
  void PlayAmbience(const hy::ClipPtr& clip);
  /// Fades the ambiance pair to `clip`, only if one of the pair plays.
  void ChangeAmbianceSound(const hy::ClipPtr& clip);
  void ChangeAmbianceSound(const hy::ClipPtr& clip, float ChangeTime);
  /// Fades the ambiance source playing `oldClip` to `newClip` on another ambiance source; with
  /// none holding `oldClip`, plays `newClip` side by side.
  void ChangeChangeAmbianceSound(const hy::ClipPtr& newClip, const hy::ClipPtr& oldClip);
  /// Stops every ambiance source and deactivates their objects.
  void StopAmbiance();
  /// Stops the first ambiance source holding `clip` and turns its loop off.
  void StopAmbiance(const hy::ClipPtr& clip);
  /// The fade: 20 steps of +-0.2 volume, 0.2 s of scaled time apart (4 s whatever `seconds`
  /// holds); then the old source stops and the new one starts its clip again at full volume.
  /// A fade takes over from any fade still running on one of its sources: that one steps no
  /// more, and its end actions run, before this fade's own, when this one ends.
  hy::Routine CrossFade(Source newSource, Source OldSource, float seconds);

  // ---- Voice-over, pause, mute and clicks -------------------------------------------------------

  void PlayVoiceOver(const hy::ClipPtr& audio);
  void PlayVoiceOver(const hy::ClipPtr& clip, float time);
  void PlayVoiceOver(const hy::ClipPtr& clip, int32_t times);
  void PlayVoiceOver(const hy::ClipPtr& clip, float Delay, float time);
  void PlayVoiceOver(const hy::ClipPtr& clip, float Delay, bool OnceShot);
  /// Stops the first voice-over source holding `clip` and deactivates its object.
  void StopVoiceOver(const hy::ClipPtr& clip);
  void StopVoiceOver();

  /// Mutes every source on an active object of the loaded scenes except the effects channel.
  void PauseAllSound();
  /// Ends the pause: unmutes the channels not muted by a flag and every source the pause muted.
  void ResumeAllsounds();

  /// Per channel: the pause mutes ambiance, voice-over and background; effects stay audible
  /// (unless IsMuteSFX). The resumes unmute. Flags are left alone.
  void PauseSFX();
  void PauseAmbiance();
  void PauseVoiceOver();
  void PauseBackGround();
  void ResumeSFX();
  void ResumeAmbiance();
  void ResumeVoiceOver();
  void ResumeBackGround();

  /// Sets the channel's flag; outside a pause also mutes or unmutes the channel at once.
  /// MuteSFX acts at once even during a pause, since the pause leaves effects audible.
  void MuteSFX(bool Mute);
  void MuteAmbiance(bool Mute);
  void MuteVoiceOver(bool Mute);
  void MuteBackGround(bool Mute);

  /// Plays the catalogue's ButtonClip as an effect.
  void ButtonClick();
  /// Plays the catalogue's CrossClip as an effect.
  void ButtonCross();
  /// Registers a button: every click then plays CrossClip if its object is named exactly
  /// "Cross", else ButtonClip.
  void AddButton(ClickSoundButton& Btn);
  /// Takes the click listener AddButton attached off the button; an unregistered one is left
  /// as it is.
  void RemoveButton(ClickSoundButton& Btn);

  // ---- For tests and tools ------------------------------------------------------------------

  const std::vector<Source>& pool() const { return _poolAudioSources; }
  /// Seconds of game time to the next sweep.
  float checkTimeLeft() const { return checkTime; }
  /// The sources the last pause muted.
  const std::vector<Source>& pausedSources() const { return temp; }
  /// The owner tag of every click listener the manager attaches.
  static const void* clickListenerOwner();
  /// Fades stepping now (those taken over by a later one not counted).
  int runningFades() const;

 protected:
  void onEnable() override;
  void start() override;
  void fixedUpdate() override;

 private:
  enum class WhenSilent { PlayAtOnce, FadeIn, Nothing };
  /// A running cross-fade, shared by its routine and the manager's list.
  struct Fade {
    Source fresh;
    Source old;
    bool overtaken = false;
    /// The fades this one took over, oldest first, whose end actions it runs before its own.
    std::vector<std::pair<Source, Source>> inherited;
  };

  void takeOverFades(Fade& fade);
  static void endFade(const Source& fresh, const Source& old);

  hy::AudioSource* acquire(std::vector<Source>& channel);
  hy::AudioSource& newSourceObject(const char* name);
  void changePair(std::vector<Source>& pair, const hy::ClipPtr& clip, float seconds,
                  WhenSilent whenSilent);
  void buildBackgroundAndEffects(bool enterInLists);
  static void setMute(const std::vector<Source>& channel, bool mute);

  // The timed plays, shared by the effects and voice-over channels.
  void playOnce(hy::AudioSource* s, const hy::ClipPtr& clip);
  void playFor(hy::AudioSource* s, const hy::ClipPtr& clip, float time);
  void playTimes(hy::AudioSource* s, const hy::ClipPtr& clip, int32_t times);
  void playDelayedFor(hy::AudioSource* s, const hy::ClipPtr& clip, float delay, float time);
  void playDelayedOnce(hy::AudioSource* s, const hy::ClipPtr& clip, float delay);

  std::vector<Source> _poolAudioSources;
  float checkTime = 10.0f;
  /// Kept with the manager's state; nothing reads it.
  [[maybe_unused]] float MusicVolume = 1.0f;
  hy::Ref<hy::GameObject> BackgroundMusic;
  std::vector<Source> temp;
  /// Fades whose routine still runs; an expired entry is one whose routine has gone.
  std::vector<std::weak_ptr<Fade>> fades_;
  /// The listener AddButton attached, per entry of ClickSoundButton_Added.
  std::vector<hy::ListenerId> clickListeners_;
};

}  // namespace game
