// SDL2_mixer output: playing and stopping on the dummy driver, long clips streamed and
// heard (the disk driver's output file), and the silent fallback when no device opens.
#include "platform/backends/MixerAudio.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "TestWav.h"

namespace gg {
namespace {

using testwav::Wav;
namespace fs = std::filesystem;

class MixerAudioTest : public testwav::AudioScratch {};

// The audio driver is chosen by environment; each case sets it for its own device only.
class ScopedEnv {
 public:
  ScopedEnv(const char* key, const std::string& value) : key_(key) {
    if (const char* old = std::getenv(key)) old_ = old, had_ = true;
    setenv(key, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (had_)
      setenv(key_, old_.c_str(), 1);
    else
      unsetenv(key_);
  }

 private:
  const char* key_;
  std::string old_;
  bool had_ = false;
};

class ScopedAudioDriver : public ScopedEnv {
 public:
  explicit ScopedAudioDriver(const char* name) : ScopedEnv("SDL_AUDIODRIVER", name) {}
};

// The disk driver's output: 16-bit mono samples at the device's 22.05 kHz, written in real
// time. Waits until at least `seconds` of it are there (or a generous timeout passes).
std::vector<short> DiskOutput(const fs::path& file, double seconds) {
  const std::size_t want = static_cast<std::size_t>(seconds * 22050) * 2;
  for (int i = 0; i < 400; ++i) {
    std::error_code ec;
    // file_size is -1 while the driver has not made the file yet: that is no output.
    if (const std::uintmax_t size = fs::file_size(file, ec); !ec && size >= want) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  std::ifstream in(file, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<short> samples(bytes.size() / 2);
  if (!samples.empty()) std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
  return samples;
}

bool Sounding(const std::vector<short>& s, std::size_t from, std::size_t to) {
  for (std::size_t i = from; i < to && i < s.size(); ++i)
    if (s[i] != 0) return true;
  return false;
}

TEST_F(MixerAudioTest, WithoutDeviceReportsOnceAndRunsOnGameTime) {
  ScopedAudioDriver driver("no_such_driver");
  int reports = 0;
  MixerAudio audio([&](const std::string&) { ++reports; });
  EXPECT_TRUE(audio.Silent());
  EXPECT_EQ(reports, 1);
  ASSERT_TRUE(audio.Load("beep", Write("beep.wav", Wav(4000)), nullptr));
  const int voice = audio.Play("beep", 1, false);
  EXPECT_TRUE(audio.IsPlaying(voice));
  audio.Advance(0.5);
  EXPECT_FALSE(audio.IsPlaying(voice));
  EXPECT_EQ(reports, 1);
}

TEST_F(MixerAudioTest, PlaysStopsAndKeepsReusedChannelsApart) {
  ScopedAudioDriver driver("dummy");
  MixerAudio audio([](const std::string& m) { ADD_FAILURE() << m; });
  ASSERT_FALSE(audio.Silent());
  std::string err;
  ASSERT_TRUE(audio.Load("beep", Write("beep.wav", Wav(80000)), &err)) << err;  // 10 s
  EXPECT_NEAR(audio.Duration("beep"), 10.0f, 0.05f);
  const int first = audio.Play("beep", 0.5f, false);
  ASSERT_GT(first, 0);
  EXPECT_TRUE(audio.IsPlaying(first));
  audio.Stop(first);
  EXPECT_FALSE(audio.IsPlaying(first));
  const int second = audio.Play("beep", 0.5f, true);  // likely takes the freed channel
  EXPECT_TRUE(audio.IsPlaying(second));
  audio.Stop(first);
  EXPECT_TRUE(audio.IsPlaying(second));
  std::vector<int> many;
  for (int i = 0; i < 40; ++i) many.push_back(audio.Play("beep", 0.1f, false));
  for (int v : many) EXPECT_GT(v, 0);
  EXPECT_FALSE(audio.Load("bad", Write("bad.wav", "nope"), &err));
  EXPECT_NE(err.find("bad.wav"), std::string::npos) << err;
}

// A long clip plays from its file without being decoded; one streams at a time, so a second
// long clip is decoded and both sound. The streamed one loops past its length, is heard in
// the output at its voice's volume, and stops, freeing the stream.
TEST_F(MixerAudioTest, LongClipsStreamOneAtATimeAndAreHeard) {
  const fs::path out = dir / "out.raw";
  ScopedAudioDriver driver("disk");
  ScopedEnv file("SDL_DISKAUDIOFILE", out.string());
  MixerAudio audio([](const std::string& m) { ADD_FAILURE() << m; }, 0.25f);
  ASSERT_FALSE(audio.Silent());
  ASSERT_TRUE(audio.Load("music", Write("music.wav", Wav(4000, false)), nullptr));  // 0.5 s
  ASSERT_TRUE(audio.Load("other", Write("other.wav", Wav(2400, false)), nullptr));  // 0.3 s
  ASSERT_TRUE(audio.Load("blip", Write("blip.wav", Wav(800)), nullptr));  // 0.1 s, never streams
  // The stream reader refuses the padded chunk that the decoder reads.
  ASSERT_TRUE(audio.Load("padded", Write("padded.wav", Wav(2400)), nullptr));
  const auto start = DiskOutput(out, 0).size();

  const int music = audio.Play("music", 1, true);
  ASSERT_GT(music, 0);
  EXPECT_TRUE(audio.Streaming(music));
  EXPECT_EQ(audio.DecodedBytes(), 0u);
  const int other = audio.Play("other", 1, false);
  ASSERT_GT(other, 0);
  EXPECT_FALSE(audio.Streaming(other));
  EXPECT_GT(audio.DecodedBytes(), 0u);
  EXPECT_FALSE(audio.Streaming(audio.Play("blip", 1, false)));
  audio.SetVolume(music, 0.8f);

  // Well past both clips' length only the looping stream is left, and it is heard.
  const double seconds = static_cast<double>(start) / 22050;
  std::vector<short> heard = DiskOutput(out, seconds + 1.3);
  EXPECT_TRUE(audio.IsPlaying(music));
  EXPECT_FALSE(audio.IsPlaying(other));
  EXPECT_TRUE(Sounding(heard, start + 22050, start + 28000));
  // Its volume follows the voice's: silent at 0 (as under an end-panel jingle), heard again.
  audio.SetVolume(music, 0);
  heard = DiskOutput(out, static_cast<double>(heard.size()) / 22050 + 0.3);
  EXPECT_FALSE(Sounding(heard, heard.size() - 3000, heard.size()));
  EXPECT_TRUE(audio.IsPlaying(music));
  audio.SetVolume(music, 1);
  heard = DiskOutput(out, static_cast<double>(heard.size()) / 22050 + 0.3);
  EXPECT_TRUE(Sounding(heard, heard.size() - 3000, heard.size()));

  audio.Stop(music);
  EXPECT_FALSE(audio.IsPlaying(music));
  const int padded = audio.Play("padded", 1, false);
  EXPECT_FALSE(audio.Streaming(padded));
  EXPECT_TRUE(audio.IsPlaying(padded));
  // Once the stream is free the next long clip streams, and a clip played once ends.
  const int once = audio.Play("music", 1, false);
  EXPECT_TRUE(audio.Streaming(once));
  EXPECT_TRUE(audio.IsPlaying(once));
  DiskOutput(out, static_cast<double>(heard.size()) / 22050 + 0.8);
  EXPECT_FALSE(audio.IsPlaying(once));
}

}  // namespace
}  // namespace gg
