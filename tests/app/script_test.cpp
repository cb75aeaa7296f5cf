// Reading command scripts: what each line becomes, and the first bad line with its number.
#include "app/script.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using app::parseScript;
using app::ScriptOp;

TEST(ScriptReader, ReadsEachCommandWithItsLineAndSkipsBlanksAndComments) {
  const app::ScriptParse p = parseScript(
      "# a level\n"
      "\n"
      "  wait 1.5  \r\n"
      "click  Yes, I agree \n"
      "\tkey Back down\n"
      "key escape up\n"
      "key return down\n"
      "autopilot\n"
      "until-active Complete Panel 10\n"
      "until-scene 4..MilkTransport 0\n"
      "screenshot out/my shot.png\n"
      "quit");
  // The reason is read only when there is an error, since the streamed part runs only on failure.
  // The size check after it must also be an ASSERT, because the lines below index up to c[9].
  ASSERT_FALSE(p.error) << p.error->why;
  ASSERT_EQ(p.commands.size(), 10u);
  const auto& c = p.commands;
  EXPECT_EQ(c[0].op, ScriptOp::Wait);
  EXPECT_EQ(c[0].line, 3);
  // The stored text is the line without its indent, its trailing spaces and the carriage return.
  EXPECT_EQ(c[0].text, "wait 1.5");
  EXPECT_DOUBLE_EQ(c[0].seconds, 1.5);
  EXPECT_EQ(c[1].op, ScriptOp::Click);
  // A name runs to the end of the line: the comma and inner spaces stay, the spaces around it go.
  EXPECT_EQ(c[1].name, "Yes, I agree");
  EXPECT_EQ(c[2].op, ScriptOp::Key);
  EXPECT_FALSE(c[2].key.has_value());  // the device back key
  EXPECT_TRUE(c[2].down);
  EXPECT_EQ(c[3].key, hy::Key::Escape);
  EXPECT_FALSE(c[3].down);
  // "return" is a second name for Enter. Key names are taken here in lower case, while command
  // words must match exactly: "Wait" is refused in the next test.
  EXPECT_EQ(c[4].key, hy::Key::Enter);
  EXPECT_EQ(c[5].op, ScriptOp::Autopilot);
  EXPECT_EQ(c[6].op, ScriptOp::UntilActive);
  // The last word is the time and everything before it the name, so "Complete Panel 10" splits
  // into "Complete Panel" and 10.
  EXPECT_EQ(c[6].name, "Complete Panel");
  EXPECT_DOUBLE_EQ(c[6].seconds, 10);
  EXPECT_EQ(c[7].op, ScriptOp::UntilScene);
  EXPECT_EQ(c[7].name, "4..MilkTransport");
  EXPECT_EQ(c[8].op, ScriptOp::Screenshot);
  EXPECT_EQ(c[8].name, "out/my shot.png");
  EXPECT_EQ(c[9].op, ScriptOp::Quit);
  // The last line has no newline and must still be read.
  EXPECT_EQ(c[9].line, 12);
}

// Each case is put between a good command and a second bad one. That shows that an error discards
// the commands read before it, and that reading stops at the first bad line.
TEST(ScriptReader, ReportsTheFirstBadLineWithItsNumberAndReadsNothing) {
  struct Case {
    const char* line;
    const char* why;  // a fragment of the reason
  };
  const Case cases[] = {
      {"jump 3", "unknown command 'jump'"},
      {"Wait 1", "unknown command 'Wait'"},
      {"wait", "missing argument; usage: wait SECONDS"},
      {"wait 1 2", "too many arguments"},
      {"wait soon", "'soon' is not a number of seconds"},
      {"wait -1", "'-1' is not a number"},
      {"wait 1s", "'1s' is not a number"},
      {"wait inf", "'inf' is not a number"},
      // What strtod would read but a plain decimal is not.
      {"wait +1", "'+1' is not a number"},
      {"wait 0x1A", "'0x1A' is not a number"},
      {"wait nan", "'nan' is not a number"},
      {"wait 1e", "'1e' is not a number"},
      {"wait .", "'.' is not a number"},
      {"wait 1.2.3", "'1.2.3' is not a number"},
      {"wait 1e18", "'1e18' is more than 24 h (86400 s)"},
      {"wait 86400.01", "more than 24 h"},
      {"wait 1e400", "more than 24 h"},
      {"until-scene UIMainMenu 1e300", "'1e300' is more than 24 h"},
      {"until-active PlayButton 9e99", "more than 24 h"},
      {"click", "missing argument; usage: click NAME"},
      {"key Up", "missing argument; usage: key NAME down|up"},
      {"key Up down now", "too many arguments"},
      {"key Up pressed", "'pressed' is neither down nor up"},
      {"key F1 down",
       "no key 'F1'; the keys are Left, Right, Up, Down, A, D, W, S, Space, H, "
       "Enter, Return, Escape, Back"},
      {"autopilot now", "too many arguments"},
      {"until-active PlayButton", "missing argument; usage: until-active NAME SECONDS"},
      {"until-scene UIMainMenu later", "'later' is not a number of seconds"},
      {"screenshot", "missing argument; usage: screenshot PATH"},
      {"quit now", "too many arguments"},
  };
  for (const Case& c : cases) {
    const app::ScriptParse p =
        parseScript(std::string("wait 1\n# then\n  ") + c.line + "  \nfrobnicate\n");
    ASSERT_TRUE(p.error) << c.line;
    EXPECT_EQ(p.error->line, 3) << c.line;
    EXPECT_EQ(p.error->command, c.line);
    EXPECT_NE(p.error->why.find(c.why), std::string::npos) << c.line << ": " << p.error->why;
    EXPECT_TRUE(p.commands.empty()) << c.line;
  }
  EXPECT_EQ(app::formatScriptError("run.txt", {7, "wait soon", "'soon' is not a number"}),
            "run.txt:7: wait soon: 'soon' is not a number");
}

// The limit is inclusive: 86400 passes while 86400.01 fails above. A number too small for a
// double, 1e-400, is read as 0, whereas the overflowing 1e400 is refused.
TEST(ScriptReader, TakesWaitsUpToADay) {
  const app::ScriptParse p = parseScript("wait 86400\nuntil-scene UIMainMenu 86400\nwait 1e-400\n");
  ASSERT_FALSE(p.error) << p.error->why;
  ASSERT_EQ(p.commands.size(), 3u);
  EXPECT_DOUBLE_EQ(p.commands[0].seconds, 86400);
  EXPECT_DOUBLE_EQ(p.commands[1].seconds, 86400);
  EXPECT_DOUBLE_EQ(p.commands[2].seconds, 0);

  struct Form {
    const char* text;
    double seconds;
  };
  // A digit may be missing on one side of the point, a plus sign is allowed in the exponent though
  // not in front, and leading zeros do not mean octal.
  for (const Form& f :
       {Form{".5", 0.5}, Form{"2.", 2}, Form{"1E+1", 10}, Form{"25e-1", 2.5}, Form{"007", 7}}) {
    const app::ScriptParse one = parseScript(std::string("wait ") + f.text + "\n");
    ASSERT_FALSE(one.error) << f.text << ": " << one.error->why;
    EXPECT_DOUBLE_EQ(one.commands.at(0).seconds, f.seconds) << f.text;
  }
}

TEST(ScriptReader, AnEmptyScriptHasNoCommands) {
  for (const char* text : {"", "\n\n", "# only a comment\n   \n"}) {
    const app::ScriptParse p = parseScript(text);
    EXPECT_FALSE(p.error) << text;
    EXPECT_TRUE(p.commands.empty()) << text;
  }
}

}  // namespace
