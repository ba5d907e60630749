// A sound clip as components hold it: the clip's name (its file stem under content/sound)
// and its length. A value type; the AudioClips service hands them out and has loaded the
// sound behind each name into the engine's audio device.
#pragma once
#include <string>

namespace gg {

struct AudioClip {
  std::string name;    // "" for no clip
  float duration = 0;  // seconds; 0 when the file could not be read

  bool empty() const { return name.empty(); }
  explicit operator bool() const { return !name.empty(); }
  bool operator==(const AudioClip&) const = default;
};

}  // namespace gg
