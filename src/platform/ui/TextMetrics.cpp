// Advance-width table and greedy word wrapping.
#include "platform/ui/TextMetrics.h"

#include <cstdint>

namespace gg {

namespace {

// DejaVu Sans advances in em, for code points 32..126.
constexpr float kAdvance[95] = {
    0.318f, 0.400f, 0.460f, 0.838f, 0.636f, 0.950f, 0.780f, 0.275f, 0.390f, 0.390f,  // ' '..')'
    0.500f, 0.838f, 0.318f, 0.361f, 0.318f, 0.337f,                                  // '*'..'/'
    0.636f, 0.636f, 0.636f, 0.636f, 0.636f, 0.636f, 0.636f, 0.636f, 0.636f, 0.636f,  // digits
    0.337f, 0.337f, 0.838f, 0.838f, 0.838f, 0.531f, 1.000f,                          // ':'..'@'
    0.684f, 0.686f, 0.698f, 0.770f, 0.632f, 0.575f, 0.775f, 0.752f, 0.295f, 0.295f,  // A..J
    0.656f, 0.557f, 0.863f, 0.748f, 0.787f, 0.603f, 0.787f, 0.695f, 0.635f, 0.611f,  // K..T
    0.732f, 0.684f, 0.989f, 0.685f, 0.611f, 0.685f,                                  // U..Z
    0.390f, 0.337f, 0.390f, 0.838f, 0.500f, 0.500f,                                  // '['..'`'
    0.613f, 0.635f, 0.550f, 0.635f, 0.615f, 0.352f, 0.635f, 0.634f, 0.278f, 0.278f,  // a..j
    0.579f, 0.278f, 0.974f, 0.634f, 0.612f, 0.635f, 0.635f, 0.411f, 0.521f, 0.392f,  // k..t
    0.634f, 0.592f, 0.818f, 0.592f, 0.592f, 0.525f,                                  // u..z
    0.636f, 0.337f, 0.636f, 0.838f,                                                  // '{'..'~'
};
constexpr float kOtherAdvance = 0.62f;
constexpr float kBoldWidening = 1.1f;

// Decodes one code point at text[i], advancing i; malformed bytes count as one character.
uint32_t Next(std::string_view text, size_t& i) {
  unsigned char c = static_cast<unsigned char>(text[i]);
  int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : 0;
  uint32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
  ++i;
  for (int k = 0; k < extra && i < text.size(); ++k, ++i) {
    unsigned char d = static_cast<unsigned char>(text[i]);
    if ((d >> 6) != 0x2) break;
    cp = (cp << 6) | (d & 0x3F);
  }
  return cp;
}

float Advance(uint32_t cp) { return cp >= 32 && cp <= 126 ? kAdvance[cp - 32] : kOtherAdvance; }

}  // namespace

float TextMetrics::Width(std::string_view line, float sizePx, bool bold) {
  float em = 0;
  for (size_t i = 0; i < line.size();) em += Advance(Next(line, i));
  return em * sizePx * (bold ? kBoldWidening : 1.0f);
}

float TextMetrics::LineHeight(float sizePx) { return sizePx * 1.164f; }

size_t TextMetrics::Length(std::string_view text) {
  size_t n = 0;
  for (size_t i = 0; i < text.size(); ++n) Next(text, i);
  return n;
}

size_t TextMetrics::PrefixBytes(std::string_view text, size_t count) {
  size_t i = 0;
  for (size_t n = 0; n < count && i < text.size(); ++n) Next(text, i);
  return i;
}

std::vector<uint32_t> TextMetrics::CodePoints(std::string_view text) {
  std::vector<uint32_t> out;
  for (size_t i = 0; i < text.size();) out.push_back(Next(text, i));
  return out;
}

void TextMetrics::Append(std::string& text, uint32_t cp) {
  if (cp < 0x80) {
    text += char(cp);
  } else if (cp < 0x800) {
    text += char(0xC0 | (cp >> 6));
    text += char(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    text += char(0xE0 | (cp >> 12));
    text += char(0x80 | ((cp >> 6) & 0x3F));
    text += char(0x80 | (cp & 0x3F));
  } else {
    text += char(0xF0 | (cp >> 18));
    text += char(0x80 | ((cp >> 12) & 0x3F));
    text += char(0x80 | ((cp >> 6) & 0x3F));
    text += char(0x80 | (cp & 0x3F));
  }
}

void TextMetrics::RemoveLast(std::string& text) {
  if (text.empty()) return;
  size_t i = text.size() - 1;
  while (i > 0 && (static_cast<unsigned char>(text[i]) >> 6) == 0x2) --i;
  text.erase(i);
}

std::vector<std::string> TextMetrics::Wrap(const std::string& text, float sizePx, bool bold, float maxWidth) {
  // Widths are sums of advances, so a line's width is kept as a running sum in em, added in
  // the same order Width() would add them: each character is measured once, and wrapping is
  // linear in the text however long its words are.
  const float widening = bold ? kBoldWidening : 1.0f;
  auto fits = [&](float em) { return em * sizePx * widening <= maxWidth; };
  std::vector<std::string> lines;
  size_t start = 0;
  while (true) {
    size_t nl = text.find('\n', start);
    std::string_view para(text.data() + start, (nl == std::string::npos ? text.size() : nl) - start);
    if (!para.empty() && para.back() == '\r') para.remove_suffix(1);
    if (maxWidth <= 0 || Width(para, sizePx, bold) <= maxWidth) {
      lines.emplace_back(para);
    } else {
      std::string line;
      float lineEm = 0;
      size_t i = 0;
      while (i < para.size()) {
        // Next word with the spaces before it.
        size_t wordStart = i;
        while (i < para.size() && para[i] == ' ') ++i;
        while (i < para.size() && para[i] != ' ') ++i;
        std::string_view piece = para.substr(wordStart, i - wordStart);
        float candidateEm = lineEm;
        for (size_t k = 0; k < piece.size();) candidateEm += Advance(Next(piece, k));
        if (line.empty() || fits(candidateEm)) {
          line += piece;
          lineEm = candidateEm;
        } else {
          lines.push_back(std::move(line));
          size_t lead = piece.find_first_not_of(' ');
          line = std::string(piece.substr(lead == std::string_view::npos ? piece.size() : lead));
          lineEm = 0;
          for (size_t k = 0; k < line.size();) lineEm += Advance(Next(line, k));
        }
        // A line too wide (one long word) is cut between characters: each piece is the
        // longest prefix that fits, at least one character; the rest stays on the line.
        if (!fits(lineEm)) {
          std::string_view rest(line);
          size_t cut = 0, k = 0, count = 0;
          float em = 0;
          std::vector<std::string> pieces;
          while (k < rest.size()) {
            size_t at = k;
            const float advance = Advance(Next(rest, k));
            if (count > 0 && !fits(em + advance)) {
              pieces.emplace_back(rest.substr(cut, at - cut));
              cut = at;
              em = 0;
              count = 0;
            }
            em += advance;
            ++count;
          }
          for (std::string& p : pieces) lines.push_back(std::move(p));
          line = std::string(rest.substr(cut));
          lineEm = em;
        }
      }
      lines.push_back(line);
    }
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  return lines;
}

}  // namespace gg
