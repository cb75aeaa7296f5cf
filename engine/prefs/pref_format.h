// The preference file's format: readable text with a version header and a CRC-32 of the body, so
// support can read it and a torn or damaged file is detected rather than half read.
//
//   hitchyard-prefs 1 keys=2 bytes=26 crc32=55d5daa1
//   coins=120
//   tractor\=red=-3
//
// The header line gives the format version, the number of entries, the body's length in bytes and
// the CRC-32 (IEEE, as zlib) of the body in lowercase hex. Numbers are written without leading
// zeros and read only in that form, so any change to a header byte changes what it says. The body
// is one `key=value` line per entry, sorted by key. Keys are escaped (escapePrefKey) so that any
// byte string fits on one line; values are decimal 32-bit signed integers.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace hy {

/// Values by key, in byte order of the keys.
using PrefMap = std::map<std::string, std::int32_t, std::less<>>;

/// The format version written by encodePrefs and the only one decodePrefs reads.
inline constexpr int kPrefFormatVersion = 1;

/// CRC-32 of `data` with the IEEE 802.3 polynomial, as zlib's crc32(); 0 for no data.
std::uint32_t crc32(std::string_view data);

/// `key` as it is written in the file: `\` `=` newline, carriage return and tab become `\\` `\=`
/// `\n` `\r` `\t`; other control bytes, DEL and bytes that are not part of valid UTF-8 become
/// `\xHH`; valid UTF-8 text is kept as it is. The result never holds a raw `=` or line break, so it
/// can also be printed as `key=value` for support.
std::string escapePrefKey(std::string_view key);

/// The whole file for `values`.
std::string encodePrefs(const PrefMap& values);

/// What decodePrefs found.
struct PrefDecodeResult {
  /// The entries; empty when the file is damaged.
  PrefMap values;
  /// Empty when the file is good; otherwise what is wrong, for the log (e.g. "line 3: bad escape").
  std::string error;

  /// True when the file was read completely and every check passed.
  bool ok() const { return error.empty(); }
};

/// Reads a whole file made by encodePrefs. Any damage (wrong header or version, length or checksum
/// mismatch, bad escape, number out of range, duplicate key, ...) gives an error and no values.
/// Never throws except std::bad_alloc.
PrefDecodeResult decodePrefs(std::string_view file);

}  // namespace hy
