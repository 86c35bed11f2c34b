#include "soak/internal/SoakFigures.h"

#include <cstdio>
#include <fstream>

#include <nlohmann/json.hpp>

namespace soak {
namespace {

// An MB here is 1024 * 1024 bytes, the same unit MemoryAllowance is built from, so 7,864,320 bytes
// give "7.5 MB".
std::string Megabytes(const std::optional<std::int64_t>& bytes) {
  if (!bytes) return "not measured";
  char text[32];
  std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(*bytes) / (1024.0 * 1024.0));
  return text;
}

nlohmann::ordered_json OrNull(const std::optional<std::int64_t>& value) {
  // A default-constructed JSON value is null, so the key stays in the report even when there is no
  // figure for it.
  return value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json();
}

}  // namespace

void SoakFigures::Print(std::ostream& out) const {
  const Played& p = played;
  out << "pathlet-soak: " << p.levels << " of " << levelsAsked << " levels (seed " << seed
      << "): " << p.wins << " won, " << p.skipsPaid << " skipped; " << p.fails
      << " failed attempts; hints " << p.hintsAsked << " asked, " << p.hintsPaid << " paid; skips "
      << p.skipsAsked << " asked, " << p.skipsPaid << " paid; " << p.noAdPopups
      << " NoAd pop-ups\n";
  out << "  " << p.relaunches << " relaunches, " << p.pauses << " pauses, " << p.themeToggles
      << " theme toggles, " << p.adSettingChanges << " ad setting changes, " << p.panelsClosed
      << " panels closed\n";
  out << "  ads shown: " << game.interstitials << " interstitial, " << game.rewarded
      << " rewarded, " << game.appOpens << " app-open (" << p.closedAds
      << " ads and consent forms closed)\n";
  char time[160];
  std::snprintf(time, sizeof time, "  %lld frames (%.0f s of game time) in %.2f s, %.2f s of CPU\n",
                static_cast<long long>(frames), static_cast<double>(frames) / fps, wallSeconds,
                cpuSeconds);
  out << time;
  out << "  memory (resident): " << Megabytes(residentAfter100) << " after 100 levels, ";
  if (residentOutboxFull)
    out << Megabytes(residentOutboxFull) << " when the analytics outbox was full (level "
        << outboxFullAtLevel << "), ";
  out << Megabytes(residentAtEnd) << " at the end"
      << (memoryChecked ? ""
                        : " (not checked under AddressSanitizer: its quarantine keeps freed "
                          "memory; its leak checker runs at exit)")
      << "\n";
  if (failedChecks.empty()) {
    out << "  every check held\n";
    return;
  }
  for (const std::string& check : failedChecks) out << "  FAILED: " << check << "\n";
}

bool SoakFigures::WriteJson(const std::string& file) const {
  const Played& p = played;
  nlohmann::ordered_json report = {{"levelsAsked", levelsAsked},
                                   {"seed", seed},
                                   {"levels", p.levels},
                                   {"wins", p.wins},
                                   {"fails", p.fails},
                                   {"hintsAsked", p.hintsAsked},
                                   {"hintsPaid", p.hintsPaid},
                                   {"skipsAsked", p.skipsAsked},
                                   {"skipsPaid", p.skipsPaid},
                                   {"noAdPopups", p.noAdPopups},
                                   {"relaunches", p.relaunches},
                                   {"pauses", p.pauses},
                                   {"themeToggles", p.themeToggles},
                                   {"adSettingChanges", p.adSettingChanges},
                                   {"panelsClosed", p.panelsClosed},
                                   {"adsShown",
                                    {{"interstitial", game.interstitials},
                                     {"rewarded", game.rewarded},
                                     {"appOpen", game.appOpens}}},
                                   {"frames", frames},
                                   {"wallSeconds", wallSeconds},
                                   {"cpuSeconds", cpuSeconds},
                                   {"residentAfter100", OrNull(residentAfter100)},
                                   {"residentOutboxFull", OrNull(residentOutboxFull)},
                                   {"outboxFullAtLevel", outboxFullAtLevel},
                                   {"residentAtEnd", OrNull(residentAtEnd)},
                                   {"memoryChecked", memoryChecked},
                                   {"storedLevelNumber", OrNull(storedLevelNumber)},
                                   {"storedDrawing", OrNull(storedDrawing)},
                                   {"failedChecks", failedChecks}};
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << report.dump(2) << "\n";
  return static_cast<bool>(out);
}

}  // namespace soak
