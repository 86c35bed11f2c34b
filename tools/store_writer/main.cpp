// Writes the store frame after frame until killed; the crash test kills it at random moments.
//
// usage: pathlet-store-writer <directory> [--frame-end]
// Frame n sets every key to a value derived from n (see StoreCrashTest.cpp), flushes, then writes
// "n\n" to standard output. With --frame-end it hands the frame to the writer thread as the
// runtime's frame end does (FlushWhenDue) and reports it without waiting, so that kills land
// while the thread writes and newer frames replace ones not yet started. It resumes from the frame
// found in the store, so successive runs over one directory keep one unbroken history.

#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/core/Store.h"

namespace {

constexpr int kPaddingKeys = 40;  // makes each write long enough to be cut part-way

void SetFrame(engine::KeyValueStore& store, int32_t n) {
  store.SetInt("frame", n);
  store.SetInt("a", n * 3);
  store.SetInt("k" + std::to_string(n % 7), n);
  store.SetInt("odd \"key\"\n=", -n);
  for (int i = 0; i < kPaddingKeys; ++i) store.SetInt("pad" + std::to_string(i), n * 41 + i);
}

bool Report(int32_t n) {
  const std::string line = std::to_string(n) + "\n";
  return ::write(STDOUT_FILENO, line.data(), line.size()) == static_cast<ssize_t>(line.size());
}

}  // namespace

int main(int argc, char** argv) {
  const bool frameEnd = argc == 3 && std::string(argv[2]) == "--frame-end";
  if (argc != 2 && !frameEnd) {
    std::fprintf(stderr, "usage: %s <directory> [--frame-end]\n", argv[0]);
    return 2;
  }
  // The game's name, as the crash test opens the file.
  engine::KeyValueStore store{std::filesystem::path(argv[1]), "pathlet"};
  store.Open();
  // A bounded run: if the parent never kills us, we still end.
  for (int32_t n = store.GetInt("frame", -1) + 1; n < 1'000'000; ++n) {
    SetFrame(store, n);
    if (!(frameEnd ? store.FlushWhenDue(n) : store.Flush())) return 3;
    if (!Report(n)) return 4;
  }
  return 0;
}
