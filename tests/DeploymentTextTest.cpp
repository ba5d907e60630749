// The text form of a deployment: written and read back unchanged, and a text that could not
// be played on its level refused with the hero and the fault named.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "rules/DeploymentText.h"
#include "rules/RuleBook.h"
#include "rules/RulesBoard.h"

namespace gg::rules {
namespace {

// Heroes 1, 2 (both turn) and 6 (does not); an obstacle, an enemy, a hole and a villager.
const char* const kLevel = "[[0,0,0,-2],[1,-3,2,6],[-1,1001,0,0]]";

RulesBoard Board() {
  // Static, so the rule book is loaded from the content folder on the first call and every later
  // board shares it.
  static const std::shared_ptr<const RuleBook> book =
      RuleBook::Load((std::filesystem::path(GG_SOURCE_DIR) / "content").string());
  RulesBoard board;
  std::string error;
  // EXPECT rather than ASSERT, because a fatal assertion can't be used in a function that returns
  // a value; after a failed parse the test goes on with whatever board is left.
  EXPECT_TRUE(RulesBoard::Parse(kLevel, "test", book, &board, &error)) << error;
  return board;
}

// A Deployment names a hero by its index in the bar while the text names it by ID, so the tests
// translate through this. It gives -1 for an ID the bar lacks, which must not be used as an index.
int BarOf(const RulesBoard& board, int id) {
  for (size_t b = 0; b < board.bar().size(); ++b)
    if (board.bar()[b]->id == id) return int(b);
  return -1;
}

TEST(DeploymentText, WritesAndReadsBackInPullOrder) {
  const RulesBoard board = Board();
  // Each entry is bar index, {column, row}, direction. The order 6, 2, 1 runs against both the IDs
  // and the level text, so sorting on the way out or back would show.
  const Deployment d = {{BarOf(board, 6), {3, 1}, 0}, {BarOf(board, 2), {0, 0}, 1}, {BarOf(board, 1), {2, 1}, 0}};
  const std::string text = DeploymentText::Write(board, d);
  EXPECT_EQ(text, "[[6,3,1,0],[2,0,0,1],[1,2,1,0]]");
  Deployment back;
  std::string error;
  ASSERT_TRUE(DeploymentText::Read(text, board, &back, &error)) << error;
  EXPECT_EQ(back, d);
  EXPECT_EQ(DeploymentText::Write(board, {}), "[]");
  // `back` still holds the three heroes read above, so an empty result also proves that Read
  // replaces the old content.
  ASSERT_TRUE(DeploymentText::Read(" [ ] ", board, &back, &error)) << error;
  EXPECT_TRUE(back.empty());
  // The direction may be left out for 0.
  ASSERT_TRUE(DeploymentText::Read("[[2,1,0]]", board, &back, &error)) << error;
  EXPECT_EQ(back, (Deployment{{BarOf(board, 2), {1, 0}, 0}}));
}

TEST(DeploymentText, RefusesWhatCouldNotBePlayedThere) {
  const RulesBoard board = Board();
  // The number after "hero" is the 1-based place in the list, not the ID: [[1,0,0],[1,1,0]] fails
  // at "hero 2 (ID 1)". The four-hero text also repeats hero 1, yet the count is what gets
  // reported.
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"[[1,0,0", "not JSON"},
      {"{\"hero\":1}", "not an array of heroes but object"},
      {"[[1,0,0],[2,1,0],[6,2,0],[1,3,2]]", "4 heroes, but the bar holds 3"},
      {"[[1,0]]", "hero 1 is not [ID, column, row, direction]"},
      {"[[1,0,0,0,0]]", "hero 1 is not [ID, column, row, direction]"},
      {"[3]", "hero 1 is not [ID, column, row, direction]"},
      {"[[1,0.5,0]]", "hero 1: 0.5 is not a whole number"},
      {"[[1,\"a\",0]]", "hero 1: \"a\" is not a whole number"},
      {"[[4,0,0]]", "hero 1 (ID 4): no such hero left in the bar"},
      {"[[1,0,0],[1,1,0]]", "hero 2 (ID 1): no such hero left in the bar"},
      {"[[1,9,0]]", "hero 1 (ID 1) at column 9, row 0: no cell there"},
      {"[[1,0,2]]", "hero 1 (ID 1) at column 0, row 2: no cell there"},
      {"[[1,3,0]]", "hero 1 (ID 1) at column 3, row 0: no hero may stand there"},
      {"[[1,1,1]]", "hero 1 (ID 1) at column 1, row 1: no hero may stand there"},
      {"[[1,1,2]]", "hero 1 (ID 1) at column 1, row 2: no hero may stand there"},
      {"[[1,0,0],[2,0,0]]", "hero 2 (ID 2) at column 0, row 0: an earlier hero stands there"},
      {"[[6,0,0,1]]", "hero 1 (ID 6): direction 1, but it faces only 0"},
      {"[[1,0,0,-1]]", "hero 1 (ID 1): direction -1, but it faces 0 to"},
  };
  for (const auto& c : cases) {
    Deployment out = {{0, {0, 0}, 0}};
    std::string error;
    EXPECT_FALSE(DeploymentText::Read(c.text, board, &out, &error)) << c.text;
    // The expected message is only a fragment, so the table can stop before a number that depends
    // on the hero, as in "faces 0 to".
    EXPECT_NE(error.find(c.message), std::string::npos) << c.text << " -> " << error;
    EXPECT_EQ(error.rfind("Deployment text refused: ", 0), 0u) << error;
    EXPECT_EQ(out, (Deployment{{0, {0, 0}, 0}})) << c.text << ": the deployment given is left as it was";
  }
  // A turning hero's largest direction reads; one more is refused.
  const int n = board.bar()[size_t(BarOf(board, 1))]->ChoosableDirections();
  Deployment out;
  std::string error;
  const Deployment last = {{BarOf(board, 1), {0, 0}, n - 1}};
  EXPECT_TRUE(DeploymentText::Read(DeploymentText::Write(board, last), board, &out, &error)) << error;
  EXPECT_EQ(out, last);
  Deployment past = last;
  past[0].direction = n;
  EXPECT_FALSE(DeploymentText::Read(DeploymentText::Write(board, past), board, &out, &error));
  // Blanks around "[]" are accepted, as the round-trip test shows, so only the length can get this
  // text refused.
  std::string huge(70000, ' ');
  huge.append("[]");
  EXPECT_FALSE(DeploymentText::Read(huge, board, &out, &error));
  EXPECT_NE(error.find("longer than"), std::string::npos) << error;
}

}  // namespace
}  // namespace gg::rules
