// When the store is saved without being asked: the runtime's save policy. A killed process loses
// at most about a second of changes.
#pragma once

#include <optional>

#include "engine/core/runtime_system.h"

namespace hy {

class PrefStore;
class Runtime;

/// Saves `store` when it has unsaved changes: before every scene load, when the app goes to the
/// background, on a clean quit, and about one second of real time after the first unsaved change.
/// Also makes the store reachable as the runtime's PrefStore service for as long as it lives.
class PrefPersistence : public RuntimeSystem {
 public:
  /// Real seconds between a change and its save.
  static constexpr double kSaveDelay = 1.0;

  PrefPersistence(Runtime& runtime, PrefStore& store);
  ~PrefPersistence() override;
  PrefPersistence(const PrefPersistence&) = delete;
  PrefPersistence& operator=(const PrefPersistence&) = delete;

  void onFrameEnd(Runtime& runtime) override;
  void onSceneLoading(Runtime&) override { saveIfDirty(); }
  void onApplicationPause(Runtime&, bool paused) override;
  void onQuit(Runtime&) override { saveIfDirty(); }
  /// The save a second after a change.
  std::optional<double> nextDeadline(const Runtime& runtime) const override;

 private:
  void saveIfDirty();

  Runtime& runtime_;
  PrefStore& store_;
  double dirtySince_ = -1;  // real time the pending change was first seen; -1: none
};

/// The runtime's store. Without one (a tool or test that set none up) a process-wide in-memory
/// store stands in, with one warning, so game code never meets a missing store.
PrefStore& prefs(Runtime& runtime);

}  // namespace hy
