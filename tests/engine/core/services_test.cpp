// Services found by type, the current runtime, and the log capture the other tests rely on.
#include <string>

#include "tests/engine/core/probe.h"

namespace hy::test {
namespace {

// Each test builds its own Runtime or LogCapture on the stack and leans on scope exit for the
// cleanup it checks. The two structs only serve as distinct types: a service is found by its
// static type, and the lookup gives back the very pointer that was provided.
struct Ads {
  int shown = 0;
};
struct Analytics {
  std::string last;
};

TEST(ServicesTest, ProvidedByTypeReplacedAndRemoved) {
  Runtime rt;
  EXPECT_EQ(Runtime::current(), &rt);
  EXPECT_EQ(rt.service<Ads>(), nullptr);
  Ads ads;
  Analytics analytics;
  rt.provide(&ads);
  rt.provide(&analytics);
  EXPECT_EQ(rt.service<Ads>(), &ads);
  EXPECT_EQ(rt.service<Analytics>(), &analytics);
  Ads other;
  rt.provide(&other);
  EXPECT_EQ(rt.service<Ads>(), &other);
  // The type is spelled out because a template argument cannot be deduced from nullptr.
  rt.provide<Ads>(nullptr);
  EXPECT_EQ(rt.service<Ads>(), nullptr);
  EXPECT_EQ(rt.service<Analytics>(), &analytics);
}

TEST(ServicesTest, NoCurrentRuntimeOnceItIsGone) {
  { Runtime rt; }
  EXPECT_EQ(Runtime::current(), nullptr);
}

TEST(LogCaptureTest, CollectsLinesByLevelAndRestoresTheOuterCapture) {
  LogCapture outer;
  Log::info("outer");
  {
    LogCapture inner;
    Log::warning("a warning");
    Log::error(cat("scene '", "Farm", "' has ", 2, " spots"));
    EXPECT_EQ(inner.texts(LogLevel::Warning), (Lines{"a warning"}));
    EXPECT_EQ(inner.texts(LogLevel::Error), (Lines{"scene 'Farm' has 2 spots"}));
    EXPECT_TRUE(inner.contains("'Farm'"));
    EXPECT_FALSE(inner.contains("outer"));
  }
  Log::info("after");
  EXPECT_EQ(outer.texts(LogLevel::Info), (Lines{"outer", "after"}));
  // Counts lines of every level, so it also shows that the inner warning and error never reached
  // the outer capture.
  EXPECT_EQ(outer.lines().size(), 2u);
}

}  // namespace
}  // namespace hy::test
