// Encoding and strict decoding of the preference file.
#include "engine/prefs/pref_format.h"

#include <array>
#include <charconv>
#include <cstddef>
#include <optional>

#include "engine/core/log.h"

namespace hy {
namespace {

// Turns a map of integer preferences into text and back: a header line with format version, key
// count, body size and CRC-32, then one key=value line per entry. encodePrefs builds the body
// first because the header describes it. decodePrefs checks header, size, checksum, lines and key
// count in that order and stops at the first failure with an error text and no values. Keys pass
// through escapePrefKey on the way out and unescapeKey on the way in, while numbers are accepted
// only in the one spelling the encoder writes.
constexpr std::string_view kMagic = "hitchyard-prefs";
// Longer than any header this version writes; stops a search through a large garbage file.
constexpr std::size_t kMaxHeaderLength = 128;

constexpr std::array<std::uint32_t, 256> makeCrcTable() {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t i = 0; i < 256; ++i) {
    std::uint32_t c = i;
    // Runs one byte through the bit-reversed CRC-32 polynomial, lowest bit first. For i = 0x80,
    // seven plain shifts leave 1, and the eighth finds the low bit set, so the entry is 0xEDB88320
    // itself.
    for (int bit = 0; bit < 8; ++bit)
      c = (c & 1U) != 0 ? 0xEDB88320U ^ (c >> 1) : c >> 1;
    table[i] = c;
  }
  return table;
}

constexpr std::array<std::uint32_t, 256> kCrcTable = makeCrcTable();

constexpr char kHexDigits[] = "0123456789abcdef";

bool isContinuation(unsigned char c) {
  return (c & 0xC0U) == 0x80U;
}

// Length of the well-formed UTF-8 sequence starting at `at`, or 0 (Unicode table 3-7: no overlong
// forms, no surrogates, nothing above U+10FFFF).
std::size_t utf8Length(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
  const unsigned char lead = byte(0);
  std::size_t length;
  // These bounds apply to the second byte only, where a lead byte may allow less than 0x80 to
  // 0xBF. E0 80 80 fails because 0x80 is below 0xA0 (overlong), and ED A0 80 fails because 0xA0 is
  // above 0x9F (a surrogate).
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    // Stray continuation bytes, C0, C1 and F5 upward end here, as does ASCII, which escapePrefKey
    // never asks about.
    return 0;
  }
  // Must come before byte(1) is read, since a sequence cut off by the end of the text would be
  // read past its end.
  if (text.size() - at < length) return 0;
  if (byte(1) < low || byte(1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if (!isContinuation(byte(i))) return 0;
  }
  return length;
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Decimal digits without a leading zero (except "0" itself); anything else is not a number here.
bool isCanonicalDigits(std::string_view digits) {
  if (digits.empty() || (digits[0] == '0' && digits.size() > 1)) return false;
  for (char c : digits) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// The digit check comes first because from_chars alone would take "007" as 7. A number too large
// for 64 bits makes from_chars report an error and gives nullopt.
std::optional<std::uint64_t> parseCount(std::string_view text) {
  if (!isCanonicalDigits(text)) return std::nullopt;
  std::uint64_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// The sign is set aside only for the digit check; from_chars gets the whole text, so -2147483648
// parses although 2147483648 does not fit. "-0", "+5" and an empty text are refused.
std::optional<std::int32_t> parseValue(std::string_view text) {
  const bool negative = !text.empty() && text[0] == '-';
  const std::string_view digits = negative ? text.substr(1) : text;
  if (!isCanonicalDigits(digits) || (negative && digits == "0")) return std::nullopt;
  std::int32_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Fills from the right, lowest four bits first, so leading zeros stay: 0x1A becomes "0000001a".
// parseHeader relies on the fixed eight digits.
std::string hex32(std::uint32_t value) {
  std::string out(8, '0');
  for (int i = 7; i >= 0; --i) {
    out[static_cast<std::size_t>(i)] = kHexDigits[value & 0xFU];
    value >>= 4;
  }
  return out;
}

std::string byteText(unsigned char c) {
  return cat("0x", kHexDigits[c >> 4], kHexDigits[c & 0xFU]);
}

// Takes the next space-separated header field, which must start with `name`.
std::optional<std::string_view> headerField(std::string_view& rest, std::string_view name) {
  const std::size_t space = rest.find(' ');
  const std::string_view field = rest.substr(0, space);
  // Moves on even when the name does not match. From "keys=3 bytes=20" with name "keys=" the
  // result is "3" and rest becomes "bytes=20"; after the last field rest is empty.
  rest = space == std::string_view::npos ? std::string_view() : rest.substr(space + 1);
  if (field.substr(0, name.size()) != name) return std::nullopt;
  return field.substr(name.size());
}

struct Header {
  std::uint64_t keys = 0;
  std::uint64_t bytes = 0;
  std::uint32_t crc = 0;
};

std::optional<Header> parseHeader(std::string_view line, std::string& error) {
  std::string_view rest = line;
  const auto magic = headerField(rest, kMagic);
  // The field must be the magic word and nothing more: "hitchyard-prefs2" matches the prefix but
  // leaves "2" and is refused.
  if (!magic || !magic->empty()) {
    error = "not a preference file (the first line does not start with 'hitchyard-prefs')";
    return std::nullopt;
  }
  const auto version = headerField(rest, "");
  const auto versionNumber = version ? parseCount(*version) : std::nullopt;
  if (!versionNumber) {
    error = "header: the format version is not a number";
    return std::nullopt;
  }
  // Checked before the remaining fields, so a file of another version is reported as that even if
  // its header is laid out differently.
  if (*versionNumber != static_cast<std::uint64_t>(kPrefFormatVersion)) {
    error = cat("unsupported format version ", *versionNumber, " (this build reads version ",
                kPrefFormatVersion, ")");
    return std::nullopt;
  }
  Header header;
  const auto keys = headerField(rest, "keys=");
  const auto bytes = headerField(rest, "bytes=");
  const auto crc = headerField(rest, "crc32=");
  const auto keyCount = keys ? parseCount(*keys) : std::nullopt;
  const auto byteCount = bytes ? parseCount(*bytes) : std::nullopt;
  bool crcOk = crc && crc->size() == 8;
  for (std::size_t i = 0; crcOk && i < 8; ++i) {
    const char c = (*crc)[i];
    crcOk = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
    // A bad character such as 'g' gives -1, masked to 15, but crcOk is already false and the
    // header is dropped.
    header.crc = (header.crc << 4) | static_cast<std::uint32_t>(hexValue(c) & 0xF);
  }
  if (!keyCount || !byteCount || !crcOk || !rest.empty()) {
    error = "header: expected 'keys=N bytes=N crc32=xxxxxxxx' after the version";
    return std::nullopt;
  }
  header.keys = *keyCount;
  header.bytes = *byteCount;
  return header;
}

// Undoes escapePrefKey on the key part of a line; stops at the first unescaped '='.
std::optional<std::string> unescapeKey(std::string_view line, std::size_t& at, std::string& error) {
  std::string key;
  while (at < line.size()) {
    const char c = line[at];
    // Returns with `at` still on the '=', so the caller finds the value at at + 1. An escaped '='
    // never gets here, because the switch below consumes it with its backslash.
    if (c == '=') return key;
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7F) {
      error = cat("raw control byte ", byteText(u), " in the key");
      return std::nullopt;
    }
    if (c != '\\') {
      key.push_back(c);
      ++at;
      continue;
    }
    if (at + 1 >= line.size()) {
      error = "the line ends inside an escape";
      return std::nullopt;
    }
    const char e = line[at + 1];
    // Steps over the backslash and the letter together, so in the 'x' case `at` is already on the
    // first hex digit.
    at += 2;
    switch (e) {
      case '\\':
        key.push_back('\\');
        break;
      case '=':
        key.push_back('=');
        break;
      case 'n':
        key.push_back('\n');
        break;
      case 'r':
        key.push_back('\r');
        break;
      case 't':
        key.push_back('\t');
        break;
      case 'x': {
        // A digit missing at the end of the line counts as -1, the same as a wrong one. For "\x1f"
        // the values are 1 and 15, giving byte 31.
        const int high = at < line.size() ? hexValue(line[at]) : -1;
        const int low = at + 1 < line.size() ? hexValue(line[at + 1]) : -1;
        if (high < 0 || low < 0) {
          error = "bad escape: '\\x' needs two hex digits";
          return std::nullopt;
        }
        key.push_back(static_cast<char>(high * 16 + low));
        at += 2;
        break;
      }
      default: {
        // The log must stay one printable line whatever the damaged file holds.
        const auto byte = static_cast<unsigned char>(e);
        error = byte > 0x20 && byte < 0x7F ? cat("bad escape '\\", e, "' in the key")
                                           : cat("bad escape: '\\' before byte ", byteText(byte));
        return std::nullopt;
      }
    }
  }
  error = "no '=' between key and value";
  return std::nullopt;
}

}  // namespace

std::uint32_t crc32(std::string_view data) {
  // CRC-32 starts from all ones and inverts the result. Empty data therefore gives 0, which is
  // what an empty map's header carries.
  std::uint32_t c = 0xFFFFFFFFU;
  for (char ch : data)
    c = kCrcTable[(c ^ static_cast<unsigned char>(ch)) & 0xFFU] ^ (c >> 8);
  return c ^ 0xFFFFFFFFU;
}

std::string escapePrefKey(std::string_view key) {
  std::string out;
  out.reserve(key.size());
  for (std::size_t i = 0; i < key.size();) {
    const char c = key[i];
    const auto u = static_cast<unsigned char>(c);
    if (u >= 0x80) {
      // Well-formed UTF-8 is copied whole and stays readable; a byte outside such a sequence falls
      // through to a \x escape, so 0xFF becomes "\xff" and decodes to the same byte.
      if (const std::size_t length = utf8Length(key, i); length > 0) {
        out.append(key.substr(i, length));
        i += length;
        continue;
      }
    }
    // Advanced before the switch because its cases continue the loop, which has no increment of
    // its own.
    ++i;
    switch (c) {
      case '\\':
        out += "\\\\";
        continue;
      case '=':
        out += "\\=";
        continue;
      case '\n':
        out += "\\n";
        continue;
      case '\r':
        out += "\\r";
        continue;
      case '\t':
        out += "\\t";
        continue;
      default:
        break;
    }
    if (u < 0x20 || u >= 0x7F) {
      out += "\\x";
      out.push_back(kHexDigits[u >> 4]);
      out.push_back(kHexDigits[u & 0xFU]);
    } else {
      out.push_back(c);
    }
  }
  return out;
}

std::string encodePrefs(const PrefMap& values) {
  std::string body;
  for (const auto& [key, value] : values) {
    body += escapePrefKey(key);
    body.push_back('=');
    // The longest 32-bit value, -2147483648, takes 11 characters, so to_chars has room and ec
    // needs no check.
    char digits[16];
    const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
    body.append(digits, end);
    body.push_back('\n');
  }
  std::string file = cat(kMagic, ' ', kPrefFormatVersion, " keys=", values.size(),
                         " bytes=", body.size(), " crc32=", hex32(crc32(body)), '\n');
  file += body;
  return file;
}

PrefDecodeResult decodePrefs(std::string_view file) {
  PrefDecodeResult result;
  if (file.empty()) {
    result.error = "the file is empty";
    return result;
  }
  // The line end has to fall within the first 128 bytes, or the file counts as having no header.
  const std::size_t headerEnd = file.substr(0, kMaxHeaderLength).find('\n');
  if (headerEnd == std::string_view::npos) {
    result.error = file.substr(0, kMagic.size()) == kMagic
                       ? "the header line is cut off"
                       : "not a preference file (no header line)";
    return result;
  }
  const auto header = parseHeader(file.substr(0, headerEnd), result.error);
  if (!header) return result;

  const std::string_view body = file.substr(headerEnd + 1);
  // Compared before the checksum, so a shortened file is reported as cut off and not as a
  // mismatch.
  if (body.size() != header->bytes) {
    result.error = cat("the body is ", body.size(), " bytes but the header says ", header->bytes,
                       body.size() < header->bytes ? " (the file is cut off)" : "");
    return result;
  }
  if (const std::uint32_t actual = crc32(body); actual != header->crc) {
    result.error = cat("checksum mismatch (header says ", hex32(header->crc), ", body gives ",
                       hex32(actual), ")");
    return result;
  }

  PrefMap values;
  std::size_t lineNumber = 1;
  for (std::size_t start = 0; start < body.size();) {
    ++lineNumber;
    const std::size_t end = body.find('\n', start);
    if (end == std::string_view::npos) {
      result.error = cat("line ", lineNumber, ": no line end");
      return result;
    }
    const std::string_view line = body.substr(start, end - start);
    start = end + 1;
    std::size_t at = 0;
    std::string why;
    auto key = unescapeKey(line, at, why);
    if (!key) {
      result.error = cat("line ", lineNumber, ": ", why);
      return result;
    }
    const auto value = parseValue(line.substr(at + 1));
    if (!value) {
      result.error = cat("line ", lineNumber, ": the value is not a 32-bit integer");
      return result;
    }
    // Keys are compared after unescaping, so "a" and "\x61" are duplicates although their lines
    // differ.
    if (!values.emplace(std::move(*key), *value).second) {
      result.error = cat("line ", lineNumber, ": duplicate key");
      return result;
    }
  }
  if (values.size() != header->keys) {
    result.error =
        cat("the header says ", header->keys, " keys but the body holds ", values.size());
    return result;
  }
  // Handed over only after the last check, so a failed decode never returns part of the map.
  result.values = std::move(values);
  return result;
}

}  // namespace hy
