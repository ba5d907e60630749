// Game-time audio: WAV lengths, playing flags, stop and loop.
#include "platform/backends/HeadlessAudio.h"

#include <gtest/gtest.h>
#include <string>

#include "TestWav.h"

namespace gg {
namespace {

using testwav::Wav;

// Checks clip lengths and voice state by loading small files written to disk and moving audio time
// by hand with Advance, so no test waits for real playback. Load ties a name to a length, Play
// returns a positive voice number for a loaded name, and the later queries and Stop use that
// number.
class HeadlessAudioTest : public testwav::AudioScratch {};

TEST_F(HeadlessAudioTest, ClipPlaysForItsDurationInGameTime) {
  HeadlessAudio audio;
  std::string err;
  ASSERT_TRUE(audio.Load("beep", Write("beep.wav", Wav(4000)), &err)) << err;  // 0.5 s
  EXPECT_FLOAT_EQ(audio.Duration("beep"), 0.5f);
  const int voice = audio.Play("beep", 0.8f, false);
  ASSERT_GT(voice, 0);
  EXPECT_FLOAT_EQ(audio.Volume(voice), 0.8f);
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(audio.IsPlaying(voice)) << i;
    audio.Advance(0.1);
  }
  EXPECT_TRUE(audio.IsPlaying(voice));
  // The fifth step of 0.1 brings the total to the clip's 0.5 s; a voice is over on reaching its
  // length, not only after passing it.
  audio.Advance(0.1);  // 0.5 s of summed steps
  EXPECT_FALSE(audio.IsPlaying(voice));

  const int a = audio.Play("beep", 1, false), b = audio.Play("beep", 1, false);
  EXPECT_NE(a, b);
  audio.Stop(a);
  EXPECT_FALSE(audio.IsPlaying(a));
  EXPECT_TRUE(audio.IsPlaying(b));

  // 0 is the answer for a name that was not loaded, which is why a real voice must be above 0.
  EXPECT_EQ(audio.Play("unknown", 1, false), 0);
  EXPECT_EQ(audio.Duration("unknown"), 0.0f);
}

TEST_F(HeadlessAudioTest, LoopingVoicePlaysUntilStopped) {
  HeadlessAudio audio;
  ASSERT_TRUE(audio.Load("music", Write("music.wav", Wav(800, false)), nullptr));
  const int voice = audio.Play("music", 0.5f, true);
  audio.Advance(60);
  EXPECT_TRUE(audio.IsPlaying(voice));
  audio.SetVolume(voice, 0.25f);
  EXPECT_FLOAT_EQ(audio.Volume(voice), 0.25f);
  audio.Stop(voice);
  EXPECT_FALSE(audio.IsPlaying(voice));
}

TEST_F(HeadlessAudioTest, BadFilesFailWithTheirNameAndOtherFormatsGetAnAssumedLength) {
  std::string truncated = Wav(100).substr(0, 20);
  std::string noData = Wav(0, false).substr(0, 36);
  struct Case {
    const char* file;
    std::string bytes;
  } cases[] = {{"text.wav", "hello"}, {"trunc.wav", truncated}, {"nodata.wav", noData}};
  HeadlessAudio audio;
  for (const Case& c : cases) {
    std::string err;
    EXPECT_FALSE(audio.Load("x", Write(c.file, c.bytes), &err)) << c.file;
    EXPECT_NE(err.find(c.file), std::string::npos) << err;
  }
  std::string err;
  EXPECT_FALSE(audio.Load("gone", dir / "gone.wav", &err));
  EXPECT_NE(err.find("gone.wav"), std::string::npos) << err;
  // The failed loads left no length under this name; it reads like one that was never loaded.
  EXPECT_EQ(audio.Duration("x"), 0.0f);

  ASSERT_TRUE(audio.Load("theme", Write("theme.ogg", "OggS...."), &err));
  EXPECT_FLOAT_EQ(audio.Duration("theme"), HeadlessAudio::kUnknownDuration);
}

}  // namespace
}  // namespace gg
