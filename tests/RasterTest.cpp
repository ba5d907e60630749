// Raster drawing checked pixel by pixel on an off-screen software target, plus screenshots.
#include "platform/backends/Raster.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/AtomicFile.h"
#include "platform/backends/OffscreenTarget.h"

namespace gg {
namespace {

namespace fs = std::filesystem;

const fs::path kContent = fs::path(GG_SOURCE_DIR) / "tests" / "fixtures" / "content";

struct Rgba {
  int r, g, b, a;
};

Rgba Split(std::uint32_t argb) {
  return {static_cast<int>((argb >> 16) & 0xff), static_cast<int>((argb >> 8) & 0xff),
          static_cast<int>(argb & 0xff), static_cast<int>(argb >> 24)};
}

::testing::AssertionResult Near(std::uint32_t got, Rgba want, int tolerance = 4) {
  Rgba g = Split(got);
  if (std::abs(g.r - want.r) <= tolerance && std::abs(g.g - want.g) <= tolerance &&
      std::abs(g.b - want.b) <= tolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "pixel is (" << g.r << "," << g.g << "," << g.b << "), expected ("
                                       << want.r << "," << want.g << "," << want.b << ")";
}

const Rgba kBlack{0, 0, 0, 255}, kWhite{255, 255, 255, 255}, kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255},
    kBlue{0, 0, 255, 255}, kMagenta{255, 0, 255, 255};

DrawList Black(int w, int h) {
  DrawList list;
  list.width = w;
  list.height = h;
  list.clear = Color::Black();
  return list;
}

DrawPicture Picture(const std::string& name, float cx, float cy, float w, float h) {
  DrawPicture p;
  p.picture = name;
  p.cx = cx;
  p.cy = cy;
  p.w = w;
  p.h = h;
  return p;
}

DrawRect Rect(float cx, float cy, float w, float h, Color c) {
  DrawRect r;
  r.cx = cx;
  r.cy = cy;
  r.w = w;
  r.h = h;
  r.color = c;
  return r;
}

class RasterTest : public ::testing::Test {
 protected:
  RasterTest() : target(64, 64), raster(kContent, [this](const std::string& m) { errors.push_back(m); }) {}
  ~RasterTest() override { raster.ReleaseRenderer(target.Renderer()); }

  void Draw(const DrawList& list) {
    ASSERT_NE(target.Renderer(), nullptr) << target.Error();
    raster.Draw(target.Renderer(), list);
  }
  std::uint32_t At(int x, int y) { return target.Pixel(x, y); }

  OffscreenTarget target;
  std::vector<std::string> errors;
  Raster raster;
};

TEST_F(RasterTest, LaterCommandsCoverEarlierOnesAndRotationTurnsTheRect) {
  DrawList list = Black(64, 64);
  list.commands.push_back(Rect(32, 32, 40, 40, Color{1, 0, 0, 1}));
  list.commands.push_back(Picture("white", 32, 32, 20, 20));
  DrawRect bar = Rect(32, 32, 40, 6, Color{0, 0, 1, 1});
  bar.rotationDeg = 90;  // now a vertical bar
  list.commands.push_back(bar);
  Draw(list);
  EXPECT_TRUE(Near(At(32, 32), kBlue));
  EXPECT_TRUE(Near(At(32, 50), kBlue));   // rotated bar reaches below the white square
  EXPECT_TRUE(Near(At(26, 32), kWhite));  // beside the bar, on the picture
  EXPECT_TRUE(Near(At(15, 15), kRed));    // only the first rect here
  EXPECT_TRUE(Near(At(50, 32), kRed));    // where the unrotated bar would have been
  EXPECT_TRUE(Near(At(2, 2), kBlack));
  EXPECT_TRUE(errors.empty()) << errors.front();
}

// An opaque picture over the whole output hides what lies beneath (the loading screen over
// the menu being built): once its texture is known to be opaque, what it hides is left out
// and the frame, alpha included, is the one the picture alone gives. Anything less than
// full cover at full alpha, upright, hides nothing.
TEST_F(RasterTest, WhatAnOpaquePictureOverTheWholeOutputHidesIsNotDrawn) {
  auto pixels = [&] {
    std::vector<std::uint32_t> all;
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) all.push_back(At(x, y));
    return all;
  };
  auto cover = [](float w, float alpha, float rotation) {
    DrawPicture p = Picture("white", w / 2, 32, w, 64);
    p.color = Color{0, 1, 0, alpha};
    p.rotationDeg = rotation;
    return p;
  };
  struct Case {
    const char* what;
    float w, alpha, rotation;
    bool hides;
  };
  const Case cases[] = {
      {"opaque over the whole output", 64, 1, 0, true},
      {"faded", 64, 0.5f, 0, false},
      {"a pixel short of the right edge", 63, 1, 0, false},
      {"turned", 64, 1, 180, false},
  };
  for (const Case& c : cases) {
    DrawList list = Black(64, 64);
    list.commands.push_back(Rect(32, 32, 40, 40, Color{1, 0, 0, 0.5f}));
    list.commands.push_back(Picture("split", 20, 20, 16, 8));
    list.commands.push_back(cover(c.w, c.alpha, c.rotation));
    Draw(list);  // makes the cover's texture: until then it is not known to be opaque
    EXPECT_EQ(raster.Counters().drawCalls, 3) << c.what;
    Draw(list);
    EXPECT_EQ(raster.Counters().drawCalls, c.hides ? 1 : 3) << c.what;
    if (!c.hides) continue;
    const std::vector<std::uint32_t> covered = pixels();
    DrawList alone = Black(64, 64);
    alone.commands.push_back(cover(c.w, c.alpha, c.rotation));
    Draw(alone);
    EXPECT_TRUE(covered == pixels()) << c.what;
    EXPECT_TRUE(Near(At(10, 10), kGreen)) << c.what;
  }
  EXPECT_TRUE(errors.empty()) << errors.front();
  // A missing picture is reported where it cannot show too.
  DrawList hidden = Black(64, 64);
  hidden.commands.push_back(Picture("nowhere", 32, 32, 10, 10));
  hidden.commands.push_back(cover(64, 1, 0));
  Draw(hidden);
  EXPECT_EQ(raster.Counters().drawCalls, 1);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("'nowhere' not found"), std::string::npos) << errors[0];
}

TEST_F(RasterTest, ColourModulatesPicturesAndAlphaBlends) {
  DrawList list = Black(64, 64);
  DrawPicture tinted = Picture("white", 16, 32, 20, 20);
  tinted.color = Color{0, 1, 0, 1};
  DrawPicture half = Picture("white", 48, 32, 20, 20);
  half.color = Color{1, 1, 1, 0.5f};
  list.commands.push_back(Rect(48, 32, 30, 30, Color{1, 0, 0, 1}));
  list.commands.push_back(tinted);
  list.commands.push_back(half);
  Draw(list);
  EXPECT_TRUE(Near(At(16, 32), kGreen));
  EXPECT_TRUE(Near(At(48, 32), Rgba{255, 128, 128, 255}, 6));  // half white over red
  EXPECT_TRUE(Near(At(48, 19), kRed));                        // red rect outside the picture
}

TEST_F(RasterTest, FlipMirrorsAndRotationTurnsClockwise) {
  // split.svg is blue on its left half and green on its right.
  DrawList list = Black(64, 64);
  list.commands.push_back(Picture("split", 20, 10, 32, 16));
  DrawPicture flipped = Picture("split", 20, 30, 32, 16);
  flipped.flipX = true;
  list.commands.push_back(flipped);
  DrawPicture turned = Picture("split", 50, 32, 32, 16);
  turned.rotationDeg = 90;  // clockwise: the left (blue) half ends up on top
  list.commands.push_back(turned);
  DrawPicture upsideDown = Picture("split", 20, 52, 32, 16);
  upsideDown.flipY = true;
  list.commands.push_back(upsideDown);
  Draw(list);
  EXPECT_TRUE(Near(At(10, 10), kBlue));
  EXPECT_TRUE(Near(At(30, 10), kGreen));
  EXPECT_TRUE(Near(At(10, 30), kGreen));
  EXPECT_TRUE(Near(At(30, 30), kBlue));
  EXPECT_TRUE(Near(At(50, 22), kBlue));
  EXPECT_TRUE(Near(At(50, 42), kGreen));
  EXPECT_TRUE(Near(At(10, 52), kBlue));  // a vertical flip keeps left and right
}

TEST_F(RasterTest, TiledPictureRepeatsFromTopLeftAndIsCutAtTheRect) {
  // corner.svg: 10x10 white with a red 5x5 top-left quarter. Rect 35x25 at (4,4).
  DrawList list = Black(64, 64);
  DrawPicture tiles = Picture("corner", 4 + 17.5f, 4 + 12.5f, 35, 25);
  tiles.tiled = true;
  tiles.tileW = 10;
  tiles.tileH = 10;
  list.commands.push_back(tiles);
  Draw(list);
  for (int ty = 0; ty < 3; ++ty) {
    for (int tx = 0; tx < 4; ++tx) {
      const int x = 4 + tx * 10, y = 4 + ty * 10;
      // The last column and row are 5 px: cut, not squeezed, so they show the red quarter.
      EXPECT_TRUE(Near(At(x + 1, y + 1), kRed)) << "tile " << tx << "," << ty;
      EXPECT_TRUE(Near(At(x + 4, y + 4), kRed)) << "tile " << tx << "," << ty;
      if (tx < 3 && ty < 2) {
        EXPECT_TRUE(Near(At(x + 7, y + 7), kWhite)) << "tile " << tx << "," << ty;
      }
    }
  }
  EXPECT_TRUE(Near(At(4 + 36, 10), kBlack));  // right of the 35 px wide rect
  EXPECT_TRUE(Near(At(10, 4 + 26), kBlack));  // below the 25 px high rect
}

TEST_F(RasterTest, UprightPicturesLandOnWholePixelsAtTheirDrawnSizeAndAspect) {
  // Edges at fractions of a pixel round to the nearest pixel edge: every pixel inside is
  // the picture's own colour (no blended seam), every pixel outside is untouched. The
  // split picture is 2:1, drawn here at 3:1 (stretched) and flipped: still an exact fill.
  DrawList list = Black(64, 64);
  list.commands.push_back(Picture("white", 20.5f, 10.75f, 20.2f, 10.3f));  // x 10.4..30.6, y 5.6..15.9
  DrawPicture stretched = Picture("split", 32, 40, 48, 16);               // x 8..56, y 32..48
  stretched.flipX = true;
  list.commands.push_back(stretched);
  Draw(list);
  for (int x : {10, 30}) {
    EXPECT_TRUE(Near(At(x, 6), kWhite, 0)) << x;
    EXPECT_TRUE(Near(At(x, 15), kWhite, 0)) << x;
  }
  EXPECT_TRUE(Near(At(9, 10), kBlack, 0));
  EXPECT_TRUE(Near(At(31, 10), kBlack, 0));
  EXPECT_TRUE(Near(At(20, 5), kBlack, 0));
  EXPECT_TRUE(Near(At(20, 16), kBlack, 0));
  EXPECT_TRUE(Near(At(8, 32), kGreen, 0));   // flipped: the green half on the left
  EXPECT_TRUE(Near(At(55, 47), kBlue, 0));
  EXPECT_TRUE(Near(At(7, 40), kBlack, 0));
  EXPECT_TRUE(Near(At(56, 40), kBlack, 0));
  EXPECT_TRUE(errors.empty()) << errors.front();
}

// The picture cache keeps about three screens of the output's pixels: a picture drawn at a
// new size every frame (an animation) does not grow it past that, while everything one frame
// draws is kept for that frame even when it is more.
TEST(RasterCache, KeepsAboutThreeScreensOfPictures) {
  OffscreenTarget big(768, 768);
  ASSERT_NE(big.Renderer(), nullptr) << big.Error();
  Raster raster(kContent, [](const std::string& m) { ADD_FAILURE() << m; });
  const std::size_t screen = 768 * 768 * 4;
  for (int i = 0; i < 16; ++i) {
    DrawList list = Black(768, 768);
    list.commands.push_back(Picture("white", 384, 384, 700.0f + i, 700.0f + i));
    raster.Draw(big.Renderer(), list);
    EXPECT_LE(raster.PictureTextureBytes(), 3 * screen) << "frame " << i;
  }
  DrawList crowded = Black(768, 768);
  for (int i = 0; i < 5; ++i) crowded.commands.push_back(Picture("white", 384, 384, 760.0f - i, 760.0f - i));
  crowded.commands.push_back(Picture("split", 384, 384, 768, 768));
  raster.Draw(big.Renderer(), crowded);
  EXPECT_GT(raster.PictureTextureBytes(), 5 * 740 * 740 * 4u);
  EXPECT_TRUE(Near(big.Pixel(10, 384), kBlue, 0));
  EXPECT_TRUE(Near(big.Pixel(757, 384), kGreen, 0));
  raster.ReleaseRenderer(big.Renderer());
}

// Text lines that change every frame (a countdown) are kept within a screen of the output's
// pixels (at least 1 MiB), and the line of the frame is drawn.
TEST(RasterCache, KeepsAScreenOfTextLines) {
  OffscreenTarget small(256, 256);
  ASSERT_NE(small.Renderer(), nullptr) << small.Error();
  Raster raster(kContent, [](const std::string& m) { ADD_FAILURE() << m; });
  DrawText t;
  t.w = 256;
  t.h = 256;
  t.sizePx = 90;
  t.color = Color{1, 1, 1, 1};
  std::size_t most = 0;
  for (int i = 0; i < 60; ++i) {
    DrawList list = Black(256, 256);
    t.text = std::to_string(1000 + i);
    list.commands.push_back(t);
    raster.Draw(small.Renderer(), list);
    most = std::max(most, raster.TextTextureBytes());
  }
  EXPECT_LE(most, std::size_t(1024 * 1024));
  EXPECT_GT(most, std::size_t(512 * 1024));
  int lit = 0;
  for (int y = 0; y < 256; y += 2)
    for (int x = 0; x < 256; x += 2) lit += Split(small.Pixel(x, y)).r > 128;
  EXPECT_GT(lit, 100);
  raster.ReleaseRenderer(small.Renderer());
  EXPECT_EQ(raster.TextTextureBytes(), 0u);
}

// A window's frames never wait on the rasteriser for a picture they have drawn before: a
// new size is drawn from the last texture, scaled, while a background worker makes it, and
// a title growing into place renders its line a few times, not at every size it passes.
TEST(RasterWindow, NewSizesOfSeenPicturesAreMadeOffTheFrameAndGrowingTextRendersAFewTimes) {
  OffscreenTarget target(64, 64);
  ASSERT_NE(target.Renderer(), nullptr) << target.Error();
  Raster raster(kContent, [](const std::string& m) { ADD_FAILURE() << m; });
  raster.SetRasterAtOnce(false);
  auto frame = [&](std::vector<DrawCommand> commands) {
    DrawList list = Black(64, 64);
    list.commands = std::move(commands);
    raster.Draw(target.Renderer(), list);
    return raster.Counters().texturesMade;
  };
  EXPECT_EQ(frame({Picture("white", 32, 32, 20, 20)}), 1) << "a first appearance is made in its frame";
  const std::size_t first = raster.PictureTextureBytes();
  int madeInFrames = 0;
  // The size must hold for some frames before it is asked for; each frame then waits on the
  // worker (not on time), so the frame after it took the job shows its texture.
  for (int i = 0; i < 100 && raster.PictureTextureBytes() < first + 40 * 40 * 4; ++i) {
    madeInFrames += frame({Picture("white", 32, 32, 40, 40)});
    // What a frame shows meanwhile is the picture, scaled.
    ASSERT_TRUE(Near(target.Pixel(14, 32), kWhite, 0)) << "frame " << i;
    raster.WaitForBackground();
  }
  EXPECT_EQ(madeInFrames, 0);
  EXPECT_GE(raster.PictureTextureBytes(), first + 40 * 40 * 4) << "the worker's 40 x 40 raster became a texture";
  EXPECT_TRUE(Near(target.Pixel(12, 32), kWhite, 0));
  EXPECT_TRUE(Near(target.Pixel(11, 32), kBlack, 0));

  DrawText title;
  title.text = "Won";
  title.w = 64;
  title.h = 64;
  title.color = Color{1, 1, 1, 1};
  int texts = 0;
  for (int px = 10; px <= 40; ++px) {
    title.sizePx = static_cast<float>(px);
    texts += frame({title});
  }
  EXPECT_GE(texts, 3);
  EXPECT_LE(texts, 8) << "31 sizes, each within a quarter of a line rendered before";
  int lit = 0;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) lit += Split(target.Pixel(x, y)).r > 128;
  EXPECT_GT(lit, 100) << "the title is drawn while it grows";
  raster.ReleaseRenderer(target.Renderer());
}

TEST_F(RasterTest, ClipRectHidesEverythingOutsideIt) {
  DrawList list = Black(64, 64);
  DrawPicture pic = Picture("white", 32, 32, 40, 40);
  pic.clipX = 20;  // picture spans 12..52; visible 20..40
  pic.clipY = 0;
  pic.clipW = 20;
  pic.clipH = 64;
  DrawRect rect = Rect(32, 8, 60, 6, Color{1, 0, 0, 1});
  rect.clipX = 40;
  rect.clipY = 0;
  rect.clipW = 24;
  rect.clipH = 64;
  list.commands.push_back(pic);
  list.commands.push_back(rect);
  list.commands.push_back(Rect(32, 58, 60, 4, Color{0, 0, 1, 1}));  // no clip: not affected by earlier ones
  Draw(list);
  EXPECT_TRUE(Near(At(24, 32), kWhite));
  EXPECT_TRUE(Near(At(41, 32), kBlack));
  EXPECT_TRUE(Near(At(14, 32), kBlack));
  EXPECT_TRUE(Near(At(50, 8), kRed));
  EXPECT_TRUE(Near(At(20, 8), kBlack));
  EXPECT_TRUE(Near(At(4, 58), kBlue));
}

TEST_F(RasterTest, ListSmallerThanTargetIsScaledToFill) {
  DrawList list = Black(32, 32);
  list.commands.push_back(Rect(24, 24, 16, 16, Color{0, 1, 0, 1}));  // bottom-right quarter
  Draw(list);
  EXPECT_TRUE(Near(At(40, 40), kGreen));
  EXPECT_TRUE(Near(At(60, 60), kGreen));
  EXPECT_TRUE(Near(At(28, 28), kBlack));
}

TEST_F(RasterTest, MissingPictureIsReportedOnceAndDrawnMagenta) {
  DrawList list = Black(64, 64);
  list.commands.push_back(Picture("no_such_art", 32, 32, 20, 20));
  Draw(list);
  Draw(list);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("no_such_art"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find((kContent / "art").string()), std::string::npos) << errors[0];
  EXPECT_TRUE(Near(At(32, 32), kMagenta));
  EXPECT_FALSE(raster.Info("no_such_art").found);
  EXPECT_EQ(errors.size(), 1u);
}

TEST_F(RasterTest, BrokenSvgIsReportedOnceWithItsFile) {
  const fs::path dir = fs::temp_directory_path() / ("gg_raster_broken_" + std::to_string(getpid()));
  fs::create_directories(dir / "art");
  {
    std::ofstream(dir / "art" / "bad.svg") << "this is not svg";
  }
  Raster local(dir, [this](const std::string& m) { errors.push_back(m); });
  DrawList list = Black(64, 64);
  list.commands.push_back(Picture("bad", 32, 32, 20, 20));
  local.Draw(target.Renderer(), list);
  local.Draw(target.Renderer(), list);
  local.ReleaseRenderer(target.Renderer());
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("bad.svg"), std::string::npos) << errors[0];
  EXPECT_TRUE(Near(At(32, 32), kMagenta));
  fs::remove_all(dir);
}

TEST_F(RasterTest, SvgSizesThatAskTooMuchOrNothingAreReported) {
  const fs::path dir = fs::temp_directory_path() / ("gg_raster_sizes_" + std::to_string(getpid()));
  fs::create_directories(dir / "art");
  const std::string body = R"(viewBox="0 0 10 10"><rect width="10" height="10" fill="#ff0000"/></svg>)";
  std::ofstream(dir / "art" / "huge.svg") << R"(<svg xmlns="http://www.w3.org/2000/svg" width="20000" height="20000" )" << body;
  std::ofstream(dir / "art" / "negative.svg") << R"(<svg xmlns="http://www.w3.org/2000/svg" width="-5" height="10" )"
                                              << body;
  std::ofstream(dir / "art" / "zero.svg") << R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="0" )"
                                          << body;
  Raster local(dir, [this](const std::string& m) { errors.push_back(m); });

  // Drawn at its natural size, far larger than the 64x64 output: red where seen, reported
  // once, and rasterised no larger than twice the output.
  DrawList list = Black(64, 64);
  list.commands.push_back(Picture("huge", 32, 32, 20000, 20000));
  local.Draw(target.Renderer(), list);
  local.Draw(target.Renderer(), list);
  EXPECT_TRUE(Near(At(32, 32), kRed));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("huge.svg declares 20000x20000 px"), std::string::npos) << errors[0];
  EXPECT_LE(local.PictureTextureBytes(), std::size_t(128 * 128 * 4));

  // A width or height of zero or less never reaches the rasteriser (which leaks on it).
  for (const char* name : {"negative", "zero"}) {
    SCOPED_TRACE(name);
    errors.clear();
    list = Black(64, 64);
    list.commands.push_back(Picture(name, 32, 32, 20, 20));
    local.Draw(target.Renderer(), list);
    local.Draw(target.Renderer(), list);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(std::string(name) + ".svg declares a width or height of zero or less"),
              std::string::npos)
        << errors[0];
    EXPECT_TRUE(Near(At(32, 32), kMagenta));
  }
  local.ReleaseRenderer(target.Renderer());
  fs::remove_all(dir);
}

// Lit pixels (any channel above 64) inside [x0,x1) x [y0,y1), and their mean x / row span.
struct Ink {
  int count = 0;
  double meanX = 0;
  int top = 1 << 30, bottom = -1;
};

Ink Measure(OffscreenTarget& t, int x0, int y0, int x1, int y1, int channelShift) {
  Ink ink;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if (((t.Pixel(x, y) >> channelShift) & 0xff) > 64) {
        ++ink.count;
        ink.meanX += x;
        ink.top = std::min(ink.top, y);
        ink.bottom = std::max(ink.bottom, y);
      }
  if (ink.count) ink.meanX /= ink.count;
  return ink;
}

TEST(RasterText, AlignmentLinesOutlineAndShadowShowUpWhereExpected) {
  OffscreenTarget target(200, 100);
  std::vector<std::string> errors;
  Raster raster(kContent, [&](const std::string& m) { errors.push_back(m); });
  auto draw = [&](DrawText t) {
    DrawList list = Black(200, 100);
    list.commands.push_back(std::move(t));
    raster.Draw(target.Renderer(), list);
  };
  DrawText t;
  t.text = "Hi";
  t.x = 0;
  t.y = 0;
  t.w = 200;
  t.h = 100;
  t.sizePx = 24;
  t.color = Color{1, 0, 0, 1};
  constexpr int kRedShift = 16, kGreenShift = 8, kBlueShift = 0;

  t.align = TextAlign::Left;
  draw(t);
  Ink left = Measure(target, 0, 0, 200, 100, kRedShift);
  t.align = TextAlign::Right;
  draw(t);
  Ink right = Measure(target, 0, 0, 200, 100, kRedShift);
  t.align = TextAlign::Center;
  draw(t);
  Ink centre = Measure(target, 0, 0, 200, 100, kRedShift);
  ASSERT_GT(left.count, 20);
  EXPECT_LT(left.meanX, 40);
  EXPECT_GT(right.meanX, 160);
  EXPECT_NEAR(centre.meanX, 100, 12);
  EXPECT_NEAR((centre.top + centre.bottom) / 2.0, 50, 8);  // vertically centred in the box

  t.text = "Hi\nHi";
  draw(t);
  Ink two = Measure(target, 0, 0, 200, 100, kRedShift);
  EXPECT_GT(two.bottom - two.top, 2 * (centre.bottom - centre.top));
  EXPECT_NEAR(two.count, 2 * centre.count, centre.count / 5);

  t.text = "Hi";
  t.outline = true;
  t.outlineColor = Color{0, 1, 0, 1};
  t.shadow = true;
  t.shadowColor = Color{0, 0, 1, 1};
  t.shadowDx = 6;
  t.shadowDy = 6;
  draw(t);
  Ink outline = Measure(target, 0, 0, 200, 100, kGreenShift);
  Ink shadow = Measure(target, 0, 0, 200, 100, kBlueShift);
  EXPECT_GT(outline.count, centre.count / 2);
  EXPECT_GT(shadow.count, 0);
  EXPECT_GT(shadow.meanX, outline.meanX + 2);
  EXPECT_TRUE(errors.empty()) << errors.front();
  raster.ReleaseRenderer(target.Renderer());
}

TEST(RasterScreenshot, PngRoundTripsAndLoadsBackAsPicture) {
  const fs::path dir = fs::temp_directory_path() / ("gg_raster_shot_" + std::to_string(getpid()));
  fs::remove_all(dir);
  std::vector<std::string> errors;
  auto sink = [&](const std::string& m) { errors.push_back(m); };
  {
    OffscreenTarget target(40, 20);
    Raster raster(kContent, sink);
    DrawList list = Black(40, 20);
    list.commands.push_back(Rect(10, 10, 20, 20, Color{1, 0, 0, 1}));
    list.commands.push_back(Rect(30, 10, 20, 20, Color{0, 0, 1, 1}));
    raster.Draw(target.Renderer(), list);
    std::string err;
    ASSERT_TRUE(target.Screenshot(dir / "art" / "shots" / "shot.png", &err)) << err;
    raster.ReleaseRenderer(target.Renderer());
  }
  PictureInfo info = ReadPictureInfo(dir, "shot");
  EXPECT_TRUE(info.found);
  EXPECT_EQ(info.widthPx, 40);
  EXPECT_EQ(info.heightPx, 20);

  OffscreenTarget target(80, 40);
  Raster raster(dir, sink);
  DrawList list = Black(80, 40);
  list.commands.push_back(Picture("shot", 40, 20, 80, 40));
  raster.Draw(target.Renderer(), list);
  EXPECT_TRUE(Near(target.Pixel(10, 20), kRed));
  EXPECT_TRUE(Near(target.Pixel(70, 20), kBlue));
  EXPECT_TRUE(errors.empty()) << errors.front();
  raster.ReleaseRenderer(target.Renderer());

  std::string err;
  EXPECT_FALSE(SavePng(target.Renderer(), 80, 40, dir / "art" / "shots" / "shot.png" / "x.png", &err));
  EXPECT_NE(err.find("x.png"), std::string::npos) << err;
  fs::remove_all(dir);
}

// A frame that brings many new pictures at once, dashed outlines among them, is the same
// screenshot in two processes. The rasteriser strokes a dashed outline's last dash from
// memory it never set; made on worker threads, those pixels changed from run to run.
TEST(RasterScreenshot, AFrameOfNewPicturesIsTheSameInTwoProcesses) {
  const fs::path dir = fs::temp_directory_path() / ("gg_raster_twice_" + std::to_string(getpid()));
  fs::remove_all(dir);
  const fs::path art = fs::path(GG_SOURCE_DIR) / "content" / "art";
  const std::vector<std::string> shipped = {
      "fx/fx_stun",         "fx/why_mark",          "tiles/highlight_0",   "tiles/hint_frame",
      "tiles/grass_1",      "tiles/obstacle_1",     "ui/panel",            "ui/button_green",
      "ui/logo",            "units/hero_tiko_body", "units/enemy_orc_body", "units/villager_girl_icon",
      "deco/deco_tree",     "fx/fx_fire"};
  fs::create_directories(dir / "art");
  std::vector<std::string> names;
  for (const std::string& p : shipped) {
    fs::copy_file(art / (p + ".svg"), dir / "art" / (fs::path(p).filename().string() + ".svg"));
    names.push_back(fs::path(p).filename().string());
  }
  // Dashes the way an artist writes them, on an ellipse and on a rounded square.
  std::ofstream(dir / "art" / "dashed_ring.svg")
      << R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">)"
      << R"(<ellipse cx="32" cy="40" rx="26" ry="9" fill="none" stroke="#ffffff" stroke-width="3" )"
      << R"(stroke-dasharray="10 6"/><rect x="6" y="6" width="52" height="26" rx="8" fill="#ff0" )"
      << R"(stroke="#fff" stroke-width="4" stroke-dasharray="12 7"/></svg>)";
  names.push_back("dashed_ring");

  auto shoot = [&](const fs::path& png) {
    const pid_t pid = fork();
    if (pid == 0) {
      int code = 1;
      {
        OffscreenTarget target(400, 300);
        Raster raster(dir, [](const std::string&) {});
        DrawList list = Black(400, 300);
        for (std::size_t i = 0; i < names.size(); ++i)
          list.commands.push_back(Picture(names[i], 40.0f + 80 * (i % 5), 50.0f + 100 * (i / 5), 76, 96));
        raster.Draw(target.Renderer(), list);
        std::string err;
        code = target.Screenshot(png, &err) ? 0 : 1;
        raster.ReleaseRenderer(target.Renderer());
      }
      _exit(code);
    }
    int status = 0;
    return pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  };
  ASSERT_TRUE(shoot(dir / "first.png"));
  ASSERT_TRUE(shoot(dir / "second.png"));
  const std::optional<std::string> first = ReadWholeFile(dir / "first.png"), second = ReadWholeFile(dir / "second.png");
  ASSERT_TRUE(first && second);
  EXPECT_TRUE(*first == *second) << "the two screenshots in " << dir << " differ";
  if (*first == *second) fs::remove_all(dir);
}

TEST(RasterDiskCache, LargeRastersAreKeptAndReadBackAndABrokenFileIsRasterisedAgain) {
  const fs::path folder = fs::temp_directory_path() / ("gg-raster-cache-" + std::to_string(::getpid()));
  fs::remove_all(folder);
  DrawList list = Black(160, 160);
  DrawPicture corner = Picture("corner", 80, 80, 140, 140);  // red top-left quarter on white
  list.commands.push_back(corner);
  auto drawOnce = [&](std::uint32_t* topLeft, std::uint32_t* bottomRight) {
    OffscreenTarget target(160, 160);
    Raster raster(kContent, [](const std::string& m) { ADD_FAILURE() << m; });
    raster.SetDiskCache(folder);
    raster.Draw(target.Renderer(), list);
    *topLeft = target.Pixel(30, 30);
    *bottomRight = target.Pixel(130, 130);
    raster.ReleaseRenderer(target.Renderer());
  };
  std::uint32_t a0, a1, b0, b1, c0, c1;
  drawOnce(&a0, &a1);
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(folder)) files.push_back(e.path());
  ASSERT_EQ(files.size(), 1u);
  drawOnce(&b0, &b1);  // from the file
  fs::resize_file(files[0], 100);
  drawOnce(&c0, &c1);  // the truncated file is not used
  EXPECT_TRUE(Near(a0, kRed, 0));
  EXPECT_TRUE(Near(a1, kWhite, 0));
  EXPECT_EQ(a0, b0);
  EXPECT_EQ(a1, b1);
  EXPECT_EQ(a0, c0);
  EXPECT_EQ(a1, c1);
  fs::remove_all(folder);
}

// A start notes what it drew after its first frame; the next start, given the list, makes
// those textures ahead (here: before the frame that draws them), and that frame then makes
// nothing and shows the same pixels. A list made for another output size is not used, and
// a made-ahead texture that is never drawn leaves the next list.
TEST(RasterStartList, TexturesDrawnAfterTheFirstFrameAreMadeAheadNextTime) {
  const fs::path folder = fs::temp_directory_path() / ("gg-raster-start-" + std::to_string(::getpid()));
  fs::remove_all(folder);
  DrawList first = Black(64, 64), menu = Black(64, 64);
  first.commands.push_back(Picture("white", 32, 32, 20, 20));
  menu.commands.push_back(Picture("corner", 20, 20, 30, 30));
  menu.commands.push_back(Picture("white", 40, 40, 12, 12));
  DrawText label;
  label.text = "Play";
  label.x = 0;
  label.y = 40;
  label.w = 64;
  label.h = 20;
  label.sizePx = 14;
  label.bold = true;
  label.outline = true;
  label.color = Color::White();
  menu.commands.push_back(label);

  struct Start {
    std::vector<std::uint32_t> pixels;
    std::size_t madeAhead = 0, madeByMenu = 0;
  };
  auto start = [&](int size, const DrawList& later) {
    OffscreenTarget target(size, size);
    Raster raster(kContent, [](const std::string& m) { ADD_FAILURE() << m; });
    raster.SetDiskCache(folder);
    raster.LoadStartList();
    raster.Draw(target.Renderer(), first);
    const std::size_t before = raster.PictureTextureBytes();
    const int calls = raster.Counters().drawCalls;
    raster.RecordStart(true);
    while (raster.WarmStart(target.Renderer(), 1.0)) {
    }
    EXPECT_EQ(raster.Counters().drawCalls, calls);  // still the figures of the frame drawn
    const std::size_t ahead = raster.PictureTextureBytes();
    raster.Draw(target.Renderer(), later);
    Start s;
    s.madeAhead = ahead - before;
    s.madeByMenu = raster.PictureTextureBytes() - ahead;
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) s.pixels.push_back(target.Pixel(x, y));
    raster.RecordStart(false);
    raster.ReleaseRenderer(target.Renderer());
    return s;
  };
  const Start cold = start(64, menu);
  EXPECT_EQ(cold.madeAhead, 0u);
  EXPECT_GT(cold.madeByMenu, 0u);
  const Start warm = start(64, menu);
  EXPECT_EQ(warm.madeAhead, cold.madeByMenu);
  EXPECT_EQ(warm.madeByMenu, 0u);
  EXPECT_EQ(warm.pixels, cold.pixels);
  EXPECT_EQ(start(48, menu).madeAhead, 0u);  // the list is rewritten for 48 x 48 here

  DrawList fewer = menu;
  fewer.commands.erase(fewer.commands.begin());  // the corner is no longer drawn
  start(64, menu);
  start(64, fewer);
  const Start after = start(64, menu);
  EXPECT_LT(after.madeAhead, cold.madeByMenu);
  EXPECT_GT(after.madeByMenu, 0u);
  fs::remove_all(folder);
}

TEST(RasterSvgBucket, CoversTheNeedWithLittleWasteAndFewSteps) {
  int previous = 0, steps = 0;
  for (int need = 1; need <= 4096; ++need) {
    const int b = Raster::SvgBucket(static_cast<float>(need));
    ASSERT_GE(b, need);
    ASSERT_LT(b, need + std::max(16, need / 8 + 1)) << need;
    ASSERT_GE(b, previous);
    if (b != previous) ++steps;
    previous = b;
  }
  EXPECT_LT(steps, 120);
  EXPECT_EQ(Raster::SvgBucket(100.0f), Raster::SvgBucket(101.5f));
}

TEST(OffscreenTargetTest, ResizeChangesTheSurface) {
  OffscreenTarget target(10, 10);
  ASSERT_NE(target.Renderer(), nullptr) << target.Error();
  target.Resize(30, 5);
  EXPECT_EQ(target.Width(), 30);
  EXPECT_EQ(target.Height(), 5);
  Raster raster(kContent);
  DrawList list = Black(30, 5);
  list.clear = Color{0, 1, 0, 1};
  raster.Draw(target.Renderer(), list);
  EXPECT_TRUE(Near(target.Pixel(29, 4), kGreen));
  EXPECT_EQ(target.Pixel(30, 0), 0u);
  raster.ReleaseRenderer(target.Renderer());
}

}  // namespace
}  // namespace gg
