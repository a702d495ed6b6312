// The battle's seams to the rest of the game: the actor routines of its fighters and its
// report keys.
#include <string>

#include "battle/battle_state.h"
#include "battle/enemy_damage.h"
#include "battle/member_states.h"
#include "core/actor.h"
#include "core/actor_routines.h"
#include "core/report.h"
#include "core/save_record.h"

namespace {

template <typename T, std::size_t N>
std::string JoinFirst(const std::array<T, N>& values, int count) {
  std::string s;
  for (int i = 0; i < count && i < static_cast<int>(N); ++i) {
    if (i > 0) s += ',';
    s += std::to_string(values[i]);
  }
  return s;
}

}  // namespace

void RunPartyMemberState(int slot) {
  if (!IsActorSlot(slot)) return;
  const Actor& a = ActorTable[slot];
  UpdateBattleMemberActor(a.state, a.number, slot);
}

void RunEnemyHitReaction(int slot) { UpdateEnemyActor(slot); }

void AppendBattleReport(ReportLines& out) {
  const int enemies = EnemyCount < 0 ? 0 : EnemyCount > BattleEnemyMax ? BattleEnemyMax : EnemyCount;
  std::array<int, BattleEnemyMax> life{};
  std::array<int, BattlePlaces> states{};
  for (int e = 0; e < BattleEnemyMax; ++e) life[e] = ActorTable[FirstEnemySlot + e].life;
  for (int p = 0; p < BattlePlaces; ++p) states[p] = ActorTable[p].state;
  int queued = 0;
  for (const QueueEntry& q : ActionQueue) queued += q.state == QueueEntryState::Live ? 1 : 0;
  out.emplace_back("battle_result", std::to_string(BattleResult));
  out.emplace_back("battle_frame", std::to_string(BattleFrame));
  out.emplace_back("enemy_count", std::to_string(EnemyCount));
  out.emplace_back("battle_enemy_types", JoinFirst(BattleEnemyTypes, enemies));
  out.emplace_back("enemy_life", JoinFirst(life, enemies));
  out.emplace_back("action_queue_length", std::to_string(queued));
  out.emplace_back("victory_timer", std::to_string(VictoryTimer));
  out.emplace_back("defeat_timer", std::to_string(DefeatTimer));
  out.emplace_back("member_states", JoinFirst(states, CountPartyMembers()));
  out.emplace_back("escape_gauge", std::to_string(EscapeGauge));
  out.emplace_back("result_stage", std::to_string(ResultStage));
}
