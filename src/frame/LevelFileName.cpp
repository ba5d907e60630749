// Level file names and stage numbers.
#include "frame/LevelFileName.h"

#include <cstdlib>

namespace gg {

namespace {

// The digits after an optional leading '-', or empty when there are none or anything else.
std::string_view Digits(std::string_view stem) {
  std::string_view digits = stem.substr(!stem.empty() && stem[0] == '-' ? 1 : 0);
  if (digits.empty()) return {};
  for (char c : digits)
    if (c < '0' || c > '9') return {};
  return digits;
}

}  // namespace

LevelFileName::Kind LevelFileName::Read(std::string_view stem, long* number) {
  const std::string_view digits = Digits(stem);
  if (digits.empty()) return Kind::NotANumber;
  if (Canonical(stem) != stem) return Kind::LeadingZero;
  if (stem.size() > kMaxDigits) return Kind::NotANumber;
  if (number) *number = std::strtol(std::string(stem).c_str(), nullptr, 10);
  return Kind::Stage;
}

std::string LevelFileName::Canonical(std::string_view stem) {
  std::string_view digits = Digits(stem);
  if (digits.empty()) return std::string(stem);
  while (digits.size() > 1 && digits.front() == '0') digits.remove_prefix(1);
  const bool negative = stem[0] == '-' && digits != "0";
  return (negative ? "-" : "") + std::string(digits);
}

}  // namespace gg
