/*
 * Judges whether the demo's enemy and level tables leave every floor winnable by attacking alone.
 * WalkTheFloors builds a four-member party from the starting figures, fights each floor's pool
 * types and boss groups through SimulateAttackOnlyFight, and levels the party with the experience
 * earned. CheckBattleBalance turns lost or narrow verdicts into messages and appends the road
 * balance's lines, while DescribeBattleBalance returns the walk's log. The simulation runs frame
 * by frame: gauges fill by Gain, a full party gauge strikes the first standing enemy, and enemies
 * strike members in turn.
 */
#include "battle_balance.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "balance_tables.h"
#include "csv_text.h"
#include "data_set.h"
#include "road_balance.h"

namespace demo {

namespace {

// A gauge acts once it reaches this value.
constexpr int GaugeFull = 10000;
// A fight still undecided after this many frames ends with won left false.
constexpr int FightFrameLimit = 20000;
// A won battle still fails its verdict when less than this share of the party's starting hp is
// left.
constexpr double SpareShare = 0.2;

// The walk recruits the three fighters at the hub before it sets out.
constexpr std::array<int, 4> kWalkParty{0, 1, 2, 5};
// A newcomer reads the command cross for two seconds and the enemies for one.
constexpr int NewcomerThinking = 180;

// What the battle fields on each floor, in the order a walk meets the floors.
struct FloorBattles {
  int floor;
  std::vector<int> pool;
  // The number of copies of one pool type in each judged battle; 0 where the floor has no pool.
  int maxCount;
  std::vector<std::vector<int>> bosses;  // each a battle of its own
};
// Built once on first call. Floors are listed in the order the walk meets them, which is not
// always numeric order.
const std::vector<FloorBattles>& Walk() {
  static const std::vector<FloorBattles> walk{
      {2, {0, 1, 2}, 4, {{28}}},
      {3, {3, 4, 5, 1}, 4, {}},
      {4, {4, 5, 6, 7}, 4, {{29}}},
      {5, {8, 9, 10, 2}, 4, {}},
      {6, {11, 12, 13, 1}, 4, {{30}}},
      {8, {14, 15, 16, 12}, 4, {}},
      {9, {17, 18, 19, 3, 6}, 4, {{33}}},
      {10, {18, 19, 20, 21, 22}, 4, {}},
      {11, {22, 23, 24, 16, 20}, 4, {{32, 31, 32}, {32}}},
      {12, {25, 26, 27}, 4, {}},
      // The arena's opponents one by one, the last boss among them.
      {13, {}, 0, {{0}, {2}, {4}, {8}, {13}, {16}, {15}, {20}, {34}}},
      {20, {35, 36, 37}, 3, {}},
      {21, {36, 37, 38}, 3, {}},
      {22, {37, 38, 39, 40}, 4, {}},
      {23, {35, 36, 37, 38, 39, 40, 41}, 4, {}},
      {24, {}, 0, {{41, 41, 42}}},
  };
  return walk;
}

struct Member {
  int character;
  Fighter stats;
  // Starts at 1 and is used one-based against the character's level table.
  int level = 1;
  int exp = 0;
};

// The party as the walk has made it; every battle starts healed (save points, items).
struct WalkState {
  std::vector<Member> members;
  // Points at tables owned by WalkTheFloors, which must outlive the walk.
  const std::vector<std::vector<LevelRow>>* levels = nullptr;

  // Returns the stats as levelling has left them, with hp at its full level value.
  std::vector<Fighter> Party() const {
    std::vector<Fighter> out;
    for (const Member& m : members) out.push_back(m.stats);
    return out;
  }
  void Earn(int battleExp) {
    // Integer division drops the remainder: 10 exp over 4 members gives each 2.
    const int share = battleExp / static_cast<int>(members.size());
    for (Member& m : members) {
      m.exp += share;
      const auto& table = (*levels)[static_cast<std::size_t>(m.character)];
      // Levelling repeats while exp reaches the current level's nextExp, stopping at level 30 or
      // the table's end, so one large share can raise several levels.
      while (m.level < 30 && m.level < static_cast<int>(table.size()) &&
             m.exp >= table[static_cast<std::size_t>(m.level - 1)].nextExp) {
        const LevelRow& next = table[static_cast<std::size_t>(m.level)];
        // hp is replaced by the next row's value in tens, while attack, defence and speed add that
        // row's increments.
        m.stats.hp = next.hp10 * 10;
        m.stats.attack += next.attack;
        m.stats.defence += next.defence;
        m.stats.speed += next.speed;
        m.level += 1;
      }
    }
  }
  std::string Levels() const {
    std::string s;
    for (const Member& m : members) s += Format(" %d", m.level);
    return s;
  }
};

struct Verdict {
  std::string battle;
  FightOutcome outcome;
};

// Walks the floors, fighting every symbol once with an average battle, and judges the
// hardest battle of each floor on arrival and its bosses after its symbols.
std::vector<Verdict> WalkTheFloors(const std::string& playerCsv, const std::string& enemyCsv,
                                   const std::map<int, int>& symbols, std::string* log) {
  const std::vector<EnemyRow> enemies = ReadEnemies(enemyCsv);
  const std::vector<std::vector<LevelRow>> levels = ReadLevels(playerCsv);
  std::vector<Verdict> verdicts;
  // Tables shorter than 46 enemy types or 9 characters yield no verdicts, which CheckBattleBalance
  // reports as too short.
  if (enemies.size() < 46 || levels.size() < 9) return verdicts;
  WalkState walk;
  walk.levels = &levels;
  for (const int c : kWalkParty) walk.members.push_back({c, kStarting[static_cast<std::size_t>(c)]});
  // Records a verdict and returns the battle's exp; only the boss loop passes that exp on to Earn.
  const auto fight = [&](const std::vector<int>& types, const std::string& name) {
    std::vector<Fighter> side;
    int exp = 0;
    for (const int t : types) {
      Fighter f = enemies[static_cast<std::size_t>(t)].stats;
      // The roused bosses are judged at double attack for the whole fight.
      if (RousedBySpeech(t)) f.attack *= 2;
      side.push_back(f);
      exp += enemies[static_cast<std::size_t>(t)].exp;
    }
    const FightOutcome o = SimulateAttackOnlyFight(walk.Party(), side);
    verdicts.push_back({name, o});
    if (log)
      *log += Format("%-28s levels%s: %s, %3.0f %% left, %d frames\n", name.c_str(), walk.Levels().c_str(),
                     o.won ? "won " : "LOST", o.partyHpLeft * 100, o.frames);
    return exp;
  };

  for (const FloorBattles& f : Walk()) {
    // Each pool type is judged as maxCount copies of itself without earning; the party's pool exp
    // comes only from the symbol count below.
    for (const int t : f.pool) {
      fight(std::vector<int>(static_cast<std::size_t>(f.maxCount), t),
            Format("floor %d, %d x type %d", f.floor, f.maxCount, t));
    }
    const auto it = symbols.find(f.floor);
    // A floor missing from symbols counts as zero battles.
    const int battles = it == symbols.end() ? 0 : it->second;
    if (!f.pool.empty()) {
      // With pool exp 40 over 4 types and 3 symbols, each battle earns 40 * 5 / 2 / 4 = 25, so 75
      // in all before the split.
      int poolExp = 0;
      for (const int t : f.pool) poolExp += enemies[static_cast<std::size_t>(t)].exp;
      // Two and a half enemies a battle on average (one to four, three at most on 20, 21).
      for (int b = 0; b < battles; ++b) walk.Earn(poolExp * 5 / 2 / static_cast<int>(f.pool.size()));
    }
    for (const auto& boss : f.bosses) {
      std::string name = Format("floor %d boss", f.floor);
      for (const int t : boss) name += Format(" %d", t);
      // Bosses come after the floor's symbols, and their exp is earned, so each later boss meets a
      // stronger party.
      walk.Earn(fight(boss, name));
    }
  }
  return verdicts;
}

}  // namespace

FightOutcome SimulateAttackOnlyFight(std::vector<Fighter> party, std::vector<Fighter> enemies,
                                     int thinkingFrames) {
  FightOutcome out;
  // A member starting at negative hp adds 0 to the total.
  double startHp = 0;
  std::vector<double> hp, enemyHp;
  std::vector<int> gauge, enemyGauge;
  for (const Fighter& m : party) {
    startHp += std::max(0, m.hp);
    hp.push_back(m.hp);
    // Party gauges start at 5500 and enemy gauges at 2500, so at equal speed the party acts first.
    gauge.push_back(5500);  // the middle of the party's random start
  }
  for (const Fighter& e : enemies) {
    enemyHp.push_back(e.hp);
    enemyGauge.push_back(2500);
  }
  // Enemies strike the next standing member after the one last hit.
  std::size_t nextTarget = 0;
  // Members whose gauge is full, in the order they wait for the player; the first is the
  // one being thought over, until `decided`.
  std::vector<std::size_t> waiting;
  // The frame from which the front waiting member may act.
  int decided = 0;
  const auto standing = [](const std::vector<double>& v) {
    return std::any_of(v.begin(), v.end(), [](double x) { return x > 0; });
  };
  // Only the first standing enemy in list order is hit.
  const auto strike = [&](std::size_t p) {
    for (std::size_t e = 0; e < enemies.size(); ++e) {
      if (enemyHp[e] <= 0) continue;
      enemyHp[e] -= Blow(party[p].attack, enemies[e].defence);
      break;
    }
  };
  for (int frame = 0; frame < FightFrameLimit; ++frame) {
    for (std::size_t p = 0; p < party.size(); ++p) {
      // A full gauge that is waiting in the queue is not refilled.
      if (hp[p] <= 0 || gauge[p] >= GaugeFull) continue;
      gauge[p] += Gain(party[p].speed);
      if (gauge[p] < GaugeFull) continue;
      // With no thinking time, a full gauge strikes within the same frame.
      if (thinkingFrames <= 0) {
        gauge[p] = 0;
        strike(p);
      } else {
        // The delay starts only when the queue goes from empty to one member.
        if (waiting.empty()) decided = frame + thinkingFrames;
        waiting.push_back(p);
      }
    }
    // Fallen members leave the queue before anyone acts.
    waiting.erase(std::remove_if(waiting.begin(), waiting.end(), [&](std::size_t p) { return hp[p] <= 0; }),
                  waiting.end());
    if (!waiting.empty() && frame >= decided) {
      const std::size_t p = waiting.front();
      waiting.erase(waiting.begin());
      gauge[p] = 0;
      strike(p);
      // Each act restarts the delay, so members queued together act thinkingFrames apart: with 180
      // and three members queued at frame 100, they act at 280, 460 and 640.
      decided = frame + thinkingFrames;
    }
    // The win is checked before the enemies act, so a final strike ends the fight before any
    // reply.
    if (!standing(enemyHp)) {
      out.won = true;
      out.frames = frame;
      break;
    }
    for (std::size_t e = 0; e < enemies.size(); ++e) {
      if (enemyHp[e] <= 0) continue;
      enemyGauge[e] += Gain(enemies[e].speed);
      if (enemyGauge[e] < GaugeFull) continue;
      enemyGauge[e] = 0;
      for (std::size_t k = 0; k < party.size(); ++k) {
        const std::size_t p = (nextTarget + k) % party.size();
        if (hp[p] <= 0) continue;
        hp[p] -= Blow(enemies[e].attack, party[p].defence);
        // nextTarget may reach party.size(); the modulo above wraps it.
        nextTarget = p + 1;
        break;
      }
    }
    if (!standing(hp)) {
      out.frames = frame;
      break;
    }
  }
  double left = 0;
  for (const double h : hp) {
    left += std::max(0.0, h);
    out.hpLeft.push_back(std::max(0.0, h));
  }
  // The share of starting hp left, or 0 when the party began with none.
  out.partyHpLeft = startHp > 0 ? left / startHp : 0;
  return out;
}

std::vector<std::string> CheckBattleBalance(const std::string& playerCsv, const std::string& enemyCsv,
                                            const std::map<int, int>& symbols,
                                            const std::vector<RoadFloor>& road) {
  std::vector<std::string> out;
  const std::vector<Verdict> verdicts = WalkTheFloors(playerCsv, enemyCsv, symbols, nullptr);
  if (verdicts.empty()) out.push_back("battle balance: the level or enemy table is too short to judge");
  for (const Verdict& v : verdicts) {
    // One message for each battle that is lost or won with less than a fifth of the starting hp
    // left.
    if (!v.outcome.won || v.outcome.partyHpLeft < SpareShare)
      out.push_back(
          Format("battle balance: %s is not won by attacking alone with a fifth of the party's life to spare",
                 v.battle.c_str()));
  }
  for (const std::string& line : CheckRoadBalance(playerCsv, enemyCsv, road))
    out.push_back("battle balance: " + line);
  return out;
}

Fighter StartingFighter(int character) {
  // Characters outside 0 to 7 get a default Fighter.
  return character >= 0 && character < static_cast<int>(kStarting.size())
             ? kStarting[static_cast<std::size_t>(character)]
             : Fighter{};
}

std::string DescribeBattleBalance(const std::string& playerCsv, const std::string& enemyCsv,
                                  const std::map<int, int>& symbols) {
  std::string log;
  // Runs the same walk with a log and discards its verdicts.
  WalkTheFloors(playerCsv, enemyCsv, symbols, &log);
  return log;
}

}  // namespace demo
