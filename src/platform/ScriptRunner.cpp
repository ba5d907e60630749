// Script parsing and the built-in input commands.
#include "platform/ScriptRunner.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <thread>

#include "platform/AudioDevice.h"
#include "platform/Engine.h"

namespace gg {

// Runs a script line by line: Run splits each line into a name and arguments, looks the name up in
// commands_ and calls its handler, which edits the shared frame_ and calls Step to hand it to the
// engine. Step clears one-frame input after each frame, while the pointer, held button and
// modifiers stay in frame_ for later commands. The Parse helpers write their result only on
// success, and a handler reports a bad argument by returning false with an error text. The first
// failure ends the run.
bool ScriptRunner::ParseFloat(const std::string& s, float* out) {
  if (s.empty()) return false;
  char* end = nullptr;
  float v = std::strtof(s.c_str(), &end);
  // The whole argument, not just what comes before an embedded NUL.
  if (end != s.c_str() + s.size() || !std::isfinite(v)) return false;
  *out = v;
  return true;
}

// Base 10 only, and the whole string must be used, so "12x" and "1.5" fail. The limit of one
// billion either way keeps the value inside int, and it also rejects the extreme values strtol
// returns on overflow, even where long has 32 bits.
bool ScriptRunner::ParseInt(const std::string& s, int* out) {
  if (s.empty()) return false;
  char* end = nullptr;
  long v = std::strtol(s.c_str(), &end, 10);
  if (end != s.c_str() + s.size() || v < -1000000000L || v > 1000000000L) return false;
  *out = int(v);
  return true;
}

// ParseFloat has already refused NaN and infinity, so the range test sees only finite numbers.
// Both ends are accepted: 0 and 1000000 pass.
bool ScriptRunner::ParseSeconds(const std::string& s, double* out, std::string* error) {
  float v = 0;
  if (!ParseFloat(s, &v) || v < 0 || v > kMaxSeconds) {
    *error = "expects seconds from 0 to 1000000, got " + s;
    return false;
  }
  *out = v;
  return true;
}

// The count must match exactly, so surplus words are an error too: "wait 1 2" gives "expects 1
// argument, got 2".
static bool Need(const ScriptRunner::Args& a, size_t n, std::string* error) {
  if (a.size() == n) return true;
  *error = "expects " + std::to_string(n) + " argument" + (n == 1 ? "" : "s") + ", got " + std::to_string(a.size());
  return false;
}

// On failure p may be half written, since x is stored before y is parsed; callers must use it only
// after a true result.
static bool Point(const ScriptRunner::Args& a, Vec2* p, std::string* error) {
  if (!Need(a, 2, error)) return false;
  if (!ScriptRunner::ParseFloat(a[0], &p->x) || !ScriptRunner::ParseFloat(a[1], &p->y)) {
    *error = "expects two numbers (screen pixels)";
    return false;
  }
  return true;
}

// The built-ins go through the same Register as later commands, so a later registration under one
// of these names replaces it.
ScriptRunner::ScriptRunner(Engine& engine, float dt) : engine_(engine), dt_(dt) {
  Register("wait", [](ScriptRunner& r, const Args& a, std::string* e) {
    double s;
    if (!Need(a, 1, e)) return false;
    if (!ParseSeconds(a[0], &s, e)) return false;
    r.Wait(s);
    return true;
  });
  Register("listen", [](ScriptRunner& r, const Args& a, std::string* e) {
    double s;
    if (!Need(a, 1, e)) return false;
    if (!ParseSeconds(a[0], &s, e)) return false;
    return r.Listen(s, e);
  });
  Register("frames", [](ScriptRunner& r, const Args& a, std::string* e) {
    int n;
    if (!Need(a, 1, e)) return false;
    // The comma expression stores the message and yields false, which makes it a one-line failure
    // return.
    if (!ParseInt(a[0], &n) || n < 0) return (*e = "expects a frame count >= 0", false);
    r.Step(n);
    return true;
  });
  Register("press", [](ScriptRunner& r, const Args& a, std::string* e) {
    Vec2 p;
    if (!Point(a, &p, e)) return false;
    r.Press(p);
    return true;
  });
  Register("move", [](ScriptRunner& r, const Args& a, std::string* e) {
    Vec2 p;
    if (!Point(a, &p, e)) return false;
    r.Move(p);
    return true;
  });
  Register("release", [](ScriptRunner& r, const Args& a, std::string* e) {
    if (!Need(a, 0, e)) return false;
    r.Release();
    return true;
  });
  Register("key", [](ScriptRunner& r, const Args& a, std::string* e) {
    if (!Need(a, 1, e)) return false;
    return r.KeyChord(a[0], e);
  });
  Register("pad", [](ScriptRunner& r, const Args& a, std::string* e) {
    if (!Need(a, 1, e)) return false;
    return r.Pad(a[0], e);
  });
  Register("keydown", [](ScriptRunner& r, const Args& a, std::string* e) {
    return Need(a, 1, e) && r.HoldModifier(a[0], true, e);
  });
  Register("keyup", [](ScriptRunner& r, const Args& a, std::string* e) {
    return Need(a, 1, e) && r.HoldModifier(a[0], false, e);
  });
  Register("text", [](ScriptRunner& r, const Args& a, std::string* e) {
    std::string joined;
    // The line was already split at whitespace, so words are rejoined with single spaces: "text a
    // b" types "a b".
    for (size_t i = 0; i < a.size(); ++i) joined += (i ? " " : "") + a[i];
    r.Text(joined);
    return true;
  });
  Register("screenshot", [](ScriptRunner& r, const Args& a, std::string* e) {
    if (!Need(a, 1, e)) return false;
    // The hook is looked up when the command runs, not at registration, so the host can set it
    // after constructing the runner.
    if (!r.screenshot) return (*e = "no drawing target in this run", false);
    return r.screenshot(a[0], e);
  });
  Register("quit", [](ScriptRunner& r, const Args& a, std::string* e) {
    r.quit_ = true;
    return true;
  });
}

void ScriptRunner::Register(const std::string& name, Command command) { commands_[name] = std::move(command); }

// Delivers frame_ to the engine, then clears only what belongs to a single frame. After a press,
// "frames 3" therefore shows a held button but no new press. The screen size is read again for
// each frame, so a resize is picked up between frames. Zero or negative counts do nothing.
void ScriptRunner::Step(int frames) {
  for (int i = 0; i < frames && !engine_.quitRequested(); ++i) {
    frame_.screenW = engine_.screenWidth();
    frame_.screenH = engine_.screenHeight();
    engine_.Frame(frame_, dt_);
    if (afterFrame) afterFrame();
    frame_.pressedThisFrame = frame_.releasedThisFrame = false;
    frame_.keysDown.clear();
    frame_.padDown.clear();
    frame_.textInput.clear();
  }
}

// Example with a dt of 0.1: as floats, 0.3 / 0.1 comes to about 3.00000007, which ceil alone would
// make 4 frames; taking off 1e-6 first gives 3. A wait of 0 runs no frame.
void ScriptRunner::Wait(double seconds) {
  // Whole frames; a wait never rounds a remaining sliver up into an extra frame.
  // Counted in double and stepped in int-sized runs, so no duration overflows the count.
  double frames = std::ceil(seconds / dt_ - 1e-6);
  while (frames > 0 && !engine_.quitRequested()) {
    const int run = frames > 1e9 ? 1000000000 : int(frames);
    Step(run);
    frames -= run;
  }
}

// A negative start position means there is no real output to follow, as does a missing device;
// both fall back to Wait.
bool ScriptRunner::Listen(double seconds, std::string* error) {
  const AudioDevice* audio = engine_.audio();
  const double start = audio ? audio->OutputSeconds() : -1;
  if (start < 0) {
    Wait(seconds);
    return true;
  }
  // A device thread that has played nothing for this long has stopped: the wait is on what
  // was played, so this only ends a run that would otherwise hang.
  constexpr auto kStalled = std::chrono::seconds(30);
  using Clock = std::chrono::steady_clock;
  const double frames = std::ceil(seconds / dt_ - 1e-6);
  // Progress is judged by change in the played position, and lastHeard carries over from frame to
  // frame, so the stall limit covers unbroken silence rather than the whole listen.
  double heard = start;
  auto lastHeard = Clock::now();
  for (double k = 0; k < frames && !engine_.quitRequested(); ++k) {
    // Frame k begins k steps into the listen: it runs once that much has been played.
    for (;;) {
      // The position is read before the stall test, so time spent inside a slow Step is not taken
      // for a stall if the output moved meanwhile.
      const double now = audio->OutputSeconds();
      if (now != heard) {
        heard = now;
        lastHeard = Clock::now();
      }
      // With a dt of 0.02, frame 0 runs at once and frame 50 waits until 1 second has been played
      // since start.
      if (heard - start >= k * dt_) break;
      if (Clock::now() - lastHeard > kStalled) {
        *error = "the sound output stopped playing";
        return false;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    Step(1);
  }
  return true;
}

// buttonDown lasts until Release, while pressedThisFrame is cleared by Step, so the press is seen
// as new in one frame only.
void ScriptRunner::Press(Vec2 p) {
  frame_.hasPointer = true;
  frame_.pointerX = p.x;
  frame_.pointerY = p.y;
  frame_.buttonDown = true;
  frame_.pressedThisFrame = true;
  Step();
}

// Leaves buttonDown alone, so a move between press and release is a drag.
void ScriptRunner::Move(Vec2 p) {
  frame_.hasPointer = true;
  frame_.pointerX = p.x;
  frame_.pointerY = p.y;
  Step();
}

// The pointer is not changed: the release happens wherever the last Press or Move left it.
void ScriptRunner::Release() {
  frame_.buttonDown = false;
  frame_.releasedThisFrame = true;
  Step();
}

// The start is read once because each Move changes pointer(). From 0 to 100 over 4 frames gives
// 25, 50, 75 and 100, so the last frame lands on the target. With no frames the loop, and its
// division, is skipped.
void ScriptRunner::Glide(Vec2 to, int frames) {
  Vec2 from = pointer();
  for (int i = 1; i <= frames; ++i) Move(from + (to - from) * (float(i) / float(frames)));
}

// Hands back a pointer into f itself, so callers write the frame's flag directly; flag is left as
// it was for other names.
static bool ModifierFlag(InputFrame& f, const std::string& name, bool** flag) {
  if (name == "ctrl") *flag = &f.ctrl;
  else if (name == "shift") *flag = &f.shift;
  else return false;
  return true;
}

bool ScriptRunner::Pad(const std::string& button, std::string* error) {
  bool known = false;
  for (const char* b : kPadButtons) known = known || button == b;
  if (!known) {
    if (error) {
      std::string names;
      for (const char* b : kPadButtons) names += (names.empty() ? "" : ", ") + std::string(b);
      *error = "unknown controller button '" + button + "' (" + names + ")";
    }
    return false;
  }
  frame_.padDown.push_back(button);
  Step();
  return true;
}

// Modifiers are peeled off from the left into locals, so an unknown one returns before frame_ is
// touched. error may be null, as Key passes it.
bool ScriptRunner::KeyChord(const std::string& name, std::string* error) {
  std::string key = name;
  bool ctrl = heldCtrl_, shift = heldShift_;
  // A plus sign at the very end is not a separator, so "ctrl++" is the plus key with ctrl.
  for (size_t plus; (plus = key.find('+')) != std::string::npos && plus + 1 < key.size();) {
    const std::string mod = key.substr(0, plus);
    if (mod == "ctrl") ctrl = true;
    else if (mod == "shift") shift = true;
    else {
      if (error) *error = "unknown modifier '" + mod + "' (ctrl, shift)";
      return false;
    }
    key.erase(0, plus + 1);
  }
  bool* flag = nullptr;
  if (ModifierFlag(frame_, key, &flag)) *flag = true;  // a modifier alone: held for the frame
  else frame_.keysDown.push_back(key);
  frame_.ctrl = frame_.ctrl || ctrl;
  frame_.shift = frame_.shift || shift;
  Step();
  // Back to the keydown state rather than to false, so a held shift survives a "ctrl+z".
  frame_.ctrl = heldCtrl_;
  frame_.shift = heldShift_;
  return true;
}

// Runs no frame itself. frame_ carries the change into the next Step, and the held copy is what
// KeyChord restores afterwards, so both must change together.
bool ScriptRunner::HoldModifier(const std::string& name, bool down, std::string* error) {
  bool* flag = nullptr;
  if (!ModifierFlag(frame_, name, &flag)) return (*error = "expects a modifier (ctrl, shift), got " + name, false);
  *flag = down;
  (name == "ctrl" ? heldCtrl_ : heldShift_) = down;
  return true;
}

void ScriptRunner::Text(const std::string& text) {
  frame_.textInput = text;
  Step();
}

int ScriptRunner::RunText(const std::string& text, const std::string& sourceName) {
  std::istringstream in(text);
  return Run(in, sourceName);
}

// quit_ is never reset, so a later Run on the same runner returns 0 without reading a line.
int ScriptRunner::Run(std::istream& script, const std::string& sourceName) {
  std::string line;
  int number = 0;
  while (!quit_ && !engine_.quitRequested() && std::getline(script, line)) {
    // Blank and comment lines count too, so the reported number matches the source text.
    ++number;
    // Cuts at the first hash wherever it stands, so a text command cannot type one.
    if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::string name;
    if (!(words >> name)) continue;
    Args args;
    for (std::string w; words >> w;) args.push_back(w);
    auto it = commands_.find(name);
    std::string error;
    if (it == commands_.end()) {
      error = "unknown command '" + name + "'";
    } else if (it->second(*this, args, &error)) {
      continue;
    } else if (error.empty()) {
      // Covers a handler that returned false without giving a reason.
      error = "failed";
    }
    std::string message = sourceName + ":" + std::to_string(number) + ": " + name + ": " + error;
    std::fprintf(stderr, "%s\n", message.c_str());
    engine_.trace().Emit("script_error", {{"line", number}, {"text", message}});
    return 2;
  }
  return 0;
}

}  // namespace gg
