// Sound through SDL2_mixer: one chunk per clip name, one mixer channel per playing voice
// (more channels are allocated when all are busy). Loading a clip reads only its header
// (its length); the samples are decoded the first time it plays, so a start-up that lists
// every clip neither waits for nor holds sounds it has not played yet. A long clip (music)
// is not decoded at all: it streams from its file through the mixer's music stream, a few
// KiB at a time. There is one such stream; a long clip asked for while another streams is
// decoded as a chunk instead, so both are heard. When no audio device can be opened the
// problem is reported once and the object behaves like HeadlessAudio, so the game runs on
// silently.
#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/AudioDevice.h"
#include "platform/backends/HeadlessAudio.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace gg {

class MixerAudio : public AudioDevice {
 public:
  using ErrorSink = std::function<void(const std::string&)>;
  // Clips at least this long stream instead of being decoded (the shipped effects are at
  // most a couple of seconds, the music clips tens of seconds).
  static constexpr float kStreamFromSeconds = 5.0f;

  // Opens the default output device at the shipped clips' own format (22.05 kHz mono,
  // 16-bit), so they play without being converted and kept twice; clips in other formats are
  // converted once, when decoded. Without `onError` messages go to stderr. Clips lasting
  // `streamFromSeconds` or more stream from their files.
  explicit MixerAudio(ErrorSink onError = {}, float streamFromSeconds = kStreamFromSeconds);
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
  double OutputSeconds() const override;

  // Bytes of decoded samples held (chunks), for tests and benchmarks.
  std::size_t DecodedBytes() const;
  // Whether the voice is the streamed one.
  bool Streaming(int voice) const { return voice > 0 && voice == streamVoice_; }

 private:
  struct Clip {
    std::filesystem::path file;
    Mix_Chunk* chunk = nullptr;  // decoded at first play
    float seconds = 0;
    bool failed = false;  // decoding failed once (reported); not retried
    bool streamFailed = false;  // could not be opened as a stream: decoded instead
  };
  int FreeChannel();
  Mix_Chunk* Decode(const std::string& name, Clip& clip);
  // Starts `clip` on the music stream; 0 when the stream is busy or the file cannot be
  // opened as a stream (the caller then decodes it).
  int PlayStream(const std::string& name, Clip& clip, float volume, bool loop);
  void StopStream();
  // Stops the stream and closes its file.
  void CloseStream();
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
  float streamFromSeconds_;
  // The music stream: the clip it was opened for (kept open while that clip is what
  // streams, so replaying it does not reopen the file) and the voice playing on it.
  Mix_Music* stream_ = nullptr;
  std::string streamClip_;
  int streamVoice_ = 0;
  int sampleRate_ = 0, channels_ = 0, bytesPerSample_ = 0;
  // Bytes the mixer has handed to the device, counted on the device's thread after each mix.
  std::atomic<std::uint64_t> mixedBytes_{0};
};

}  // namespace gg
