// Level text (a shipped level, a saved editor level, the stored "dataMap"): a text is
// either refused with a message or accepted as a board the game can build.
#include <cstdlib>
#include <string>

#include "FuzzInput.h"
#include "frame/LevelText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using gg::LevelText;
  std::string error;
  gg::JsonNode rows;
  const bool known = size % 2 == 0;  // half the inputs also check unit codes
  auto knownUnit = [](int code) { return code % 3 != 0; };
  if (!LevelText::Parse(gg::fuzz::AsText(data, size), "fuzz.json", &rows, &error,
                        known ? LevelText::UnitCheck(knownUnit) : LevelText::UnitCheck())) {
    if (error.empty()) std::abort();  // a refusal always says why
    return 0;
  }
  if (!error.empty()) std::abort();
  const int w = LevelText::Width(rows), h = LevelText::Height(rows);
  if (w < 0 || w > LevelText::kMaxColumns || h < 0 || h > LevelText::kMaxRows) std::abort();
  for (int r = 0; r < h; ++r)
    for (size_t c = 0; c < rows[size_t(r)].Count(); ++c) {
      const int code = rows[size_t(r)][c].AsInt();
      gg::CellCode::KindName(gg::CellCode::KindOf(code));
      if (known && (code < -2 || code > 0) && !knownUnit(code)) std::abort();
    }
  return 0;
}
