// The preference file format: exact bytes written, key escaping, and rejection of every kind of
// damage the loader must notice.
#include "engine/prefs/pref_format.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <limits>
#include <string>

#include "prefs_test_support.h"

namespace hy {
namespace {

using namespace std::string_literals;

// Pins down the preference text from both directions: the exact bytes encodePrefs() writes, and
// what decodePrefs() accepts or refuses. A file is one header line with version, key count, body
// length and CRC-32, followed by one escaped key=value line per entry. The tests go from the
// checksum and the key escaping up to whole files, then damage valid files or build wrong ones by
// hand. test::framedFile() puts a matching header around a body, so a bad line is reached instead
// of being stopped by the checksum.
TEST(Crc32Test, MatchesZlibCheckValues) {
  EXPECT_EQ(crc32(""), 0U);
  EXPECT_EQ(crc32("123456789"), 0xCBF43926U);
  EXPECT_EQ(crc32("The quick brown fox jumps over the lazy dog"), 0x414FA339U);
  // The s suffix keeps all four NUL bytes; a plain literal read as a C string would end at the
  // first one.
  EXPECT_EQ(crc32("\0\0\0\0"s), 0x2144DF1CU);
}

TEST(PrefFormatTest, WritesTheDocumentedText) {
  const PrefMap values{{"coins", 120}, {"tractor=red", -3}};
  // The length counts escaped bytes and line ends: 10 for the coins line and 16 for the tractor
  // line, whose key gains a backslash, make 26.
  EXPECT_EQ(encodePrefs(values),
            "hitchyard-prefs 1 keys=2 bytes=26 crc32=55d5daa1\n"
            "coins=120\n"
            "tractor\\=red=-3\n");
  EXPECT_EQ(encodePrefs({}), "hitchyard-prefs 1 keys=0 bytes=0 crc32=00000000\n");
}

struct EscapeCase {
  // A std::string, since keys may contain NUL bytes.
  std::string key;
  std::string escaped;
};

TEST(PrefFormatTest, EscapesKeysSoEachEntryIsOneReadableLine) {
  // Valid UTF-8 stays readable, while '=', backslash, line ends and tab get short escapes. Other
  // control bytes, and each byte of a malformed UTF-8 sequence, become \x with two lowercase hex
  // digits.
  const EscapeCase cases[] = {
      {"plain.key_1", "plain.key_1"},
      {"a=b", "a\\=b"},
      {"back\\slash", "back\\\\slash"},
      {"two\nlines\r\n", "two\\nlines\\r\\n"},
      {"tab\t", "tab\\t"},
      {"nul\0byte"s, "nul\\x00byte"},
      {"\x01\x1f\x7f", "\\x01\\x1f\\x7f"},
      {"трактор", "трактор"},
      {"tractor \xF0\x9F\x9A\x9C", "tractor \xF0\x9F\x9A\x9C"},
      {"\xff", "\\xff"},
      {"cut \xE6\x97", "cut \\xe6\\x97"},
      {"\xC0\x80", "\\xc0\\x80"},                    // overlong NUL
      {"\xED\xA0\x80", "\\xed\\xa0\\x80"},           // surrogate half
      {"\xF4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},  // above U+10FFFF
      {"", ""},
  };
  for (const EscapeCase& c : cases) {
    EXPECT_EQ(escapePrefKey(c.key), c.escaped) << "key of " << c.key.size() << " bytes";
  }
}

TEST(PrefFormatTest, RoundTripsNastyKeysAndExtremeValues) {
  PrefMap values;
  std::int32_t next = std::numeric_limits<std::int32_t>::min();
  for (const std::string& key : test::nastyKeys()) {
    values[key] = next;
    // The values start at the two extremes and then shrink: 2147483647 is followed by 715827881,
    // then 238609292. The series settles at -1, so both signs are covered.
    next = next == std::numeric_limits<std::int32_t>::min()
               ? std::numeric_limits<std::int32_t>::max()
               : next / 3 - 1;
    const std::string escaped = escapePrefKey(key);
    EXPECT_EQ(escaped.find_first_of("\n\r"), std::string::npos);
    // Steps over the character after each backslash, so in a\=b the '=' is skipped and only a bare
    // one fails. A bare '=' would end the key too early when the line is read back.
    for (std::size_t i = 0; i < escaped.size(); ++i) {
      if (escaped[i] == '\\') {
        ++i;
      } else {
        EXPECT_NE(escaped[i], '=') << "raw '=' in " << escaped;
      }
    }
  }
  values["zero"] = 0;
  values["minus one"] = -1;

  const PrefDecodeResult decoded = decodePrefs(encodePrefs(values));
  ASSERT_TRUE(decoded.ok()) << decoded.error;
  EXPECT_EQ(decoded.values, values);
}

struct DamageCase {
  const char* name;
  std::string file;
  const char* errorFragment;
};

TEST(PrefFormatTest, RejectsDamagedFilesWithAReason) {
  const std::string good = encodePrefs({{"coins", 120}, {"level", 3}});
  // The value b is no number, but that doesn't matter: the header is refused before the body is
  // parsed. The 6 skips "crc32=", and the loop stops at the header's line end.
  std::string uppercaseChecksum = test::framedFile("a=b\n", 1);
  for (std::size_t i = uppercaseChecksum.find("crc32=") + 6; uppercaseChecksum[i] != '\n'; ++i) {
    uppercaseChecksum[i] = static_cast<char>(std::toupper(uppercaseChecksum[i]));
  }
  // A checksum made only of decimal digits would be unchanged by toupper, and the uppercase case
  // would then test a valid header.
  ASSERT_NE(uppercaseChecksum, test::framedFile("a=b\n", 1))
      << "pick a body whose CRC has a letter";
  const char* const kBadFields = "expected 'keys=N bytes=N crc32=xxxxxxxx'";
  const DamageCase cases[] = {
      {"empty", "", "empty"},
      {"garbage", "\x89PNG\r\n\x1a\n\0\0\0\rIHDR"s, "not a preference file"},
      {"no line end at all", std::string(300, 'x'), "no header line"},
      {"header cut off", good.substr(0, 20), "cut off"},
      {"other version", "hitchyard-prefs 2 keys=0 bytes=0 crc32=00000000\n", "version 2"},
      {"version not a number", "hitchyard-prefs x keys=0 bytes=0 crc32=00000000\n", "version"},
      {"version with leading zero", "hitchyard-prefs 01 keys=0 bytes=0 crc32=00000000\n",
       "version"},
      {"magic with suffix", "hitchyard-prefsX 1 keys=0 bytes=0 crc32=00000000\n",
       "not a preference file"},
      {"uppercase checksum", uppercaseChecksum, kBadFields},
      {"short checksum", "hitchyard-prefs 1 keys=0 bytes=0 crc32=0000000\n", kBadFields},
      {"count with leading zero", "hitchyard-prefs 1 keys=00 bytes=0 crc32=00000000\n", kBadFields},
      {"extra header field", "hitchyard-prefs 1 keys=0 bytes=0 crc32=00000000 x\n", kBadFields},
      {"missing field", "hitchyard-prefs 1 keys=0 crc32=00000000\n", kBadFields},
      {"crlf header", "hitchyard-prefs 1 keys=0 bytes=0 crc32=00000000\r\n", kBadFields},
      {"body cut off", good.substr(0, good.size() - 1), "cut off"},
      {"bytes appended", good + "x=1\n", "the body is"},
      {"checksum mismatch", good.substr(0, good.size() - 2) + "4\n", "checksum"},
      {"bad escape", test::framedFile("a\\q=1\n", 1), "bad escape"},
      {"short hex escape", test::framedFile("a\\x4=1\n", 1), "two hex digits"},
      {"escape at line end", test::framedFile("a\\\n", 1), "escape"},
      {"raw control byte", test::framedFile("a\tb=1\n", 1), "control byte 0x09"},
      {"no separator", test::framedFile("abc\n", 1), "no '='"},
      {"value too large", test::framedFile("a=2147483648\n", 1), "32-bit"},
      {"value too small", test::framedFile("a=-2147483649\n", 1), "32-bit"},
      {"empty value", test::framedFile("a=\n", 1), "32-bit"},
      {"plus sign", test::framedFile("a=+1\n", 1), "32-bit"},
      {"leading zero", test::framedFile("a=007\n", 1), "32-bit"},
      {"minus zero", test::framedFile("a=-0\n", 1), "32-bit"},
      {"trailing space", test::framedFile("a=1 \n", 1), "32-bit"},
      {"second separator", test::framedFile("a=1=2\n", 1), "32-bit"},
      {"duplicate key", test::framedFile("a=1\na=2\n", 2), "line 3: duplicate"},
      {"duplicate through escapes", test::framedFile("A=1\n\\x41=2\n", 2), "duplicate"},
      {"last line unterminated", test::framedFile("a=1\nb=2", 2), "line 3: no line end"},
      {"fewer keys than header", test::framedFile("a=1\n", 2), "says 2 keys"},
      {"more keys than header", test::framedFile("a=1\nb=2\n", 1), "says 1 keys"},
  };
  for (const DamageCase& c : cases) {
    SCOPED_TRACE(c.name);
    const PrefDecodeResult decoded = decodePrefs(c.file);
    EXPECT_FALSE(decoded.ok());
    // Entries read before the fault must not leak out, such as a=1 ahead of its duplicate.
    EXPECT_TRUE(decoded.values.empty());
    EXPECT_NE(decoded.error.find(c.errorFragment), std::string::npos) << decoded.error;
  }
}

TEST(PrefFormatTest, AcceptsWhatItCouldHaveWrittenDifferently) {
  // Hex escapes in either case and escapes of plain characters read back as the same bytes.
  const PrefDecodeResult decoded = decodePrefs(test::framedFile("\\x4a\\x4B\\=x=-2147483648\n", 1));
  ASSERT_TRUE(decoded.ok()) << decoded.error;
  // \x4a and \x4B give J and K, and \= gives a literal '='. The first unescaped '=' then splits
  // the line into the key JK=x and the smallest 32-bit value.
  EXPECT_EQ(decoded.values, (PrefMap{{"JK=x", std::numeric_limits<std::int32_t>::min()}}));
}

TEST(PrefFormatTest, DetectsEveryTruncationAndEverySingleByteChange) {
  PrefMap values;
  // Shorter keys keep the file small, since the loops below decode it about five times per byte.
  // Keys with the same first 40 bytes merge into one entry, and a cut through a UTF-8 character
  // just leaves bytes to be escaped.
  for (const std::string& key : test::nastyKeys())
    values[key.substr(0, 40)] = 12345;
  const std::string good = encodePrefs(values);
  ASSERT_TRUE(decodePrefs(good).ok());

  // Stops one short of the full length, which is the valid file.
  for (std::size_t length = 0; length < good.size(); ++length) {
    EXPECT_FALSE(decodePrefs(std::string_view(good).substr(0, length)).ok()) << "length " << length;
  }
  // The header's numbers are read only in canonical form and CRC-32 catches every burst of up to
  // 32 bits, so no change of one byte can go unnoticed.
  for (std::size_t at = 0; at < good.size(); ++at) {
    // 0x01 turns one digit into its neighbour, such as 2 into 3. 0x20 swaps letter case, which in
    // the checksum keeps the same number and is caught only because uppercase hex is refused
    // there. 0x80 leaves ASCII, and 0xFF flips every bit.
    for (const unsigned mask : {0x01U, 0x20U, 0x80U, 0xFFU}) {
      std::string damaged = good;
      damaged[at] = static_cast<char>(static_cast<unsigned char>(damaged[at]) ^ mask);
      EXPECT_FALSE(decodePrefs(damaged).ok()) << "byte " << at << " xor " << mask;
    }
  }
}

}  // namespace
}  // namespace hy
