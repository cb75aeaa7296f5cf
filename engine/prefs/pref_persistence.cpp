// The store's save policy, driven by the runtime's frame and application events.
#include "engine/prefs/pref_persistence.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/prefs/pref_store.h"

namespace hy {

PrefPersistence::PrefPersistence(Runtime& runtime, PrefStore& store)
    : runtime_(runtime), store_(store) {
  runtime_.addSystem(*this);
  runtime_.provide<PrefStore>(&store_);
}

PrefPersistence::~PrefPersistence() {
  runtime_.removeSystem(*this);
  if (runtime_.service<PrefStore>() == &store_) runtime_.provide<PrefStore>(nullptr);
}

void PrefPersistence::onFrameEnd(Runtime& runtime) {
  if (!store_.dirty()) {
    dirtySince_ = -1;
    return;
  }
  const double now = runtime.time().unscaledTime();
  if (dirtySince_ < 0) {
    dirtySince_ = now;
  } else if (now - dirtySince_ >= kSaveDelay - 1e-6) {
    // A failed save keeps the store dirty; the next try is a second later.
    dirtySince_ = store_.save() ? -1 : now;
  }
}

std::optional<double> PrefPersistence::nextDeadline(const Runtime& runtime) const {
  if (!store_.dirty()) return std::nullopt;
  if (dirtySince_ < 0) return 0.0;  // seen at the next frame's end
  return dirtySince_ + kSaveDelay - runtime.time().unscaledTime();
}

void PrefPersistence::onApplicationPause(Runtime&, bool paused) {
  if (paused) saveIfDirty();
}

void PrefPersistence::saveIfDirty() {
  if (store_.dirty() && store_.save()) dirtySince_ = -1;
}

PrefStore& prefs(Runtime& runtime) {
  if (PrefStore* store = runtime.service<PrefStore>()) return *store;
  static PrefStore fallback = PrefStore::inMemory();
  static bool warned = false;
  if (!warned) {
    warned = true;
    Log::warning("No preference store is set up; values are kept in memory only");
  }
  return fallback;
}

}  // namespace hy
