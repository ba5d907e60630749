// The puzzle of the day on the real binary: the Daily button plays `generate --daily`'s
// level for the local date, the same in every run that day; a win keeps the day and the
// streak across restarts (broken by a missed day), shows Share, whose text is traced, and
// unlocks no stage.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "RunnerTest.h"
#include "rules/BattleModel.h"
#include "rules/DailyPuzzle.h"
#include "rules/LevelGenerator.h"
#include "rules/RuleBook.h"
#include "rules/RunnerScript.h"

namespace gg {
namespace {

using nlohmann::json;
using namespace gg::rules;

std::shared_ptr<const RuleBook> DailyBook() {
  static const auto book = RuleBook::Load(std::string(GG_SOURCE_DIR) + "/content");
  return book;
}

std::string Now(const std::string& date) { return "--now " + date + "T09:00:00"; }

// The day's level as the generator makes it, and a script that opens it with Daily and
// plays its one winning deployment.
struct Daily {
  std::string level;
  std::string script;
};
Daily DailyFor(const std::string& date) {
  CalendarDate d;
  EXPECT_TRUE(DailyPuzzle::Parse(date, &d));
  LevelGenerator gen(DailyBook(), DailyPuzzle::Request(d));
  while (!gen.Step(1LL << 40)) {
  }
  Daily out;
  out.level = gen.level().text;
  RulesBoard board;
  std::string error;
  EXPECT_TRUE(RulesBoard::Parse(out.level, "daily", DailyBook(), &board, &error)) << error;
  const BattleOutcome played = BattleModel(board).Play(gen.level().measures.solution);
  EXPECT_TRUE(played.won);
  out.script = RunnerScript::Write(board, gen.level().measures.solution, 0,
                                   double(played.verdictFrame) * double(DailyBook()->dt()), "daily " + date);
  // Opened from the menu's Daily button instead of the level select.
  const size_t at = out.script.find("level 0\n");
  EXPECT_NE(at, std::string::npos) << out.script;
  out.script.replace(at, 8, "click daily\n");
  return out;
}

TEST(RunnerDaily, TheSameLevelAllDayAndAnotherTheNextDay) {
  const std::string open = "wait 4\nclick daily\nwait 1\nquit\n";
  const auto first = test::RunScript(open, Now("2027-01-04"), "daily-a");
  const auto second = test::RunScript(open, Now("2027-01-04"), "daily-b");
  const auto next = test::RunScript(open, Now("2027-01-05"), "daily-c");
  ASSERT_EQ(first.Of("daily").size(), 1u) << first.stderrText;
  ASSERT_EQ(second.Of("daily").size(), 1u);
  ASSERT_EQ(next.Of("daily").size(), 1u);
  const json a = first.Of("daily")[0], b = second.Of("daily")[0], c = next.Of("daily")[0];
  EXPECT_EQ(a["date"], "2027-01-04");
  EXPECT_EQ(a["level"], b["level"]);
  EXPECT_EQ(c["date"], "2027-01-05");
  EXPECT_NE(a["level"], c["level"]);
  // The level `generate --daily` prints for that date.
  const auto printed = test::RunTool("generate --content " + std::string(GG_SOURCE_DIR) + "/content --daily 2027-01-04",
                                     "daily-generate");
  EXPECT_EQ(printed.out, a["level"].get<std::string>() + "\n");
  // It is on the board: built, in deployment, with no lesson and no "own level" line.
  EXPECT_FALSE(first.Of("level").empty());
  EXPECT_TRUE(first.UnexpectedErrors().empty()) << first.UnexpectedErrors().front();
}

TEST(RunnerDaily, AWinKeepsTheStreakAcrossRestartsAndAMissedDayBreaksIt) {
  const auto prefs = test::TempDir("daily-streak") / "prefs.json";
  std::filesystem::remove(prefs);
  const std::string keep = "--prefs " + prefs.string() + " ";
  struct Day {
    std::string date;
    int streak;
  };
  for (const Day& day : {Day{"2027-01-04", 1}, Day{"2027-01-05", 2}, Day{"2027-01-07", 1}}) {
    SCOPED_TRACE(day.date);
    const Daily d = DailyFor(day.date);
    const auto run = test::RunScript(d.script + "click share\nwait 1\nquit\n", keep + Now(day.date), "daily-streak");
    ASSERT_EQ(run.Of("daily").size(), 1u) << run.stderrText;
    EXPECT_EQ(run.Of("daily")[0]["level"], d.level);
    ASSERT_FALSE(run.Of("panel").empty());
    EXPECT_EQ(run.Of("panel").back()["won"], true) << d.script;
    ASSERT_EQ(run.Of("share").size(), 1u);
    const std::string text = run.Of("share")[0]["text"];
    const std::string days = day.streak == 1 ? " day" : " days";
    EXPECT_EQ(text, "Gridguard daily " + day.date + ": solved in 1 try, 0 hints; streak " + std::to_string(day.streak) +
                        days);
    // No spoiler: nothing of the level or its cells in the text.
    EXPECT_EQ(text.find('['), std::string::npos);
    // A daily win unlocks no stage.
    for (const json& p : run.Of("prefs")) EXPECT_NE(p["key"], "Level") << p.dump();
  }
  const json stored = json::parse(std::ifstream(prefs));
  EXPECT_EQ(stored["DailyWon"], "2027-01-07");
  EXPECT_EQ(stored["DailyStreak"], 1);
}

// A new player has no stored hint stock: the hints start from their default, and a hint
// spent on the daily is counted in Share's text.
TEST(RunnerDaily, AHintFromTheStartingStockIsCounted) {
  Daily d = DailyFor("2027-01-04");
  d.script.replace(d.script.find("click daily\n"), 12, "click daily\nwait 1\nclick hint\nwait 0.5\n");
  const auto run = test::RunScript(d.script + "click share\nwait 1\nquit\n", Now("2027-01-04"), "daily-hint");
  ASSERT_EQ(run.Of("share").size(), 1u) << run.traceText;
  EXPECT_EQ(run.Of("share")[0]["text"], "Gridguard daily 2027-01-04: solved in 1 try, 1 hint; streak 1 day");
}

TEST(RunnerDaily, BrokenStoredRecordIsReportedAndReadAsNone) {
  const auto prefs = test::TempDir("daily-broken") / "prefs.json";
  std::ofstream(prefs) << json{{"DailyWon", "yesterday"}, {"DailyStreak", -4}, {"DailyTries", "x"}}.dump();
  const Daily d = DailyFor("2027-01-04");
  const auto run = test::RunScript(d.script + "click share\nwait 1\nquit\n", "--prefs " + prefs.string() + " " + Now("2027-01-04"),
                                   "daily-broken");
  ASSERT_EQ(run.Of("share").size(), 1u) << run.stderrText;
  EXPECT_NE(run.Of("share")[0]["text"].get<std::string>().find("streak 1 day"), std::string::npos);
  EXPECT_NE(run.traceText.find("Stored \\\"DailyWon\\\" = \\\"yesterday\\\" is not a date"), std::string::npos);
}

}  // namespace
}  // namespace gg
