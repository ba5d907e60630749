// Picture sizes read without a renderer: SVG root attributes and look-up by name.
#include "platform/PictureInfo.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/PictureIndex.h"

namespace gg {
namespace {

namespace fs = std::filesystem;

// The path starts from a source folder fixed at build time, so the tests find their pictures from
// whatever directory they are run.
const fs::path kContent = fs::path(GG_SOURCE_DIR) / "tests" / "fixtures" / "content";

TEST(PictureInfoTest, FixturePicturesByNameAndPath) {
  struct Case {
    const char* name;
    int w, h;
    bool found;
  } cases[] = {
      {"white", 16, 16, true},     // width/height attributes
      {"split", 20, 10, true},     // viewBox only, found in a subfolder by stem
      {"ui/split", 20, 10, true},  // path relative to art/
      {"split.svg", 0, 0, false},  // names carry no extension
      {"missing", 0, 0, false},
  };
  for (const Case& c : cases) {
    PictureInfo info = ReadPictureInfo(kContent, c.name);
    EXPECT_EQ(info.found, c.found) << c.name;
    EXPECT_EQ(info.widthPx, c.w) << c.name;
    EXPECT_EQ(info.heightPx, c.h) << c.name;
  }
  // A content folder that does not exist gives the same plain "not found" as a missing picture.
  EXPECT_FALSE(ReadPictureInfo(kContent / "nowhere", "white").found);
}

TEST(PictureInfoTest, SvgRootSizes) {
  // Both root sizes win over the viewBox; a missing one follows from its proportions. Width 60
  // with a 30 by 15 box gives height 30, and height 50 with a 40 by 20 box gives width 100.
  // Percentages count as missing. Units convert at 96 pixels to the inch, so 1in and 72pt both
  // give 96, and 10.5 rounds up to 11.
  struct Case {
    const char* svg;
    int w, h;
  } cases[] = {
      {R"(<svg xmlns="http://www.w3.org/2000/svg" width="10.5" height="7"/>)", 11, 7},
      {R"(<?xml version="1.0"?><!-- <svg width="1"> --><!DOCTYPE svg><svg viewBox="0,0,30,15" width="60">)", 60, 30},
      {R"(<svg width='1in' height='72pt' viewBox='0 0 5 5'>)", 96, 96},
      {R"(<svg width="100%" height="100%" viewBox="0 0 40 20">)", 40, 20},
      {R"(<svg:svg xmlns:svg="http://www.w3.org/2000/svg" height="50" viewBox="0 0 40 20">)", 100, 50},
      {R"(<svg width="12"><rect width="500" height="500"/></svg>)", 0, 0},  // no height anywhere
      {R"(<html><svg width="5" height="5"/></html>)", 0, 0},                // not an SVG root
      {"garbage", 0, 0},
  };
  const fs::path dir = fs::temp_directory_path() / ("gg_picinfo_" + std::to_string(getpid()));
  fs::create_directories(dir);
  for (const Case& c : cases) {
    const fs::path file = dir / "p.svg";
    {
      // The unnamed stream closes at the end of this statement, so the text is on disk before it
      // is read. Opening it again also clears the previous case.
      std::ofstream(file) << c.svg;
    }
    PictureInfo info = ReadPictureInfoFile(file);
    // Found means only that the file is there. Content without a usable size, even "garbage", is
    // found with both sizes 0.
    EXPECT_TRUE(info.found) << c.svg;
    EXPECT_EQ(info.widthPx, c.w) << c.svg;
    EXPECT_EQ(info.heightPx, c.h) << c.svg;
  }
  {
    // Four bytes end the file long before a PNG stores its width, so the size stays 0.
    std::ofstream(dir / "short.png") << "\x89PNG";
  }
  PictureInfo png = ReadPictureInfoFile(dir / "short.png");
  EXPECT_TRUE(png.found);
  EXPECT_EQ(png.widthPx, 0);
  fs::remove_all(dir);
}

TEST(PictureIndexTest, SameStemInTwoFoldersPicksTheFirstPathAndRemembersTheOther) {
  const fs::path dir = fs::temp_directory_path() / ("gg_picindex_" + std::to_string(getpid()));
  fs::create_directories(dir / "art" / "a");
  fs::create_directories(dir / "art" / "b");
  // The file in b is written first, so creation order cannot explain why a wins. The different
  // sizes tell the two apart.
  std::ofstream(dir / "art" / "b" / "x.svg") << "<svg width='2' height='2'/>";
  std::ofstream(dir / "art" / "a" / "x.svg") << "<svg width='1' height='1'/>";
  PictureIndex index(dir);
  EXPECT_EQ(index.Find("x"), dir / "art" / "a" / "x.svg");
  ASSERT_EQ(index.Shadowed("x").size(), 1u);
  EXPECT_EQ(index.Shadowed("x")[0], dir / "art" / "b" / "x.svg");
  // The file passed over by its bare name can still be reached by its path under art.
  EXPECT_EQ(index.Info("b/x").widthPx, 2);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace gg
