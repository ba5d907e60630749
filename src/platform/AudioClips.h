// The clips shipped under the resource path "Sound" (every .wav or Ogg Vorbis .ogg in
// content/sound, the browser's pack having the latter, and those
// the game wrote under its data folder), one service per engine. The folder is read once,
// on first use, and each file is loaded into the engine's audio device; a device set later
// gets the same files when a clip is next played. A missing folder or a file that does not
// load is reported once, naming its path: the game goes on, silent for that clip (a broken
// clip keeps its name, with a duration of 0, and plays nothing).
#pragma once
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/AudioClip.h"
#include "platform/EngineSystem.h"

namespace gg {

class AudioDevice;
class Engine;

class AudioClips : public EngineSystem {
 public:
  static constexpr const char* kResourcePath = "Sound";

  explicit AudioClips(Engine& engine) : engine_(engine) {}
  static AudioClips& Of(Engine& engine);

  // Every clip, in name order (the order the resources give).
  const std::vector<AudioClip>& All();
  // The clip of exactly that name, or an empty clip.
  AudioClip Find(const std::string& name);
  // Loads the files into the engine's current device if it has not had them yet.
  void EnsureLoaded();

 private:
  void List();
  void Report(const std::string& key, const std::string& message);

  Engine& engine_;
  bool listed_ = false;
  std::vector<AudioClip> clips_;
  std::vector<std::filesystem::path> files_;  // parallel to clips_
  AudioDevice* loadedInto_ = nullptr;
  std::set<std::string> reported_;
};

}  // namespace gg
