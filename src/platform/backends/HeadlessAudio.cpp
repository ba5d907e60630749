// Game-time audio clock and the WAV and Ogg Vorbis length readers.
#include "platform/backends/HeadlessAudio.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <fstream>

namespace gg {

namespace fs = std::filesystem;

namespace {

// Voices end when game time reaches their length; the slack absorbs the rounding of
// summed frame times (ten steps of 0.1 s must count as one second).
constexpr double kEndSlack = 1e-6;

// Reads four bytes as little-endian whatever the host's byte order: 44 AC 00 00 gives 0xAC44, or
// 44100. Casting before the shift keeps a top byte of 128 or more out of the sign bit of int.
std::uint32_t Le32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

std::uint64_t Le64(const unsigned char* p) {
  return static_cast<std::uint64_t>(Le32(p)) | (static_cast<std::uint64_t>(Le32(p + 4)) << 32);
}

std::string LowerExtension(const fs::path& file) {
  std::string ext = file.extension().string();
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext;
}

// An Ogg page header: "OggS", version, flags, the sample position (granule) of the last
// packet that ends on the page, serial, sequence, checksum, segment count, segment sizes.
constexpr std::size_t kOggHeader = 27;
// A page holds at most 255 segments of 255 bytes after its header and segment table.
constexpr std::streamoff kOggMaxPage = kOggHeader + 255 + 255 * 255;
constexpr std::uint64_t kNoGranule = ~std::uint64_t{0};

}  // namespace

bool HeadlessAudio::IsClipFile(const fs::path& file) {
  const std::string ext = LowerExtension(file);
  return ext == ".wav" || ext == ".ogg";
}

bool HeadlessAudio::ReadClipDuration(const fs::path& file, float& seconds, std::string* error) {
  const std::string ext = LowerExtension(file);
  std::string why;
  if (ext != ".wav" && ext != ".ogg") {
    why = "not a .wav or .ogg file";
  } else if (std::ifstream in(file, std::ios::binary); !in) {
    why = "cannot open file";
  } else {
    in.seekg(0, std::ios::end);
    const std::streamoff fileSize = in.tellg();
    in.seekg(0);
    why = ext == ".wav" ? WavDuration(in, fileSize, seconds) : OggDuration(in, fileSize, seconds);
  }
  if (why.empty()) return true;
  if (error) *error = "Sound " + file.string() + ": " + why;
  return false;
}

std::string HeadlessAudio::OggDuration(std::istream& in, std::streamoff fileSize, float& seconds) {
  // The first page carries the identification header alone: "\x01vorbis", version,
  // channels, sample rate.
  unsigned char head[kOggHeader + 255];
  if (!in.read(reinterpret_cast<char*>(head), kOggHeader) || std::string(reinterpret_cast<char*>(head), 4) != "OggS")
    return "not an Ogg file";
  const unsigned segments = head[26];
  if (!in.read(reinterpret_cast<char*>(head + kOggHeader), segments)) return "first Ogg page is truncated";
  unsigned char ident[16];
  if (!in.read(reinterpret_cast<char*>(ident), sizeof ident) || ident[0] != 1 ||
      std::string(reinterpret_cast<char*>(ident) + 1, 6) != "vorbis")
    return "not an Ogg Vorbis file (no identification header)";
  const std::uint32_t rate = Le32(ident + 12);
  if (rate == 0) return "Vorbis header has a sample rate of 0";

  // The last page with a sample position lies within the last page's reach of the end.
  const std::streamoff tailAt = std::max<std::streamoff>(0, fileSize - 2 * kOggMaxPage);
  std::string tail(static_cast<std::size_t>(fileSize - tailAt), '\0');
  in.seekg(tailAt);
  if (!in.read(tail.data(), static_cast<std::streamsize>(tail.size()))) return "cannot read the file's end";
  for (std::size_t at = tail.rfind("OggS"); at != std::string::npos; at = at == 0 ? std::string::npos : tail.rfind("OggS", at - 1)) {
    if (at + kOggHeader > tail.size()) continue;
    const std::uint64_t granule = Le64(reinterpret_cast<const unsigned char*>(tail.data()) + at + 6);
    if (granule == kNoGranule) continue;
    seconds = static_cast<float>(static_cast<double>(granule) / rate);
    return {};
  }
  return "no Ogg page with a sample position";
}

std::string HeadlessAudio::WavDuration(std::istream& in, std::streamoff fileSize, float& seconds) {
  unsigned char riff[12];
  if (!in.read(reinterpret_cast<char*>(riff), 12) || std::string(reinterpret_cast<char*>(riff), 4) != "RIFF" ||
      std::string(reinterpret_cast<char*>(riff) + 8, 4) != "WAVE")
    return "not a RIFF/WAVE file";
  std::uint32_t byteRate = 0;
  bool haveFmt = false;
  while (true) {
    unsigned char head[8];
    if (!in.read(reinterpret_cast<char*>(head), 8)) break;
    const std::string id(reinterpret_cast<char*>(head), 4);
    std::uint64_t size = Le32(head + 4);
    const std::streamoff bodyAt = in.tellg();
    if (id == "fmt ") {
      unsigned char fmt[16];
      if (size < 16 || !in.read(reinterpret_cast<char*>(fmt), 16)) return "fmt chunk is truncated";
      byteRate = Le32(fmt + 8);
      haveFmt = true;
    } else if (id == "data") {
      if (!haveFmt) return "data chunk comes before the fmt chunk";
      if (byteRate == 0) return "fmt chunk has a byte rate of 0";
      // Streamed writers leave the size as 0xFFFFFFFF; the file end bounds it either way.
      const std::uint64_t available = static_cast<std::uint64_t>(std::max<std::streamoff>(0, fileSize - bodyAt));
      if (size == 0xFFFFFFFFu || size > available) size = available;
      seconds = static_cast<float>(static_cast<double>(size) / byteRate);
      return {};
    }
    // Chunks are padded to an even length.
    in.seekg(bodyAt + static_cast<std::streamoff>(size + (size & 1)));
    if (!in) break;
  }
  return haveFmt ? "no data chunk" : "no fmt chunk";
}

bool HeadlessAudio::Load(const std::string& name, const fs::path& file, std::string* error) {
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) {
    if (error) *error = "Sound " + file.string() + ": file not found";
    return false;
  }
  float seconds = kUnknownDuration;
  if (IsClipFile(file) && !ReadClipDuration(file, seconds, error)) return false;
  clips_[name] = seconds;
  return true;
}

float HeadlessAudio::Duration(const std::string& name) const {
  auto it = clips_.find(name);
  return it == clips_.end() ? 0.0f : it->second;
}

int HeadlessAudio::Play(const std::string& name, float volume, bool loop) {
  auto it = clips_.find(name);
  // Voice ids start at 1, so 0 can stand for nothing having been started.
  if (it == clips_.end()) return 0;
  const int id = nextVoice_++;
  // The end time is fixed now: a 2 s clip started at game time 3 ends at 5, even if its name is
  // loaded again with another length.
  voices_[id] = Voice{now_ + it->second, std::clamp(volume, 0.0f, 1.0f), loop};
  return id;
}

void HeadlessAudio::Stop(int voice) { voices_.erase(voice); }

void HeadlessAudio::SetVolume(int voice, float volume) {
  auto it = voices_.find(voice);
  if (it != voices_.end()) it->second.volume = std::clamp(volume, 0.0f, 1.0f);
}

bool HeadlessAudio::IsPlaying(int voice) const {
  auto it = voices_.find(voice);
  return it != voices_.end() && (it->second.loop || now_ + kEndSlack < it->second.endsAt);
}

float HeadlessAudio::Volume(int voice) const {
  auto it = voices_.find(voice);
  // IsPlaying does the same lookup, so the iterator is dereferenced only when the voice exists.
  return IsPlaying(voice) ? it->second.volume : 0.0f;
}

void HeadlessAudio::Advance(double seconds) {
  if (seconds > 0) now_ += seconds;
  // This test is the exact opposite of the one in IsPlaying, so erasing changes no answer; it
  // keeps finished voices from piling up.
  std::erase_if(voices_, [&](const auto& v) { return !v.second.loop && now_ + kEndSlack >= v.second.endsAt; });
}

}  // namespace gg
