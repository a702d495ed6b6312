// Battle scene: not built yet; the scene number runs nothing and battle actors stand still.
#include "core/game_hooks.h"
#include "core/game_reset.h"
#include "core/report.h"
void RunBattleScene() {}
void RunPartyMemberState(int) {}
void RunEnemyHitReaction(int) {}
void ResetBattleState() {}
void AppendBattleReport(ReportLines& out) { out.emplace_back("battle_result", "0"); }
