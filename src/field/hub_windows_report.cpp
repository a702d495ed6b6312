/*
 * Adds the hub windows' state to a report as key and value lines. It covers the shop, the talk
 * spots, recruiting, the stone dialog, the party removal, the special powers and the chest
 * message. Each value is written as decimal text by std::to_string, and the keys go in a fixed
 * order, so two reports line up key by key.
 */
#include "field/hub_windows_report.h"

#include <string>

#include "field/field_party_removal.h"
#include "field/field_shop.h"
#include "field/field_special_powers.h"
#include "field/field_state.h"
#include "field/field_stones.h"

void AppendHubWindowsReport(ReportLines& out) {
  // The lambda captures out by reference, so every add appends to the caller's list, building each
  // entry in place from the key and the value's text.
  const auto add = [&](const char* key, int value) { out.emplace_back(key, std::to_string(value)); };
  add("shop_open", ShopOpen);
  add("shop_id", ShopId);
  add("shop_mode", ShopMode);
  add("shop_menu_cursor", ShopMenuCursor);
  add("shop_list_cursor", ShopListCursor);
  add("shop_quantity", ShopQuantity);
  add("shop_sell_step", ShopSellStep);
  add("shop_sell_cursor", ShopSellCursor);
  add("shop_member", ShopMember);
  add("shop_equip_count", ShopEquipCount);
  add("shop_equip_pick", ShopEquipPick);
  add("shop_frame", ShopFrame);
  add("open_talk_spot", OpenTalkSpot);
  add("open_recruit_member", OpenRecruitMember);
  add("dialogue_page", DialoguePage);
  add("recruit_cursor", RecruitCursor);
  add("open_stone", OpenStone);
  add("stone_dialog_frames", StoneDialogFrames);
  add("stone_cursor", StoneCursor);
  add("stone_breakable", StoneBreakable);
  add("party_removal_open", PartyRemovalOpen);
  add("removal_cursor", RemovalCursor);
  add("removal_anim_frames", RemovalAnimFrames);
  add("special_powers_open", SpecialPowersOpen);
  add("special_powers_state", SpecialPowersState);
  add("chest_message_open", ChestMessageOpen);
}
