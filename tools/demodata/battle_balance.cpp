#include "battle_balance.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "csv_text.h"
#include "data_set.h"

namespace demo {

namespace {

constexpr int GaugeFull = 10000;
constexpr int FightFrameLimit = 20000;
constexpr double SpareShare = 0.2;

// Level-1 statistics of the leader and of the seven who wait at the hub for a new game:
// the game's own starting ones (the ninth joins only a cleared game).
constexpr std::array<Fighter, 8> kStarting{{
    {180, 10, 5, 7},
    {150, 14, 10, 11},
    {220, 12, 8, 3},
    {140, 2, 4, 9},
    {120, 3, 30, 2},
    {150, 9, 3, 21},
    {150, 2, 8, 8},
    {140, 0, 10, 7},
}};
// The walk recruits the three fighters at the hub before it sets out.
constexpr std::array<int, 4> kWalkParty{0, 1, 2, 5};
// A newcomer reads the command cross for two seconds and the enemies for one.
constexpr int NewcomerThinking = 180;

// What the battle fields on each floor, in the order a walk meets the floors.
struct FloorBattles {
  int floor;
  std::vector<int> pool;
  int maxCount;
  std::vector<std::vector<int>> bosses;  // each a battle of its own
};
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

struct EnemyRow {
  Fighter stats;
  int exp = 0;
};

struct LevelRow {
  int hp10 = 0, attack = 0, defence = 0, speed = 0, nextExp = 0;
};

long Number(const std::string& cell) { return std::strtol(cell.c_str(), nullptr, 10); }

std::vector<EnemyRow> ReadEnemies(const std::string& csv) {
  std::vector<std::string> ignored;
  const std::vector<std::string> cells = ReadCells("EnemyData.csv", csv, 1, ignored);
  std::vector<EnemyRow> rows;
  for (std::size_t r = 0; r + 10 < cells.size(); r += 11) {
    EnemyRow e;
    e.stats.hp = static_cast<int>(Number(cells[r + 1]) * 10);
    e.exp = static_cast<int>(Number(cells[r + 3]));
    e.stats.attack = static_cast<int>(Number(cells[r + 4]));
    e.stats.defence = static_cast<int>(Number(cells[r + 5]));
    e.stats.speed = static_cast<int>(Number(cells[r + 6]));
    rows.push_back(e);
  }
  return rows;
}

std::vector<std::vector<LevelRow>> ReadLevels(const std::string& csv) {
  std::vector<std::string> ignored;
  const std::vector<std::string> cells = ReadCells("PlayerData.csv", csv, 1, ignored, true);
  std::vector<std::vector<LevelRow>> out(1);
  std::vector<long> row;
  for (const std::string& cell : cells) {
    if (cell == "/") {
      out.emplace_back();
      row.clear();
      continue;
    }
    row.push_back(Number(cell));
    if (row.size() == 7) {
      out.back().push_back({static_cast<int>(row[1]), static_cast<int>(row[3]), static_cast<int>(row[4]),
                            static_cast<int>(row[5]), static_cast<int>(row[6])});
      row.clear();
    }
  }
  return out;
}

int Gain(int speed) { return speed / 8 + 20; }

double Blow(int attack, int defence) {
  const double d = (2.0 * attack - defence) * 2.5;
  return d >= 1 ? d : 4.5;  // a few points whatever the guard
}

struct Member {
  int character;
  Fighter stats;
  int level = 1;
  int exp = 0;
};

// The party as the walk has made it; every battle starts healed (save points, items).
struct WalkState {
  std::vector<Member> members;
  const std::vector<std::vector<LevelRow>>* levels = nullptr;

  std::vector<Fighter> Party() const {
    std::vector<Fighter> out;
    for (const Member& m : members) out.push_back(m.stats);
    return out;
  }
  void Earn(int battleExp) {
    const int share = battleExp / static_cast<int>(members.size());
    for (Member& m : members) {
      m.exp += share;
      const auto& table = (*levels)[static_cast<std::size_t>(m.character)];
      while (m.level < 30 && m.level < static_cast<int>(table.size()) &&
             m.exp >= table[static_cast<std::size_t>(m.level - 1)].nextExp) {
        const LevelRow& next = table[static_cast<std::size_t>(m.level)];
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
  if (enemies.size() < 46 || levels.size() < 9) return verdicts;
  WalkState walk;
  walk.levels = &levels;
  for (const int c : kWalkParty) walk.members.push_back({c, kStarting[static_cast<std::size_t>(c)]});
  const auto fight = [&](const std::vector<int>& types, const std::string& name) {
    std::vector<Fighter> side;
    int exp = 0;
    for (const int t : types) {
      Fighter f = enemies[static_cast<std::size_t>(t)].stats;
      // Roused by their speech, these two hit twice as hard.
      if (t == 28 || t == 29) f.attack *= 2;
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
    for (const int t : f.pool) {
      fight(std::vector<int>(static_cast<std::size_t>(f.maxCount), t),
            Format("floor %d, %d x type %d", f.floor, f.maxCount, t));
    }
    const auto it = symbols.find(f.floor);
    const int battles = it == symbols.end() ? 0 : it->second;
    if (!f.pool.empty()) {
      int poolExp = 0;
      for (const int t : f.pool) poolExp += enemies[static_cast<std::size_t>(t)].exp;
      // Two and a half enemies a battle on average (one to four, three at most on 20, 21).
      for (int b = 0; b < battles; ++b) walk.Earn(poolExp * 5 / 2 / static_cast<int>(f.pool.size()));
    }
    for (const auto& boss : f.bosses) {
      std::string name = Format("floor %d boss", f.floor);
      for (const int t : boss) name += Format(" %d", t);
      walk.Earn(fight(boss, name));
    }
  }
  return verdicts;
}

// The road to the first boss, floor by floor: what its symbols field and its boss.
struct RoadFloor {
  int floor;
  std::vector<int> pool;
  int maxCount;
  int boss;  // -1 for none
};
const std::vector<RoadFloor>& Road() {
  static const std::vector<RoadFloor> road{
      {0, {0}, 1, -1},  // the hub's wanderer, one at a time
      {2, {0, 1, 2}, 4, 28},
  };
  return road;
}

struct RoadMember {
  int character;
  Fighter stats;  // hp is her hit points now
  int maxHp;
  int level = 1;
  int exp = 0;
};

std::string PartyName(const std::vector<RoadMember>& party) {
  std::string s = "the party of";
  for (const RoadMember& m : party) s += Format(" %d", m.character);
  return s;
}

// Experience shared by the members standing, levels gained as the game gives them: a level
// fills her hit points.
void EarnOnTheRoad(std::vector<RoadMember>& party, int battleExp,
                   const std::vector<std::vector<LevelRow>>& levels) {
  const int living = static_cast<int>(
      std::count_if(party.begin(), party.end(), [](const RoadMember& m) { return m.stats.hp > 0; }));
  if (living == 0) return;
  for (RoadMember& m : party) {
    if (m.stats.hp <= 0) continue;
    m.exp += battleExp / living;
    const auto& table = levels[static_cast<std::size_t>(m.character)];
    while (m.level < 30 && m.level < static_cast<int>(table.size()) &&
           m.exp >= table[static_cast<std::size_t>(m.level - 1)].nextExp) {
      const LevelRow& next = table[static_cast<std::size_t>(m.level)];
      m.maxHp = m.stats.hp = next.hp10 * 10;
      m.stats.attack += next.attack;
      m.stats.defence += next.defence;
      m.stats.speed += next.speed;
      m.level += 1;
    }
  }
}

double ShareLeft(const std::vector<RoadMember>& party) {
  double hp = 0, max = 0;
  for (const RoadMember& m : party) {
    hp += std::max(0, m.stats.hp);
    max += m.maxHp;
  }
  return max > 0 ? hp / max : 0;
}

// One party along the road; a line per battle it cannot win with a fifth of its life left.
void WalkTheRoad(std::vector<RoadMember> party, const std::vector<EnemyRow>& enemies,
                 const std::vector<std::vector<LevelRow>>& levels, const std::map<int, int>& symbols,
                 std::vector<std::string>& problems, std::string* log) {
  const auto fight = [&](const std::vector<int>& types, int thinking) {
    std::vector<Fighter> side, members;
    for (const int t : types) {
      Fighter f = enemies[static_cast<std::size_t>(t)].stats;
      if (t == 28 || t == 29) f.attack *= 2;  // roused by their speech
      side.push_back(f);
    }
    for (const RoadMember& m : party) members.push_back(m.stats);
    return SimulateAttackOnlyFight(members, side, thinking);
  };
  for (const RoadFloor& f : Road()) {
    // Each floor is set out on healed: the save points of the hub and of the floor above.
    for (RoadMember& m : party) m.stats.hp = m.maxHp;
    const auto it = symbols.find(f.floor);
    const int battles = it == symbols.end() ? 0 : it->second;
    for (int b = 0; b < battles; ++b) {
      // The hardest battle of the floor, from the life the battles before left.
      FightOutcome worst;
      double worstShare = 2;
      int worstType = -1;
      for (const int t : f.pool) {
        const FightOutcome o =
            fight(std::vector<int>(static_cast<std::size_t>(f.maxCount), t), NewcomerThinking);
        std::vector<RoadMember> after = party;
        for (std::size_t k = 0; k < after.size(); ++k) after[k].stats.hp = static_cast<int>(o.hpLeft[k]);
        const double share = o.won ? ShareLeft(after) : 0;
        if (share < worstShare) {
          worstShare = share;
          worst = o;
          worstType = t;
        }
      }
      if (log)
        *log += Format("%s, floor %d, battle %d of %d: %d x type %d %s, %3.0f %% left\n",
                       PartyName(party).c_str(), f.floor, b + 1, battles, f.maxCount, worstType,
                       worst.won ? "won" : "LOST", worstShare * 100);
      if (!worst.won || worstShare < SpareShare) {
        problems.push_back(
            Format("the road: %s, a slow newcomer's, does not win battle %d of floor %d (%d x type %d) "
                   "with a fifth of its life left",
                   PartyName(party).c_str(), b + 1, f.floor, f.maxCount, worstType));
        return;
      }
      for (std::size_t k = 0; k < party.size(); ++k) party[k].stats.hp = static_cast<int>(worst.hpLeft[k]);
      // What an average battle of the floor brings: two and a half enemies.
      int poolExp = 0;
      for (const int t : f.pool) poolExp += enemies[static_cast<std::size_t>(t)].exp;
      EarnOnTheRoad(party, poolExp * 5 / 2 / static_cast<int>(f.pool.size()), levels);
    }
    if (f.boss < 0 || party.size() < kWalkParty.size()) continue;
    const FightOutcome o = fight({f.boss}, NewcomerThinking);
    std::vector<RoadMember> after = party;
    for (std::size_t k = 0; k < after.size(); ++k) after[k].stats.hp = static_cast<int>(o.hpLeft[k]);
    if (log)
      *log += Format("%s, floor %d, the boss %d %s, %3.0f %% left\n", PartyName(party).c_str(), f.floor,
                     f.boss, o.won ? "won" : "LOST", ShareLeft(after) * 100);
    if (!o.won || ShareLeft(after) < SpareShare)
      problems.push_back(
          Format("the road: %s, a slow newcomer's, does not beat floor %d's boss (type %d) with a "
                 "fifth of its life left",
                 PartyName(party).c_str(), f.floor, f.boss));
  }
}

// Every party a new game can take from the hub: the leader, and any three or fewer of
// characters 1 to 7.
std::vector<std::string> JudgeTheRoad(const std::string& playerCsv, const std::string& enemyCsv,
                                      const std::map<int, int>& symbols, std::string* log) {
  const std::vector<EnemyRow> enemies = ReadEnemies(enemyCsv);
  const std::vector<std::vector<LevelRow>> levels = ReadLevels(playerCsv);
  if (enemies.size() < 46 || levels.size() < 9)
    return {"the road: the level or enemy table is too short to judge"};
  std::vector<std::string> problems;
  for (int chosen = 0; chosen < 1 << 7; ++chosen) {
    std::vector<RoadMember> party{{0, kStarting[0], kStarting[0].hp}};
    for (int c = 1; c <= 7; ++c)
      if (chosen & (1 << (c - 1)))
        party.push_back(
            {c, kStarting[static_cast<std::size_t>(c)], kStarting[static_cast<std::size_t>(c)].hp});
    if (party.size() > kWalkParty.size()) continue;
    WalkTheRoad(party, enemies, levels, symbols, problems, log);
  }
  return problems;
}

}  // namespace

FightOutcome SimulateAttackOnlyFight(std::vector<Fighter> party, std::vector<Fighter> enemies,
                                     int thinkingFrames) {
  FightOutcome out;
  double startHp = 0;
  std::vector<double> hp, enemyHp;
  std::vector<int> gauge, enemyGauge;
  for (const Fighter& m : party) {
    startHp += std::max(0, m.hp);
    hp.push_back(m.hp);
    gauge.push_back(5500);  // the middle of the party's random start
  }
  for (const Fighter& e : enemies) {
    enemyHp.push_back(e.hp);
    enemyGauge.push_back(2500);
  }
  std::size_t nextTarget = 0;
  // Members whose gauge is full, in the order they wait for the player; the first is the
  // one being thought over, until `decided`.
  std::vector<std::size_t> waiting;
  int decided = 0;
  const auto standing = [](const std::vector<double>& v) {
    return std::any_of(v.begin(), v.end(), [](double x) { return x > 0; });
  };
  const auto strike = [&](std::size_t p) {
    for (std::size_t e = 0; e < enemies.size(); ++e) {
      if (enemyHp[e] <= 0) continue;
      enemyHp[e] -= Blow(party[p].attack, enemies[e].defence);
      break;
    }
  };
  for (int frame = 0; frame < FightFrameLimit; ++frame) {
    for (std::size_t p = 0; p < party.size(); ++p) {
      if (hp[p] <= 0 || gauge[p] >= GaugeFull) continue;
      gauge[p] += Gain(party[p].speed);
      if (gauge[p] < GaugeFull) continue;
      if (thinkingFrames <= 0) {
        gauge[p] = 0;
        strike(p);
      } else {
        if (waiting.empty()) decided = frame + thinkingFrames;
        waiting.push_back(p);
      }
    }
    waiting.erase(std::remove_if(waiting.begin(), waiting.end(), [&](std::size_t p) { return hp[p] <= 0; }),
                  waiting.end());
    if (!waiting.empty() && frame >= decided) {
      const std::size_t p = waiting.front();
      waiting.erase(waiting.begin());
      gauge[p] = 0;
      strike(p);
      decided = frame + thinkingFrames;
    }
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
  out.partyHpLeft = startHp > 0 ? left / startHp : 0;
  return out;
}

std::vector<std::string> CheckBattleBalance(const std::string& playerCsv, const std::string& enemyCsv,
                                            const std::map<int, int>& symbols) {
  std::vector<std::string> out;
  const std::vector<Verdict> verdicts = WalkTheFloors(playerCsv, enemyCsv, symbols, nullptr);
  if (verdicts.empty()) out.push_back("battle balance: the level or enemy table is too short to judge");
  for (const Verdict& v : verdicts) {
    if (!v.outcome.won || v.outcome.partyHpLeft < SpareShare)
      out.push_back(
          Format("battle balance: %s is not won by attacking alone with a fifth of the party's life to spare",
                 v.battle.c_str()));
  }
  for (const std::string& line : CheckRoadBalance(playerCsv, enemyCsv, symbols))
    out.push_back("battle balance: " + line);
  return out;
}

Fighter StartingFighter(int character) {
  return character >= 0 && character < static_cast<int>(kStarting.size())
             ? kStarting[static_cast<std::size_t>(character)]
             : Fighter{};
}

std::vector<std::string> CheckRoadBalance(const std::string& playerCsv, const std::string& enemyCsv,
                                          const std::map<int, int>& symbols) {
  return JudgeTheRoad(playerCsv, enemyCsv, symbols, nullptr);
}

std::string DescribeRoadBalance(const std::string& playerCsv, const std::string& enemyCsv,
                                const std::map<int, int>& symbols) {
  std::string log;
  JudgeTheRoad(playerCsv, enemyCsv, symbols, &log);
  return log;
}

std::string DescribeBattleBalance(const std::string& playerCsv, const std::string& enemyCsv,
                                  const std::map<int, int>& symbols) {
  std::string log;
  WalkTheFloors(playerCsv, enemyCsv, symbols, &log);
  return log;
}

}  // namespace demo
