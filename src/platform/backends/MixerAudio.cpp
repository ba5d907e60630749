// SDL2_mixer playback with a silent fallback.
#include "platform/backends/MixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdio>

namespace gg {

namespace {

constexpr int kInitialChannels = 16;
// What tools/make_sounds.py writes.
constexpr int kClipRate = 22050;
constexpr int kClipChannels = 1;
constexpr int kMaxChannels = 256;

// The mixer calls this on its audio thread after each mixed buffer, hence the atomic counter.
// Relaxed order is enough because no other data is published through it.
void CountMixed(void* self, Uint8*, int len) {
  static_cast<std::atomic<std::uint64_t>*>(self)->fetch_add(static_cast<std::uint64_t>(len), std::memory_order_relaxed);
}

// Adding 0.5 rounds to the nearest mixer step instead of down: 0.7 * 128 = 89.6 gives 90, where
// plain truncation would give 89.
int MixVolume(float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f); }

}  // namespace

// When either step fails, open_ stays false and the playback methods hand their calls to
// fallback_.
MixerAudio::MixerAudio(ErrorSink onError, float streamFromSeconds)
    : onError_(std::move(onError)), streamFromSeconds_(streamFromSeconds) {
  std::string why;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    why = SDL_GetError();
  } else {
    audioStarted_ = true;
    if (Mix_OpenAudio(kClipRate, AUDIO_S16SYS, kClipChannels, 512) != 0) why = Mix_GetError();
  }
  if (!why.empty()) {
    Report("No audio device (" + why + "); continuing without sound");
    // Given back here because the destructor returns early when no device was opened.
    if (audioStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    audioStarted_ = false;
    return;
  }
  open_ = true;
  Uint16 format = 0;
  // The device may open with another rate or channel count than requested; OutputSeconds needs the
  // real ones to turn bytes into seconds.
  Mix_QuerySpec(&sampleRate_, &format, &channels_);
  bytesPerSample_ = SDL_AUDIO_BITSIZE(format) / 8;
  Mix_AllocateChannels(kInitialChannels);
  // One slot per mixer channel holding the voice last started there, 0 for none. Its size must
  // stay equal to the mixer's channel count, since FreeChannel takes it as that count.
  channelVoice_.assign(kInitialChannels, 0);
  Mix_SetPostMix(CountMixed, &mixedBytes_);
}

MixerAudio::~MixerAudio() {
  if (!open_) return;
  // The order matters: the callback is detached before the counter it writes goes away, playback
  // halts before its data is freed, and chunks and music are freed while the mixer is still open.
  Mix_SetPostMix(nullptr, nullptr);
  Mix_HaltChannel(-1);
  CloseStream();
  for (auto& [name, clip] : clips_) Mix_FreeChunk(clip.chunk);
  Mix_CloseAudio();
  if (audioStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudio::Report(const std::string& message) const {
  if (onError_)
    onError_(message);
  else
    std::fprintf(stderr, "%s\n", message.c_str());
}

// With a device open, this reads just the clip's length; decoding waits for the first Play that
// needs it. If the new file cannot be read, an earlier clip of that name stays as it was.
bool MixerAudio::Load(const std::string& name, const std::filesystem::path& file, std::string* error) {
  if (!open_) return fallback_.Load(name, file, error);
  float seconds = 0;
  if (!HeadlessAudio::ReadClipDuration(file, seconds, error)) return false;
  Clip& clip = clips_[name];
  // Freeing a chunk halts the channels still playing it; a stream of the old file is
  // closed likewise.
  if (clip.chunk) Mix_FreeChunk(clip.chunk);
  if (stream_ && streamClip_ == name) CloseStream();
  clip = Clip{file, nullptr, seconds, false};
  return true;
}

Mix_Chunk* MixerAudio::Decode(const std::string& name, Clip& clip) {
  // Decoding is tried once per loaded clip. The chunk is kept for later plays, and a failure is
  // remembered so that repeated plays do not report it again.
  if (clip.chunk || clip.failed) return clip.chunk;
  // The stream is closed here rather than by the mixer, which leaks it on unknown formats.
  SDL_RWops* rw = SDL_RWFromFile(clip.file.string().c_str(), "rb");
  clip.chunk = rw ? Mix_LoadWAV_RW(rw, 0) : nullptr;
  if (rw) SDL_RWclose(rw);
  if (!clip.chunk) {
    clip.failed = true;
    Report("Sound " + clip.file.string() + " (clip '" + name + "') cannot be decoded: " + Mix_GetError());
  }
  return clip.chunk;
}

float MixerAudio::Duration(const std::string& name) const {
  if (!open_) return fallback_.Duration(name);
  auto it = clips_.find(name);
  return it == clips_.end() ? 0.0f : it->second.seconds;
}

// Returns the lowest idle channel. When all are busy the pool doubles, up to kMaxChannels, and the
// old count is the index of the first new channel: with 16 busy it grows to 32 and returns 16. At
// 256 busy channels it returns -1 and Play gives up with 0.
int MixerAudio::FreeChannel() {
  const int count = static_cast<int>(channelVoice_.size());
  for (int ch = 0; ch < count; ++ch)
    if (!Mix_Playing(ch)) return ch;
  if (count >= kMaxChannels) return -1;
  const int grown = std::min(kMaxChannels, count * 2);
  Mix_AllocateChannels(grown);
  channelVoice_.resize(static_cast<std::size_t>(grown), 0);
  return count;
}

int MixerAudio::Play(const std::string& name, float volume, bool loop) {
  if (!open_) return fallback_.Play(name, volume, loop);
  auto it = clips_.find(name);
  if (it == clips_.end()) return 0;
  Clip& clip = it->second;
  // A long clip is streamed unless it has already been decoded. If the stream is busy with another
  // voice, PlayStream returns 0 and the clip is decoded below; from then on it plays from that
  // chunk.
  if (clip.seconds >= streamFromSeconds_ && !clip.chunk && !clip.streamFailed)
    if (const int voice = PlayStream(name, clip, volume, loop)) return voice;
  Mix_Chunk* chunk = Decode(name, clip);
  if (!chunk) return 0;
  const int ch = FreeChannel();
  if (ch < 0) return 0;
  // The volume goes on the channel before it starts, so the first samples are not loud.
  Mix_Volume(ch, MixVolume(volume));
  if (Mix_PlayChannel(ch, chunk, loop ? -1 : 0) < 0) return 0;
  const int voice = nextVoice_++;
  // A voice that ended by itself still has its map entry. Without this erase, if voice 5 ended on
  // channel 2 and voice 9 starts there, IsPlaying(5) would report voice 9's sound.
  if (int old = channelVoice_[static_cast<std::size_t>(ch)]) voiceChannel_.erase(old);
  channelVoice_[static_cast<std::size_t>(ch)] = voice;
  voiceChannel_[voice] = ch;
  return voice;
}

int MixerAudio::PlayStream(const std::string& name, Clip& clip, float volume, bool loop) {
  // The mixer plays one music stream at a time, so a running one is not interrupted. streamVoice_
  // outlasts the end of its music, which is why the mixer is asked as well.
  if (streamVoice_ && Mix_PlayingMusic()) return 0;
  // An idle stream of the same clip is kept open and replayed without opening the file again.
  if (stream_ && streamClip_ != name) CloseStream();
  if (!stream_) {
    stream_ = Mix_LoadMUS(clip.file.string().c_str());
    if (!stream_) {
      // Not reported: the clip is decoded whole instead, and that reports what fails.
      clip.streamFailed = true;
      return 0;
    }
    streamClip_ = name;
  }
  // As for channels, the volume is set before the first samples are mixed.
  Mix_VolumeMusic(MixVolume(volume));
  if (Mix_PlayMusic(stream_, loop ? -1 : 0) < 0) return 0;
  // Streams and channels draw from one counter, so a voice id never means both.
  streamVoice_ = nextVoice_++;
  return streamVoice_;
}

void MixerAudio::StopStream() {
  if (streamVoice_) Mix_HaltMusic();
  streamVoice_ = 0;
}

void MixerAudio::CloseStream() {
  StopStream();
  if (stream_) Mix_FreeMusic(stream_);
  stream_ = nullptr;
  streamClip_.clear();
}

// Counts the sample data of decoded chunks; a clip that has only been streamed adds nothing.
std::size_t MixerAudio::DecodedBytes() const {
  std::size_t bytes = 0;
  for (const auto& [name, clip] : clips_)
    if (clip.chunk) bytes += clip.chunk->alen;
  return bytes;
}

void MixerAudio::Stop(int voice) {
  if (!open_) return fallback_.Stop(voice);
  if (Streaming(voice)) return StopStream();
  auto it = voiceChannel_.find(voice);
  if (it == voiceChannel_.end()) return;
  Mix_HaltChannel(it->second);
  // Both maps are cleared together, so the next Play on this channel finds no old voice to erase.
  channelVoice_[static_cast<std::size_t>(it->second)] = 0;
  voiceChannel_.erase(it);
}

void MixerAudio::SetVolume(int voice, float volume) {
  if (!open_) return fallback_.SetVolume(voice, volume);
  if (Streaming(voice)) {
    Mix_VolumeMusic(MixVolume(volume));
    return;
  }
  auto it = voiceChannel_.find(voice);
  if (it != voiceChannel_.end()) Mix_Volume(it->second, MixVolume(volume));
}

bool MixerAudio::IsPlaying(int voice) const {
  if (!open_) return fallback_.IsPlaying(voice);
  if (Streaming(voice)) return Mix_PlayingMusic() != 0;
  auto it = voiceChannel_.find(voice);
  return it != voiceChannel_.end() && Mix_Playing(it->second) != 0;
}

double MixerAudio::OutputSeconds() const {
  if (!open_) return fallback_.OutputSeconds();  // no output of its own
  // For example, 22050 Hz mono at 2 bytes a sample is 44100 bytes a second, so 88200 mixed bytes
  // are 2 seconds.
  const double bytesPerSecond = double(sampleRate_) * channels_ * bytesPerSample_;
  return bytesPerSecond > 0 ? double(mixedBytes_.load(std::memory_order_relaxed)) / bytesPerSecond : 0.0;
}

void MixerAudio::Advance(double seconds) {
  // An open device plays in real time, so game time matters to the silent fallback alone.
  if (!open_) fallback_.Advance(seconds);
}

}  // namespace gg
