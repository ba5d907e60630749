// Sound through SDL2_mixer: one chunk per clip name, one mixer channel per playing voice
// (more channels are allocated when all are busy). Loading a clip reads only its header
// (its length); the samples are decoded the first time it plays, so a start-up that lists
// every clip neither waits for nor holds sounds it has not played yet. When no audio device can be opened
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

  // Opens the default output device at the shipped clips' own format (22.05 kHz mono,
  // 16-bit), so they play without being converted and kept twice; clips in other formats are
  // converted once, when decoded. Without `onError` messages go to stderr.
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
    std::filesystem::path file;
    Mix_Chunk* chunk = nullptr;  // decoded at first play
    float seconds = 0;
    bool failed = false;  // decoding failed once (reported); not retried
  };
  int FreeChannel();
  Mix_Chunk* Decode(const std::string& name, Clip& clip);
  void Report(const std::string& message) const;

  ErrorSink onError_;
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
