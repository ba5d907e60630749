// Reads picture sizes from file headers: the SVG root element's width/height (falling back
// to its viewBox) and the PNG IHDR chunk. Lengths with units convert at 96 pixels per inch,
// the resolution the SVG rasteriser uses, so these sizes match what gets drawn.
#include "platform/PictureInfo.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <optional>

#include "platform/PictureIndex.h"

namespace gg {

namespace fs = std::filesystem;

namespace {

// Root attributes never sit far into the file; bounding the read keeps big files cheap.
constexpr std::size_t kSvgHeadBytes = 64 * 1024;

std::string ReadHead(const fs::path& file, std::size_t maxBytes) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return {};
  // Sized by the file, not by the bound: most pictures are a few KiB.
  std::error_code ec;
  const std::uintmax_t size = fs::file_size(file, ec);
  std::string data(ec ? maxBytes : static_cast<std::size_t>(std::min<std::uintmax_t>(size, maxBytes)), '\0');
  in.read(data.data(), static_cast<std::streamsize>(data.size()));
  data.resize(static_cast<std::size_t>(in.gcount()));
  return data;
}

// Position just after the "<svg" of the root element, skipping the XML declaration,
// comments, DOCTYPE and processing instructions; npos if the root is something else.
std::size_t FindSvgRoot(const std::string& s) {
  std::size_t i = 0;
  while (true) {
    i = s.find('<', i);
    if (i == std::string::npos) return i;
    if (s.compare(i, 4, "<!--") == 0) {
      i = s.find("-->", i + 4);
      if (i == std::string::npos) return i;
      i += 3;
    } else if (s.compare(i, 2, "<?") == 0 || s.compare(i, 2, "<!") == 0) {
      i = s.find('>', i + 2);
      if (i == std::string::npos) return i;
      ++i;
    } else {
      std::size_t name = i + 1;
      std::size_t end = name;
      while (end < s.size() && !std::isspace(static_cast<unsigned char>(s[end])) && s[end] != '>' && s[end] != '/')
        ++end;
      std::string tag = s.substr(name, end - name);
      // A namespace prefix ("svg:svg") is allowed on the root.
      std::size_t colon = tag.find(':');
      if (colon != std::string::npos) tag = tag.substr(colon + 1);
      return tag == "svg" ? end : std::string::npos;
    }
  }
}

std::optional<std::string> Attribute(const std::string& s, std::size_t from, const std::string& want) {
  std::size_t i = from;
  while (i < s.size()) {
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    if (i >= s.size() || s[i] == '>' || s[i] == '/') return std::nullopt;
    std::size_t nameStart = i;
    while (i < s.size() && s[i] != '=' && !std::isspace(static_cast<unsigned char>(s[i])) && s[i] != '>') ++i;
    std::string name = s.substr(nameStart, i - nameStart);
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    if (i >= s.size() || s[i] != '=') continue;  // attribute without value
    ++i;
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    if (i >= s.size() || (s[i] != '"' && s[i] != '\'')) return std::nullopt;
    char quote = s[i++];
    std::size_t close = s.find(quote, i);
    if (close == std::string::npos) return std::nullopt;
    if (name == want) return s.substr(i, close - i);
    i = close + 1;
  }
  return std::nullopt;
}

// An SVG length in pixels; nullopt for percentages, "auto" and garbage.
std::optional<double> ParseLength(const std::string& text) {
  const char* begin = text.c_str();
  char* end = nullptr;
  double v = std::strtod(begin, &end);
  if (end == begin || !std::isfinite(v) || v <= 0) return std::nullopt;
  std::string unit(end);
  while (!unit.empty() && std::isspace(static_cast<unsigned char>(unit.back()))) unit.pop_back();
  if (unit.empty() || unit == "px") return v;
  if (unit == "pt") return v * 96.0 / 72.0;
  if (unit == "pc") return v * 16.0;
  if (unit == "in") return v * 96.0;
  if (unit == "cm") return v * 96.0 / 2.54;
  if (unit == "mm") return v * 96.0 / 25.4;
  if (unit == "em") return v * 16.0;
  return std::nullopt;
}

struct ViewBox {
  double w = 0, h = 0;
};

std::optional<ViewBox> ParseViewBox(const std::string& text) {
  double v[4];
  const char* p = text.c_str();
  for (double& x : v) {
    while (*p && (std::isspace(static_cast<unsigned char>(*p)) || *p == ',')) ++p;
    char* end = nullptr;
    x = std::strtod(p, &end);
    if (end == p || !std::isfinite(x)) return std::nullopt;
    p = end;
  }
  if (v[2] <= 0 || v[3] <= 0) return std::nullopt;
  return ViewBox{v[2], v[3]};
}

int ToPixels(double v) { return static_cast<int>(std::ceil(v - 1e-3)); }

PictureInfo ReadSvgInfo(const fs::path& file) {
  PictureInfo info;
  info.found = true;
  std::string head = ReadHead(file, kSvgHeadBytes);
  std::size_t root = FindSvgRoot(head);
  if (root == std::string::npos) return info;
  std::optional<double> w, h;
  auto nonPositive = [](const std::string& text) {
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    return end != text.c_str() && v <= 0;
  };
  if (auto a = Attribute(head, root, "width")) {
    w = ParseLength(*a);
    info.sizeRefused = info.sizeRefused || nonPositive(*a);
  }
  if (auto a = Attribute(head, root, "height")) {
    h = ParseLength(*a);
    info.sizeRefused = info.sizeRefused || nonPositive(*a);
  }
  std::optional<ViewBox> vb;
  if (auto a = Attribute(head, root, "viewBox")) vb = ParseViewBox(*a);
  if (vb) {
    // A single given dimension keeps the viewBox's aspect ratio.
    if (w && !h) h = *w * vb->h / vb->w;
    if (h && !w) w = *h * vb->w / vb->h;
    if (!w && !h) {
      w = vb->w;
      h = vb->h;
    }
  }
  if (w && h) {
    info.widthPx = ToPixels(*w);
    info.heightPx = ToPixels(*h);
  }
  return info;
}

PictureInfo ReadPngInfo(const fs::path& file) {
  PictureInfo info;
  info.found = true;
  std::string head = ReadHead(file, 24);
  static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (head.size() < 24 || head.compare(0, 8, reinterpret_cast<const char*>(kSignature), 8) != 0 ||
      head.compare(12, 4, "IHDR") != 0)
    return info;
  auto be32 = [&](std::size_t at) {
    return (static_cast<unsigned>(static_cast<unsigned char>(head[at])) << 24) |
           (static_cast<unsigned>(static_cast<unsigned char>(head[at + 1])) << 16) |
           (static_cast<unsigned>(static_cast<unsigned char>(head[at + 2])) << 8) |
           static_cast<unsigned>(static_cast<unsigned char>(head[at + 3]));
  };
  unsigned w = be32(16), h = be32(20);
  // PNG caps dimensions at 2^31-1; anything above is a corrupt header.
  if (w == 0 || h == 0 || w > 0x7fffffffu || h > 0x7fffffffu) return info;
  info.widthPx = static_cast<int>(w);
  info.heightPx = static_cast<int>(h);
  return info;
}

}  // namespace

PictureInfo ReadPictureInfoFile(const fs::path& file) {
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) return {};
  std::string ext = file.extension().string();
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (ext == ".svg") return ReadSvgInfo(file);
  if (ext == ".png") return ReadPngInfo(file);
  return {};
}

PictureInfo ReadPictureInfo(const fs::path& contentDir, const std::string& name) {
  return PictureIndex(contentDir).Info(name);
}

}  // namespace gg
