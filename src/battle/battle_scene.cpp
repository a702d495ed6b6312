// Battle scene: not built yet; the scene number runs nothing and battle actors stand still.
#include "battle/battle_state.h"
#include "battle/enemy_damage.h"
#include "core/actor_routines.h"
#include "core/game_hooks.h"
#include "core/game_reset.h"
#include "core/report.h"
void RunBattleScene() {}
void RunPartyMemberState(int) {}
void RunEnemyHitReaction(int slot) { UpdateEnemyActor(slot); }
void AppendBattleReport(ReportLines& out) { out.emplace_back("battle_result", std::to_string(BattleResult)); }
