// Sound through SDL2_mixer: one chunk per clip name, one mixer channel per playing voice
// (more channels are allocated when all are busy). When no audio device can be opened
// the problem is reported once and the object behaves like HeadlessAudio, so the game
// runs on silently.
#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/AudioDevice.h"
#include "platform/backends/HeadlessAudio.h"

struct Mix_Chunk;

namespace gg {

class MixerAudio : public AudioDevice {
 public:
  using ErrorSink = std::function<void(const std::string&)>;

  // Opens the default output device (44.1 kHz stereo); without `onError` messages go to
  // stderr.
  explicit MixerAudio(ErrorSink onError = {});
  ~MixerAudio() override;
  MixerAudio(const MixerAudio&) = delete;
  MixerAudio& operator=(const MixerAudio&) = delete;

  // True when no device opened and sound is simulated.
  bool Silent() const { return !open_; }

  bool Load(const std::string& name, const std::filesystem::path& file, std::string* error) override;
  float Duration(const std::string& name) const override;
  int Play(const std::string& name, float volume, bool loop) override;
  void Stop(int voice) override;
  void SetVolume(int voice, float volume) override;
  bool IsPlaying(int voice) const override;
  void Advance(double seconds) override;

 private:
  struct Clip {
    Mix_Chunk* chunk = nullptr;
    float seconds = 0;
  };
  int FreeChannel();

  bool open_ = false;
  bool audioStarted_ = false;
  HeadlessAudio fallback_;
  std::unordered_map<std::string, Clip> clips_;
  // Voice id per mixer channel: channels are reused, so a voice is only still playing
  // if its channel still belongs to it.
  std::vector<int> channelVoice_;
  std::unordered_map<int, int> voiceChannel_;
  int nextVoice_ = 1;
  int sampleRate_ = 0, channels_ = 0, bytesPerSample_ = 0;
};

}  // namespace gg
