// Building the sound manager and its settings buttons.
#include "audio/SoundSettingsUI.h"

#include "audio/DestroySound.h"
#include "audio/SoundManager.h"
#include "frame/ArtColors.h"
#include "platform/AudioClips.h"
#include "platform/AudioSource.h"
#include "platform/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIFactory.h"

namespace gg {

namespace {

// Builds the sound objects and the two settings buttons, and joins them. BuildSoundManager makes
// the manager with its music source and effect template; BuildSoundSettings calls it, lays out the
// button box and hands buttons, labels and icons to BindButtons, which makes them work.
constexpr float kButtonSize = 150;
constexpr float kMargin = 40;
constexpr float kGap = 24;

struct SettingButton {
  Button* button;
  Text* label;
  Image* icon;
};

// `right` is the distance from the box's right edge. The box is 2 * 150 + 24 = 324 wide: music at
// 174 fills 0 to 150, sound at 0 fills 174 to 324, leaving the gap of 24 between them.
SettingButton MakeSettingButton(Engine& engine, GameObject* parent, const char* name, const char* icon, float right) {
  Button* b = MakeButton(parent, name, UISprite(engine, "button_blue"), "", 0,
                         UIPlace::At({1, 1}, {kButtonSize, kButtonSize}, {-right, 0}).WithPivot({1, 1}));
  Image* picture = MakeImage(b->gameObject(), "Icon", UISprite(engine, icon), UIPlace::Center({88, 88}, {0, 14}));
  picture->preserveAspect = true;
  // The icon lies over the button, so it must not catch the taps meant for it.
  picture->raycastTarget = false;
  Text* label = MakeText(b->gameObject(), "Label", "On", 34, UIPlace::At({0.5f, 0}, {kButtonSize, 44}, {0, 10}),
                         TextAlign::Center, Color::White());
  OutlineLabel(label, kInk, 2);
  return {b, label, picture};
}

}  // namespace

SoundManager* BuildSoundManager(Engine& engine) {
  AudioClips& clips = AudioClips::Of(engine);

  GameObject* tpl = engine.CreateTemplate("AudioSource");
  auto* oneShot = tpl->AddComponent<AudioSource>();
  // PlaySound only activates the object and never calls Play on an effect source, so without this
  // effects would stay silent.
  oneShot->playOnAwake = true;
  // DestroySound waits for the source to stop playing; a looping clip would never give its source
  // back to the pool.
  oneShot->loop = false;
  auto* prefab = tpl->AddComponent<DestroySound>();

  GameObject* root = engine.CreateObject("SoundManager");
  auto* manager = root->AddComponent<SoundManager>();
  GameObject* musicObject = engine.CreateObject("BgMusic", root);
  auto* music = musicObject->AddComponent<AudioSource>();
  music->clip = clips.Find("m_lobby");
  music->loop = true;
  music->playOnAwake = true;
  // Silent until the manager's enabling gives it the music setting's volume.
  music->volume = 0;

  manager->Audio_Prefab = prefab;
  manager->BgMusic = music;
  return manager;
}

GameObject* BuildSoundSettings(Engine& engine, GameObject* canvasParent) {
  SoundManager* manager = BuildSoundManager(engine);
  GameObject* parent = canvasParent ? canvasParent : MakeCanvas(engine, "SoundCanvas", 3);
  GameObject* box = MakeRect(parent, "SoundSettings",
                             UIPlace::At({1, 1}, {kButtonSize * 2 + kGap, kButtonSize}, {-kMargin, -kMargin - 10})
                                 .WithPivot({1, 1}))
                        ->gameObject();
  SettingButton music = MakeSettingButton(engine, box, "music", "icon_music", kButtonSize + kGap);
  SettingButton sound = MakeSettingButton(engine, box, "sound", "icon_sound", 0);
  manager->BindButtons(music.button, music.label, music.icon, sound.button, sound.label, sound.icon);
  return manager->gameObject();
}

}  // namespace gg
