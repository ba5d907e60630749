// Game-time audio: WAV and Ogg Vorbis lengths, playing flags, stop and loop.
#include "platform/backends/HeadlessAudio.h"

#include <gtest/gtest.h>
#include <cstdint>
#include <string>

#include "TestWav.h"

namespace gg {
namespace {

using testwav::Wav;

// Adds nothing to its base; it gives these tests their own suite name, while Write and dir come
// from AudioScratch.
class HeadlessAudioTest : public testwav::AudioScratch {};

TEST_F(HeadlessAudioTest, ClipPlaysForItsDurationInGameTime) {
  HeadlessAudio audio;
  std::string err;
  ASSERT_TRUE(audio.Load("beep", Write("beep.wav", Wav(4000)), &err)) << err;  // 0.5 s
  EXPECT_FLOAT_EQ(audio.Duration("beep"), 0.5f);
  const int voice = audio.Play("beep", 0.8f, false);
  ASSERT_GT(voice, 0);
  EXPECT_FLOAT_EQ(audio.Volume(voice), 0.8f);
  // The flag is read before each step, at 0, 0.1, 0.2 and 0.3 s, and once more after the loop at
  // 0.4 s. The fifth step reaches 0.5 s, where the voice must already have ended, not one step
  // later.
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(audio.IsPlaying(voice)) << i;
    audio.Advance(0.1);
  }
  EXPECT_TRUE(audio.IsPlaying(voice));
  audio.Advance(0.1);  // 0.5 s of summed steps
  EXPECT_FALSE(audio.IsPlaying(voice));

  // Two voices of one clip have separate numbers, so stopping one must not silence the other.
  const int a = audio.Play("beep", 1, false), b = audio.Play("beep", 1, false);
  EXPECT_NE(a, b);
  audio.Stop(a);
  EXPECT_FALSE(audio.IsPlaying(a));
  EXPECT_TRUE(audio.IsPlaying(b));

  // 0 means that no voice was started, which is why a real voice is expected to be above 0.
  EXPECT_EQ(audio.Play("unknown", 1, false), 0);
  EXPECT_EQ(audio.Duration("unknown"), 0.0f);
}

TEST_F(HeadlessAudioTest, LoopingVoicePlaysUntilStopped) {
  HeadlessAudio audio;
  ASSERT_TRUE(audio.Load("music", Write("music.wav", Wav(800, false)), nullptr));
  const int voice = audio.Play("music", 0.5f, true);
  // One step of 60 s runs far past the end of so short a clip, so only the loop flag can keep the
  // voice playing.
  audio.Advance(60);
  EXPECT_TRUE(audio.IsPlaying(voice));
  audio.SetVolume(voice, 0.25f);
  EXPECT_FLOAT_EQ(audio.Volume(voice), 0.25f);
  audio.Stop(voice);
  EXPECT_FALSE(audio.IsPlaying(voice));
}

TEST_F(HeadlessAudioTest, BadFilesFailWithTheirNameAndOtherFormatsGetAnAssumedLength) {
  // In the usual WAV layout, 20 bytes hold the 12-byte RIFF header and the 8-byte head of the fmt
  // chunk, but none of its contents.
  std::string truncated = Wav(100).substr(0, 20);
  // 36 bytes are the RIFF header (12) and a whole 16-byte fmt chunk with its head (8 + 16), so the
  // file stops just before a data chunk.
  std::string noData = Wav(0, false).substr(0, 36);
  struct Case {
    const char* file;
    std::string bytes;
  } cases[] = {{"text.wav", "hello"}, {"trunc.wav", truncated}, {"nodata.wav", noData}};
  HeadlessAudio audio;
  for (const Case& c : cases) {
    // Declared inside the loop so that a message left by an earlier case cannot satisfy the check.
    std::string err;
    EXPECT_FALSE(audio.Load("x", Write(c.file, c.bytes), &err)) << c.file;
    EXPECT_NE(err.find(c.file), std::string::npos) << err;
  }
  std::string err;
  EXPECT_FALSE(audio.Load("gone", dir / "gone.wav", &err));
  EXPECT_NE(err.find("gone.wav"), std::string::npos) << err;
  // The failed loads must not leave a clip behind under the name they were given.
  EXPECT_EQ(audio.Duration("x"), 0.0f);

  // The bytes are no real MP3, yet the load succeeds: the length is assumed, not read from the
  // contents.
  ASSERT_TRUE(audio.Load("theme", Write("theme.mp3", "ID3...."), &err));
  EXPECT_FLOAT_EQ(audio.Duration("theme"), HeadlessAudio::kUnknownDuration);
}

// An Ogg page: header, one segment table entry per 255 bytes of body.
std::string OggPage(std::uint64_t granule, const std::string& body) {
  std::string page = "OggS";
  page += '\0';
  page += '\0';
  // The sample position goes in as eight bytes, lowest first: 22050 is 0x5622, so 0x22, 0x56 and
  // six zeros.
  for (int i = 0; i < 8; ++i) page += static_cast<char>((granule >> (8 * i)) & 0xFF);
  page += std::string(12, '\0');  // serial, sequence, checksum
  page += static_cast<char>(body.empty() ? 0 : 1);
  // The body's size must fit this single entry, so bodies have to stay under 255 bytes; a size of
  // 300 would be written as 44. The longest body used here has 200.
  if (!body.empty()) page += static_cast<char>(body.size());
  return page + body;
}

std::string VorbisIdentification(std::uint32_t rate) {
  // The \x01 escape ends at the "v", which is no hex digit, so this is the packet type byte
  // followed by the six letters.
  std::string id = "\x01vorbis";
  id += std::string(4, '\0');  // version
  id += '\x01';                 // channels
  for (int i = 0; i < 4; ++i) id += static_cast<char>((rate >> (8 * i)) & 0xFF);
  return id + std::string(14, '\0');
}

TEST_F(HeadlessAudioTest, OggVorbisLengthIsTheLastSamplePositionOverTheRate) {
  const std::string head = OggPage(0, VorbisIdentification(22050));
  // Two audio pages with different positions: 55125 / 22050 gives 2.5 s, while taking the first
  // page by mistake would give 1 s.
  const std::string audioPages = OggPage(22050, std::string(200, 'a')) + OggPage(55125, std::string(100, 'b'));
  // Besides the good files, the cases cover an extension in capitals, a cut-off first page,
  // another codec in an Ogg page, a rate of zero that cannot be divided by, and WAV bytes under an
  // .ogg name.
  struct Case {
    const char* file;
    std::string bytes;
    float seconds;  // < 0: refused
  } cases[] = {
      {"song.ogg", head + audioPages, 2.5f},
      // A last page on which no packet ends has no position; the one before counts.
      {"open.ogg", head + audioPages + OggPage(~std::uint64_t{0}, std::string(50, 'c')), 2.5f},
      {"CAPS.OGG", head + audioPages, 2.5f},
      {"noaudio.ogg", head.substr(0, 20), -1},
      {"opus.ogg", OggPage(0, "OpusHead" + std::string(11, '\0')) + audioPages, -1},
      {"zero.ogg", OggPage(0, VorbisIdentification(0)) + audioPages, -1},
      {"riff.ogg", Wav(100), -1},
  };
  for (const Case& c : cases) {
    // A new player for each case, since all of them load under the name "clip" and an earlier
    // length must not show through.
    HeadlessAudio audio;
    std::string err;
    const bool loaded = audio.Load("clip", Write(c.file, c.bytes), &err);
    if (c.seconds < 0) {
      EXPECT_FALSE(loaded) << c.file;
      EXPECT_NE(err.find(c.file), std::string::npos) << err;
    } else {
      ASSERT_TRUE(loaded) << c.file << ": " << err;
      EXPECT_FLOAT_EQ(audio.Duration("clip"), c.seconds) << c.file;
    }
  }
}

}  // namespace
}  // namespace gg
