// The sound manager: channels, pool and sweep, fades, pause and mute, click sounds.
#include "game/audio/SoundManager.h"

#include <algorithm>

#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "game/audio/ClickSoundButton.h"

namespace game {

// Plays the game's sounds on lists of sources: effects, ambiance, voice-over and background music.
// Effects, voice-over and added ambiance take an idle source through acquire, set it up and start
// it; timed and counted plays leave a routine running that stops it later. Music and ambiance can
// also change by a cross-fade between the first two sources of their list. A periodic sweep
// switches idle effect sources off and moves the surplus to a pool that acquire draws from. Those
// first two sources must exist, from start or from the scene, before music can change.
hy::Ref<SoundManager> SoundManager::instance;

namespace {

constexpr float kSweepInterval = 10.0f;
constexpr float kFadeSeconds = 2.0f;
// 20 steps with 0.2 s after each make a fade last 4 s; at 0.2 per step a volume moves by 1 in five
// steps.
constexpr int kFadeSteps = 20;
constexpr float kFadeStep = 0.2f;      // volume per step
constexpr float kFadeStepWait = 0.2f;  // seconds of scaled time between steps

}  // namespace

const void* SoundManager::clickListenerOwner() {
  // Only the address matters: it is the same on each call and no other object has it, so the copy
  // constructor of ClickSoundButton can drop exactly the manager's listeners.
  static const char tag = 0;
  return &tag;
}

// ---- Registration and set-up ----------------------------------------------------------------

void SoundManager::onEnable() {
  if (!instance) {
    instance = this;
  } else if (instance.get() != this) {
    // A scene holding a manager was loaded again: the registered one carries on.
    runtime().destroy(gameObject());
    // Leaves before the line below, so the duplicate is not kept across scene loads.
    return;
  }
  runtime().dontDestroyOnLoad(gameObject());
}

void SoundManager::start() {
  // A duplicate is gone at the end of this frame: it must not start music of its own meanwhile.
  if (gameObject().isDestroying() || instance.get() != this) return;
  // Children mean the scene has laid out the sources itself: nothing is built, the lists stay as
  // the scene set them, and the first child must be the background object.
  if (gameObject().childCount() > 0) {
    BackgroundMusic = gameObject().child(0);
  } else {
    buildBackgroundAndEffects(true);
    hy::GameObject& ambiance = runtime().createObject("Ambiance", &gameObject());
    ambiance.transform().setPosition({0, 0});
    auto& first = ambiance.addComponent<hy::AudioSource>();
    first.loop = true;
    auto& second = ambiance.addComponent<hy::AudioSource>();
    second.loop = true;
    second.stop();
    audioSourcesAmbiance.push_back(first);
    audioSourcesAmbiance.push_back(second);
  }
  // The MUSIC switch covers the background pair; every other source is an effect.
  for (const Source& ref : audioSourcesBGM) {
    if (hy::AudioSource* s = ref.get()) s->group = hy::AudioGroup::Music;
  }
  // On a freshly built pair neither source is playing, so this starts the music at once, without a
  // fade.
  PlayBackGround(SFX_spounds ? SFX_spounds->DefaultMainMenuSound : nullptr);
}

void SoundManager::buildBackgroundAndEffects(bool enterInLists) {
  gameObject().setName("SoundManager");
  hy::GameObject& background = runtime().createObject("Background", &gameObject());
  background.transform().setPosition({0, 0});
  auto& first = background.addComponent<hy::AudioSource>();
  first.loop = true;
  auto& second = background.addComponent<hy::AudioSource>();
  second.stop();
  BackgroundMusic = background;
  if (enterInLists) audioSourcesBGM = {first, second};
  // Two of the FixedLength sources are left out of the count, as many as the background pair above
  // has.
  for (int32_t i = 0; i < FixedLength - 2; ++i) {
    hy::AudioSource& s = newSourceObject("SFX");
    if (enterInLists) audioSourcesSFX.push_back(s);
  }
}

// The old children go only at the end of the frame, so the new objects are created beside them,
// while BackgroundMusic points to the new one at once.
void SoundManager::CreateAudioSources() {
  for (hy::GameObject* child : gameObject().children())
    runtime().destroy(*child);
  // Filling the lists is left to the scene settings.
  buildBackgroundAndEffects(false);
}

// Each source gets a child object of its own, because the sweep and offLoop switch off the whole
// object and must not silence a neighbour.
hy::AudioSource& SoundManager::newSourceObject(const char* name) {
  hy::GameObject& object = runtime().createObject(name, &gameObject());
  object.transform().setPosition({0, 0});
  auto& s = object.addComponent<hy::AudioSource>();
  s.stop();
  s.playOnAwake = false;
  s.loop = false;
  return s;
}

// ---- Source selection -----------------------------------------------------------------------

hy::AudioSource* SoundManager::acquire(std::vector<Source>& channel) {
  for (const Source& ref : channel) {
    if (hy::AudioSource* s = ref.get(); s && !s->isPlaying()) {
      // The sweep or a stop may have switched the object off, so it is switched on before the
      // caller plays anything.
      s->gameObject().setActive(true);
      return s;
    }
  }
  if (!_poolAudioSources.empty()) {
    // The oldest spare goes first, copied before the erase removes its entry. It joins the asking
    // channel, so a source retired from the effects may return as voice-over or ambiance.
    Source spare = _poolAudioSources.front();
    _poolAudioSources.erase(_poolAudioSources.begin());
    if (spare) spare->gameObject().setActive(true);
    channel.push_back(spare);
  } else {
    // A channel grows by one source when all of its own are busy and the pool is empty; only the
    // effects list is shrunk again, by the sweep.
    channel.push_back(newSourceObject(""));
  }
  return channel.back().get();
}

hy::AudioSource* SoundManager::GetAudioSourceSFX() {
  hy::AudioSource* s = acquire(audioSourcesSFX);
  // Set in both directions, so a mute left over from a former use or channel is cleared as well.
  s->mute = IsMuteSFX;
  s->loop = false;
  return s;
}

hy::AudioSource* SoundManager::GetAudioSourceAmbiance() {
  hy::AudioSource* s = acquire(audioSourcesAmbiance);
  s->loop = true;
  // Only ever adds a mute: a source muted by a pause stays muted when it is taken again during
  // that pause.
  if (IsMuteAmbiance) s->mute = true;
  return s;
}

hy::AudioSource* SoundManager::GetAudioSourceVoiceOver() {
  hy::AudioSource* s = acquire(audioSourcesVoiceOvers);
  s->loop = false;
  if (IsMuteVoicOvers) s->mute = true;
  return s;
}

// ---- Effects --------------------------------------------------------------------------------

void SoundManager::playOnce(hy::AudioSource* s, const hy::ClipPtr& clip) {
  s->playOneShot(clip);
}

void SoundManager::playFor(hy::AudioSource* s, const hy::ClipPtr& clip, float time) {
  // Audible from the start: the source keeps the mute its channel gave it.
  s->clip = clip;
  // The clip repeats until offLoop cuts it: a 1.5 s clip played for 4 s runs twice in full and
  // stops 1 s into its third pass.
  s->loop = true;
  s->play();
  startRoutine(offLoop(s, time));
}

void SoundManager::playTimes(hy::AudioSource* s, const hy::ClipPtr& clip, int32_t times) {
  s->clip = clip;
  // Looping keeps the source busy between two passes, so acquire does not hand it to another
  // sound. The first play comes from the routine, not from here.
  s->loop = true;
  startRoutine(LoopSoundTime(s, times));
}

void SoundManager::playDelayedFor(hy::AudioSource* s, const hy::ClipPtr& clip, float delay,
                                  float time) {
  s->clip = clip;
  s->loop = true;
  s->playDelayed(delay);
  // offLoop counts from now, so the delay is added: a delay of 1 s and a time of 3 s stop the
  // source after 4 s.
  startRoutine(offLoop(s, delay + time));
  // Starts the countdown afresh, so the waiting source has a full interval before fixedUpdate
  // sweeps again.
  checkTime = kSweepInterval;
}

void SoundManager::playDelayedOnce(hy::AudioSource* s, const hy::ClipPtr& clip, float delay) {
  s->clip = clip;
  // Without a loop the clip ends by itself, so no routine is started to stop it.
  s->loop = false;
  s->playDelayed(delay);
  checkTime = kSweepInterval;
}

void SoundManager::PlaySoundSFX(const hy::ClipPtr& audio) {
  playOnce(GetAudioSourceSFX(), audio);
}

void SoundManager::PlaySoundSFX(const hy::ClipPtr& clip, float time) {
  playFor(GetAudioSourceSFX(), clip, time);
}

// The type of the second argument picks the overload: 2 plays the clip twice, 2.0f plays it for
// two seconds.
void SoundManager::PlaySoundSFX(const hy::ClipPtr& clip, int32_t times) {
  playTimes(GetAudioSourceSFX(), clip, times);
}

void SoundManager::PlaySoundSFX(const hy::ClipPtr& clip, float Delay, float time) {
  playDelayedFor(GetAudioSourceSFX(), clip, Delay, time);
}

// The flag's type alone selects this overload, and its value is not read: a bool as third argument
// plays once after the delay, a float plays for that many seconds.
void SoundManager::PlaySoundSFX(const hy::ClipPtr& clip, float Delay, bool /*OnceShot*/) {
  playDelayedOnce(GetAudioSourceSFX(), clip, Delay);
}

hy::Routine SoundManager::offLoop(Source audio, float time) {
  co_await hy::waitSeconds(time);
  // The source may have been destroyed during the wait, so the reference is resolved only now.
  if (hy::AudioSource* s = audio.get()) {
    s->loop = false;
    s->gameObject().setActive(false);
    s->stop();
  }
}

// Three passes of a 0.5 s clip start at 0, 0.5 and 1 s, and the source is stopped at 1.5 s.
hy::Routine SoundManager::LoopSoundTime(Source audioSource, int32_t Time) {
  int32_t count = 0;
  while (count < Time) {
    hy::AudioSource* s = audioSource.get();
    if (!s) co_return;
    s->play();
    // Without a clip the wait is zero, so the passes are still counted but take no playing time.
    co_await hy::waitSeconds(s->clip ? s->clip->lengthSeconds() : 0.0f);
    ++count;
  }
  // A count of zero or less has played nothing, and the source is left as it is.
  if (Time > 0) {
    if (hy::AudioSource* s = audioSource.get()) {
      s->loop = false;
      s->stop();
    }
  }
  co_await hy::waitSeconds(0);
}

void SoundManager::fixedUpdate() {
  // Counts down in fixed steps; a delayed play or a pause puts the countdown back to the full
  // interval.
  checkTime -= runtime().time().fixedDeltaTime();
  if (checkTime <= 0) {
    CheckToOffAudioSource();
    checkTime = kSweepInterval;
  }
}

void SoundManager::CheckToOffAudioSource() {
  size_t i = 0;
  while (i < audioSourcesSFX.size()) {
    hy::AudioSource* s = audioSourcesSFX[i].get();
    // Busy sources are left alone, and references to destroyed ones keep their place in the list.
    if (!s || s->isPlaying()) {
      ++i;
      continue;
    }
    s->gameObject().setActive(false);
    s->stop();
    // The first FixedLength entries are only switched off and stay in the channel; those from
    // index FixedLength on are retired to the pool.
    if (static_cast<int64_t>(i) < FixedLength) {
      ++i;
      continue;
    }
    s->loop = false;
    s->playOnAwake = false;
    s->clip = nullptr;
    // Copied to the pool before the erase destroys the entry. The index does not advance, because
    // the next source slides into this place.
    _poolAudioSources.push_back(audioSourcesSFX[i]);
    audioSourcesSFX.erase(audioSourcesSFX.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

// ---- Background and ambiance ----------------------------------------------------------------

void SoundManager::changePair(std::vector<Source>& pair, const hy::ClipPtr& clip, float seconds,
                              WhenSilent whenSilent) {
  // Both entries must exist and refer to live sources. Further ones, which GetAudioSourceAmbiance
  // may have added, take no part in the change.
  hy::AudioSource* first = pair[0].get();
  hy::AudioSource* second = pair[1].get();
  hy::AudioSource* fresh = nullptr;
  hy::AudioSource* old = nullptr;
  // While both sources play, as in the middle of a fade, the first counts as the old one and the
  // second takes the new clip.
  if (first->isPlaying()) {
    fresh = second;
    old = first;
  } else if (second->isPlaying()) {
    fresh = first;
    old = second;
  } else if (whenSilent == WhenSilent::PlayAtOnce) {
    first->clip = clip;
    first->loop = true;
    first->play();
    return;
  } else if (whenSilent == WhenSilent::FadeIn) {
    // Nothing is playing, so the old side of this fade is silent and only the fresh side is heard
    // rising.
    fresh = first;
    old = second;
  } else {
    return;
  }
  fresh->clip = clip;
  fresh->loop = true;
  startRoutine(CrossFade(fresh, old, seconds));
}

void SoundManager::PlayBackGround(const hy::ClipPtr& clip) {
  changePair(audioSourcesBGM, clip, kFadeSeconds, WhenSilent::PlayAtOnce);
}

void SoundManager::ChangeBackgroundSound(const hy::ClipPtr& clip) {
  changePair(audioSourcesBGM, clip, kFadeSeconds, WhenSilent::FadeIn);
}

// With both sources silent this does nothing, whereas the overload without a time fades the clip
// in.
void SoundManager::ChangeBackgroundSound(const hy::ClipPtr& clip, float ChangeTime) {
  changePair(audioSourcesBGM, clip, ChangeTime, WhenSilent::Nothing);
}

void SoundManager::PlayAmbience(const hy::ClipPtr& clip, bool ReplaceOld) {
  if (ReplaceOld) {
    changePair(audioSourcesAmbiance, clip, kFadeSeconds, WhenSilent::PlayAtOnce);
  } else {
    // Adds a layer on an idle or new ambiance source and leaves the ambiance already playing
    // untouched.
    PlayAmbience(clip);
  }
}

void SoundManager::PlayAmbience(const hy::ClipPtr& clip) {
  hy::AudioSource* s = GetAudioSourceAmbiance();
  s->clip = clip;
  s->loop = true;
  s->play();
}

void SoundManager::ChangeAmbianceSound(const hy::ClipPtr& clip) {
  changePair(audioSourcesAmbiance, clip, kFadeSeconds, WhenSilent::Nothing);
}

void SoundManager::ChangeAmbianceSound(const hy::ClipPtr& clip, float ChangeTime) {
  changePair(audioSourcesAmbiance, clip, ChangeTime, WhenSilent::Nothing);
}

void SoundManager::ChangeChangeAmbianceSound(const hy::ClipPtr& newClip,
                                             const hy::ClipPtr& oldClip) {
  auto found = std::find_if(audioSourcesAmbiance.begin(), audioSourcesAmbiance.end(),
                            [&](const Source& s) { return s && s->clip == oldClip; });
  if (found == audioSourcesAmbiance.end()) {
    PlayAmbience(newClip);
    return;
  }
  // Copied before the next line, since taking a source may add to the list and leave the iterator
  // dangling.
  const Source old = *found;
  hy::AudioSource* fresh = GetAudioSourceAmbiance();
  fresh->clip = newClip;
  fresh->loop = true;
  startRoutine(CrossFade(fresh, old, kFadeSeconds));
}

void SoundManager::StopAmbiance() {
  for (const Source& ref : audioSourcesAmbiance) {
    if (hy::AudioSource* s = ref.get()) {
      s->stop();
      s->gameObject().setActive(false);
    }
  }
}

void SoundManager::StopAmbiance(const hy::ClipPtr& clip) {
  for (const Source& ref : audioSourcesAmbiance) {
    if (hy::AudioSource* s = ref.get(); s && s->clip == clip) {
      s->stop();
      // Only the first match is stopped and its object stays active: the two sources built in
      // start share one object, so switching it off would silence the other too.
      s->loop = false;
      return;
    }
  }
}

void SoundManager::takeOverFades(Fade& fade) {
  // The routine holds the only lasting owner of its Fade, so an expired entry means that fade has
  // ended.
  std::erase_if(fades_, [](const std::weak_ptr<Fade>& f) { return f.expired(); });
  for (const std::weak_ptr<Fade>& weak : fades_) {
    const std::shared_ptr<Fade> running = weak.lock();
    if (!running || running->overtaken) continue;
    const bool shared = running->fresh == fade.fresh || running->fresh == fade.old ||
                        running->old == fade.fresh || running->old == fade.old;
    if (!shared) continue;
    // Two fades stepping the same pair in opposite directions cancel out and leave the music
    // stuck part way: the later one decides, and nothing the earlier one promised is lost.
    running->overtaken = true;
    // Older pairs go in first and the overtaken fade's own pair after them, so the pairs are later
    // settled in the order their fades began.
    fade.inherited.insert(fade.inherited.end(), running->inherited.begin(),
                          running->inherited.end());
    fade.inherited.emplace_back(running->fresh, running->old);
  }
}

void SoundManager::endFade(const Source& fresh, const Source& old) {
  if (hy::AudioSource* s = fresh.get()) s->setVolume(1);
  if (hy::AudioSource* s = old.get()) s->stop();
  // Playing comes last, so a source that is on both sides ends up playing, not stopped.
  if (hy::AudioSource* s = fresh.get()) s->play();
}

int SoundManager::runningFades() const {
  int n = 0;
  for (const std::weak_ptr<Fade>& weak : fades_) {
    const std::shared_ptr<Fade> f = weak.lock();
    // An overtaken fade lives on until its current wait ends, so it is left out by its flag and
    // not by its lifetime.
    n += f && !f->overtaken;
  }
  return n;
}

hy::Routine SoundManager::CrossFade(Source newSource, Source OldSource, float /*seconds*/) {
  const auto fade = std::make_shared<Fade>();
  fade->fresh = newSource;
  fade->old = OldSource;
  // Must come before the fade enters the list, or it would find itself there, share its own
  // sources and mark itself overtaken.
  takeOverFades(*fade);
  fades_.push_back(fade);
  if (hy::AudioSource* fresh = newSource.get()) {
    // Silenced before it plays, so the new clip is not heard at its former volume.
    fresh->setVolume(0);
    fresh->play();
    fresh->mute = false;
  }
  if (hy::AudioSource* old = OldSource.get()) old->mute = false;
  for (int step = 0; step < kFadeSteps; ++step) {
    if (hy::AudioSource* old = OldSource.get()) old->setVolume(old->volume() - kFadeStep);
    if (hy::AudioSource* fresh = newSource.get()) fresh->setVolume(fresh->volume() + kFadeStep);
    co_await hy::waitSeconds(kFadeStepWait);
    // Checked right after the wait: an overtaken fade must not touch the volumes again or settle
    // its pair, which the later fade now does.
    if (fade->overtaken) co_return;
  }
  // If a fade from A to B was overtaken by one from B to A, the inherited pair first stops A and
  // plays B, then the last call stops B and plays A, so A alone is left playing.
  for (const auto& [fresh, old] : fade->inherited)
    endFade(fresh, old);
  endFade(newSource, OldSource);
}

// ---- Voice-over -----------------------------------------------------------------------------

void SoundManager::PlayVoiceOver(const hy::ClipPtr& audio) {
  playOnce(GetAudioSourceVoiceOver(), audio);
}

// The voice-over overloads are chosen by argument type just as the effects ones are: a float is a
// time, an integer a count.
void SoundManager::PlayVoiceOver(const hy::ClipPtr& clip, float time) {
  playFor(GetAudioSourceVoiceOver(), clip, time);
}

void SoundManager::PlayVoiceOver(const hy::ClipPtr& clip, int32_t times) {
  playTimes(GetAudioSourceVoiceOver(), clip, times);
}

void SoundManager::PlayVoiceOver(const hy::ClipPtr& clip, float Delay, float time) {
  playDelayedFor(GetAudioSourceVoiceOver(), clip, Delay, time);
}

void SoundManager::PlayVoiceOver(const hy::ClipPtr& clip, float Delay, bool /*OnceShot*/) {
  playDelayedOnce(GetAudioSourceVoiceOver(), clip, Delay);
}

void SoundManager::StopVoiceOver(const hy::ClipPtr& clip) {
  for (const Source& ref : audioSourcesVoiceOvers) {
    if (hy::AudioSource* s = ref.get(); s && s->clip == clip) {
      s->stop();
      // Stops the first match only; acquire switches the object on again when the source is next
      // needed.
      s->gameObject().setActive(false);
      return;
    }
  }
}

void SoundManager::StopVoiceOver() {
  for (const Source& ref : audioSourcesVoiceOvers) {
    if (hy::AudioSource* s = ref.get()) {
      s->stop();
      s->gameObject().setActive(false);
    }
  }
}

// ---- Pause and mute -------------------------------------------------------------------------

void SoundManager::setMute(const std::vector<Source>& channel, bool mute) {
  for (const Source& ref : channel) {
    if (hy::AudioSource* s = ref.get()) s->mute = mute;
  }
}

void SoundManager::PauseAllSound() {
  // Idle effect sources are switched off first, so they are not among the active ones collected
  // below.
  CheckToOffAudioSource();
  checkTime = kSweepInterval;
  temp.clear();
  for (hy::AudioSource* s : hy::AudioSystem::activeSources(runtime()))
    temp.emplace_back(s);
  // Also reaches active sources outside the manager's channels. Pausing only mutes them: they play
  // on unheard and are not stopped.
  setMute(temp, true);
  // Must follow the mute above: it puts the effects back to the player's own setting, which keeps
  // them audible during a pause.
  PauseSFX();
  PauseAmbiance();
  PauseVoiceOver();
  PauseBackGround();
  IsPauseSound = true;
}

void SoundManager::ResumeAllsounds() {
  IsPauseSound = false;
  if (!IsMuteSFX) ResumeSFX();
  if (!IsMuteAmbiance) ResumeAmbiance();
  if (!IsMuteVoicOvers) ResumeVoiceOver();
  if (!IsMuteBackgrounds) ResumeBackGround();
  setMute(temp, false);
  // The effects mute is the player's choice: a pause and its resume leave it in force.
  if (IsMuteSFX) setMute(audioSourcesSFX, true);
}

void SoundManager::PauseSFX() {
  setMute(audioSourcesSFX, IsMuteSFX);
}

void SoundManager::PauseAmbiance() {
  setMute(audioSourcesAmbiance, true);
}

void SoundManager::PauseVoiceOver() {
  setMute(audioSourcesVoiceOvers, true);
}

void SoundManager::PauseBackGround() {
  setMute(audioSourcesBGM, true);
}

void SoundManager::ResumeSFX() {
  setMute(audioSourcesSFX, false);
}

void SoundManager::ResumeAmbiance() {
  setMute(audioSourcesAmbiance, false);
}

void SoundManager::ResumeVoiceOver() {
  setMute(audioSourcesVoiceOvers, false);
}

void SoundManager::ResumeBackGround() {
  setMute(audioSourcesBGM, false);
}

void SoundManager::MuteSFX(bool Mute) {
  IsMuteSFX = Mute;
  // Effects are audible through a pause, so their mute takes effect at once in either case.
  setMute(audioSourcesSFX, Mute);
}

void SoundManager::MuteAmbiance(bool Mute) {
  IsMuteAmbiance = Mute;
  // During a pause only the flag changes; unmuting here would let the ambiance be heard before the
  // resume.
  if (IsPauseSound) return;
  Mute ? PauseAmbiance() : ResumeAmbiance();
}

void SoundManager::MuteVoiceOver(bool Mute) {
  IsMuteVoicOvers = Mute;
  if (IsPauseSound) return;
  Mute ? PauseVoiceOver() : ResumeVoiceOver();
}

void SoundManager::MuteBackGround(bool Mute) {
  IsMuteBackgrounds = Mute;
  if (IsPauseSound) return;
  Mute ? PauseBackGround() : ResumeBackGround();
}

// ---- Click sounds ---------------------------------------------------------------------------

void SoundManager::ButtonClick() {
  PlaySoundSFX(SFX_spounds ? SFX_spounds->ButtonClip : nullptr);
}

void SoundManager::ButtonCross() {
  PlaySoundSFX(SFX_spounds ? SFX_spounds->CrossClip : nullptr);
}

void SoundManager::AddButton(ClickSoundButton& Btn) {
  // Decided once, at registration: renaming the object later does not change which click it plays.
  const bool cross = Btn.gameObject().name() == "Cross";
  // The button may outlive the manager, so the listener holds a reference it can test and not a
  // bare pointer.
  const hy::Ref<SoundManager> self(this);
  const hy::ListenerId id = Btn.onClick.addListener(
      [self, cross] {
        if (SoundManager* manager = self.get())
          cross ? manager->ButtonCross() : manager->ButtonClick();
      },
      clickListenerOwner());
  ClickSoundButton_Added.emplace_back(Btn);
  // Kept in step with ClickSoundButton_Added: the same index gives a button and its listener, so
  // both lists must change together.
  clickListeners_.push_back(id);
}

void SoundManager::RemoveButton(ClickSoundButton& Btn) {
  const hy::Ref<ClickSoundButton> ref(Btn);
  auto it = std::find(ClickSoundButton_Added.begin(), ClickSoundButton_Added.end(), ref);
  if (it == ClickSoundButton_Added.end()) return;
  // Taken before the erase, which makes the iterator unusable, because the listener list still
  // needs the position.
  const auto index = it - ClickSoundButton_Added.begin();
  Btn.onClick.removeListener(clickListeners_[static_cast<size_t>(index)]);
  ClickSoundButton_Added.erase(it);
  clickListeners_.erase(clickListeners_.begin() + index);
}

}  // namespace game
