// A player who casts a planned list of spells on the demo data, one cast at a time,
// choosing each through the command menu with fresh key presses, and a watcher that
// tells every cast's payment, numbers and effects apart.
#pragma once

#include <array>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "battle/battle_hits.h"
#include "battle/command_menu.h"
#include "battle/enemy_hits.h"
#include "battle_fixture.h"
#include "core/item_table.h"
#include "core/skill_table.h"

namespace battletest {

// What a cast must have changed by the time its caster leaves the skill state.
enum class Outcome {
  None,
  Damage,        // the enemies' life went down
  Heal,          // the party's HP went up
  EnemyStatus,   // some enemy holds `status`
  PartyStatus,   // some member holds `status`
  CasterStatus,  // the caster holds `status`
  Cured,         // the target holds `status` no longer (set before the cast)
  SpGain,        // the caster's SP went up after the payment
  Sweets,        // one more sweet in the bag
  StealTried,    // the steal was tried
  Revived,       // the target (knocked out before the cast) stands again
  Dispelled,     // no status counter left on anyone
  FullHp,        // the target's HP is full (lowered before the cast)
  Escaped,       // the battle ended as escaped
};

struct SpellPlan {
  int c;
  int spell;
  Outcome outcome;
  int status;   // for the status outcomes
  bool chance;  // a miss mark answers for the outcome
  // Effect numbers the cast always spawns; a pair {a, b} asks for either.
  std::vector<std::pair<int, int>> effects;
  int phase;  // casts of a later phase wait for every cast of the earlier ones
  // The caster's frame at which the script ends the action (-1: it depends on the way to
  // the target), plus this many frames per enemy.
  int end;
  int endPerEnemy;
};

// From the frame the skill state is seen to begin to the frame it is seen to have ended.
constexpr int CastWatchFrames = 2;

constexpr int MissEffect = 25;

struct CastRecord {
  int place = -1;
  int c = -1;
  int spell = 0;
  int target = -1;
  int startFrame = 0;
  int endFrame = -1;
  int spBefore = 0;
  int paid = -1;
  int spAfterPayment = 0;
  long enemyLifeBefore = 0;
  long partyHpBefore = 0;
  int sweetsBefore = 0;
  int magicCountsBefore = 0;
  bool firstSummon = false;  // a summon's first appearance is free
  std::set<int> effects;
};

struct EffectInstance {
  int slot;
  int number;
  int cast;
  int born;
  int freed = -1;
};

// The plan of every spell of every character, and what each must do.
const std::vector<SpellPlan>& AllSpellPlans();

struct DemoCastBattle : BattleFixture {
  std::vector<SpellPlan> todo;  // still to be chosen
  std::vector<SpellPlan> done;  // chosen, in order
  std::vector<CastRecord> casts;
  std::vector<EffectInstance> instances;
  std::array<int, ActorTableSize> slotInstance{};
  std::array<int, ActorTableSize> slotLive{};
  std::array<int, BattlePlaces> openCast{-1, -1, -1, -1};
  std::array<int, BattlePlaces> lastSp{};
  int pendingTarget = -1;
  int techniqueSeed = 0;
  int lastConfirm = 0;
  std::string failures;
  // Pictures taken at a frame of a cast: character, spell, the caster's frame, file.
  struct CastShot {
    int c, spell, frame;
    const char* file;
  };
  std::vector<CastShot> shots;

  static long EnemyLifeSum() {
    long sum = 0;
    for (int e = 0; e < EnemyCount; ++e) sum += ActorTable[FirstEnemySlot + e].life;
    return sum;
  }
  static MemberRecord MemberAt(int p) { return CurrentRecord().Member(GetPartyMember(p)); }
  static long PartyHpSum() {
    long sum = 0;
    for (int p = 0; p < CountPartyMembers(); ++p) sum += MemberAt(p).hp();
    return sum;
  }
  static int PlaceOf(int c) {
    for (int p = 0; p < CountPartyMembers(); ++p)
      if (GetPartyMember(p) == c) return p;
    return -1;
  }

  // The party at the levels that teach every spell, SP to spare, on a floor whose
  // enemies are made to outlast every blow and to wait.
  void StartPlannedBattle(std::initializer_list<int> party, const std::vector<int>& casters) {
    PrepareParty(party, 40);
    for (int c : party) {
      MemberRecord m = CurrentRecord().Member(c);
      m.maxSp() = 999;
      m.sp() = 999;
      // Quick turns: the casts follow one another without long waits.
      m.speed() = 150;
    }
    for (int s = 0; s < 8; ++s) CurrentRecord().SummonOwned()[s] = 1;
    for (const SpellPlan& plan : AllSpellPlans())
      for (int c : casters)
        if (plan.c == c) todo.push_back(plan);
    slotInstance.fill(-1);
    StartBattleOn(4);
    Step();
    ASSERT_GT(EnemyCount, 0);
    for (int e = 0; e < EnemyCount; ++e) ActorTable[FirstEnemySlot + e].life = 50'000'000;
  }

  bool Busy() const {
    for (int p = 0; p < CountPartyMembers(); ++p)
      if (MemberQueued[p] != 0 || openCast[p] >= 0) return true;
    return false;
  }

  // The next plan of this member that may be chosen now, -1 for none.
  int NextPlanOf(int p) const {
    const int c = GetPartyMember(p);
    int lowest = 99;
    for (const SpellPlan& s : todo) lowest = std::min(lowest, s.phase);
    for (int i = 0; i < static_cast<int>(todo.size()); ++i)
      if (todo[i].c == c && todo[i].phase == lowest) return i;
    return -1;
  }

  // A key held in one frame is read in the next: a confirm shows a frame later.
  bool AllCast() const { return todo.empty() && !Busy() && frames > lastConfirm + 4; }

  // A place other than the caster to aim an ally spell at: one with nothing left to cast
  // when there is one.
  int AllyTargetFor(int caster) const {
    int any = -1;
    for (int p = 0; p < CountPartyMembers(); ++p) {
      if (p == caster) continue;
      bool pending = false;
      for (const SpellPlan& s : todo) pending = pending || s.c == GetPartyMember(p);
      if (!pending) return p;
      if (any < 0) any = p;
    }
    return any < 0 ? caster : any;
  }

  // The state the plan's outcome is measured against, set up as the cast is chosen.
  void PrepareFor(const SpellPlan& plan, int caster, int target) {
    const int n = CountPartyMembers();
    auto clearOn = [](int first, int count, std::initializer_list<int> statuses) {
      for (int s = first; s < first + count; ++s)
        for (int k : statuses) ActorTable[s].statusCounters[k] = 0;
    };
    switch (plan.outcome) {
      case Outcome::Heal:
        for (int p = 0; p < n; ++p)
          if (MemberAt(p).hp() > 0) MemberAt(p).hp() = MemberAt(p).maxHp() / 2;
        break;
      case Outcome::EnemyStatus:
        clearOn(FirstEnemySlot, EnemyCount, {plan.status, StatusAttackUp, StatusDefenceUp, StatusHaste});
        break;
      case Outcome::PartyStatus: clearOn(0, n, {plan.status, StatusDefenceDown}); break;
      case Outcome::CasterStatus: clearOn(caster, 1, {plan.status}); break;
      case Outcome::Cured: ActorTable[target].statusCounters[plan.status] = 1; break;
      case Outcome::SpGain: MemberAt(caster).sp() = 500; break;
      case Outcome::Revived: KnockOutMember(target, MemberAt(target)); break;
      case Outcome::Dispelled:
        ActorTable[target].statusCounters[StatusAttackUp] = 1;
        ActorTable[FirstEnemySlot].statusCounters[StatusDefenceDown] = 1;
        break;
      case Outcome::FullHp:
        MemberAt(target).hp() = MemberAt(target).maxHp() / 3;
        MemberAt(target).sp() = 10;
        break;
      default: break;
    }
  }

  // One key for the member whose menu is open, on the way to its next planned spell.
  std::vector<int> MenuKeys() {
    const int p = MenuMember;
    const int i = NextPlanOf(p);
    if (i < 0 || Busy() || frames <= lastConfirm + 4) return {KeyC};
    const SpellPlan& plan = todo[i];
    const int c = plan.c;
    const bool summon = plan.spell > 8;
    const bool technique = c == 6;
    switch (CommandMenuState) {
      case ScreenCross: {
        const int want = technique ? 0 : summon ? 1 : 3;
        if (CommandCursor == want) return {KeyZ};
        return {want == 0 ? KeyUp : want == 1 ? KeyRight : KeyLeft};
      }
      case ScreenSpellList:
      case ScreenSummonList: {
        const int v = summon ? plan.spell - 9 : plan.spell - 1;
        if (ListCursor / 2 < v / 2) return {KeyDown};
        if (ListCursor / 2 > v / 2) return {KeyUp};
        if (ListCursor % 2 < v % 2) return {KeyRight};
        if (ListCursor % 2 > v % 2) return {KeyLeft};
        return {KeyZ};
      }
      case ScreenAllyTarget: {
        if (SkillTable.target[c][plan.spell - 1] == TargetOneAlly) {
          const int t = AllyTargetFor(p);
          if (TargetCursor < t) return {KeyDown};
          if (TargetCursor > t) return {KeyUp};
        }
        return Confirm(p, i);
      }
      case ScreenGroupTarget: return Confirm(p, i);
      case ScreenEnemyTarget:
        if (technique) {
          // Her technique is drawn as the target is confirmed: find a seed whose first
          // draw gives the planned one, then let the real confirm draw it.
          CurrentRecord().Member(6).level() = plan.spell == 4 ? 10 : 20;
          techniqueSeed = 0;
          for (int s = 1; s <= 5000 && techniqueSeed == 0; ++s) {
            SeedRandom(static_cast<std::uint32_t>(s));
            if (RollRandomTechnique() == plan.spell) techniqueSeed = s;
          }
          if (techniqueSeed == 0) {
            failures += "no seed draws technique " + std::to_string(plan.spell) + "\n";
            todo.erase(todo.begin() + i);
            return {};
          }
          SeedRandom(static_cast<std::uint32_t>(techniqueSeed));
        }
        return Confirm(p, i);
      default: return {KeyX};
    }
  }

  std::vector<int> Confirm(int p, int i) {
    const SpellPlan plan = todo[i];
    int target = -1;
    if (CommandMenuState == ScreenAllyTarget) target = TargetCursor;
    if (plan.outcome == Outcome::Cured || plan.outcome == Outcome::Revived ||
        plan.outcome == Outcome::FullHp || plan.outcome == Outcome::Dispelled)
      target = target >= 0 ? target : AllyTargetFor(p);
    PrepareFor(plan, p, target);
    pendingTarget = target;
    lastConfirm = frames;
    todo.erase(todo.begin() + i);
    done.push_back(plan);
    return {KeyZ};
  }

  std::vector<int> Player() {
    if (frames % 2 == 1) return {};
    if (!MenuReady()) return {};
    return MenuKeys();
  }

  const SpellPlan* PlanOf(int c, int spell) const {
    for (const SpellPlan& s : done)
      if (s.c == c && s.spell == spell) return &s;
    return nullptr;
  }

  // After every frame: casts begun and ended, and every effect born and freed.
  void Watch() {
    const int n = CountPartyMembers();
    for (int p = 0; p < n; ++p) {
      Actor& a = ActorTable[p];
      const MemberRecord m = MemberAt(p);
      // A napper sleeps on in the skill state: only a state just begun is a new cast.
      if (openCast[p] < 0 && a.state == StateSkill && a.stateFrame <= 1) {
        CastRecord r;
        r.place = p;
        r.c = GetPartyMember(p);
        r.spell = ChosenSpell[p];
        r.target = pendingTarget;
        r.startFrame = frames;
        r.spBefore = a.stateFrame <= 0 ? m.sp() : lastSp[p];
        r.enemyLifeBefore = EnemyLifeSum();
        r.partyHpBefore = PartyHpSum();
        r.sweetsBefore = CurrentRecord().ItemCounts()[1];
        r.firstSummon =
            r.c == 5 && r.spell >= 9 && r.spell <= 16 && CurrentRecord().SummonOwned()[r.spell - 9] == 0;
        if (r.spell >= 1 && r.spell <= 8) r.magicCountsBefore = CurrentRecord().MagicUseCounts()[r.spell - 1];
        openCast[p] = static_cast<int>(casts.size());
        casts.push_back(r);
      }
      if (openCast[p] >= 0) {
        CastRecord& r = casts[openCast[p]];
        if (r.paid < 0 && a.state == StateSkill && a.stateFrame >= 1) {
          r.paid = r.spBefore - m.sp();
          r.spAfterPayment = m.sp();
        }
        for (const CastShot& shot : shots)
          if (shot.c == r.c && shot.spell == r.spell && a.state == StateSkill && a.stateFrame == shot.frame)
            Shot(shot.file);
        const bool napping = r.c == 6 && r.spell == 1 && a.stateFrame >= 110 && MemberQueued[p] == 0;
        if (a.state != StateSkill || napping) {
          r.endFrame = frames;
          openCast[p] = -1;
          CloseCast(r);
        }
      }
      lastSp[p] = m.sp();
    }
    WatchEffects();
  }

  int RunningCast() const {
    for (int c : openCast)
      if (c >= 0) return c;
    return -1;
  }

  // The damage burst hands itself on to its parts in its first frame, before any frame
  // ends: its parts stand for it.
  static int SeenAs(int number) {
    switch (number) {
      case 6:
      case 7:
      case 8: return 5;
      default: return number;
    }
  }

  void WatchEffects() {
    const int running = RunningCast();
    for (int s = FirstEffectSlot; s < ActorTableSize; ++s) {
      const Actor& a = ActorTable[s];
      const bool live = a.life > 0 && a.kind == ActorKind::Effect;
      int& inst = slotInstance[s];
      if (inst >= 0) {
        EffectInstance& e = instances[inst];
        const bool same = live && a.number == e.number && a.liveFrames >= slotLive[s];
        if (!same) {
          e.freed = frames;
          inst = -1;
        }
      }
      if (live && inst < 0) {
        inst = static_cast<int>(instances.size());
        instances.push_back({s, a.number, running, frames});
        if (running >= 0) casts[running].effects.insert(SeenAs(a.number));
      }
      if (live) slotLive[s] = a.liveFrames;
    }
  }

  void CloseCast(CastRecord& r) {
    const SpellPlan* plan = PlanOf(r.c, r.spell);
    std::ostringstream why;
    const std::string name = std::to_string(r.c) + "/" + std::to_string(r.spell);
    if (plan == nullptr) {
      failures += name + ": cast that was never planned\n";
      return;
    }
    const int cost = r.firstSummon ? 0 : SkillTable.cost[r.c][r.spell - 1];
    if (r.paid != cost) why << " paid " << r.paid << " of " << cost << ";";
    if (plan->end >= 0 &&
        r.endFrame - r.startFrame != plan->end + plan->endPerEnemy * EnemyCount + CastWatchFrames)
      why << " ended after " << r.endFrame - r.startFrame - CastWatchFrames << " frames;";
    const bool missed = r.effects.count(MissEffect) > 0;
    bool ok = true;
    const Actor* target = r.target >= 0 ? &ActorTable[r.target] : nullptr;
    auto anyHolds = [&](int first, int count) {
      for (int s = first; s < first + count; ++s)
        if (ActorTable[s].statusCounters[plan->status] > 0) return true;
      return false;
    };
    switch (plan->outcome) {
      case Outcome::None: break;
      case Outcome::Damage: ok = EnemyLifeSum() < r.enemyLifeBefore; break;
      case Outcome::Heal: ok = PartyHpSum() > r.partyHpBefore; break;
      case Outcome::EnemyStatus: ok = anyHolds(FirstEnemySlot, EnemyCount); break;
      case Outcome::PartyStatus: ok = anyHolds(0, CountPartyMembers()); break;
      case Outcome::CasterStatus: ok = anyHolds(r.place, 1); break;
      case Outcome::Cured: ok = target != nullptr && target->statusCounters[plan->status] == 0; break;
      case Outcome::SpGain: ok = MemberAt(r.place).sp() > r.spAfterPayment; break;
      case Outcome::Sweets: ok = CurrentRecord().ItemCounts()[1] == r.sweetsBefore + 1; break;
      case Outcome::StealTried: ok = StealResult != -1; break;
      case Outcome::Revived: ok = target != nullptr && MemberAt(r.target).hp() > 0; break;
      case Outcome::Dispelled:
        for (int s : {0, 1, 2, 3, 10, 11, 12, 13})
          for (int v : ActorTable[s].statusCounters) ok = ok && v == 0;
        break;
      case Outcome::FullHp:
        ok = target != nullptr && MemberAt(r.target).hp() == MemberAt(r.target).maxHp() &&
             MemberAt(r.target).sp() == MemberAt(r.target).maxSp();
        break;
      case Outcome::Escaped: ok = BattleResult == BattleEscaped; break;
    }
    if (!ok && !(plan->chance && missed)) why << " its numbers did not change;";
    for (const auto& [a, b] : plan->effects)
      if (r.effects.count(a) == 0 && (b < 0 || r.effects.count(b) == 0)) why << " no effect " << a << ";";
    // Character 7's magic counts every cast, and character 8's three that share it.
    const bool counts = r.c == 7 || (r.c == 8 && (r.spell == 2 || r.spell == 5 || r.spell == 8));
    if (counts && r.spell <= 8 && CurrentRecord().MagicUseCounts()[r.spell - 1] != r.magicCountsBefore + 1)
      why << " magic count not raised;";
    if (!why.str().empty()) failures += name + ":" + why.str() + "\n";
    // A knocked-out target the magic missed is raised by hand, so the plan goes on.
    if (plan->outcome == Outcome::Revived && r.target >= 0 && MemberAt(r.target).hp() <= 0) {
      MemberAt(r.target).hp() = MemberAt(r.target).maxHp();
      ActorTable[r.target].dying = 0;
      SetActorState(r.target, StateIdle);
    }
  }

  // Plays the plan to its end; the number of frames it took, or -1 when it got stuck.
  int PlayPlan(int limit) {
    for (int i = 0; i < limit; ++i) {
      if (AllCast()) return i;
      EnemyTurnGauges.fill(0);
      // A member with nothing left to cast keeps out of the way of those who have.
      for (int p = 0; p < CountPartyMembers(); ++p) {
        bool pending = false;
        for (const SpellPlan& s : todo) pending = pending || s.c == GetPartyMember(p);
        if (!pending && MenuMember != p) PartyTurnGauges[p] = 0;
      }
      Step(Player());
      if (HasFatalFailure()) return -1;
      Watch();
    }
    return -1;
  }

  // Effects still alive that a cast spawned, after the pool has had time to settle.
  std::string UnfreedEffects() const {
    std::ostringstream out;
    for (const EffectInstance& e : instances) {
      if (e.cast < 0 || e.freed >= 0) continue;
      const CastRecord& r = casts[e.cast];
      out << r.c << "/" << r.spell << " effect " << e.number << " in slot " << e.slot << " alive for "
          << frames - e.born << " frames\n";
    }
    return out.str();
  }

  std::string CastsNotMade() const {
    std::string out;
    for (const SpellPlan& plan : done) {
      bool made = false;
      for (const CastRecord& r : casts) made = made || (r.c == plan.c && r.spell == plan.spell);
      if (!made) out += std::to_string(plan.c) + "/" + std::to_string(plan.spell) + " ";
    }
    for (const SpellPlan& plan : todo)
      out += std::to_string(plan.c) + "/" + std::to_string(plan.spell) + "? ";
    return out;
  }
};

}  // namespace battletest
