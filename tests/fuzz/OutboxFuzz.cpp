// The analytics outbox, fed any bytes as the file (and, after a marker line, its write-ahead log)
// the game finds in its data folder: opened, written to, encoded and opened again.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

#include "fuzz/FuzzTargets.h"
#include "platform/analytics/AnalyticsOutbox.h"
#include "platform/analytics/internal/UploadBatch.h"
#include "platform/core/Log.h"

namespace fuzz {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view WalMarker = "\n--wal--\n";

// One folder for the process, emptied before each input: a file moved aside by one input must
// not change what the next one finds.
const fs::path& OutboxFolder() {
  static const fs::path folder =
      fs::temp_directory_path() / ("pathlet-fuzz-outbox-" + std::to_string(::getpid()));
  return folder;
}

void WriteFile(const fs::path& file, std::string_view bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::size_t AsideCount(const fs::path& folder) {
  std::size_t count = 0;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec))
    count += entry.path().string().find(".damaged-") != std::string::npos;
  return count;
}

}  // namespace

int FuzzOutbox(const std::uint8_t* data, std::size_t size) {
  const fs::path& folder = OutboxFolder();
  std::error_code ec;
  fs::remove_all(folder, ec);
  fs::create_directories(folder, ec);
  const std::string_view text = Text(data, size);
  const std::size_t marker = text.find(WalMarker);
  const fs::path file = folder / engine::AnalyticsOutbox::FileName;
  WriteFile(file, text.substr(0, marker));
  if (marker != std::string_view::npos)
    WriteFile(fs::path(file.string() + "-wal"), text.substr(marker + WalMarker.size()));

  engine::LogCapture quiet;  // a damaged file costs a line; the fuzzer needs none of them
  bool kept = false;
  {
    engine::AnalyticsOutbox outbox(folder);
    Require(outbox.Record("app", "fuzz", {{"n", 1}}), "a sound event is recorded");
    outbox.Commit();
    const engine::OutboxBatch batch = outbox.Peek(engine::MaxBatchEvents);
    Require(!batch.events.empty(), "the event just recorded waits");
    Require(!engine::EncodeBatch(batch).empty(), "a batch encodes");
    kept = outbox.onFile();
  }
  const std::size_t filesBefore = AsideCount(folder);
  engine::AnalyticsOutbox reopened(folder);
  // Damage the first run never read (a page its commit shared with a broken one) may show only
  // now; the file then goes aside, and what it held with it.
  const bool movedAside = AsideCount(folder) != filesBefore;
  if (kept && !movedAside)
    Require(reopened.Waiting() >= 1, "an event committed on file is there after a restart");
  Require(reopened.Waiting() <= engine::AnalyticsOutbox::MaxEvents, "the cap holds on opening");
  fs::remove_all(folder, ec);
  return 0;
}

}  // namespace fuzz
