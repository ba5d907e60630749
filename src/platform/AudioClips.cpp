// Listing and loading the shipped sound clips.
#include "platform/AudioClips.h"

#include "platform/AudioDevice.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/backends/HeadlessAudio.h"

namespace gg {

namespace fs = std::filesystem;

AudioClips& AudioClips::Of(Engine& engine) { return engine.Service<AudioClips>(); }

void AudioClips::Report(const std::string& key, const std::string& message) {
  // insert().second is true only for a new key, so a path that fails again, say on a second
  // device, is logged once.
  if (reported_.insert(key).second) engine_.log().Error(message);
}

void AudioClips::List() {
  listed_ = true;
  const Resources& res = engine_.resources();
  std::error_code ec;
  const fs::path folder = res.Folder(kResourcePath);
  files_ = res.ListFiles(kResourcePath, {".wav", ".ogg"});
  // A folder that exists but holds no sounds is not reported.
  if (files_.empty() && !fs::is_directory(folder, ec))
    Report(folder.string(), "Sound folder " + folder.string() + " not found: the game runs without sound");
  clips_.clear();
  // Adds one clip per file, even an unreadable one, because EnsureLoaded pairs clips_[i] with
  // files_[i].
  for (const fs::path& file : files_) {
    AudioClip clip{file.stem().string(), 0};
    // Without a device the length still comes from the file, so lookups and lengths do not
    // depend on whether a sound card is present.
    if (!engine_.audio()) {
      std::string error;
      float seconds = 0;
      if (HeadlessAudio::ReadClipDuration(file, seconds, &error)) clip.duration = seconds;
      else Report(file.string(), error);
    }
    clips_.push_back(std::move(clip));
  }
}

void AudioClips::EnsureLoaded() {
  if (!listed_) List();
  AudioDevice* device = engine_.audio();
  if (!device || device == loadedInto_) return;
  // Set before the loop, so a file that fails is not retried at every lookup, only when the device
  // changes.
  loadedInto_ = device;
  for (size_t i = 0; i < files_.size(); ++i) {
    std::string error;
    if (device->Load(clips_[i].name, files_[i], &error)) {
      clips_[i].duration = device->Duration(clips_[i].name);
    } else {
      // Clears a length left by List or an earlier device; the name stays, so Find still returns
      // the clip.
      clips_[i].duration = 0;
      Report(files_[i].string(), error.empty() ? "Sound " + files_[i].string() + ": cannot be loaded" : error);
    }
  }
}

const std::vector<AudioClip>& AudioClips::All() {
  EnsureLoaded();
  return clips_;
}

AudioClip AudioClips::Find(const std::string& name) {
  // The first match wins: with a.ogg and a.wav both listed, two clips are named "a" and the
  // earlier is returned.
  for (const AudioClip& clip : All())
    if (clip.name == name) return clip;
  return {};
}

}  // namespace gg
