// The sound output the engine talks to. Clips are loaded by name (the file stem) and
// played on voices identified by positive ids; a headless implementation keeps game time
// so "is it still playing" answers are deterministic without a sound card.
#pragma once
#include <filesystem>
#include <string>

namespace gg {

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  virtual bool Load(const std::string& name, const std::filesystem::path& file, std::string* error) = 0;
  virtual float Duration(const std::string& name) const = 0;  // seconds, 0 if unknown
  // Returns a voice id > 0, or 0 when the clip is unknown or no voice could be started.
  virtual int Play(const std::string& name, float volume, bool loop) = 0;
  virtual void Stop(int voice) = 0;
  virtual void SetVolume(int voice, float volume) = 0;
  virtual bool IsPlaying(int voice) const = 0;
  // Headless devices move their clock by this much game time; real mixers ignore it.
  virtual void Advance(double seconds) = 0;
  // Seconds of sound sent to a real output so far: what a mixer has mixed for its device,
  // which moves in real time on the device's own thread. Negative for a device without one
  // (headless, or a mixer that found no device), whose clips play in game time.
  virtual double OutputSeconds() const = 0;
};

}  // namespace gg
