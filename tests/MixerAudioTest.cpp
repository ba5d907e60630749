// SDL2_mixer output: playing and stopping on the dummy driver, and the silent fallback
// when no device opens.
#include "platform/backends/MixerAudio.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "TestWav.h"

namespace gg {
namespace {

using testwav::Wav;

class MixerAudioTest : public testwav::AudioScratch {};

// The audio driver is chosen by environment; each case sets it for its own device only.
class ScopedAudioDriver {
 public:
  explicit ScopedAudioDriver(const char* name) {
    if (const char* old = std::getenv("SDL_AUDIODRIVER")) old_ = old, had_ = true;
    setenv("SDL_AUDIODRIVER", name, 1);
  }
  ~ScopedAudioDriver() {
    if (had_)
      setenv("SDL_AUDIODRIVER", old_.c_str(), 1);
    else
      unsetenv("SDL_AUDIODRIVER");
  }

 private:
  std::string old_;
  bool had_ = false;
};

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

}  // namespace
}  // namespace gg
