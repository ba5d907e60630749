// The sound manager in a scene built by BuildSoundSettings, with tiny generated clips of
// known lengths: name lookup, the effect pool, the stored settings and their buttons, and
// the music silenced under an overriding effect.
#include "audio/SoundManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TestWav.h"
#include "audio/DestroySound.h"
#include "audio/SoundSettingsUI.h"
#include "platform/AudioClips.h"
#include "platform/AudioSource.h"
#include "platform/Engine.h"
#include "platform/Prefs.h"
#include "platform/backends/HeadlessAudio.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIFactory.h"

namespace gg {
namespace {

using testwav::Wav;
// Clip lengths turn into whole frames at this step: 0.25 s is five frames and 0.5 s is ten. The
// frame counts in the tests depend on it.
constexpr float kDt = 0.05f;

// The constructor writes the clips, sets up an engine on that directory with the headless audio,
// and registers the scene without loading it. A test calls Load first, since sm stays null until
// then, and afterwards advances time only through Step or Run.
class SoundManagerTest : public testwav::AudioScratch {
 protected:
  SoundManagerTest() {
    std::filesystem::create_directories(dir / "sound");
    // 8000 samples a second.
    Write("sound/m_lobby.wav", Wav(8000));
    Write("sound/m_bgm.wav", Wav(8000));
    Write("sound/sfx_ui_click.wav", Wav(2000));    // 0.25 s
    Write("sound/s_hit.wav", Wav(4000));           // 0.5 s
    Write("sound/sfx_ui_victory.wav", Wav(4000));  // 0.5 s
    EngineConfig config;
    config.contentDir = dir;
    config.echoLog = false;
    engine = std::make_unique<Engine>(config);
    // Started and Errors read the kept events, so the trace has to stay in memory.
    engine->trace().KeepInMemory(true);
    engine->SetAudio(&audio);
    engine->scenes().AddToBuild("GamePlay", [](Engine& e) { BuildSoundSettings(e, MakeCanvas(e, "Canvas")); });
  }

  // Brings the scene up, with `stored` preferences written first as a previous run would.
  void Load(std::vector<std::pair<std::string, int>> stored = {}) {
    // The settings must be stored before the scene loads, because the manager reads them when it
    // is enabled. Keys not given keep the values left by an earlier Load in the same test.
    for (auto& [key, value] : stored) engine->prefs().SetInt(key, value);
    engine->scenes().LoadScene(0);
    Step();  // the scene comes up at the end of this frame
    Step();  // and starts in this one
    // The instance is fetched again after each load, so a test that loads several times does not
    // go on using the manager of the previous scene.
    sm = SoundManager::Instance();
    ASSERT_NE(sm, nullptr);
  }
  void Step() { engine->Frame({}, kDt); }
  void Run(float seconds) {
    // Adding 0.5 rounds to the nearest frame. 0.3 / 0.05 may come out just below 6 in floating
    // point, and plain truncation would then run five frames.
    for (int i = 0; i < int(seconds / kDt + 0.5f); ++i) Step();
  }

  AudioSource* Music() const { return sm->BgMusic.get(); }
  AudioSource* Pooled(size_t i) const { return sm->AudioS.at(i)->Audio(); }
  // A source counts as taken while its game object is active; a finished one is switched off, not
  // removed from AudioS.
  bool Busy(size_t i) const { return sm->AudioS.at(i)->gameObject()->activeSelf(); }

  // The "sound" trace events since the last call, as "name" or "name (music)".
  std::vector<std::string> Started() {
    std::vector<std::string> out;
    for (const auto& ev : engine->trace().kept())
      if (ev["ev"] == "sound")
        out.push_back(ev["name"].get<std::string>() + (ev["music"].get<bool>() ? " (music)" : ""));
    // This drops all kept events, log lines included. A later Errors therefore sees only what was
    // logged after this call, so errors have to be checked before calling Started again.
    engine->trace().ClearKept();
    return out;
  }
  std::vector<std::string> Errors() const {
    std::vector<std::string> out;
    for (const auto& ev : engine->trace().kept())
      if (ev["ev"] == "log" && ev["level"] == "error") out.push_back(ev["text"].get<std::string>());
    return out;
  }
  // Gives null both when no object has the name and when the object has no Button.
  Button* ButtonNamed(const std::string& name) const {
    GameObject* o = engine->Find(name);
    return o ? o->GetComponent<Button>() : nullptr;
  }

  // Declared before the engine, which is handed its address. Members are destroyed in reverse
  // order, so the audio outlives the engine.
  HeadlessAudio audio;
  std::unique_ptr<Engine> engine;
  SoundManager* sm = nullptr;
};

TEST_F(SoundManagerTest, MusicStartsWithTheSceneAndClipsAreFoundIgnoringCase) {
  Load();
  EXPECT_EQ(sm->SoundFiles.size(), 5u);
  ASSERT_TRUE(Music()->isPlaying());
  EXPECT_EQ(Music()->clip.name, "m_lobby");
  EXPECT_FLOAT_EQ(audio.Volume(Music()->voice()), 1.0f);
  EXPECT_EQ(Started(), std::vector<std::string>{"m_lobby (music)"});

  // The second argument asks for music, the third for an effect that overrides it. The request
  // differs in case from the file name, and the clip keeps the name from the file.
  sm->PlaySound("SFX_UI_Click", false, false);
  ASSERT_EQ(sm->AudioS.size(), 1u);
  EXPECT_TRUE(Pooled(0)->isPlaying());
  EXPECT_EQ(Pooled(0)->clip.name, "sfx_ui_click");
  EXPECT_EQ(Started(), std::vector<std::string>{"sfx_ui_click"});

  sm->PlaySound("sfx_missing", false, false);
  sm->PlaySound("m_missing", true, false);
  EXPECT_EQ(Errors(), (std::vector<std::string>{"Cant find sound of name sfx_missing",
                                                 "Cant find sound of name m_missing"}));
  EXPECT_EQ(sm->AudioS.size(), 1u) << "no pooled source is taken for a missing clip";
  EXPECT_EQ(Music()->clip.name, "m_lobby");
  EXPECT_TRUE(Music()->isPlaying());

  sm->PlaySoundBattle();
  EXPECT_EQ(Music()->clip.name, "m_bgm");
  EXPECT_TRUE(Music()->isPlaying());
  EXPECT_EQ(Started(), std::vector<std::string>{"m_bgm (music)"});
}

TEST_F(SoundManagerTest, PoolReusesTheFirstFinishedSourceAndGrowsWhenAllAreBusy) {
  Load();
  for (int i = 0; i < 3; ++i) sm->PlaySound("sfx_ui_click", false, false);
  ASSERT_EQ(sm->AudioS.size(), 3u) << "three effects in one frame take three sources";
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_TRUE(Busy(i));
    EXPECT_TRUE(Pooled(i)->isPlaying());
    EXPECT_EQ(sm->AudioS[i]->gameObject()->parent(), sm->gameObject());
  }
  // Six frames, one more than the click's five, so all three sources have finished.
  Run(0.3f);
  for (size_t i = 0; i < 3; ++i) EXPECT_FALSE(Busy(i)) << "source " << i << " went back to the pool";
  sm->PlaySound("sfx_ui_click", false, false);
  EXPECT_EQ(sm->AudioS.size(), 3u);
  EXPECT_TRUE(Busy(0)) << "the first free source is reused";

  // 0 plays the short click; 1 and 2 take longer hits; once the click is over, 0 is the
  // one reused and the next request, with all three busy, adds a fourth.
  sm->PlaySound("s_hit", false, false);
  // Three frames pass between the two hits, so they end at different times. After three more, the
  // click is at 0.30 s of 0.25 and over, while the hits are at 0.30 s and 0.15 s of 0.5.
  Run(0.15f);
  sm->PlaySound("s_hit", false, false);
  EXPECT_TRUE(Busy(1) && Busy(2));
  Run(0.15f);
  EXPECT_FALSE(Busy(0));
  EXPECT_TRUE(Busy(1) && Busy(2));
  sm->PlaySound("s_hit", false, false);
  EXPECT_TRUE(Busy(0));
  EXPECT_EQ(Pooled(0)->clip.name, "s_hit");
  sm->PlaySound("s_hit", false, false);
  ASSERT_EQ(sm->AudioS.size(), 4u) << "all busy: a new source";
  EXPECT_TRUE(Pooled(3)->isPlaying());
}

TEST_F(SoundManagerTest, APooledSourceReturnsTheFrameItsClipEndsRunningItsCallback) {
  Load();
  sm->PlaySound("s_hit", false, false);  // 0.5 s = ten frames
  DestroySound* done = sm->AudioS.at(0).get();
  int calls = 0;
  // The check inside the callback fixes the order: the source has already stopped when the
  // callback runs, so the callback may start something new.
  done->CTADone([&] {
    ++calls;
    EXPECT_FALSE(done->Audio()->isPlaying());
  });
  // Nine frames make 0.45 s, just short of the clip's end; the tenth, stepped separately, must
  // free the source and run the callback.
  for (int i = 0; i < 9; ++i) Step();
  EXPECT_TRUE(Busy(0));
  EXPECT_EQ(calls, 0);
  Step();
  EXPECT_FALSE(Busy(0));
  EXPECT_EQ(calls, 1);
  // Another second must not run the callback again: it belongs to one ending.
  Run(1);
  EXPECT_EQ(calls, 1);

  // Switched off early, it does not call back; the callback stays for the next use.
  sm->PlaySound("s_hit", false, false);
  done->gameObject()->SetActive(false);
  Run(1);
  EXPECT_EQ(calls, 1);
  // The source switched off above is the first free one, so the click plays on it, and the end of
  // the click runs the callback left over from the interrupted hit. This brings the count to 2.
  sm->PlaySound("sfx_ui_click", false, false);
  Run(0.5f);
  EXPECT_EQ(calls, 2);
}

TEST_F(SoundManagerTest, StoredSettingsAreReadWhenTheManagerIsEnabled) {
  struct Case {
    int music, sound;
    const char *musicLabel, *soundLabel, *musicIcon, *soundIcon;
    float musicVolume;
  } cases[] = {
      {1, 1, "On", "On", "icon_music", "icon_sound", 1},
      {0, 0, "Off", "Off", "icon_music_off", "icon_sound_off", 0},
      {1, 7, "On", "Off", "icon_music", "icon_sound_off", 1},  // anything but 1 is off
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.music) + "/" + std::to_string(c.sound));
    // The engine and its preferences are shared by the cases, so both settings are written each
    // time and the scene is loaded afresh.
    Load({{"Music", c.music}, {"Sound", c.sound}});
    EXPECT_EQ(sm->isMusic, c.music == 1);
    EXPECT_EQ(sm->isSound, c.sound == 1);
    EXPECT_EQ(sm->textMusic->text, c.musicLabel);
    EXPECT_EQ(sm->textSound->text, c.soundLabel);
    EXPECT_EQ(sm->iconMusic->sprite.name, c.musicIcon);
    EXPECT_EQ(sm->iconSound->sprite.name, c.soundIcon);
    EXPECT_TRUE(Music()->isPlaying()) << "the music source plays in both cases";
    EXPECT_FLOAT_EQ(Music()->volume, c.musicVolume);
    // The volume is checked twice: on the component, and on the voice in the audio backend, which
    // is what would be heard.
    EXPECT_FLOAT_EQ(audio.Volume(Music()->voice()), c.musicVolume);
    // Called only to empty the trace before the next case; the result is not needed.
    Started();
  }
}

TEST_F(SoundManagerTest, WithSoundOffEffectsAreIgnoredButMusicIsStillServed) {
  Load({{"Sound", 0}});
  Started();
  sm->PlaySound("sfx_ui_click", false, false);
  sm->PlayUIClick();
  // Were the override handled before the sound setting, the music would be muted here with no
  // effect to end the silence.
  sm->PlaySound("sfx_ui_victory", false, true);
  sm->PlaySound("sfx_missing", false, false);
  EXPECT_TRUE(sm->AudioS.empty());
  EXPECT_TRUE(Errors().empty()) << "ignored before the lookup";
  EXPECT_FLOAT_EQ(Music()->volume, 1.0f) << "an ignored override leaves the music alone";
  sm->PlaySoundBattle();
  EXPECT_EQ(Music()->clip.name, "m_bgm");
  EXPECT_TRUE(Music()->isPlaying());
  EXPECT_EQ(Started(), std::vector<std::string>{"m_bgm (music)"});
}

TEST_F(SoundManagerTest, TurningMusicOffStopsItAndKeepsItSilentUntilTurnedOn) {
  Load();
  Started();
  sm->ChangeMusic(sm->textMusic.get());
  EXPECT_EQ(sm->textMusic->text, "Off");
  EXPECT_EQ(sm->iconMusic->sprite.name, "icon_music_off");
  EXPECT_EQ(engine->prefs().GetInt("Music", -1), 0);
  EXPECT_FALSE(Music()->isPlaying());
  EXPECT_FLOAT_EQ(Music()->volume, 0.0f);

  sm->PlaySoundBattle();  // served, but silent
  EXPECT_TRUE(Music()->isPlaying());
  EXPECT_FLOAT_EQ(audio.Volume(Music()->voice()), 0.0f);
  sm->PlaySound("sfx_ui_victory", false, true);
  // One second is longer than the 0.5 s effect, so its end, where the music volume would normally
  // come back, has passed.
  Run(1);
  EXPECT_FLOAT_EQ(audio.Volume(Music()->voice()), 0.0f) << "an override's end does not bring it back";
  EXPECT_EQ(Started(), (std::vector<std::string>{"m_bgm (music)", "sfx_ui_victory"}));

  // The battle music is already running silently at this point, so turning music on only has to
  // raise the volume, and no new start is traced.
  sm->ChangeMusic(sm->textMusic.get());
  EXPECT_EQ(sm->textMusic->text, "On");
  EXPECT_EQ(sm->iconMusic->sprite.name, "icon_music");
  EXPECT_EQ(engine->prefs().GetInt("Music", -1), 1);
  EXPECT_FLOAT_EQ(audio.Volume(Music()->voice()), 1.0f);
  EXPECT_TRUE(Started().empty()) << "already playing: not restarted";

  // This time nothing restarts the music in between: the first call stops it and the second has to
  // start it. The trace therefore holds one more start of the same clip.
  sm->ChangeMusic(sm->textMusic.get());
  sm->ChangeMusic(sm->textMusic.get());
  EXPECT_TRUE(Music()->isPlaying()) << "stopped music starts again";
  EXPECT_FLOAT_EQ(audio.Volume(Music()->voice()), 1.0f);
  EXPECT_EQ(Started(), std::vector<std::string>{"m_bgm (music)"});
}

TEST_F(SoundManagerTest, AnOverridingEffectSilencesTheMusicUntilItEnds) {
  struct Case {
    const char* name;
    bool turnMusicOffMeanwhile;
    float after;
  } cases[] = {{"music on", false, 1}, {"music turned off meanwhile", true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // "Music" is stored as 1 for each case, so the result does not depend on what an earlier case
    // left in the preferences.
    Load({{"Music", 1}});
    sm->PlaySound("sfx_ui_victory", false, true);  // 0.5 s
    EXPECT_FLOAT_EQ(Music()->volume, 0.0f);
    EXPECT_FLOAT_EQ(audio.Volume(Music()->voice()), 0.0f) << "muted at once";
    Run(0.25f);
    // This happens five frames into a ten-frame effect. The volume set at the end must follow the
    // setting of that moment, not the one in force when the effect began.
    if (c.turnMusicOffMeanwhile) sm->ChangeMusic();
    EXPECT_FLOAT_EQ(Music()->volume, 0.0f);
    // Six more frames bring the total to 0.55 s, just past the end of the 0.5 s effect.
    Run(0.3f);
    EXPECT_FALSE(Busy(0));
    EXPECT_FLOAT_EQ(Music()->volume, c.after);
  }
}

TEST_F(SoundManagerTest, SettingsButtonsToggleTheSettingsAndTheirLabels) {
  Load();
  Button* music = ButtonNamed("music");
  Button* sound = ButtonNamed("sound");
  ASSERT_TRUE(music && sound);
  Text* soundLabel = sound->gameObject()->GetComponentInChildren<Text>();
  Image* soundIcon = engine->Find("sound")->transform()->GetChild(0)->gameObject()->GetComponent<Image>();
  // Comparing pointers shows that the label and icon under the button are the very objects the
  // manager updates; equal texts alone would not prove it.
  ASSERT_EQ(soundLabel, sm->textSound.get());
  ASSERT_EQ(soundIcon, sm->iconSound.get());
  Started();

  // The setting changes before the click is requested. That is why switching off is silent and
  // switching on below plays one click; the reverse order would give the opposite.
  sound->onClick.Invoke();
  EXPECT_FALSE(sm->isSound);
  EXPECT_EQ(soundLabel->text, "Off");
  EXPECT_EQ(soundIcon->sprite.name, "icon_sound_off");
  EXPECT_EQ(engine->prefs().GetInt("Sound", -1), 0);
  EXPECT_TRUE(Started().empty()) << "no click once sound is off";

  sound->onClick.Invoke();
  EXPECT_EQ(soundLabel->text, "On");
  EXPECT_EQ(soundIcon->sprite.name, "icon_sound");
  EXPECT_EQ(engine->prefs().GetInt("Sound", -1), 1);
  EXPECT_EQ(Started(), std::vector<std::string>{"sfx_ui_click"});

  music->onClick.Invoke();
  EXPECT_EQ(sm->textMusic->text, "Off");
  EXPECT_EQ(engine->prefs().GetInt("Music", -1), 0);
  EXPECT_FALSE(Music()->isPlaying());
}

}  // namespace
}  // namespace gg
