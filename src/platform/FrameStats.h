// Figures of a run for `--stats`: the processor time each frame took (every thread of the
// process, so a renderer's worker threads and the sound mixer count; median, mean, 95th
// percentile and the longest, which shows a frame that waited on work a median hides), the
// draw calls and pixels of the frame's drawing, the textures made while drawing and the
// frames that made any (each a picture rasterised or a text line rendered in the frame), the
// peak memory, and when the first screen was ready for input. Printed once at exit as "stats NAME VALUE" lines that tools can read.
#pragma once
#include <cstdio>
#include <vector>

#include "platform/DrawList.h"

namespace gg {

class FrameStats {
 public:
  FrameStats();
  // Ends the current frame: its processor time since the previous mark, and its drawing.
  void Mark(const DrawCounters& drawn);
  // Frames marked so far no longer count (a script's set-up before the part being timed).
  void Reset();
  // Wall seconds since the process started, noted the first time it is called.
  void MarkReady();
  bool ready() const { return readySeconds_ >= 0; }
  void Print(std::FILE* out, int screenW, int screenH) const;

  // Processor seconds used by the whole process so far; wall seconds since it started.
  static double ProcessCpuSeconds();
  static double SecondsSinceProcessStart();

 private:
  double lastCpu_ = 0;
  std::vector<double> frameCpu_;
  std::vector<int> drawCalls_;
  std::vector<double> pixels_;
  long long texturesMade_ = 0;
  long long framesMaking_ = 0;
  double readySeconds_ = -1;
};

}  // namespace gg
