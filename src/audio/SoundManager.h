// All of the game's sound: one music source, a pool of one-shot effect sources that grows
// as needed, the clips under "Sound" looked up by name without regard to case, and the two
// player settings, music on/off and effects on/off, stored as "Music" and "Sound" (1 on,
// anything else off; missing means on).
//
// Music requests are always served; the music setting acts only through the music source's
// volume (0 when off). An effect that overrides the music silences it until that effect
// ends, then gives it back only if music is on by then.
//
// Every clip that starts is traced as {"ev":"sound","name":...,"music":B}.
//
// The play is heard through the scene's play events (Listen); the screens, which the scene
// hands this manager, ask for their own cues (PlaySound).
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "frame/PlayEvents.h"
#include "frame/SingletonMono.h"
#include "platform/AudioClip.h"
#include "platform/Ref.h"
#include "platform/Sprite.h"

namespace gg {

class AudioSource;
class Button;
class DestroySound;
class Image;
class Text;

class SoundManager : public ComponentT<SoundManager, SingletonMono<SoundManager>> {
 public:
  static constexpr const char* kMusicKey = "Music";
  static constexpr const char* kSoundKey = "Sound";

  Ref<DestroySound> Audio_Prefab;   // template of a pooled effect source
  std::vector<Ref<DestroySound>> AudioS;  // the pool; only grows
  Ref<AudioSource> BgMusic;
  std::vector<AudioClip> SoundFiles;  // filled when the manager starts
  Ref<Text> textMusic, textSound;     // "On" / "Off"
  bool isSound = true;
  bool isMusic = true;
  // The settings buttons' pictures, swapped with the settings.
  Ref<Image> iconMusic, iconSound;
  Sprite musicOnIcon, musicOffIcon, soundOnIcon, soundOffIcon;

  void Start() override;
  void OnEnable() override;
  void RemapRefs(RefRemapper& map) override;

  // Plays the clip `nameSound`: on the music source when isBG (replacing the music), else
  // on a free pooled source. isOverrideBG silences the music until this effect ends.
  void PlaySound(std::string_view nameSound, bool isBG = false, bool isOverrideBG = false);

  // Makes the play heard: each event of `events` that has a cue plays it as an effect
  // (see kPlayCues in the .cpp). Called once per game-play scene, as it is built.
  void Listen(PlayEvents& events);

  // The settings buttons' commands; each writes its new state into the label given.
  void ChangeMusic(Text* btn_text);
  void ChangeSound(Text* btn_text);
  void ChangeMusic();  // with textMusic
  void ChangeSound();  // with textSound
  void PlayUIClick();      // "sfx_ui_click" as an effect
  void PlaySoundBattle();  // "m_bgm" as music

  // Wires the two settings buttons: a click runs ChangeMusic / ChangeSound with the label,
  // then the click sound. Labels and icons then follow the settings.
  void BindButtons(Button* musicButton, Text* musicLabel, Image* musicIcon, Button* soundButton, Text* soundLabel,
                   Image* soundIcon);

 private:
  AudioSource* GetAudioSource(bool isBg);
  void ShowSettings();
  void StartMusicSource();
};

}  // namespace gg
