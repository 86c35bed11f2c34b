// Records analytics events frame after frame while uploading them, until killed; the outbox crash
// test kills it at random moments.
//
// usage: pathlet-analytics-writer <directory> <collector url> <run>
// Frame n records kEventsPerFrame events with the body {"run":R,"frame":n,"i":i}, commits them
// (the end of the frame), then writes "n\n" to standard output.

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/analytics/AnalyticsOutbox.h"
#include "platform/analytics/AnalyticsUploader.h"

namespace {

constexpr int kEventsPerFrame = 5;  // as OutboxCrashTest.cpp expects

bool Report(int n) {
  const std::string line = std::to_string(n) + "\n";
  return ::write(STDOUT_FILENO, line.data(), line.size()) == static_cast<ssize_t>(line.size());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s <directory> <collector url> <run>\n", argv[0]);
    return 2;
  }
  const int run = std::atoi(argv[3]);
  engine::AnalyticsOutbox outbox{std::filesystem::path(argv[1])};
  if (!outbox.onFile()) return 3;
  engine::UploadSettings settings;
  settings.collectorUrl = argv[2];
  // Uploads every few frames, so kills land before, during and after them.
  settings.interval = std::chrono::milliseconds(3);
  settings.maxRetryDelay = std::chrono::milliseconds(20);
  engine::AnalyticsUploader uploader(outbox, settings);
  // A bounded run: if the parent never kills us, we still end.
  for (int n = 0; n < 20'000; ++n) {
    for (int i = 0; i < kEventsPerFrame; ++i)
      outbox.Record("progression", "frame", {{"run", run}, {"frame", n}, {"i", i}});
    outbox.Commit();
    if (!Report(n)) return 4;
    // About a frame at a thousand frames a second: the uploader keeps up, so the cap never drops.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return 0;
}
