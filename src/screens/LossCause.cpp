// Naming the cause of a loss from the rules model's strikes.
#include "screens/LossCause.h"

#include <algorithm>
#include <cctype>

namespace gg {

namespace {

// Turns a battle outcome into sentences about why it was lost. Explain walks the strikes once to
// build the step list, then again or over the final hearts for the cause, and last over the
// stunned heroes. The wording comes from Names, which resolves unit numbers against the board, the
// deployment and the drawn kinds. Each cause or stun line is pushed together with its cell, so
// lines and marked stay matched index by index.
std::string Lower(std::string s) {
  // The cast matters: tolower is undefined for a negative char, which bytes above 127 can be.
  for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::string Hearts(int n) { return std::to_string(n) + (n == 1 ? " heart" : " hearts"); }

// Unit numbers: the board's units first, then the heroes in pull order.
struct Names {
  // These are references, so a Names must not outlive the arguments it was built from; Explain
  // keeps it as a local.
  const rules::RulesBoard& board;
  const rules::Deployment& deployment;
  const std::vector<int>& kinds;

  // The kind board unit `unit` was drawn as, or null for a unit with none.
  const rules::UnitRules* Kind(int unit) const {
    const rules::BoardUnit& u = board.units()[size_t(unit)];
    if (u.kinds.empty()) return nullptr;
    // A missing entry reads as 0, and the next line also turns a negative or too large index into
    // 0, so a unit with kinds gets one of its own.
    const int k = size_t(unit) < kinds.size() ? kinds[size_t(unit)] : 0;
    return u.kinds[k >= 0 && size_t(k) < u.kinds.size() ? size_t(k) : 0];
  }
  std::string KindName(int unit) const {
    const rules::UnitRules* k = Kind(unit);
    return k ? Lower(k->name) : "unit";
  }

  int boardUnits() const { return int(board.units().size()); }
  bool IsHero(int unit) const { return unit >= boardUnits(); }
  std::string Hero(int place) const {
    if (place < 0 || place >= int(deployment.size())) return "a hero";
    // A negative bar index becomes a huge size_t here, so the single bounds check below catches it
    // too.
    const size_t bar = size_t(deployment[size_t(place)].bar);
    return bar < board.bar().size() ? board.bar()[bar]->name : "a hero";
  }
  rules::Cell HeroCell(int place) const {
    return place >= 0 && place < int(deployment.size()) ? deployment[size_t(place)].cell : rules::Cell{};
  }
  // "the orc at row 2" (rows counted from 1 at the top); the column too when another unit
  // of that name stands in the same row.
  std::string Unit(int unit) const {
    // With 5 board units, unit 6 is the hero at place 1.
    if (IsHero(unit)) return Hero(unit - boardUnits());
    const rules::BoardUnit& u = board.units()[size_t(unit)];
    const std::string name = KindName(unit);
    bool twin = false;
    for (int other = 0; other < boardUnits(); ++other)
      if (other != unit && board.units()[size_t(other)].cell.row == u.cell.row && Kind(other) && Kind(unit) &&
          KindName(other) == name)
        twin = true;
    std::string where = " at row " + std::to_string(u.cell.row + 1);
    if (twin) where += ", column " + std::to_string(u.cell.col + 1);
    return "the " + name + where;
  }
  // "the farmer": the row only when another villager of that name is on the board.
  std::string Villager(int unit) const {
    for (int other = 0; other < boardUnits(); ++other)
      if (other != unit && KindName(other) == KindName(unit)) return Unit(unit);
    return "the " + KindName(unit);
  }
  bool IsCitizen(int unit) const {
    return !IsHero(unit) && Kind(unit) && Kind(unit)->side == rules::Side::Citizen;
  }
  bool IsEnemy(int unit) const {
    return !IsHero(unit) && Kind(unit) && Kind(unit)->side == rules::Side::Enemy;
  }
};

std::string Capital(std::string s) {
  if (!s.empty()) s[0] = char(std::toupper(static_cast<unsigned char>(s[0])));
  return s;
}

}  // namespace

LossCause LossCause::Explain(const rules::RulesBoard& board, const rules::Deployment& deployment,
                             const rules::BattleOutcome& outcome, bool villagerLoss, const std::vector<int>& kinds) {
  LossCause out;
  const Names names{board, deployment, kinds};
  std::vector<int> told;  // units whose first strike is told already

  // A hero struck after its strike has run loses nothing: no cause of the loss.
  auto acted = [&](int place) {
    return std::count(outcome.acted.begin(), outcome.acted.end(), place) > 0 &&
           std::count(outcome.cut.begin(), outcome.cut.end(), place) == 0;
  };
  for (const rules::Strike& s : outcome.strikes) {
    Step step{names.HeroCell(s.striker), s.cell, names.Hero(s.striker) + " struck " + names.Unit(s.target)};
    const int place = s.target - names.boardUnits();
    if (names.IsHero(s.target)) {
      const bool harmless = place < s.striker && acted(place);
      step.text += harmless ? ", who had acted: no harm" : ", who is stunned";
      step.harm = harmless ? Harm::Harmless : Harm::Harmed;
    } else if (names.IsCitizen(s.target)) {
      step.harm = Harm::Harmed;
    } else if (names.IsEnemy(s.target)) step.text += s.hpAfter > 0 ? ": " + Hearts(s.hpAfter) + " left" : ": defeated";
    out.steps.push_back(step);
  }

  if (villagerLoss) {
    for (const rules::Strike& s : outcome.strikes) {
      if (!names.IsCitizen(s.target) || std::count(told.begin(), told.end(), s.target)) continue;
      told.push_back(s.target);
      out.lines.push_back(names.Hero(s.striker) + " struck " + names.Villager(s.target));
      out.marked.push_back(s.cell);
    }
  } else {
    for (int u = 0; u < names.boardUnits(); ++u) {
      if (!names.IsEnemy(u) || size_t(u) >= outcome.finalHp.size() || outcome.finalHp[size_t(u)] <= 0) continue;
      out.lines.push_back(Capital(names.Unit(u)) + " kept " + Hearts(outcome.finalHp[size_t(u)]));
      out.marked.push_back(board.units()[size_t(u)].cell);
    }
  }
  for (int place : outcome.stunned) {
    if (acted(place)) continue;
    auto by = std::find_if(outcome.strikes.begin(), outcome.strikes.end(),
                           [&](const rules::Strike& s) { return s.target == names.boardUnits() + place; });
    if (by == outcome.strikes.end()) continue;
    out.lines.push_back(names.Hero(place) + " was stunned by " + names.Hero(by->striker));
    out.marked.push_back(names.HeroCell(place));
  }
  return out;
}

std::string LossCause::Text() const {
  std::string out;
  // Lines "A" and "B" give "A. B."; no lines give an empty text.
  for (const std::string& l : lines) out += (out.empty() ? "" : " ") + l + ".";
  return out;
}

}  // namespace gg
