/*
 * Reports the scene globals of the title, slot confirmation, opening, ending, clear-save question
 * and option screens as key and value text pairs in a ReportLines list.
 */
#include <string>

#include "core/report.h"
#include "scenes/ending.h"
#include "scenes/opening.h"
#include "scenes/option_screens.h"
#include "scenes/save_slot_screens.h"
#include "scenes/title.h"

void AppendScenesReport(ReportLines& out) {
  // Each pair takes its key as given and the value as decimal text from std::to_string; lines come
  // out in the order of the add calls below.
  auto add = [&out](const char* key, int value) { out.emplace_back(key, std::to_string(value)); };
  add("title_state", TitleState);
  add("title_cursor", TitleCursor);
  add("title_frame", TitleFrame);
  add("title_portrait", TitlePortrait);
  add("confirm_step", ConfirmStep);
  add("confirm_choice", ConfirmChoice);
  add("opening_page", OpeningPageIndex);
  add("opening_page_frame", OpeningPageFrame);
  add("opening_started", OpeningStarted);
  add("new_game_plus_pending", NewGamePlusPending);
  add("ending_stage", EndingStage);
  add("ending_frame", EndingFrame);
  add("ending_timer", EndingTimer);
  add("ending_message", EndingMessage);
  add("clear_save_step", ClearSaveStep);
  add("clear_save_choice", ClearSaveChoice);
  add("volume_row", VolumeRow);
  add("volume_edit_mode", VolumeEditMode);
  add("button_config_cursor", ButtonConfigCursor);
  add("assigned_count", AssignedCount);
  add("quit_line", QuitLine);
  add("manual_page", ManualPage);
  add("trophy_picture_open", TrophyPictureOpen);
}
