// Base of scene components of which at most one is wanted: finds the one in the loaded scenes,
// or creates it on demand on an object that survives scene loads.
//
//   class LevelsData : public Singleton<LevelsData> { ... };
//   LevelsData* data = LevelsData::Instance();  // null once a LevelsData has been destroyed
//
// Each T has its own statics. Once a T component has been destroyed, or the application has
// quit, Instance() returns null for the rest of the run (it would otherwise resurrect a manager
// while the game tears down).
#pragma once

#include <mutex>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/type_name.h"

namespace game {

template <class T>
class Singleton : public hy::Component {
 public:
  /// Set in the scene; nothing reads it.
  bool isPersistent = false;

  /// The one T: the remembered one, else the first enabled T on an active object of the loaded
  /// scenes, else a new one on an object named "T (Singleton)" that survives loads. Null, with a
  /// warning, once a T has been destroyed or the application has quit.
  static T* Instance() {
    if (m_ShuttingDown) {
      hy::Log::warning(hy::cat("[Singleton] Instance '", hy::typeName<T>(),
                               "' already destroyed. Returning null."));
      return nullptr;
    }
    std::lock_guard<std::mutex> lock(m_Lock);
    hy::Runtime* runtime = hy::Runtime::current();
    if (!runtime) {
      hy::Log::error(hy::cat("[Singleton] Instance '", hy::typeName<T>(),
                             "' asked for with no runtime running. Returning null."));
      return nullptr;
    }
    if (!m_Instance) m_Instance = runtime->findFirst<T>();
    if (!m_Instance) {
      hy::GameObject& object = runtime->createObject(std::string(hy::typeName<T>()));
      m_Instance = &object.addComponent<T>();
      object.setName(std::string(hy::typeName<T>()) + " (Singleton)");
      runtime->dontDestroyOnLoad(object);
    }
    return m_Instance.get();
  }

  /// Forgets the statics of T, as at the start of a run (for tests).
  static void ResetStatics() {
    m_ShuttingDown = false;
    m_Instance.reset();
  }

 protected:
  void onApplicationQuit() final { m_ShuttingDown = true; }
  void onDestroy() final { m_ShuttingDown = true; }

 private:
  static inline bool m_ShuttingDown = false;
  static inline std::mutex m_Lock;
  static inline hy::Ref<T> m_Instance;
};

}  // namespace game
