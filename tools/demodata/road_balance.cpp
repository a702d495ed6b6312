/*
 * Plays the road to the first boss for every party a new game can field, and judges how much life
 * each party keeps. JudgeTheRoad builds each party and walks it 30 times through WalkOnce.
 * WalkOnce goes stop by stop: it heals at rests, fights each battle frame by frame through Fight,
 * and levels the standing members through Earn. Each walk starts from a fresh copy of the party,
 * and its seed depends only on the party and the walk, so a rerun reports the same lines.
 */
#include "road_balance.h"

#include <algorithm>
#include <cstdint>
#include <random>

#include "balance_tables.h"
#include "data_set.h"

namespace demo {

namespace {

// Each fighter's gauge grows by Gain of its speed every frame; the fighter acts once the gauge
// reaches this value, and acting resets it to 0.
constexpr int GaugeFull = 10000;
// A battle still running after this many frames returns unwon, and WalkOnce reports it as lost.
constexpr int FightFrameLimit = 20000;
constexpr double SpareShare = 0.2;
constexpr std::size_t PartyOfFour = 4;
// How often each party walks the road: as many seeds as the road test plays, and half again.
constexpr int Walks = 30;
// The boss's storm falls on every member at once, on a quarter of its turns: a party that
// meets it three times in one fight is unlucky, not badly served. One walk in ten may end
// the fight below a fifth of the party's life, never lost.
constexpr int BossLuckWalks = 10;
// A newcomer reads the command cross for two seconds and the enemies for one.
constexpr int NewcomerThinking = 180;

// What the game fields on each floor of the road (its own pools, copied).
struct RoadPool {
  int floor;
  std::vector<int> types;
  // A battle fields 1 + UpTo(mostAtOnce - 1) enemies, which gives 1 to mostAtOnce of them.
  int mostAtOnce;
};
const std::vector<RoadPool>& Pools() {
  // Built once. Floor 0 fields type 0 alone, and floor 2 fields one to four of types 0 to 2; on a
  // floor with no entry here, a battle stop fails the walk.
  static const std::vector<RoadPool> pools{{0, {0}, 1}, {2, {0, 1, 2}, 4}};
  return pools;
}
constexpr int FirstBossType = 28;

// The enemies' own turns on the road, as the game chooses them from a draw of 0 to 99.
enum class Move { Attack, Poison, Storm };
// r runs from 0 to 99. Type 1 attacks on 70 draws in 100 and poisons on the rest; the first boss
// storms on 25 and attacks on 75; any other type only attacks.
Move ChooseMove(int type, int r) {
  switch (type) {
    case 1: return r < 70 ? Move::Attack : Move::Poison;
    case FirstBossType: return r < 25 ? Move::Storm : Move::Attack;
    default: return Move::Attack;
  }
}

// The game's draws: 0 to n inclusive.
struct Draws {
  std::mt19937 twister;
  explicit Draws(unsigned seed) : twister(seed) {}
  // Each draw takes one output of the generator modulo n + 1, so UpTo(3) gives 0 to 3. An n of 0
  // or less returns 0 without drawing, so it does not shift the draws that follow.
  int UpTo(int n) { return n <= 0 ? 0 : static_cast<int>(twister() % static_cast<unsigned>(n + 1)); }
};

int Varied(int v, Draws& draws) {
  const int w = v / 10 + 1;
  // Spreads v by about a tenth: v = 50 gives w = 6 and a result from 47 to 53.
  return v + draws.UpTo(w) - w / 2;
}

struct Member {
  int character = 0;
  Fighter stats;  // hp is her most
  // Kept at 0 once she falls; a rest or a level sets it back to stats.hp.
  int hp = 0;
  int level = 1;
  int exp = 0;
  bool poisoned = false;
};

struct Enemy {
  int type = 0;
  Fighter stats;
  int hp = 0;
  // Members start at 5500 in Fight, so at equal speed the party fills its gauges first.
  int gauge = 2500;
};

// Fallen members still count towards the most: 0 of 100 and 60 of 100 give 0.3.
double Share(const std::vector<Member>& party) {
  double hp = 0, most = 0;
  for (const Member& m : party) {
    hp += std::max(0, m.hp);
    most += m.stats.hp;
  }
  return most > 0 ? hp / most : 0;
}

struct Fought {
  bool won = false;
  double lowest = 1;  // the party's lowest share of its life while it lasted
};

// One battle, frame by frame as the game runs it for a player who only attacks and thinks
// over each command.
Fought Fight(std::vector<Member>& party, std::vector<Enemy> enemies, Draws& draws) {
  Fought out;
  std::vector<int> gauge(party.size(), 5500), poisonClock(party.size(), 1);
  // Members whose gauge is full, in the order they filled; only the front member acts, one command
  // per thinking time.
  std::vector<std::size_t> waiting;
  int decided = 0;
  const auto living = [&]() {
    std::vector<std::size_t> up;
    for (std::size_t p = 0; p < party.size(); ++p)
      if (party[p].hp > 0) up.push_back(p);
    return up;
  };
  const auto hurt = [&](std::size_t p, int d) {
    party[p].hp -= std::max(0, d);
    if (party[p].hp <= 0) {
      party[p].hp = 0;
      party[p].poisoned = false;
    }
  };
  out.lowest = Share(party);
  for (int frame = 0; frame < FightFrameLimit; ++frame) {
    for (std::size_t p = 0; p < party.size(); ++p) {
      if (party[p].hp <= 0 || gauge[p] >= GaugeFull) continue;
      gauge[p] += Gain(party[p].stats.speed);
      if (gauge[p] < GaugeFull) continue;
      // The thinking time starts when a member joins an empty queue. A full gauge stops growing
      // until her command is taken.
      if (waiting.empty()) decided = frame + NewcomerThinking;
      waiting.push_back(p);
    }
    waiting.erase(
        std::remove_if(waiting.begin(), waiting.end(), [&](std::size_t p) { return party[p].hp <= 0; }),
        waiting.end());
    if (!waiting.empty() && frame >= decided) {
      const std::size_t p = waiting.front();
      waiting.erase(waiting.begin());
      gauge[p] = 0;
      decided = frame + NewcomerThinking;
      // She always strikes the first enemy still standing, in the order the battle fielded them.
      for (Enemy& e : enemies) {
        if (e.hp <= 0) continue;
        e.hp -= static_cast<int>(Blow(party[p].stats.attack, e.stats.defence));
        break;
      }
    }
    // Checked before the enemies move, so a last blow ends the fight before any enemy acts in that
    // frame.
    if (std::none_of(enemies.begin(), enemies.end(), [](const Enemy& e) { return e.hp > 0; })) {
      out.won = true;
      return out;
    }
    for (Enemy& e : enemies) {
      if (e.hp <= 0) continue;
      e.gauge += Gain(e.stats.speed);
      if (e.gauge < GaugeFull) continue;
      e.gauge = 0;
      const std::vector<std::size_t> up = living();
      if (up.empty()) break;
      switch (ChooseMove(e.type, draws.UpTo(99))) {
        case Move::Attack: {
          const std::size_t t = up[static_cast<std::size_t>(draws.UpTo(static_cast<int>(up.size()) - 1))];
          // The target is drawn before this roll; draws of 0 and 1 miss.
          if (draws.UpTo(99) < 2) break;  // a miss
          // Attack 20 against defence 10 gives (40 - 10) x 2.5 = 75, varied to 71 to 79; a blow
          // that comes to 0 or less still deals 0 to 9.
          const int raw = static_cast<int>((2.0 * e.stats.attack - party[t].stats.defence) * 2.5);
          hurt(t, raw > 0 ? Varied(raw, draws) : draws.UpTo(9));
          break;
        }
        case Move::Poison: {
          const std::size_t t = up[static_cast<std::size_t>(draws.UpTo(static_cast<int>(up.size()) - 1))];
          // A level-1 member dodges on draws 0 to 10, 11 in 100; from level 10 on, every draw is
          // at most ten times her level, so she always dodges.
          if (draws.UpTo(99) <= party[t].level * 10) break;  // her level lets her dodge it
          // The clock restarts only for a new poisoning, so a second poisoning does not delay the
          // next tick.
          if (!party[t].poisoned) poisonClock[t] = 1;
          party[t].poisoned = true;
          break;
        }
        case Move::Storm:
          for (const std::size_t t : up) {
            // Each living member rolls alone: at level 1 she escapes on draws 0 and 1, and a hit
            // deals 95 to 105.
            if (draws.UpTo(99) <= party[t].level) continue;
            hurt(t, 105 - draws.UpTo(10));
          }
          break;
      }
    }
    for (std::size_t p = 0; p < party.size(); ++p) {
      if (!party[p].poisoned || party[p].hp <= 0) continue;
      // The clock starts at 1 and ticks on reaching 240, which is every 239 frames. A tick takes a
      // twentieth of her most plus 0 to a fiftieth of it, so a most of 200 loses 10 to 14.
      if (++poisonClock[p] < 240) continue;
      poisonClock[p] = 1;
      const int most = party[p].stats.hp;
      hurt(p, most / 20 + draws.UpTo(most / 50));
    }
    out.lowest = std::min(out.lowest, Share(party));
    if (living().empty()) return out;
  }
  return out;
}

// Experience shared by the members standing; a level gained fills her hit points.
void Earn(std::vector<Member>& party, int battleExp, const std::vector<std::vector<LevelRow>>& levels) {
  const int up =
      static_cast<int>(std::count_if(party.begin(), party.end(), [](const Member& m) { return m.hp > 0; }));
  if (up == 0) return;
  for (Member& m : party) {
    if (m.hp <= 0) continue;
    // The share is an integer: 100 exp among three standing members gives 33 each, and the
    // remainder is lost.
    m.exp += battleExp / up;
    const auto& table = levels[static_cast<std::size_t>(m.character)];
    while (m.level < 30 && m.level < static_cast<int>(table.size()) &&
           m.exp >= table[static_cast<std::size_t>(m.level - 1)].nextExp) {
      const LevelRow& next = table[static_cast<std::size_t>(m.level)];
      // The next row sets her most hit points outright, in tens, and refills them; attack, defence
      // and speed grow by the row's amounts.
      m.hp = m.stats.hp = next.hp10 * 10;
      m.stats.attack += next.attack;
      m.stats.defence += next.defence;
      m.stats.speed += next.speed;
      m.level += 1;
    }
  }
}

std::string PartyName(const std::vector<Member>& party) {
  std::string s = "the party of";
  for (const Member& m : party) s += Format(" %d", m.character);
  return s;
}

// One walk of the road: the first battle before the boss's door it cannot pass with a fifth
// of its life, if any, and how the boss went.
struct Walked {
  std::string failure;
  std::vector<double> lowest;  // per battle before the door
  bool bossFought = false, bossWon = false;
  double bossLeft = 0;  // the party's share of its life as the boss fell
};

Walked WalkOnce(std::vector<Member> party, const std::vector<EnemyRow>& enemies,
                const std::vector<std::vector<LevelRow>>& levels, const std::vector<RoadFloor>& road,
                Draws& draws) {
  Walked out;
  for (const RoadFloor& floor : road) {
    const auto pool = std::find_if(Pools().begin(), Pools().end(),
                                   [&](const RoadPool& p) { return p.floor == floor.floor; });
    int battle = 0;
    for (const RoadStop& stop : floor.stops) {
      // Poison bites every second she walks, though it leaves her on her feet.
      for (Member& m : party)
        if (m.poisoned && m.hp > 1) m.hp = std::max(1, m.hp - 12 * (stop.walkFrames / 60));
      if (stop.kind == RoadStop::Rest) {
        for (Member& m : party) {
          // A rest also raises fallen members.
          m.hp = m.stats.hp;
          m.poisoned = false;
        }
        continue;
      }
      std::vector<Enemy> side;
      std::string what;
      if (stop.kind == RoadStop::Boss) {
        // A party of fewer than four ends its walk here unfought, so only the battles before the
        // door judge it.
        if (party.size() < PartyOfFour) return out;  // the road ends at her door
        Enemy boss{FirstBossType, enemies[FirstBossType].stats};
        if (RousedBySpeech(FirstBossType)) boss.stats.attack *= 2;
        side.push_back(boss);
        what = Format("floor %d's boss", floor.floor);
      } else {
        if (pool == Pools().end()) {
          out.failure = Format("floor %d has a symbol but fields no enemies", floor.floor);
          return out;
        }
        const int count = 1 + draws.UpTo(pool->mostAtOnce - 1);
        what = Format("battle %d of floor %d (", ++battle, floor.floor);
        for (int e = 0; e < count; ++e) {
          const int type =
              pool->types[static_cast<std::size_t>(draws.UpTo(static_cast<int>(pool->types.size()) - 1))];
          side.push_back({type, enemies[static_cast<std::size_t>(type)].stats});
          what += Format(e ? " %d" : "types %d", type);
        }
        what += ")";
      }
      int exp = 0;
      for (Enemy& e : side) {
        e.hp = e.stats.hp;
        exp += enemies[static_cast<std::size_t>(e.type)].exp;
      }
      // The party is passed by reference, so its hit points, poison and falls carry into the next
      // stop.
      const Fought f = Fight(party, side, draws);
      if (stop.kind == RoadStop::Boss) {
        out.bossFought = true;
        out.bossWon = f.won;
        // Kept even after a loss; JudgeTheRoad counts a lost boss as 0 instead.
        out.bossLeft = Share(party);
        return out;
      }
      out.lowest.push_back(f.lowest);
      if (!f.won) {
        out.failure = what + " is lost";
        return out;
      }
      // A won battle still fails the walk if the party fell below a fifth at any frame of it.
      if (out.lowest.back() < SpareShare) {
        out.failure = what + Format(" leaves it %.0f %% of its life", out.lowest.back() * 100);
        return out;
      }
      // Members who fell stay at 0 and earn nothing until a rest.
      Earn(party, exp, levels);
    }
  }
  return out;
}

std::vector<std::string> JudgeTheRoad(const std::string& playerCsv, const std::string& enemyCsv,
                                      const std::vector<RoadFloor>& road, std::string* log) {
  const std::vector<EnemyRow> enemies = ReadEnemies(enemyCsv);
  const std::vector<std::vector<LevelRow>> levels = ReadLevels(playerCsv);
  if (enemies.size() <= FirstBossType || levels.size() < kStarting.size())
    return {"the road: the level or enemy table is too short to judge"};
  std::vector<std::string> problems;
  for (const RoadFloor& f : road) problems.insert(problems.end(), f.problems.begin(), f.problems.end());
  if (!problems.empty()) return problems;
  // Bits 0 to 6 add characters 1 to 7 to character 0, who is always in. Masks with more than three
  // bits are skipped, which leaves 64 parties.
  for (int chosen = 0; chosen < 1 << 7; ++chosen) {
    std::vector<Member> party;
    for (int c = 0; c <= 7; ++c)
      if (c == 0 || (chosen & (1 << (c - 1)))) {
        const Fighter f = kStarting[static_cast<std::size_t>(c)];
        party.push_back({c, f, f.hp});
      }
    if (party.size() > PartyOfFour) continue;
    int failed = 0, bossLost = 0, bossShort = 0;
    std::string first, firstBoss;
    std::vector<double> lowest, bossLeft;
    for (int walk = 0; walk < Walks; ++walk) {
      // Never 0, and distinct for each party and walk: mask 5 with walk 2 gives 153.
      Draws draws(static_cast<unsigned>(chosen * Walks + walk + 1));
      const Walked w = WalkOnce(party, enemies, levels, road, draws);
      // Only the first failing walk's reason is kept; failed counts every failing walk.
      if (!w.failure.empty() && failed++ == 0) first = Format("walk %d: ", walk + 1) + w.failure;
      if (!w.lowest.empty()) lowest.push_back(*std::min_element(w.lowest.begin(), w.lowest.end()));
      if (!w.bossFought) continue;
      bossLeft.push_back(w.bossWon ? w.bossLeft : 0);
      if (!w.bossWon && bossLost++ == 0) firstBoss = Format("walk %d", walk + 1);
      if (w.bossWon && w.bossLeft < SpareShare) ++bossShort;
    }
    if (log && !lowest.empty()) {
      // The median is the element at half the count, which is the upper of the middle two when the
      // count is even.
      std::sort(lowest.begin(), lowest.end());
      *log += Format(
          "%-24s lowest share in a battle before the door over %d walks: min %3.0f %%, median %3.0f %%",
          PartyName(party).c_str(), Walks, lowest.front() * 100, lowest[lowest.size() / 2] * 100);
      if (!bossLeft.empty()) {
        std::sort(bossLeft.begin(), bossLeft.end());
        *log += Format("; left by the boss: min %3.0f %%, median %3.0f %%", bossLeft.front() * 100,
                       bossLeft[bossLeft.size() / 2] * 100);
      }
      *log += "\n";
    }
    if (failed > 0)
      problems.push_back(
          Format("the road: %s, a slow newcomer's, falls short of a fifth of its life before the "
                 "boss's door on %d of %d walks; %s",
                 PartyName(party).c_str(), failed, Walks, first.c_str()));
    if (bossLost > 0)
      problems.push_back(Format("the road: %s, a slow newcomer's, loses to the boss on %d of %d walks (%s)",
                                PartyName(party).c_str(), bossLost, Walks, firstBoss.c_str()));
    // More than 3 of the 30 walks below a fifth against the boss fails the party.
    if (bossShort * BossLuckWalks > Walks)
      problems.push_back(
          Format("the road: %s, a slow newcomer's, beats the boss with less than a fifth of its "
                 "life on %d of %d walks",
                 PartyName(party).c_str(), bossShort, Walks));
  }
  return problems;
}

}  // namespace

// A floor with no pool, such as floor 1, gives no types and 0 at once.
RoadEnemies RoadEnemiesOf(int floor) {
  for (const RoadPool& p : Pools())
    if (p.floor == floor) return {p.types, p.mostAtOnce};
  return {};
}

std::vector<std::string> CheckRoadBalance(const std::string& playerCsv, const std::string& enemyCsv,
                                          const std::vector<RoadFloor>& road) {
  return JudgeTheRoad(playerCsv, enemyCsv, road, nullptr);
}

std::string DescribeRoadBalance(const std::string& playerCsv, const std::string& enemyCsv,
                                const std::vector<RoadFloor>& road) {
  std::string log;
  // The failure lines are dropped; only the log is returned.
  JudgeTheRoad(playerCsv, enemyCsv, road, &log);
  return log;
}

}  // namespace demo
