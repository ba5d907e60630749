// The rules model against the real game: seeded random deployments on the shipped levels
// and on generated boards (every hero, every direction, heroes in each other's lines, board
// edges, holes, rocks, enemies with several hit points, villagers) are played by the model
// and by the headless binary, and must agree on the verdict, its reason, every strike in
// order (target, hit points after, frame after Fight) and every unit's final hit points.
//
// The suite plays a few hundred cases. A long run:
//   GG_RULES_DIFF_CASES=5000 ./build/gridguard_tests --gtest_filter='RulesDifferential.*'
// (GG_RULES_DIFF_SEED picks another seed; GG_RULES_DIFF_THREADS the number of runs at once.)
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <random>
#include <thread>

#include <nlohmann/json.hpp>

#include "RunnerTest.h"
#include "platform/AtomicFile.h"
#include "rules/BattleModel.h"
#include "rules/RuleBook.h"
#include "rules/RulesBoard.h"
#include "rules/RunnerScript.h"

namespace gg {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using namespace gg::rules;

const fs::path kContent = fs::path(GG_SOURCE_DIR) / "content";

long EnvNumber(const char* name, long fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::strtol(v, nullptr, 10) : fallback;
}

std::vector<int> ShippedLevels() {
  std::vector<int> out;
  for (const auto& e : fs::directory_iterator(kContent / "levels")) out.push_back(std::stoi(e.path().stem().string()));
  std::sort(out.begin(), out.end());
  return out;
}

struct Case {
  int id = 0;
  std::string text;       // the level text
  int shippedIndex = -1;  // >= 0: played as the shipped level of that index, else through "dataMap"
  Deployment deployment;
};

// A random board: holes, rocks, enemies of every kind, villagers and hero spawn cells.
std::string RandomBoard(std::mt19937& rng) {
  std::uniform_int_distribution<int> size(1, 7), pct(0, 99), enemy(-6, -3), citizen(1001, 1002), hero(1, 6);
  const int w = size(rng), h = size(rng);
  std::vector<std::vector<int>> rows(size_t(h), std::vector<int>(size_t(w), 0));
  for (auto& row : rows)
    for (int& c : row) {
      const int p = pct(rng);
      c = p < 10 ? -1 : p < 22 ? -2 : p < 45 ? enemy(rng) : p < 52 ? citizen(rng) : 0;
    }
  // Two to five heroes, on plain cells when there are any.
  const int heroes = 2 + pct(rng) % 4;
  for (int i = 0; i < heroes; ++i) {
    const int r = pct(rng) % h, c = pct(rng) % w;
    rows[size_t(r)][size_t(c)] = hero(rng);
  }
  if (pct(rng) < 20 && w > 1) rows.back().resize(size_t(1 + pct(rng) % w));  // a short last row
  json j = rows;
  return j.dump();
}

// Every bar hero or a random subset, on random free cells, with random directions, in a
// random pull order; half the time the heroes crowd the cells next to enemies and each other.
Deployment RandomDeployment(const RulesBoard& board, std::mt19937& rng) {
  std::vector<int> bar(board.bar().size());
  std::iota(bar.begin(), bar.end(), 0);
  std::shuffle(bar.begin(), bar.end(), rng);
  std::uniform_int_distribution<int> pct(0, 99);
  size_t take = bar.size();
  if (pct(rng) < 30 && !bar.empty()) take = size_t(pct(rng)) % bar.size() + 1;
  std::vector<Cell> cells = board.freeCells();
  std::shuffle(cells.begin(), cells.end(), rng);
  if (pct(rng) < 50) {
    auto crowded = [&](Cell c) {
      int n = 0;
      for (const BoardUnit& u : board.units()) n += std::abs(u.cell.col - c.col) <= 1 && std::abs(u.cell.row - c.row) <= 1;
      return n;
    };
    std::stable_sort(cells.begin(), cells.end(), [&](Cell a, Cell b) { return crowded(a) > crowded(b); });
  }
  Deployment d;
  for (size_t i = 0; i < take && i < cells.size(); ++i) {
    const UnitRules* r = board.bar()[size_t(bar[i])];
    const int dirs = std::max(1, r->ChoosableDirections());
    d.push_back({bar[i], cells[i], pct(rng) % dirs});
  }
  return d;
}

std::vector<Case> MakeCases(int count, unsigned seed, const std::shared_ptr<const RuleBook>& book) {
  std::mt19937 rng(seed);
  const std::vector<int> levels = ShippedLevels();
  std::vector<Case> out;
  std::uniform_int_distribution<int> pct(0, 99);
  while (int(out.size()) < count) {
    Case c;
    c.id = int(out.size());
    if (pct(rng) < 30) {
      c.shippedIndex = pct(rng) % int(levels.size());
      c.text = ReadWholeFile(kContent / "levels" / (std::to_string(levels[size_t(c.shippedIndex)]) + ".json")).value_or("");
    } else {
      c.text = RandomBoard(rng);
    }
    RulesBoard board;
    std::string error;
    if (!RulesBoard::Parse(c.text, "case", book, &board, &error)) continue;
    c.deployment = RandomDeployment(board, rng);
    out.push_back(std::move(c));
  }
  return out;
}

struct Seen {
  int target = 0;  // uid
  int hp = 0;
  long frame = 0;  // after Fight
  bool operator==(const Seen&) const = default;
};

std::string Show(const std::vector<Seen>& v) {
  std::string s;
  for (const Seen& x : v) s += "(uid " + std::to_string(x.target) + " hp " + std::to_string(x.hp) + " @" + std::to_string(x.frame) + ") ";
  return s;
}

// What the cases exercised, to show they reach the interesting rules.
struct Coverage {
  std::atomic<long> strikes{0}, stuns{0}, cutSkills{0}, wins{0}, deadStruck{0}, lateStrikes{0};
};

// Plays the case both ways; empty when they agree, else what differs.
std::string Compare(const Case& c, const std::shared_ptr<const RuleBook>& book, int levelCount, Coverage& cov,
                    const fs::path& content) {
  RulesBoard board;
  std::string error;
  if (!RulesBoard::Parse(c.text, "case", book, &board, &error)) return "board refused: " + error;
  const BattleModel model(board);
  const BattleOutcome o = model.Play(c.deployment);
  if (!o.valid) return "model refused the deployment: " + o.error;
  cov.strikes += long(o.strikes.size());
  cov.stuns += long(o.stunned.size());
  cov.wins += o.won;
  cov.cutSkills += long(o.cut.size());
  for (const Strike& s : o.strikes) {
    cov.deadStruck += s.hpAfter < 0;
    cov.lateStrikes += s.afterVerdict;
  }
  long last = o.verdictFrame;
  for (const Strike& s : o.strikes) last = std::max(last, s.frame);
  const int index = c.shippedIndex >= 0 ? c.shippedIndex : levelCount - 1;
  const std::string script = RunnerScript::Write(board, c.deployment, index, double(last) * double(book->dt()), "");
  const std::string name = "rdiff-" + std::to_string(c.id);
  const fs::path prefs = test::TempDir(name) / "prefs.json";
  std::ofstream(prefs) << json{{"Level", levelCount - 1}}.dump();
  std::string args = "--prefs " + prefs.string();
  if (c.shippedIndex < 0) args += " --level-text '" + c.text + "'";
  if (content != kContent) args += " --content " + content.string();
  const test::RunResult run = test::RunScript(script, args, name);
  std::error_code ec;
  fs::remove_all(test::TempDir(name), ec);
  if (run.exitCode != 0) return "the game exited with " + std::to_string(run.exitCode) + ": " + run.stderrText;

  // Units: the board's by cell, the heroes in the order they were created (pull order).
  std::map<std::pair<int, int>, int> uidAt;
  std::vector<int> heroUids;
  std::map<int, int> hpOf;
  for (const json& e : run.Of("unit")) {
    const int uid = e["uid"].get<int>();
    hpOf[uid] = e["hp"].get<int>();
    if (e["faction"] == "Hero") heroUids.push_back(uid);
    else uidAt[{e["cell"][0].get<int>(), e["cell"][1].get<int>()}] = uid;
  }
  if (heroUids.size() != c.deployment.size()) return "the game made " + std::to_string(heroUids.size()) + " heroes";
  std::map<int, std::pair<int, int>> placedAt;
  for (const json& e : run.Of("place")) placedAt[e["uid"].get<int>()] = {e["cell"][0].get<int>(), e["cell"][1].get<int>()};
  std::map<int, int> turned;
  for (const json& e : run.Of("turn")) turned[e["uid"].get<int>()] = e["direction"].get<int>();
  for (size_t t = 0; t < heroUids.size(); ++t) {
    const HeroPlacement& p = c.deployment[t];
    if (placedAt[heroUids[t]] != std::pair{p.cell.col, p.cell.row})
      return "the script did not deploy hero " + std::to_string(t) + " where meant (harness fault)";
    if (turned.count(heroUids[t]) ? turned[heroUids[t]] != p.direction : p.direction != 0)
      return "the script did not turn hero " + std::to_string(t) + " as meant (harness fault)";
  }
  long fight = -1;
  for (const json& e : run.Of("unit_state"))
    if (!heroUids.empty() && e["uid"] == heroUids[0] && e["state"] == "Skill") {
      fight = e["frame"].get<long>();
      break;
    }
  std::vector<Seen> game, expect;
  for (const json& e : run.Of("hit")) {
    game.push_back({e["uid"].get<int>(), e["hp"].get<int>(), e["frame"].get<long>() - fight});
    hpOf[e["uid"].get<int>()] = e["hp"].get<int>();
  }
  const size_t boardUnits = board.units().size();
  auto uidOf = [&](int target) {
    if (size_t(target) < boardUnits) {
      const Cell cell = board.units()[size_t(target)].cell;
      return uidAt[{cell.col, cell.row}];
    }
    return heroUids[size_t(target) - boardUnits];
  };
  for (const Strike& s : o.strikes) expect.push_back({uidOf(s.target), s.hpAfter, s.frame});
  std::string diff;
  const auto victory = run.Of("victory");
  if (victory.size() != 1) return "the game judged " + std::to_string(victory.size()) + " times";
  if (victory[0]["won"].get<bool>() != o.won || victory[0]["reason"] != o.reason)
    diff += "verdict: game " + victory[0]["reason"].get<std::string>() + ", model " + o.reason + "; ";
  if (!heroUids.empty() && game != expect) diff += "strikes: game " + Show(game) + "model " + Show(expect) + "; ";
  for (size_t u = 0; u < o.finalHp.size(); ++u)
    if (hpOf[uidOf(int(u))] != o.finalHp[u]) {
      diff += "final hp of unit " + std::to_string(u) + ": game " + std::to_string(hpOf[uidOf(int(u))]) + ", model " +
              std::to_string(o.finalHp[u]) + "; ";
      break;
    }
  return diff;
}

void PlayCases(const fs::path& content, int count, unsigned seed) {
  const auto book = RuleBook::Load(content.string());
  ASSERT_TRUE(book->errors().empty()) << book->errors().front();
  const int threads = int(std::max(1L, EnvNumber("GG_RULES_DIFF_THREADS", 4)));
  const std::vector<Case> cases = MakeCases(count, seed, book);
  const int levelCount = int(ShippedLevels().size());
  Coverage cov;
  std::atomic<size_t> next{0};
  std::mutex m;
  std::vector<std::pair<int, std::string>> failures;
  std::vector<std::thread> pool;
  for (int t = 0; t < threads; ++t)
    pool.emplace_back([&] {
      for (size_t i; (i = next++) < cases.size();) {
        std::string d = Compare(cases[i], book, levelCount, cov, content);
        if (!d.empty()) {
          std::lock_guard<std::mutex> lock(m);
          failures.push_back({cases[i].id, d});
        }
      }
    });
  for (auto& t : pool) t.join();
  std::sort(failures.begin(), failures.end());
  for (size_t i = 0; i < failures.size() && i < 10; ++i) {
    const Case& c = cases[size_t(failures[i].first)];
    std::string dep;
    for (const HeroPlacement& p : c.deployment)
      dep += "bar " + std::to_string(p.bar) + " at [" + std::to_string(p.cell.col) + "," + std::to_string(p.cell.row) +
             "] dir " + std::to_string(p.direction) + "; ";
    ADD_FAILURE() << "case " << c.id << " (" << (c.shippedIndex >= 0 ? "shipped index " + std::to_string(c.shippedIndex) : c.text)
                  << "), deployment " << dep << "\n  " << failures[i].second;
  }
  EXPECT_TRUE(failures.empty()) << failures.size() << " of " << cases.size() << " cases differ";
  std::printf("[ rules ] %zu cases, %zu differ; %ld strikes, %ld stuns (%ld during the hero's own skill), %ld wins, "
              "%ld strikes on the dead, %ld after the verdict\n",
              cases.size(), failures.size(), cov.strikes.load(), cov.stuns.load(), cov.cutSkills.load(), cov.wins.load(),
              cov.deadStruck.load(), cov.lateStrikes.load());
}

// The sanitizer build plays a fifth of the cases: there it looks for memory faults, and each
// run of the game is some fifteen times slower.
#if defined(__SANITIZE_ADDRESS__)
constexpr long kDefaultCases = 48;
#else
constexpr long kDefaultCases = 240;
#endif

TEST(RulesDifferential, ModelAndGameAgreeOnRandomDeployments) {
  PlayCases(kContent, int(EnvNumber("GG_RULES_DIFF_CASES", kDefaultCases)), unsigned(EnvNumber("GG_RULES_DIFF_SEED", 13)));
}

// The shipped heroes finish their strikes inside their own turns. With slow walks they do
// not: strikes run on while the next heroes act, stun them in the middle of their skills and
// land after the verdict, which is where the frame order decides who is struck first.
TEST(RulesDifferential, SlowWalksThatOutlastTheirTurnsAgree) {
  const fs::path dir = test::TempDir("rdiff-slow") / "content";
  std::error_code ec;
  fs::remove_all(dir, ec);
  fs::copy(kContent, dir, fs::copy_options::recursive);
  const std::map<std::string, std::pair<float, float>> slow = {
      {"viduzozav", {2.0f, 0.1f}}, {"vazuv", {0.6f, 0.2f}}, {"tiko", {0.8f, 0.2f}}};
  for (const auto& [unit, delays] : slow) {
    json j = json::parse(ReadWholeFile(dir / "units" / (unit + ".json")).value_or(""));
    j["skillOfChar"]["delaySingleTile"] = delays.first;
    j["skillOfChar"]["delayActionDone"] = delays.second;
    if (unit != "viduzozav") j["skillOfChar"]["requireDeactiveModel"] = false;  // the walks no longer hold the turn
    std::ofstream(dir / "units" / (unit + ".json")) << j.dump(2);
  }
  PlayCases(dir, int(EnvNumber("GG_RULES_DIFF_CASES", kDefaultCases)) / 2, unsigned(EnvNumber("GG_RULES_DIFF_SEED", 13)) + 1);
  fs::remove_all(dir.parent_path(), ec);
}

}  // namespace
}  // namespace gg
