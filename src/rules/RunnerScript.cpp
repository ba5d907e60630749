// Writing and reading deployment scripts.
#include "rules/RunnerScript.h"

#include <sstream>

namespace gg::rules {

// Writes a deployment as a text script of timed commands and parses such a script back into a
// deployment on a board. Scripts name heroes by unit ID while a deployment holds bar indices, so
// both ways go through the board's bar. The reader keeps one held hero and a used flag per bar
// slot as it goes down the lines, and passes over commands such as wait and fight.
std::string RunnerScript::Write(const RulesBoard& board, const Deployment& deployment, int levelIndex,
                                double battleSeconds, const std::string& comment) {
  std::ostringstream out;
  std::istringstream lines(comment);
  for (std::string line; std::getline(lines, line);) out << "# " << line << "\n";
  out << "wait 1.5\nlevel " << levelIndex << "\nwait 1\n";
  for (const HeroPlacement& p : deployment) {
    out << "pull " << board.bar()[size_t(p.bar)]->id << "\n";
    out << "drop " << p.cell.col << " " << p.cell.row << "\n";
    for (int t = 0; t < p.direction; ++t) out << "tap " << p.cell.col << " " << p.cell.row << "\n";
  }
  // The cast drops the fraction, so the margin lies between 1.5 and 2.5 seconds: a battle of 10.4
  // gives 12.9 and waits 12.
  const int wait = int(battleSeconds + 2.5);
  out << "wait 1\nfight\n";
  // With heroes left in the bar the first Fight only asks; the second fights.
  if (deployment.size() < board.bar().size()) out << "fight\n";
  out << "wait " << wait << "\n";
  return out.str();
}

bool RunnerScript::Read(const std::string& script, const RulesBoard& board, Deployment* out, std::string* error) {
  Deployment d;
  std::vector<bool> used(board.bar().size(), false);
  int held = -1;  // bar index of the hero being dragged
  std::istringstream lines(script);
  int number = 0;
  for (std::string line; std::getline(lines, line);) {
    ++number;
    if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::string cmd;
    if (!(words >> cmd)) continue;
    auto fail = [&](const std::string& what) {
      if (error) *error = "line " + std::to_string(number) + ": " + what;
      return false;
    };
    if (cmd == "level") {
      d.clear();
      used.assign(used.size(), false);
    } else if (cmd == "pull") {
      int id = 0;
      words >> id;
      held = -1;
      // Takes the first unused slot with this ID, so once one copy of a hero is dropped, the next
      // pull gets the other copy's slot.
      for (size_t b = 0; b < board.bar().size() && held < 0; ++b)
        if (!used[b] && board.bar()[b]->id == id) held = int(b);
      if (held < 0) return fail("no hero " + std::to_string(id) + " left in the bar");
    } else if (cmd == "drop") {
      Cell c;
      words >> c.col >> c.row;
      if (held < 0) return fail("drop with no hero held");
      // The drop spends the slot, not the pull, so a hero whose pull is followed by another pull
      // stays available.
      used[size_t(held)] = true;
      d.push_back({held, c, 0});
      held = -1;
    } else if (cmd == "tap") {
      Cell c;
      words >> c.col >> c.row;
      for (HeroPlacement& p : d)
        if (p.cell == c) {
          // Turns wrap round: with 4 directions, five taps leave direction 1.
          const int n = board.bar()[size_t(p.bar)]->ChoosableDirections();
          if (board.bar()[size_t(p.bar)]->canChangeDirection && n > 0) p.direction = (p.direction + 1) % n;
        }
    } else if (cmd == "reset") {
      d.clear();
      used.assign(used.size(), false);
    }
  }
  *out = std::move(d);
  return true;
}

}  // namespace gg::rules
