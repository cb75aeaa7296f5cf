// Seeded fuzzing of the loader: thousands of random and mutated files never crash it, a changed
// file is never read as different values, and the store stays usable and keeps every file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/prefs/pref_format.h"
#include "engine/prefs/pref_store.h"
#include "faulty_file_ops.h"
#include "prefs_test_support.h"

namespace hy {
namespace {

// mt19937_64's output is fixed by the standard (distributions are not), so cases are the same on
// every library.
class Rng {
 public:
  explicit Rng(std::uint64_t seed) : engine_(seed) {}
  // Takes the remainder of one raw draw, so the result lies in 0 to n-1. For n of 0 it returns 0
  // without drawing. All cases share one stream, so adding, removing or reordering a draw changes
  // every case after it.
  std::size_t below(std::size_t n) { return n == 0 ? 0 : static_cast<std::size_t>(engine_() % n); }
  // below(100) gives 0 to 99, so chance(80) holds for 0 to 79, which is four draws in five.
  bool chance(std::size_t percent) { return below(100) < percent; }
  char byte() { return static_cast<char>(engine_() & 0xFFU); }

 private:
  std::mt19937_64 engine_;
};

// Bytes that mean something to the format, so random text often gets past the first checks.
constexpr std::string_view kFormatBytes = "=\\\nxnrt0123456789-abcdef hitchyard-prefs keys= bytes=";

char formatByte(Rng& rng) {
  return rng.chance(80) ? kFormatBytes[rng.below(kFormatBytes.size())] : rng.byte();
}

// Tries up to 11 keys. A key drawn twice keeps its last value, so the map can be smaller than the
// count, and both an empty map and an empty key can come out.
PrefMap randomValues(Rng& rng) {
  const std::vector<std::string> nasty = test::nastyKeys();
  PrefMap values;
  const std::size_t count = rng.below(12);
  for (std::size_t i = 0; i < count; ++i) {
    // The cut to 30 bytes, with at most 7 more added below, keeps a key within 37 bytes.
    std::string key = rng.chance(50) ? nasty[rng.below(nasty.size())].substr(0, 30) : "";
    for (std::size_t n = rng.below(8); n > 0; --n)
      key.push_back(formatByte(rng));
    // The draw covers all 32 bits and the cast makes the upper half negative: 4294967295 becomes
    // -1.
    values[key] = static_cast<std::int32_t>(static_cast<std::uint32_t>(rng.below(1ULL << 32)));
  }
  return values;
}

// Applies one to three edits to its own copy. An edit may change nothing, such as erasing zero
// bytes or writing the byte already there, so callers can't assume the result differs from the
// input.
std::string mutate(std::string file, Rng& rng) {
  for (std::size_t n = 1 + rng.below(3); n > 0; --n) {
    // The position may equal the size. Insertions then append, while erasing and resizing there do
    // nothing; the two cases that index a byte have to check for it.
    const std::size_t at = rng.below(file.size() + 1);
    switch (rng.below(6)) {
      case 0:
        if (at < file.size()) file[at] = static_cast<char>(file[at] ^ (1 << rng.below(8)));
        break;
      case 1:
        if (at < file.size()) file[at] = rng.byte();
        break;
      case 2:
        file.insert(at, 1, formatByte(rng));
        break;
      case 3:
        file.erase(at, rng.below(8));
        break;
      case 4:
        file.resize(at);
        break;
      case 5: {
        const std::size_t from = rng.below(file.size() + 1);
        // Repeats a run of up to 11 bytes from elsewhere in the file. substr builds a separate
        // string first, so the insertion doesn't read bytes that it is moving.
        file.insert(at, file.substr(from, rng.below(12)));
        break;
      }
    }
  }
  return file;
}

// A body of random lines under a correct header, so the body checks run past the checksum.
std::string framedRandomBody(Rng& rng, std::size_t& lines) {
  std::string body;
  // Handed back to the caller, which compares it with the number of values decoded.
  lines = rng.below(6);
  for (std::size_t i = 0; i < lines; ++i) {
    for (std::size_t n = rng.below(6); n > 0; --n)
      body.push_back(formatByte(rng));
    if (rng.chance(70)) body.push_back('=');
    if (rng.chance(20)) body.push_back('-');
    // Up to ten digits, so a value may be missing, fit, or overflow: 9999999999 is beyond 32 bits.
    for (std::size_t n = rng.below(11); n > 0; --n)
      body.push_back(static_cast<char>('0' + rng.below(10)));
    if (i + 1 < lines || rng.chance(90)) body.push_back('\n');
  }
  // One time in ten the header gets a count drawn from 0 to 7, which may still happen to be right.
  return test::framedFile(body, rng.chance(90) ? lines : rng.below(8));
}

TEST(PrefLoaderFuzzTest, RandomAndMutatedFilesNeverDecodeWrong) {
  Rng rng(0x9E3779B97F4A7C15ULL);
  std::size_t accepted = 0;
  for (int i = 0; i < 4000; ++i) {
    std::string noise(rng.below(200), '\0');
    for (char& c : noise)
      c = formatByte(rng);
    if (rng.chance(50)) noise.insert(0, "hitchyard-prefs 1 ");
    EXPECT_FALSE(decodePrefs(noise).ok()) << "case " << i;

    const PrefMap original = randomValues(rng);
    const std::string mutated = mutate(encodePrefs(original), rng);
    const PrefDecodeResult fromMutated = decodePrefs(mutated);
    // Rejection is fine here, and so is acceptance when the edits left the values as they were.
    // Only acceptance with other values is an error.
    if (fromMutated.ok()) {
      EXPECT_EQ(fromMutated.values, original) << "a changed file read as other values, case " << i;
    }

    std::size_t lines = 0;
    const PrefDecodeResult fromFramed = decodePrefs(framedRandomBody(rng, lines));
    if (fromFramed.ok()) {
      ++accepted;
      // Each generated line has to come back as a key of its own, so a line silently dropped or
      // merged with a duplicate would show as a smaller map.
      EXPECT_EQ(fromFramed.values.size(), lines);
      EXPECT_EQ(decodePrefs(encodePrefs(fromFramed.values)).values, fromFramed.values);
    } else {
      EXPECT_TRUE(fromFramed.values.empty());
    }
  }
  // Without this floor the checks on accepted files could pass by hardly running. It asks for more
  // than one case in eight.
  EXPECT_GT(accepted, 500U) << "the generator should reach the end of the body checks often";
}

// One file the fuzzed folder may hold.
std::optional<std::string> randomFile(Rng& rng, const PrefMap& values) {
  switch (rng.below(5)) {
    case 0:
      return std::nullopt;
    case 1:
      return encodePrefs(values);
    case 2: {
      const std::string good = encodePrefs(values);
      // The length drawn is below the full size, so at least the last byte is missing and the
      // result may be empty.
      return good.substr(0, rng.below(good.size()));
    }
    case 3:
      return mutate(encodePrefs(values), rng);
    default: {
      std::string noise(rng.below(120), '\0');
      for (char& c : noise)
        c = rng.byte();
      return noise;
    }
  }
}

TEST(PrefLoaderFuzzTest, StoreLoadsTheBestFileKeepsEveryFileAndStaysUsable) {
  Rng rng(20240611);
  test::TempDir dir;
  const auto ops = std::make_shared<test::FaultyFileOps>();
  ops->setRealSync(false);
  for (int i = 0; i < 400; ++i) {
    SCOPED_TRACE("case " + std::to_string(i));
    test::emptyDir(dir.path());
    const PrefMap mainValues = randomValues(rng);
    const PrefMap backupValues = randomValues(rng);
    const auto main = randomFile(rng, mainValues);
    const auto backup = randomFile(rng, backupValues);
    // Contents are remembered rather than names, because opening the store may rename a damaged
    // file.
    std::vector<std::string> before;
    if (main) {
      test::writeBytes(dir / "prefs.dat", *main);
      before.push_back(*main);
    }
    if (backup) {
      test::writeBytes(dir / "prefs.dat.bak", *backup);
      before.push_back(*backup);
    }

    LogCapture log;
    PrefStore prefs = PrefStore::open(dir.path(), ops);
    EXPECT_LE(log.texts(LogLevel::Warning).size(), 1U);

    const PrefDecodeResult mainDecoded = decodePrefs(main.value_or(""));
    const PrefDecodeResult backupDecoded = decodePrefs(backup.value_or(""));
    // The main file wins if it decodes, then the backup, then an empty map. Testing the optional
    // first keeps an absent file from counting as an empty one.
    const PrefMap expected = main && mainDecoded.ok()       ? mainDecoded.values
                             : backup && backupDecoded.ok() ? backupDecoded.values
                                                            : PrefMap{};
    const auto entries = prefs.entries();
    EXPECT_EQ(PrefMap(entries.begin(), entries.end()), expected);

    // Whatever was there is still there, under some name.
    std::vector<std::string> after;
    for (const std::string& name : test::fileNames(dir.path())) {
      after.push_back(test::readBytes(dir / name).value_or("<not a file>"));
    }
    for (const std::string& content : before) {
      EXPECT_NE(std::find(after.begin(), after.end(), content), after.end()) << "a file was lost";
    }
    if (backup && backupDecoded.ok()) {
      EXPECT_EQ(test::readBytes(dir / "prefs.dat.bak"), backup) << "the good backup moved";
    }

    prefs.setInt("fuzz", i);
    // Saving has to work after every kind of start, including one where both files were unusable.
    ASSERT_TRUE(prefs.save());
    const auto saved = prefs.entries();
    EXPECT_EQ(PrefStore::open(dir.path(), ops).entries(), saved);
  }
}

}  // namespace
}  // namespace hy
