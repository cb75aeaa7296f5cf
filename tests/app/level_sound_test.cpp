// Level 1 heard as a player hears it: played by the autopilot from PLAY to the complete panel,
// its sound captured through the speakers' mixing and measured with the loudness meter.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>

#include "app/game_app.h"
#include "app/options.h"
#include "engine/audio/wav_file.h"
#include "engine/core/log.h"
#include "tests/support/loudness_meter.h"

namespace app {
namespace {

/// The driver time a script command was reported at ("10.73s  until-active ..."), or nothing.
std::optional<double> reportedAt(const std::string& output, const std::string& command) {
  // Takes the first line that reports the command. One that never ran gives nothing, which the
  // test catches by asserting both times before it measures.
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);) {
    // For "10.73s  until-active ..." the mark is found at index 5, so the number is the five
    // characters before it and the command starts at index 8.
    const size_t s = line.find("s  ");
    // Only the start of the command has to match, so "until-active CompletePanel" finds its line
    // without the time-out that follows.
    if (s != std::string::npos && line.compare(s + 3, command.size(), command) == 0)
      return std::stod(line.substr(0, s));
  }
  return std::nullopt;
}

TEST(LevelSoundTest, LevelOneToTheCompletePanelHasHeadroomAndItsMomentOverTheMusic) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("hy-level-sound-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  // The unnamed stream closes at the end of this statement, so the script is on disk before the
  // game opens it. The "wait 2" keeps the recording going for the seconds after the panel that are
  // measured below.
  std::ofstream(folder / "level1.txt") << "until-active PlayButton 2\n"
                                          "click PlayButton\n"
                                          "autopilot\n"
                                          "until-active CompletePanel 10\n"
                                          "wait 2\n"
                                          "quit\n";
  Options options;
  options.headless = true;
  options.scene = "1.TractorParking";
  options.level = 1;
  options.tractor = 0;
  options.dataDir = (folder / "data").string();
  options.script = (folder / "level1.txt").string();
  options.captureAudio = (folder / "level1.wav").string();

  std::ostringstream output;
  std::streambuf* const console = std::cout.rdbuf(output.rdbuf());
  int code = 0;
  bool clippedNowhere = false;
  {
    const hy::LogCapture log;
    code = runGame(options);
    // The leading space matters: without it "10 samples clipped" would match as well.
    clippedNowhere = log.contains(" 0 samples clipped in the mix");
  }
  // The console goes back before the first ASSERT, which may return from the test and leave
  // std::cout writing to a destroyed buffer.
  std::cout.rdbuf(console);
  ASSERT_EQ(code, kExitOk) << output.str();
  const std::optional<double> play = reportedAt(output.str(), "click PlayButton");
  const std::optional<double> panel = reportedAt(output.str(), "until-active CompletePanel");
  ASSERT_TRUE(play && panel) << output.str();
  const std::optional<hy::WavData> wav = hy::readWav(folder / "level1.wav");
  ASSERT_TRUE(wav);
  std::filesystem::remove_all(folder);

  const int rate = wav->sampleRate;
  const auto& mix = wav->samples;
  EXPECT_TRUE(clippedNowhere) << "no sum of voices passed full scale before the master stage";
  const test::Loudness whole = test::measureLoudness(mix, rate, 2);
  EXPECT_EQ(whole.fullScaleSamples, 0u);
  // Driver times serve directly as positions in the recording, so both clocks have to start
  // together.
  const double truePeak = test::truePeakBetween(mix, rate, 2, *play, *panel + 2);
  EXPECT_LT(truePeak, -1.0);
  // The jingle, the stars and the first ticks against the music of the seconds before.
  const double music = test::loudnessBetween(mix, rate, 2, *panel - 2, *panel);
  const double burst = test::loudnessBetween(mix, rate, 2, *panel, *panel + 0.5);
  // The jingle must stand out without being a jolt: over music at -24 LUFS the burst has to lie
  // between -18 and -12.
  EXPECT_GE(burst - music, 6) << "burst " << burst << " LUFS, music " << music << " LUFS";
  EXPECT_LE(burst - music, 12) << "burst " << burst << " LUFS, music " << music << " LUFS";
  RecordProperty("music_lufs", std::to_string(music));
  RecordProperty("burst_lufs", std::to_string(burst));
  RecordProperty("true_peak_dbtp", std::to_string(truePeak));
}

}  // namespace
}  // namespace app
