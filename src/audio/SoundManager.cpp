// Music, the effect pool and the sound settings.
#include "audio/SoundManager.h"

#include <algorithm>
#include <cctype>

#include "audio/DestroySound.h"
#include "platform/AudioClips.h"
#include "platform/AudioSource.h"
#include "platform/Engine.h"
#include "platform/Prefs.h"
#include "platform/RefRemapper.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIFactory.h"

namespace gg {

namespace {

// The cue each play event is heard with; a skill is heard with its own clip.
struct PlayCue {
  PlayEvent event;
  // PlaySound looks this up among the clip names, ignoring case; a name that matches none is
  // logged as an error and nothing sounds.
  const char* clip;
};
constexpr PlayCue kPlayCues[] = {
    {PlayEvent::HeroPlaced, "sfx_ui_popup_open"},  // out of the bar onto the board
    {PlayEvent::HeroLanded, "s_land"},             // every landing, the first one too
    {PlayEvent::Fight, "sfx_sword_shield_hit"},
    {PlayEvent::Strike, "s_hit"},
    {PlayEvent::UnitDied, "s_die"},                // with the strike that kills
    {PlayEvent::Refused, "sfx_ui_refuse"},         // a drop, a placing or Fight refused
};

}  // namespace

// The handler holds a Ref instead of `this`, so an event that arrives when the manager is gone is
// ignored.
void SoundManager::Listen(PlayEvents& events) {
  Ref<SoundManager> self = this;
  events.Subscribe([self](const PlayEventData& e) {
    SoundManager* sound = self.get();
    if (!sound) return;
    if (e.kind == PlayEvent::SkillStarted) {
      if (!e.clip.empty()) sound->PlaySound(e.clip, false, false);
      return;
    }
    // An event without a row stays silent. The loop goes on after a match, so two rows for one
    // event would both sound.
    for (const PlayCue& cue : kPlayCues)
      if (cue.event == e.kind) sound->PlaySound(cue.clip, false, false);
  });
}

namespace {

// The sizes are compared first because this form of std::equal reads b for the full length of a.
// The casts matter because std::tolower is undefined for a negative char other than EOF.
bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

const char* OnOff(bool on) { return on ? "On" : "Off"; }

}  // namespace

// Clips already in the list stay in front and win when a name occurs twice, as PlaySound takes the
// first match.
void SoundManager::Start() {
  const std::vector<AudioClip>& clips = AudioClips::Of(*engine()).All();
  SoundFiles.insert(SoundFiles.end(), clips.begin(), clips.end());
}

void SoundManager::OnEnable() {
  // With nothing stored yet the setting is on; a stored value other than 1 means off.
  isMusic = engine()->prefs().GetInt(kMusicKey, 1) == 1;
  isSound = engine()->prefs().GetInt(kSoundKey, 1) == 1;
  ShowSettings();
  AudioSource* music = BgMusic.get();
  if (!music) return;
  // A music source that is not yet playing takes its volume from the setting only when
  // music is on, so it must start silent for a stored "off" to hold from the first frame.
  if (isMusic) {
    if (!music->isPlaying()) music->SetVolume(1);
  } else {
    if (music->isPlaying()) music->SetVolume(0);
  }
  StartMusicSource();
}

void SoundManager::StartMusicSource() {
  AudioSource* music = BgMusic.get();
  if (!music) return;
  music->Play();
  if (!music->clip.empty())
    engine()->trace().Emit("sound", {{"name", music->clip.name}, {"music", true}});
}

void SoundManager::ShowSettings() {
  if (Text* t = textMusic.get()) t->text = OnOff(isMusic);
  if (Text* t = textSound.get()) t->text = OnOff(isSound);
  // Until the "on" sprite has a name, as BindButtons gives it, the image keeps the sprite it has.
  if (Image* i = iconMusic.get(); i && !musicOnIcon.name.empty()) i->sprite = isMusic ? musicOnIcon : musicOffIcon;
  if (Image* i = iconSound.get(); i && !soundOnIcon.name.empty()) i->sprite = isSound ? soundOnIcon : soundOffIcon;
}

void SoundManager::RemapRefs(RefRemapper& map) {
  map(Audio_Prefab);
  for (auto& d : AudioS) map(d);
  map(BgMusic);
  map(textMusic);
  map(textSound);
  map(iconMusic);
  map(iconSound);
}

// Effects are dropped while sound is off, before the name is even looked up; isBG passes that test
// whatever the setting.
void SoundManager::PlaySound(std::string_view nameSound, bool isBG, bool isOverrideBG) {
  if (!isSound && !isBG) return;
  auto found = std::find_if(SoundFiles.begin(), SoundFiles.end(),
                            [&](const AudioClip& c) { return SameNameIgnoringCase(c.name, nameSound); });
  if (found == SoundFiles.end()) {
    engine()->log().Error("Cant find sound of name " + std::string(nameSound));
    return;
  }
  // Asked for only once the clip is found: for music this call switches the music object off, so
  // an unknown name leaves the current music alone.
  AudioSource* source = GetAudioSource(isBG);
  if (!source) return;
  source->clip = *found;
  if (isOverrideBG) {
    if (AudioSource* music = BgMusic.get()) music->SetVolume(0);
    if (auto* done = source->GetComponent<DestroySound>()) {
      Ref<SoundManager> self = this;
      done->CTADone([self] {
        SoundManager* m = self.get();
        // The setting is read when the effect ends, so music switched off in the meantime stays
        // silent.
        if (m && m->isMusic)
          if (AudioSource* music = m->BgMusic.get()) music->SetVolume(1);
      });
    }
  }
  // This comes last because activation starts the clip and the DestroySound watch, so the clip and
  // the callback must already be in place.
  source->gameObject()->SetActive(true);
  if (engine()->trace().enabled()) engine()->trace().Emit("sound", {{"name", found->name}, {"music", isBG}});
}

// Gives a source whose object is inactive, or null when there is no music source or no prefab to
// copy. An inactive pool entry is free, since DestroySound switches its object off at the end of
// the clip. When all are busy the pool grows: with two entries both sounding, a third effect adds
// a third entry. No limit is set here.
AudioSource* SoundManager::GetAudioSource(bool isBg) {
  if (isBg) {
    AudioSource* music = BgMusic.get();
    if (music) music->gameObject()->SetActive(false);
    return music;
  }
  for (const Ref<DestroySound>& d : AudioS)
    if (DestroySound* s = d.get(); s && !s->gameObject()->activeSelf()) return s->Audio();
  DestroySound* prefab = Audio_Prefab.get();
  if (!prefab) return nullptr;
  GameObject* copy = engine()->Instantiate(prefab->gameObject(), transform()->position(), 0, gameObject());
  if (!copy) return nullptr;
  auto* pooled = copy->GetComponent<DestroySound>();
  AudioS.push_back(pooled);
  // Stops a wait that may have begun as the copy woke, and leaves the copy off so that PlaySound's
  // activation starts it with its clip.
  copy->SetActive(false);
  // Awake has run when the copy woke; a copy made under an inactive manager has not woken.
  return pooled->Audio() ? pooled->Audio() : copy->GetComponent<AudioSource>();
}

void SoundManager::ChangeMusic(Text* btn_text) {
  isMusic = !isMusic;
  if (btn_text) btn_text->text = OnOff(isMusic);
  // Stored at once, so the next OnEnable reads back the same choice.
  engine()->prefs().SetInt(kMusicKey, isMusic ? 1 : 0);
  ShowSettings();
  AudioSource* music = BgMusic.get();
  if (!music) return;
  if (isMusic) {
    music->SetVolume(1);
    if (!music->isPlaying()) StartMusicSource();
  } else {
    music->SetVolume(0);
    if (music->isPlaying()) music->Stop();
  }
}

// Effects already sounding play to their end; the flag only holds back later PlaySound calls.
void SoundManager::ChangeSound(Text* btn_text) {
  isSound = !isSound;
  if (btn_text) btn_text->text = OnOff(isSound);
  engine()->prefs().SetInt(kSoundKey, isSound ? 1 : 0);
  ShowSettings();
}

void SoundManager::ChangeMusic() { ChangeMusic(textMusic.get()); }
void SoundManager::ChangeSound() { ChangeSound(textSound.get()); }

void SoundManager::PlayUIClick() { PlaySound("sfx_ui_click", false, false); }
void SoundManager::PlaySoundBattle() { PlaySound("m_bgm", true, false); }

// Each call adds listeners, so a button bound twice would flip its setting twice per press and end
// where it began. The listeners read the label fields at the press, so they use the labels bound
// last.
void SoundManager::BindButtons(Button* musicButton, Text* musicLabel, Image* musicIcon, Button* soundButton,
                               Text* soundLabel, Image* soundIcon) {
  textMusic = musicLabel;
  textSound = soundLabel;
  iconMusic = musicIcon;
  iconSound = soundIcon;
  Engine& e = *engine();
  musicOnIcon = UISprite(e, "icon_music");
  musicOffIcon = UISprite(e, "icon_music_off");
  soundOnIcon = UISprite(e, "icon_sound");
  soundOffIcon = UISprite(e, "icon_sound_off");
  Ref<SoundManager> self = this;
  if (musicButton)
    musicButton->onClick.AddPersistentListener([self] {
      if (SoundManager* m = self.get()) {
        m->ChangeMusic(m->textMusic.get());
        m->PlayUIClick();
      }
    });
  if (soundButton)
    soundButton->onClick.AddPersistentListener([self] {
      if (SoundManager* m = self.get()) {
        // The setting flips before the click is played, so switching sound on is confirmed by a
        // click and switching it off is silent.
        m->ChangeSound(m->textSound.get());
        m->PlayUIClick();
      }
    });
  ShowSettings();
}

}  // namespace gg
