// The --report file: key=value lines of the game's main globals, written when a run ends.
#pragma once

#include <string>
#include <utility>
#include <vector>

using ReportLines = std::vector<std::pair<std::string, std::string>>;

// Each part of the game adds its own keys (defined in its own folder).
void AppendCoreReport(ReportLines& out);    // core/report.cpp
void AppendFieldReport(ReportLines& out);   // field/field_report.cpp
void AppendBattleReport(ReportLines& out);  // battle/battle_scene.cpp
void AppendScenesReport(ReportLines& out);  // scenes/scenes_report.cpp

ReportLines CollectReport();
bool WriteReportFile(const std::string& path);
