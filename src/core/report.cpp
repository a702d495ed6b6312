/*
 * Gathers key=value pairs from the core, field, battle and scenes parts, in that order, and writes
 * them one per line to the path named by the report option. WriteRunReport does nothing when that
 * path is empty; a failed open or close prints a line to stderr.
 */
#include "core/report.h"

#include <cstdio>

#include "core/game_hooks.h"
#include "core/main_loop.h"
#include "core/save_record.h"
#include "platform/run_options.h"

void AppendCoreReport(ReportLines& out) {
  out.emplace_back("frame", std::to_string(FrameCounter));
  out.emplace_back("scene", std::to_string(CurrentScene));
  out.emplace_back("debug_lines", std::to_string(plat::DebugLinesPrinted()));
  out.emplace_back("slot", std::to_string(CurrentSlot));
}

ReportLines CollectReport() {
  ReportLines lines;
  AppendCoreReport(lines);
  AppendFieldReport(lines);
  AppendBattleReport(lines);
  AppendScenesReport(lines);
  return lines;
}

bool WriteReportFile(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  for (const auto& [key, value] : CollectReport()) std::fprintf(f, "%s=%s\n", key.c_str(), value.c_str());
  // A failing close counts as a failed write, since buffered lines may not have reached the file.
  return std::fclose(f) == 0;
}

void WriteRunReport() {
  const std::string& path = plat::Options().reportPath;
  if (!path.empty() && !WriteReportFile(path)) std::fprintf(stderr, "cannot write report %s\n", path.c_str());
}
