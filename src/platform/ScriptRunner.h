// Drives a game from a script, one command a line, through the real input path: every
// command becomes pointer or key input that the engine delivers exactly as it would a
// person's. Built-in commands:
//   wait S | listen S | frames N | press X Y | move X Y | release | key NAME |
//   text STRING | screenshot FILE | quit
// Pointer coordinates are screen pixels, origin bottom-left. `#` starts a comment. The
// game registers further commands (buttons, cells, heroes) that resolve a control's
// screen position and send the same input.
#pragma once
#include <functional>
#include <istream>
#include <map>
#include <string>
#include <vector>

#include "platform/InputFrame.h"
#include "platform/Math.h"

namespace gg {

class Engine;

class ScriptRunner {
 public:
  using Args = std::vector<std::string>;
  // Returns false with *error set when the arguments are bad or the command cannot act.
  using Command = std::function<bool(ScriptRunner&, const Args&, std::string* error)>;

  ScriptRunner(Engine& engine, float dt);

  void Register(const std::string& name, Command command);
  // 0 when every line ran, 2 on an unknown command or bad argument (message on stderr,
  // naming the line). Stops at `quit` or when the engine asks to quit.
  int Run(std::istream& script, const std::string& sourceName);
  int RunText(const std::string& text, const std::string& sourceName = "script");

  // ---- For commands ----
  Engine& engine() { return engine_; }
  float dt() const { return dt_; }
  void Step(int frames = 1);
  void Wait(double seconds);
  // Frames for `seconds` as Wait, each stepped only once the sound output has played as far
  // (a window's output plays in real time, however fast frames could run): what is heard
  // keeps pace with the game. Without a real output it is Wait. False with *error when the
  // output stops playing.
  bool Listen(double seconds, std::string* error);
  void Press(Vec2 screen);
  void Move(Vec2 screen);
  void Release();
  // Moves the pointer from where it is to `to` over `frames` frames.
  void Glide(Vec2 to, int frames);
  // One frame with a key down: "z", or with modifiers held for that frame, "ctrl+z",
  // "ctrl+shift+z". False with *error for a modifier name it does not know.
  bool KeyChord(const std::string& name, std::string* error);
  // A controller button (one of kPadButtons) down for one frame; false, with the known
  // names in *error, for another name.
  bool Pad(const std::string& button, std::string* error);
  void Key(const std::string& name) { KeyChord(name, nullptr); }
  // Holds a modifier ("shift", "ctrl") down over the frames that follow, or lets it go.
  bool HoldModifier(const std::string& name, bool down, std::string* error);
  void Text(const std::string& text);
  Vec2 pointer() const { return {frame_.pointerX, frame_.pointerY}; }
  bool buttonHeld() const { return frame_.buttonDown; }

  // Host hooks: drawing a screenshot, and what to do after every frame (present a window).
  std::function<bool(const std::string& file, std::string* error)> screenshot;
  std::function<void()> afterFrame;

  static bool ParseFloat(const std::string& s, float* out);
  // A duration for wait-like commands: 0 to kMaxSeconds. False with *error naming the
  // accepted range; longer waits are typing slips, and would overflow the frame count.
  static constexpr double kMaxSeconds = 1e6;
  static bool ParseSeconds(const std::string& s, double* out, std::string* error);
  static bool ParseInt(const std::string& s, int* out);

 private:
  Engine& engine_;
  float dt_;
  InputFrame frame_;
  bool heldCtrl_ = false, heldShift_ = false;  // by keydown, past the frame of a "ctrl+" key
  std::map<std::string, Command> commands_;
  bool quit_ = false;
};

}  // namespace gg
