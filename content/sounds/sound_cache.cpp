// The clip cache file: a magic, the fingerprint, the rate, then each clip's name and 16-bit
// stereo samples, and a checksum of everything before it. Written in the machine's own byte
// order: the file never leaves the machine that made it.
#include "content/sounds/sound_cache.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <system_error>

#include "engine/core/log.h"

namespace content::sounds {
namespace {

constexpr char kMagic[8] = {'H', 'Y', 'S', 'N', 'D', 'v', '1', '\0'};

/// FNV-1a over 64-bit words (then the last few bytes), with a rotation so that a word's high
/// bits reach the low ones: enough to catch a torn or damaged file, and eight times quicker
/// than byte by byte over the megabytes of music.
uint64_t checksum(const char* data, size_t size) {
  constexpr uint64_t kPrime = 1099511628211ull;
  uint64_t h = 14695981039346656037ull;
  size_t i = 0;
  for (; i + sizeof(uint64_t) <= size; i += sizeof(uint64_t)) {
    uint64_t word = 0;
    std::memcpy(&word, data + i, sizeof word);
    h = (h ^ word) * kPrime;
    h ^= h >> 29;
  }
  for (; i < size; ++i)
    h = (h ^ static_cast<unsigned char>(data[i])) * kPrime;
  return h;
}

void put(std::string& out, const void* data, size_t size) {
  out.append(static_cast<const char*>(data), size);
}
void putU32(std::string& out, uint32_t v) {
  put(out, &v, sizeof v);
}
void putString(std::string& out, std::string_view s) {
  putU32(out, static_cast<uint32_t>(s.size()));
  put(out, s.data(), s.size());
}

/// Reads from a buffer; every read past its end fails the whole parse.
class Reader {
 public:
  Reader(const char* data, size_t size) : data_(data), left_(size) {}
  bool bytes(void* out, size_t size) {
    if (size > left_) return false;
    std::memcpy(out, data_, size);
    data_ += size;
    left_ -= size;
    return true;
  }
  bool u32(uint32_t& v) { return bytes(&v, sizeof v); }
  bool string(std::string& s) {
    uint32_t n = 0;
    if (!u32(n) || n > left_) return false;
    s.assign(data_, n);
    data_ += n;
    left_ -= n;
    return true;
  }
  size_t left() const { return left_; }

 private:
  const char* data_;
  size_t left_;
};

}  // namespace

std::string_view recipesFingerprint() {
  return HY_SOUND_RECIPES_FINGERPRINT;
}

std::vector<hy::ClipPtr> readSoundCache(const std::filesystem::path& file,
                                        std::string_view fingerprint, int sampleRate,
                                        const std::vector<std::string>& names) {
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  if (!in) return {};
  const std::streamoff size = in.tellg();
  if (size <= 0) return {};
  std::string data(static_cast<size_t>(size), '\0');
  in.seekg(0);
  if (!in.read(data.data(), size)) return {};
  if (data.size() < sizeof kMagic + sizeof(uint64_t)) return {};
  const size_t body = data.size() - sizeof(uint64_t);
  uint64_t stored = 0;
  std::memcpy(&stored, data.data() + body, sizeof stored);
  if (stored != checksum(data.data(), body) || std::memcmp(data.data(), kMagic, sizeof kMagic)) {
    hy::Log::warning("The sound cache " + file.string() + " is damaged; making the sounds again");
    return {};
  }
  Reader r(data.data() + sizeof kMagic, body - sizeof kMagic);
  std::string madeBy;
  uint32_t rate = 0;
  uint32_t count = 0;
  if (!r.string(madeBy) || !r.u32(rate) || !r.u32(count)) return {};
  if (madeBy != fingerprint || rate != static_cast<uint32_t>(sampleRate) || count != names.size())
    return {};
  std::vector<hy::ClipPtr> clips;
  for (const std::string& name : names) {
    std::string stored_name;
    uint32_t frames = 0;
    if (!r.string(stored_name) || stored_name != name || !r.u32(frames)) return {};
    if (frames > r.left() / (2 * sizeof(int16_t))) return {};
    std::vector<int16_t> samples(static_cast<size_t>(frames) * 2);
    if (!r.bytes(samples.data(), samples.size() * sizeof(int16_t))) return {};
    clips.push_back(std::make_shared<const hy::AudioClip>(name, sampleRate, std::move(samples)));
  }
  return r.left() == 0 ? clips : std::vector<hy::ClipPtr>{};
}

bool writeSoundCache(const std::filesystem::path& file, std::string_view fingerprint,
                     int sampleRate, const std::vector<hy::ClipPtr>& clips) {
  std::string out(kMagic, sizeof kMagic);
  putString(out, fingerprint);
  putU32(out, static_cast<uint32_t>(sampleRate));
  putU32(out, static_cast<uint32_t>(clips.size()));
  for (const hy::ClipPtr& c : clips) {
    putString(out, c->name());
    putU32(out, static_cast<uint32_t>(c->frames()));
    put(out, c->samples().data(), c->samples().size() * sizeof(int16_t));
  }
  const uint64_t sum = checksum(out.data(), out.size());
  put(out, &sum, sizeof sum);

  std::filesystem::path temporary = file;
  temporary += ".tmp";
  {
    std::ofstream f(temporary, std::ios::binary | std::ios::trunc);
    f.write(out.data(), static_cast<std::streamsize>(out.size()));
    if (!f.flush()) {
      hy::Log::warning("Could not write the sound cache " + temporary.string());
      return false;
    }
  }
  std::error_code error;
  std::filesystem::rename(temporary, file, error);
  if (error) {
    hy::Log::warning("Could not put the sound cache in place: " + error.message());
    std::filesystem::remove(temporary, error);
    return false;
  }
  return true;
}

}  // namespace content::sounds
