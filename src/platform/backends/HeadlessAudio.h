// Audio without a sound card: clips "play" for their length in game time, which moves only
// through Advance(). Tests and CI get deterministic playing flags, and the mixer falls
// back to this when no audio device opens.
#pragma once
#include <filesystem>
#include <iosfwd>
#include <string>
#include <unordered_map>

#include "platform/AudioDevice.h"

namespace gg {

class HeadlessAudio : public AudioDevice {
 public:
  // Clips that are neither WAV nor Ogg Vorbis files load with this assumed length.
  static constexpr float kUnknownDuration = 1.0f;

  bool Load(const std::string& name, const std::filesystem::path& file, std::string* error) override;
  float Duration(const std::string& name) const override;
  int Play(const std::string& name, float volume, bool loop) override;
  void Stop(int voice) override;
  void SetVolume(int voice, float volume) override;
  bool IsPlaying(int voice) const override;
  void Advance(double seconds) override;
  double OutputSeconds() const override { return -1; }

  float Volume(int voice) const;  // 0 for voices that are not playing

  // The reader for the file's extension (.wav or .ogg, any case); false with a message for others.
  static bool ReadClipDuration(const std::filesystem::path& file, float& seconds, std::string* error);
  // Whether the file's extension names a clip format the readers know.
  static bool IsClipFile(const std::filesystem::path& file);

 private:
  // Readers of a clip's length from its open file of `fileSize` bytes: empty when `seconds`
  // is set, else what is wrong with the file. A PCM WAV's from its fmt and data chunks; an Ogg
  // Vorbis's as the last page's sample position over its identification header's rate.
  static std::string WavDuration(std::istream& in, std::streamoff fileSize, float& seconds);
  static std::string OggDuration(std::istream& in, std::streamoff fileSize, float& seconds);
  struct Voice {
    double endsAt = 0;
    float volume = 1;
    bool loop = false;
  };
  std::unordered_map<std::string, float> clips_;
  std::unordered_map<int, Voice> voices_;
  double now_ = 0;
  int nextVoice_ = 1;
};

}  // namespace gg
