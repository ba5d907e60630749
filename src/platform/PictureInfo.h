// Natural pixel sizes of content pictures, read from the files themselves (the SVG root's
// width/height or viewBox, the PNG header) so layout code and headless tests can size
// sprites without a renderer.
#pragma once
#include <filesystem>
#include <string>

namespace gg {

struct PictureInfo {
  int widthPx = 0, heightPx = 0;
  bool found = false;  // the picture file exists; the size may still be 0 if unreadable
  // An SVG whose root declares a width or height of zero or less: nothing to draw, and
  // the rasteriser is not to be given it.
  bool sizeRefused = false;
};

// Looks `name` up under contentDir/art (subfolders included, by file stem). Scans the
// folder on every call; keep a PictureIndex for repeated look-ups.
PictureInfo ReadPictureInfo(const std::filesystem::path& contentDir, const std::string& name);

// Size of one .svg or .png file.
PictureInfo ReadPictureInfoFile(const std::filesystem::path& file);

}  // namespace gg
