// Audio sources and the shipped-clip service: playing flags in game time, play on
// activation, volume, and the reports for a missing sound folder or a broken file.
#include "platform/AudioSource.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestWav.h"
#include "platform/AudioClips.h"
#include "platform/Engine.h"
#include "platform/backends/HeadlessAudio.h"

namespace gg {
namespace {

namespace fs = std::filesystem;
using testwav::Wav;

// An engine whose content folder holds content/sound with the given files.
class AudioSourceTest : public testwav::AudioScratch {
 protected:
  // Tests write their sound files first and then call this. The trace is kept in memory before the
  // scene loads, so Errors also sees reports made during loading. One frame runs before the test
  // goes on.
  void Boot(bool withDevice = true) {
    EngineConfig config;
    config.contentDir = dir;
    config.echoLog = false;
    engine = std::make_unique<Engine>(config);
    engine->trace().KeepInMemory(true);
    if (withDevice) engine->SetAudio(&audio);
    engine->scenes().AddToBuild("Main", [](Engine&) {});
    engine->scenes().LoadScene(0);
    Step();
  }
  // The sound folder is created only here, so a test that never calls this boots without one.
  void Sound(const std::string& file, const std::string& bytes) {
    fs::create_directories(dir / "sound");
    Write("sound/" + file, bytes);
  }
  void Step(float dt = 0.1f) { engine->Frame({}, dt); }

  // An inactive object with a source holding `clip`; activate it to play.
  AudioSource* Source(const std::string& clip, bool playOnAwake = false) {
    GameObject* o = engine->CreateObject("Source");
    // The object is switched off before the source is added, so clip and playOnAwake are filled in
    // by the time the test activates it.
    o->SetActive(false);
    auto* s = o->AddComponent<AudioSource>();
    s->clip = AudioClips::Of(*engine).Find(clip);
    s->playOnAwake = playOnAwake;
    return s;
  }

  // Texts come out in the order they were logged, and a report made twice appears twice, which
  // lets tests check for "once".
  std::vector<std::string> Errors() const {
    std::vector<std::string> out;
    for (const auto& ev : engine->trace().kept())
      if (ev["ev"] == "log" && ev["level"] == "error") out.push_back(ev["text"].get<std::string>());
    return out;
  }

  // Declared before the engine and so destroyed after it, because the engine is given a pointer to
  // this device.
  HeadlessAudio audio;
  std::unique_ptr<Engine> engine;
};

TEST_F(AudioSourceTest, PlaysForTheClipsLengthInGameTimeAndStopsOnRequest) {
  Sound("beep.wav", Wav(4000));  // 0.5 s
  Sound("tune.wav", Wav(800));   // 0.1 s
  Boot();
  // 4000 for 0.5 s and 800 for 0.1 s both come to 8000 a second, the rate behind every length in
  // these tests.
  ASSERT_EQ(AudioClips::Of(*engine).Find("beep"), (AudioClip{"beep", 0.5f}));

  AudioSource* beep = Source("beep");
  beep->gameObject()->SetActive(true);
  EXPECT_FALSE(beep->isPlaying()) << "playOnAwake off";
  beep->Play();
  // The loop checks at 0, 0.1, 0.2 and 0.3 s and leaves the clock at 0.4 s. The clip must still
  // play there, and the step after that reaches its full 0.5 s.
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(beep->isPlaying()) << "after " << i << " steps";
    Step();
  }
  EXPECT_TRUE(beep->isPlaying());
  Step();
  EXPECT_FALSE(beep->isPlaying()) << "0.5 s of game time have passed";

  beep->Play();
  EXPECT_TRUE(beep->isPlaying()) << "Play starts the clip again from its beginning";
  beep->Stop();
  EXPECT_FALSE(beep->isPlaying());

  AudioSource* tune = Source("tune");
  tune->loop = true;
  tune->gameObject()->SetActive(true);
  tune->Play();
  // 20 steps of 0.1 s make 2 s, twenty times the length of the clip.
  for (int i = 0; i < 20; ++i) Step();
  EXPECT_TRUE(tune->isPlaying()) << "a looping clip plays on";
}

TEST_F(AudioSourceTest, PlaysEachTimeItsObjectBecomesActiveAndStopsWithIt) {
  Sound("beep.wav", Wav(4000));
  Boot();
  AudioSource* s = Source("beep", /*playOnAwake=*/true);
  EXPECT_FALSE(s->isPlaying());
  s->gameObject()->SetActive(true);
  ASSERT_TRUE(s->isPlaying());
  // The number is noted because the source moves on to another voice at its next start, while the
  // device must still be asked about this one.
  const int first = s->voice();

  s->gameObject()->SetActive(false);
  EXPECT_FALSE(audio.IsPlaying(first)) << "deactivating stops the voice";
  EXPECT_FALSE(s->isPlaying());
  s->Play();
  EXPECT_FALSE(s->isPlaying()) << "an inactive source does not play";

  s->gameObject()->SetActive(true);
  EXPECT_TRUE(s->isPlaying()) << "plays again on every activation";
  EXPECT_NE(s->voice(), first);

  const int second = s->voice();
  engine->Destroy(s->gameObject());
  // A step of 0.01 s is far shorter than the 0.5 s clip, so silence afterwards comes from the
  // destruction and not from the clip running out.
  Step(0.01f);
  EXPECT_FALSE(audio.IsPlaying(second)) << "destroying stops the voice";
}

TEST_F(AudioSourceTest, VolumeAndMuteReachThePlayingVoice) {
  Sound("beep.wav", Wav(8000));
  Boot();
  AudioSource* s = Source("beep");
  // Set before Play, so the voice must start at this volume.
  s->volume = 0.5f;
  s->gameObject()->SetActive(true);
  s->Play();
  EXPECT_FLOAT_EQ(audio.Volume(s->voice()), 0.5f);
  s->SetVolume(0.25f);
  EXPECT_FLOAT_EQ(audio.Volume(s->voice()), 0.25f) << "SetVolume applies at once";
  s->SetMute(true);
  EXPECT_FLOAT_EQ(audio.Volume(s->voice()), 0.0f);
  s->SetMute(false);
  // Writing the field bypasses SetVolume, so the voice hears of it only when the next frame runs.
  s->volume = 0.75f;
  Step(0.01f);
  EXPECT_FLOAT_EQ(audio.Volume(s->voice()), 0.75f) << "a written field applies by the end of the frame";
}

TEST_F(AudioSourceTest, WithoutADeviceNothingPlaysAndADeviceSetLaterGetsTheClips) {
  Sound("beep.wav", Wav(4000));
  Boot(/*withDevice=*/false);
  EXPECT_EQ(AudioClips::Of(*engine).Find("beep").duration, 0.5f) << "the length comes from the file";
  AudioSource* s = Source("beep", true);
  s->gameObject()->SetActive(true);
  EXPECT_FALSE(s->isPlaying());

  engine->SetAudio(&audio);
  // The activation passed while there was no device, so the source has to be started by hand now.
  s->Play();
  EXPECT_TRUE(s->isPlaying());
  // The clip was looked up before the device was set, yet the device must know its length: clips
  // found earlier are handed over too.
  EXPECT_FLOAT_EQ(audio.Duration("beep"), 0.5f);
  // Running without a device is a normal case and logs no error.
  EXPECT_TRUE(Errors().empty());
}

TEST_F(AudioSourceTest, ABrokenFileIsReportedOnceAndStaysSilent) {
  Sound("good.wav", Wav(800));
  Sound("broken.wav", "hello");
  Sound("notes.txt", "not a sound");
  Boot();
  const std::vector<AudioClip>& clips = AudioClips::Of(*engine).All();
  // The text file is not listed, while the broken one keeps its place with length 0. "broken"
  // comes before "good" although it was written second.
  ASSERT_EQ(clips.size(), 2u);
  EXPECT_EQ(clips[0], (AudioClip{"broken", 0}));
  EXPECT_EQ(clips[1].name, "good");

  AudioSource* s = Source("broken", true);
  s->gameObject()->SetActive(true);
  EXPECT_FALSE(s->isPlaying());
  s->Play();
  // Activation, Play and this second listing all come across the broken file again, and none may
  // add another report.
  AudioClips::Of(*engine).All();

  const std::vector<std::string> errors = Errors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find((dir / "sound" / "broken.wav").string()), std::string::npos) << errors[0];
}

TEST_F(AudioSourceTest, AMissingSoundFolderIsReportedOnceWithItsPath) {
  Boot();
  EXPECT_TRUE(AudioClips::Of(*engine).All().empty());
  // Looking up a name that is not there still gives a clip that can be assigned; the source just
  // stays silent.
  AudioSource* s = Source("m_bgm", true);
  s->gameObject()->SetActive(true);
  EXPECT_FALSE(s->isPlaying());
  AudioClips::Of(*engine).Find("m_bgm");

  // The listing, two lookups and an activation have all met the missing folder by now, and one
  // report is allowed.
  const std::vector<std::string> errors = Errors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find((dir / "sound").string()), std::string::npos) << errors[0];
}

}  // namespace
}  // namespace gg
