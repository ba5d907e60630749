// Reading the editor's size fields (see EditorSizeText.h).
#include "editor/EditorSizeText.h"

#include <charconv>
#include <limits>
#include <string_view>
#include <system_error>

namespace gg {

// Trims spaces and tabs around the text and accepts it only if all the rest is one number that
// fits an int.
int EditorSizeText::Read(const std::string& text) {
  const size_t begin = text.find_first_not_of(" \t");
  if (begin == std::string::npos) return 0;
  std::string_view digits(text.data() + begin, text.find_last_not_of(" \t") + 1 - begin);
  if (digits.front() == '+') {
    digits.remove_prefix(1);
    // from_chars takes a minus but no plus, so the plus is removed by hand; without this test
    // "+-5" would read as -5.
    if (!digits.empty() && digits.front() == '-') return 0;
  }
  long long value = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // Stopping before the end means stray characters, so "12a" gives 0 and not 12.
  if (ec != std::errc() || end != digits.data() + digits.size()) return 0;
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return 0;
  return int(value);
}

}  // namespace gg
