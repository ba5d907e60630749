// Word wrapping: lines fit, nothing is lost, and a long word costs no more than its length.
#include "platform/ui/TextMetrics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Text.h"

namespace gg {
namespace {

// The text with the spaces a wrap drops at line breaks taken out, for comparing.
std::string WithoutSpaces(const std::string& s) {
  std::string out;
  for (char c : s)
    if (c != ' ' && c != '\n') out += c;
  return out;
}

TEST(TextMetricsTest, WrappedLinesFitAndKeepEveryCharacter) {
  struct Case {
    std::string text;
    float width;
    std::vector<std::string> lines;  // empty: only the invariants are checked
  };
  const Case cases[] = {
      {"one two three", 0, {"one two three"}},
      {"one two three", 60, {"one two", "three"}},
      {"a\nb c", 1000, {"a", "b c"}},
      {"  lead", 1000, {"  lead"}},
      {"iiiiiiiiiiiiiiiiiiii", 50, {"iiiiiiiiiiii", "iiiiiiii"}},  // cut between characters
      {"WWWW", 1, {"W", "W", "W", "W"}},                           // one character per line at least
      {"short " + std::string(3000, 'x') + " end", 200, {}},
      {std::string(50, 'e').append("\xc3\xa9\xc3\xa9\xc3\xa9").append(50, 'e'), 100, {}},  // UTF-8 kept whole
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 40));
    const std::vector<std::string> lines = TextMetrics::Wrap(c.text, 14, false, c.width);
    if (!c.lines.empty()) {
      EXPECT_EQ(lines, c.lines);
    }
    std::string joined;
    for (const std::string& line : lines) {
      joined += line;
      if (c.width > 0 && TextMetrics::Length(line) > 1) {
        EXPECT_LE(TextMetrics::Width(line, 14, false), c.width) << line;
      }
      EXPECT_EQ(TextMetrics::CodePoints(line).size(), TextMetrics::Length(line));
    }
    EXPECT_EQ(WithoutSpaces(joined), WithoutSpaces(c.text));
  }
}

TEST(TextMetricsTest, BestFitOverAHugeWordFinishes) {
  // An ad's text is outside input: one 200,000-character word, fitted at every size from 40
  // down to 10, used to re-measure every prefix of the word for every cut.
  Text text;
  text.text = "Buy " + std::string(200000, 'm') + " now";
  text.resizeTextForBestFit = true;
  const Vec2 box{300, 120};
  EXPECT_EQ(text.FittedFontSize(box), 10);
  const std::vector<std::string> lines = text.Lines(box);
  EXPECT_GT(lines.size(), 1000u);
  EXPECT_EQ(lines.front(), "Buy");
}

}  // namespace
}  // namespace gg
