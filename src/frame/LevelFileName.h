// Which level file names the level catalogue lists, and the stage number each gives. A
// stage number is written one way only — decimal, no sign but a leading '-', no leading
// zeros, not "-0" — so one number is one stage: "07" and "7" can never both stand in the
// list. The editor reads a typed name through here before it saves.
#pragma once
#include <string>
#include <string_view>

namespace gg {

class LevelFileName {
 public:
  enum class Kind {
    Stage,        // a stage number, listed at that number's place
    LeadingZero,  // digits written with leading zeros (or "-0"): refused, never listed
    NotANumber,   // any other name: never listed
  };
  // Longer numbers are not listed: the catalogue orders by numbers that fit 32 bits.
  static constexpr size_t kMaxDigits = 9;

  // How the catalogue reads a file stem; *number receives a stage's number.
  static Kind Read(std::string_view stem, long* number = nullptr);
  // The stem written the one way (for LeadingZero: "07" -> "7", "-0" -> "0").
  static std::string Canonical(std::string_view stem);
};

}  // namespace gg
