// The clip cache file: a magic, the fingerprint, the rate, then each clip's name and 16-bit
// stereo samples, and a checksum of everything before it. Written in the machine's own byte
// order: the file never leaves the machine that made it.
#include "content/sounds/sound_cache.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include "engine/core/log.h"

namespace content::sounds {
namespace {

constexpr char kMagic[8] = {'H', 'Y', 'S', 'N', 'D', 'v', '1', '\0'};

/// FNV-1a over 64-bit words (then the last few bytes), with a rotation so that a word's high
/// bits reach the low ones: enough to catch a torn or damaged file, and eight times quicker
/// than byte by byte over the megabytes of music. Fed in pieces of any size, it sums as if fed
/// whole.
class Checksum {
 public:
  void add(const char* data, size_t size) {
    while (size > 0 && held_ > 0) {
      pending_[held_++] = *data++;
      --size;
      if (held_ == sizeof(uint64_t)) {
        addWord(pending_);
        held_ = 0;
      }
    }
    for (; size >= sizeof(uint64_t); size -= sizeof(uint64_t), data += sizeof(uint64_t))
      addWord(data);
    for (; size > 0; --size)
      pending_[held_++] = *data++;
  }
  uint64_t value() const {
    uint64_t h = h_;
    for (size_t i = 0; i < held_; ++i)
      h = (h ^ static_cast<unsigned char>(pending_[i])) * kPrime;
    return h;
  }

 private:
  static constexpr uint64_t kPrime = 1099511628211ull;
  void addWord(const char* data) {
    uint64_t word = 0;
    std::memcpy(&word, data, sizeof word);
    h_ = (h_ ^ word) * kPrime;
    h_ ^= h_ >> 29;
  }
  uint64_t h_ = 14695981039346656037ull;
  char pending_[sizeof(uint64_t)] = {};
  size_t held_ = 0;
};

uint64_t checksum(const char* data, size_t size) {
  Checksum sum;
  sum.add(data, size);
  return sum.value();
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

/// Reads a file's body (all but its last `kTail` bytes) front to back, summing what it reads;
/// every read past the body's end fails the whole parse.
class Reader {
 public:
  static constexpr size_t kTail = sizeof(uint64_t);

  Reader(int fd, size_t size) : fd_(fd), left_(size > kTail ? size - kTail : 0) {}
  bool bytes(void* out, size_t size) {
    if (size > left_ || !readAt(fd_, out, size, offset_)) return false;
    sum_.add(static_cast<const char*>(out), size);
    left_ -= size;
    offset_ += size;
    return true;
  }
  bool u32(uint32_t& v) { return bytes(&v, sizeof v); }
  bool string(std::string& s) {
    uint32_t n = 0;
    if (!u32(n) || n > left_) return false;
    s.resize(n);
    return bytes(s.data(), n);
  }
  /// Reads `size` bytes through a small buffer, only summing them.
  bool skip(size_t size) {
    char buffer[64 * 1024];
    while (size > 0) {
      const size_t n = std::min(size, sizeof buffer);
      if (!bytes(buffer, n)) return false;
      size -= n;
    }
    return true;
  }
  size_t offset() const { return offset_; }
  /// True when the body has been read and the sum stored after it matches.
  bool sumMatches() const {
    uint64_t stored = 0;
    return left_ == 0 && readAt(fd_, &stored, sizeof stored, offset_) && stored == sum_.value();
  }

  /// Reads `size` bytes at `at` of `fd`, whatever the reads return at a time.
  static bool readAt(int fd, void* out, size_t size, size_t at) {
    auto* to = static_cast<char*>(out);
    while (size > 0) {
      const ssize_t n = ::pread(fd, to, size, static_cast<off_t>(at));
      if (n <= 0) return false;
      to += n;
      at += static_cast<size_t>(n);
      size -= static_cast<size_t>(n);
    }
    return true;
  }

 private:
  int fd_;
  size_t left_;
  size_t offset_ = 0;
  Checksum sum_;
};

/// An open file descriptor, closed when done with.
struct FileDescriptor {
  int fd;
  explicit FileDescriptor(int opened) : fd(opened) {}
  ~FileDescriptor() {
    if (fd >= 0) ::close(fd);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
};

/// Reads one clip's samples back when it is first played, through the descriptor the file was
/// checked through: a later start puts a new file in place by renaming, so this one still
/// holds what was checked. Should the read fail all the same, the clip is made again.
struct ClipLoad {
  std::shared_ptr<const FileDescriptor> in;
  std::filesystem::path file;
  std::string name;
  size_t offset;
  size_t bytes;
  std::function<hy::ClipPtr(const std::string&)> remake;

  std::vector<int16_t> operator()() const {
    std::vector<int16_t> samples(bytes / sizeof(int16_t));
    if (Reader::readAt(in->fd, samples.data(), bytes, offset)) return samples;
    hy::Log::warning("Could not read " + name + " back from the sound cache " + file.string() +
                     "; making it again");
    const hy::ClipPtr made = remake ? remake(name) : nullptr;
    return made ? made->samples() : std::vector<int16_t>{};
  }
};

/// Makes a temporary of this write's own beside `file`: the process id and a count keep two
/// copies of the game (or two writes of one) apart, O_EXCL never reuses a file a killed start
/// left, and O_NOFOLLOW never writes through a link put in its place.
int openNewTemporary(const std::filesystem::path& file, std::filesystem::path& temporary) {
  static std::atomic<unsigned> count{0};
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporary = file;
    temporary += hy::cat(".tmp.", ::getpid(), ".", count++);
    const int fd =
        ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

}  // namespace

std::string_view recipesFingerprint() {
  return HY_SOUND_RECIPES_FINGERPRINT;
}

std::vector<hy::ClipPtr> readSoundCache(
    const std::filesystem::path& file, std::string_view fingerprint, int sampleRate,
    const std::vector<std::string>& names,
    const std::function<hy::ClipPtr(const std::string&)>& remake) {
  const auto in =
      std::make_shared<const FileDescriptor>(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
  struct stat info {};
  if (in->fd < 0 || ::fstat(in->fd, &info) != 0) return {};
  const auto size = static_cast<size_t>(info.st_size);
  if (size < sizeof kMagic + Reader::kTail) return {};
  Reader r(in->fd, size);
  const auto damaged = [&file] {
    hy::Log::warning("The sound cache " + file.string() + " is damaged; making the sounds again");
    return std::vector<hy::ClipPtr>{};
  };
  char magic[sizeof kMagic];
  if (!r.bytes(magic, sizeof magic) || std::memcmp(magic, kMagic, sizeof kMagic)) return damaged();
  std::string madeBy;
  uint32_t rate = 0;
  uint32_t count = 0;
  if (!r.string(madeBy) || !r.u32(rate) || !r.u32(count)) return damaged();
  if (madeBy != fingerprint || rate != static_cast<uint32_t>(sampleRate) || count != names.size())
    return {};
  struct Found {
    uint32_t frames;
    size_t offset;
  };
  std::vector<Found> found;
  for (const std::string& name : names) {
    std::string storedName;
    uint32_t frames = 0;
    if (!r.string(storedName) || !r.u32(frames)) return damaged();
    if (storedName != name) return {};
    found.push_back({frames, r.offset()});
    if (!r.skip(static_cast<size_t>(frames) * 2 * sizeof(int16_t))) return damaged();
  }
  if (!r.sumMatches()) return damaged();
  // Nothing but the places was kept: each clip reads its samples back when first played.
  std::vector<hy::ClipPtr> clips;
  for (size_t i = 0; i < names.size(); ++i) {
    const size_t bytes = static_cast<size_t>(found[i].frames) * 2 * sizeof(int16_t);
    clips.push_back(std::make_shared<const hy::AudioClip>(
        names[i], sampleRate, found[i].frames,
        ClipLoad{in, file, names[i], found[i].offset, bytes, remake}));
  }
  return clips;
}

bool writeSoundCache(const std::filesystem::path& file, std::string_view fingerprint,
                     int sampleRate, const std::vector<hy::ClipPtr>& clips,
                     const CacheFileSystem& fs) {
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

  const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
  const std::optional<uint64_t> available = fs.freeBytes(folder);
  if (!available || *available < freeSpaceNeeded(out.size())) {
    hy::Log::warning(hy::cat("Not writing the sound cache ", file.string(), ": ",
                             available ? hy::cat(*available / 1024, " KiB free, ",
                                                 freeSpaceNeeded(out.size()) / 1024, " KiB needed")
                                       : std::string("the free space cannot be told"),
                             "; the sounds are made again next start"));
    return false;
  }

  std::filesystem::path temporary;
  const int fd = openNewTemporary(file, temporary);
  if (fd < 0) {
    hy::Log::warning(hy::cat("Could not make a temporary for the sound cache ", file.string(), " (",
                             std::strerror(errno), ")"));
    return false;
  }
  // Synced before the rename, so a power cut never puts a short file in the old one's place.
  const bool written = fs.writeAll(fd, out.data(), out.size()) && ::fsync(fd) == 0;
  int why = errno;
  const bool closed = ::close(fd) == 0;
  if (written && !closed) why = errno;
  std::error_code error;
  if (!written || !closed) {
    hy::Log::warning(hy::cat("Could not write the sound cache ", temporary.string(), " (",
                             std::strerror(why), "); it is made again next start"));
    std::filesystem::remove(temporary, error);
    return false;
  }
  std::filesystem::rename(temporary, file, error);
  if (error) {
    hy::Log::warning("Could not put the sound cache in place: " + error.message());
    std::filesystem::remove(temporary, error);
    return false;
  }
  return true;
}

CacheFileSystem realCacheFileSystem() {
  return {[](const std::filesystem::path& folder) -> std::optional<uint64_t> {
            struct statvfs info {};
            if (::statvfs(folder.c_str(), &info) != 0) return std::nullopt;
            return static_cast<uint64_t>(info.f_bavail) * info.f_frsize;
          },
          [](int fd, const char* data, size_t size) {
            while (size > 0) {
              const ssize_t n = ::write(fd, data, size);
              if (n < 0 && errno == EINTR) continue;
              if (n <= 0) {
                if (n == 0) errno = ENOSPC;
                return false;
              }
              data += n;
              size -= static_cast<size_t>(n);
            }
            return true;
          }};
}

void removeStaleCacheTemporaries(const std::filesystem::path& file) {
  const std::string prefix = file.filename().string() + ".tmp";
  std::error_code error;
  const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
       it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (name.compare(0, prefix.size(), prefix) != 0) continue;
    std::error_code removed;
    if (std::filesystem::remove(it->path(), removed))
      hy::Log::info("Removed " + it->path().string() + ", left by an interrupted start");
  }
}

}  // namespace content::sounds
