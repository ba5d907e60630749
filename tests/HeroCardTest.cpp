// Each shipped hero's card (its skill text in the hero information) against what its skill
// does in the battle rules, on small boards with a rock or a hole in its way: the words on
// rocks, holes, reach and turning must hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "rules/RuleBook.h"
#include "rules/RulesBoard.h"
#include "rules/StrikeReach.h"

namespace gg {
namespace {

constexpr int kSize = 9, kMid = 4;  // the hero stands in the middle of a 9 x 9 grass board

// A level text of grass with the hero's spawn in the middle and `code` on `cell` (if any).
std::string Board(int heroId, rules::Cell cell, int code) {
  nlohmann::json rows = nlohmann::json::array();
  for (int r = 0; r < kSize; ++r) {
    nlohmann::json row = nlohmann::json::array();
    for (int c = 0; c < kSize; ++c) row.push_back(c == kMid && r == kMid ? heroId : rules::Cell{c, r} == cell ? code : 0);
    rows.push_back(row);
  }
  return rows.dump();
}

rules::Cell At(rules::Offset o) { return {kMid + o.x, kMid - o.y}; }

// How many cells of `line` after its first one the hero strikes with `code` on that first cell.
size_t StruckPast(const std::shared_ptr<const rules::RuleBook>& book, const rules::UnitRules& hero,
                  const std::vector<rules::Offset>& line, int code) {
  rules::RulesBoard board;
  std::string error;
  EXPECT_TRUE(rules::RulesBoard::Parse(Board(hero.id, At(line[0]), code), "card", book, &board, &error)) << error;
  const std::vector<int> struck = rules::StrikeCells(board, hero, {kMid, kMid}, 0);
  size_t n = 0;
  for (size_t k = 1; k < line.size(); ++k)
    n += std::count(struck.begin(), struck.end(), board.Index(At(line[k])));
  return n;
}

TEST(HeroCard, EveryCardSaysWhatItsSkillDoesRocksAndHolesIncluded) {
  const std::string content = std::string(GG_SOURCE_DIR) + "/content";
  auto book = rules::RuleBook::Load(content);
  ASSERT_TRUE(book->errors().empty()) << book->errors().front();
  const std::map<std::string, int> numbers{{"two", 2}, {"three", 3}, {"four", 4}, {"eight", 8}};
  int cards = 0;
  for (const auto& entry : std::filesystem::directory_iterator(content + "/units")) {
    nlohmann::json unit = nlohmann::json::parse(std::ifstream(entry.path()));
    if (unit.value("Faction", "") != "Hero") continue;
    ++cards;
    const std::string text = unit["skillOfChar"]["skillDescription"];
    SCOPED_TRACE(entry.path().filename().string() + ": " + text);
    const rules::UnitRules* hero = book->Hero(unit["ID"]);
    ASSERT_NE(hero, nullptr);
    // The first line of its skill: the one it faces at first, or the first of all it strikes.
    const std::vector<rules::Offset>& line = hero->directions[0];
    ASSERT_GE(line.size(), 2u);
    const size_t past = line.size() - 1;

    const bool stops = std::regex_search(text, std::regex("rock (stops|ends)"));
    const bool through = std::regex_search(text, std::regex("through rocks|rocks shield nothing"));
    EXPECT_NE(stops, through) << "the card says whether a rock in the way stops the skill";
    EXPECT_EQ(StruckPast(book, *hero, line, -2), stops ? 0u : past) << "a rock on the first cell";
    if (text.find("over holes") != std::string::npos) {
      EXPECT_EQ(StruckPast(book, *hero, line, -1), past) << "a hole on the first cell";
    }

    std::smatch reach;
    ASSERT_TRUE(std::regex_search(text, reach, std::regex("(two|three|four|eight) cells"))) << "the card gives the reach";
    size_t all = 0;
    for (const auto& d : hero->directions) all += d.size();
    const size_t said = size_t(numbers.at(reach[1]));
    EXPECT_TRUE(said == line.size() || said == all) << "a line of " << line.size() << ", " << all << " in all";

    EXPECT_EQ(text.find("Tap to turn") != std::string::npos, hero->canChangeDirection);
    EXPECT_EQ(text.find("Cannot be turned") != std::string::npos, !hero->canChangeDirection);
  }
  EXPECT_EQ(cards, 6);
}

}  // namespace
}  // namespace gg
