// Test helpers for the runtime: a component that writes its callbacks into a shared journal, and
// a fixture with a headless runtime.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/headless_driver.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace hy::test {

using Lines = std::vector<std::string>;

/// What happened, in order, as "label.callback" lines.
struct Journal {
  Lines lines;
  void add(std::string line) { lines.push_back(std::move(line)); }
  /// The lines so far; the journal starts afresh.
  Lines take() { return std::exchange(lines, {}); }
};

/// Notes each callback as "label.callback" and then runs the action set for it, if any.
/// update and fixedUpdate are noted only with traceFrames, so most sequences stay short.
class Probe : public Copyable<Probe> {
 public:
  using Action = std::function<void(Probe&)>;

  Probe(Journal& journal, std::string name) : label(std::move(name)), journal_(&journal) {}

  void note(const std::string& what) { journal_->add(label + "." + what); }

  std::string label;
  bool traceFrames = false;
  int updates = 0;
  int fixedUpdates = 0;
  Action atAwake, atEnable, atStart, atUpdate, atFixedUpdate, atDisable, atDestroy;

 protected:
  void awake() override { noteAndRun("awake", atAwake); }
  void onEnable() override { noteAndRun("enable", atEnable); }
  void start() override { noteAndRun("start", atStart); }
  void update() override {
    ++updates;
    if (traceFrames) note("update");
    if (atUpdate) atUpdate(*this);
  }
  void fixedUpdate() override {
    ++fixedUpdates;
    if (traceFrames) note("fixedUpdate");
    if (atFixedUpdate) atFixedUpdate(*this);
  }
  void onDisable() override { noteAndRun("disable", atDisable); }
  void onDestroy() override { noteAndRun("destroy", atDestroy); }
  void onApplicationQuit() override { note("quit"); }
  void onApplicationPause(bool paused) override { note(paused ? "pause" : "resume"); }

 private:
  void noteAndRun(const char* what, const Action& action) {
    note(what);
    if (action) action(*this);
  }

  Journal* journal_;
};

/// A runtime with no scenes, driven at 60 frames a second. Log lines are captured, not printed.
class RuntimeTest : public ::testing::Test {
 protected:
  GameObject& object(std::string name, GameObject* parent = nullptr) {
    return rt.createObject(std::move(name), parent);
  }
  Probe& probe(GameObject& on, std::string label) {
    return on.addComponent<Probe>(journal, std::move(label));
  }

  // The journal and the capture outlive the runtime, whose teardown still writes to both.
  Journal journal;
  LogCapture log;
  Runtime rt;
  HeadlessDriver driver{rt};
};

}  // namespace hy::test
