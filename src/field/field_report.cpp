// The field's keys in the run report.
#include <cmath>
#include <cstdio>
#include <string>

#include "core/actor.h"
#include "core/block_tables.h"
#include "core/report.h"
#include "core/save_record.h"
#include "field/camp_menu.h"
#include "field/field_state.h"
#include "field/hub_windows_report.h"
#include "world/encounter_state.h"
#include "world/world_state.h"

namespace {

// Whole numbers print without a fraction; anything else with two decimals.
std::string FormatPosition(float v) {
  // A whole number prints without a fraction, for example 640.0 as "640", and any other value with
  // two decimals, for example 640.5 as "640.50". Infinity and NaN take the two-decimal branch.
  char text[48];
  if (std::isfinite(v) && v == std::floor(v)) {
    std::snprintf(text, sizeof text, "%.0f", static_cast<double>(v));
  } else {
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(v));
  }
  return text;
}

// A word of every party member, places 0 up to the party size, comma-separated.
template <typename Word>
std::string PartyList(Word word) {
  // For a party of characters 0 and 3, the identity word gives "0,3". An empty party gives an
  // empty string.
  std::string text;
  const int n = CountPartyMembers();
  for (int p = 0; p < n; ++p) {
    if (p > 0) text += ',';
    text += std::to_string(word(GetPartyMember(p)));
  }
  return text;
}

}  // namespace

// Keys are appended in a fixed order, each with its value as text. The hp and sp lists line up
// entry by entry with the party list, and the hub window and camp menu keys come last.
void AppendFieldReport(ReportLines& out) {
  SaveRecord& rec = CurrentRecord();
  // Actor 0 is the player.
  const Actor& player = ActorTable[0];
  out.emplace_back("floor", std::to_string(CurrentFloor));
  out.emplace_back("camera_x", FormatPosition(CameraX));
  out.emplace_back("camera_y", FormatPosition(CameraY));
  out.emplace_back("player_x", FormatPosition(player.centerX));
  out.emplace_back("player_y", FormatPosition(player.centerY));
  out.emplace_back("money", std::to_string(rec.money()));
  out.emplace_back("party", PartyList([](int c) { return c; }));
  // GetCharacterWord reads the member's HP and SP words by character number, not by party place.
  out.emplace_back("hp", PartyList([](int c) { return GetCharacterWord(c, MemberHp); }));
  out.emplace_back("sp", PartyList([](int c) { return GetCharacterWord(c, MemberSp); }));
  out.emplace_back("field_frame", std::to_string(FieldFrame));
  out.emplace_back("save_count", std::to_string(rec.saveCount()));
  out.emplace_back("return_floor", std::to_string(rec.returnFloor()));
  out.emplace_back("deepest_floor", std::to_string(rec.deepestFloor()));
  out.emplace_back("last_save_frame", std::to_string(LastSaveFrame));
  out.emplace_back("floor_exit_timer", std::to_string(FloorExitTimer));
  out.emplace_back("symbol_chase_frames", std::to_string(SymbolChaseFrames));
  out.emplace_back("boss_symbol_chase_frames", std::to_string(BossSymbolChaseFrames));
  out.emplace_back("boss_battle_code", std::to_string(BossBattleCode));
  out.emplace_back("current_story_event", std::to_string(CurrentStoryEvent));
  out.emplace_back("arena_round", std::to_string(ArenaRound));
  out.emplace_back("block_tile_count", std::to_string(BlockTileCount));
  out.emplace_back("block_collision_count", std::to_string(BlockCollisionCount));
  out.emplace_back("block_object_count", std::to_string(BlockObjectCount));
  out.emplace_back("actor_high_water", std::to_string(ActorHighWater));
  out.emplace_back("actor_spawn_count", std::to_string(ActorSpawnCount));
  out.emplace_back("actor_spawn_count_at_high_water", std::to_string(ActorSpawnCountAtHighWater));
  AppendHubWindowsReport(out);
  AppendCampMenuReport(out);
}
