// Every seed of each fuzz target and every input a fuzz run ever found breaking it, fed through
// the target's body in the normal and the sanitizer builds: a found fault stays fixed.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fuzz/FuzzTargets.h"
#include "support/CaseName.h"

namespace {

namespace fs = std::filesystem;

struct FuzzTarget {
  const char* name;  // the folders tests/fuzz/corpus/<name>, regressions/<name>, <name>.dict
  int (*body)(const std::uint8_t*, std::size_t);
};

using test_support::PrintTo;  // the cases print by name

const FuzzTarget Targets[] = {
    {"level_loader", fuzz::FuzzLevelLoader},
    {"level_content", fuzz::FuzzLevelContent},
    {"store", fuzz::FuzzStore},
    {"hard_list", fuzz::FuzzHardList},
    {"script", fuzz::FuzzScript},
    {"remote_config", fuzz::FuzzRemoteConfig},
    {"settings", fuzz::FuzzSettings},
// The browser build has no sockets or threads to serve an answer from, and fetches through the
// browser, not libcurl.
#if !defined(__EMSCRIPTEN__)
    {"http_answer", fuzz::FuzzHttpAnswer},
#endif
    {"outbox", fuzz::FuzzOutbox},
};

// The files of a folder in name order; none when it does not exist (no regression found yet).
std::vector<fs::path> Inputs(const fs::path& folder) {
  std::vector<fs::path> files;
  if (!fs::is_directory(folder)) return files;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.is_regular_file()) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

std::string Bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class FuzzCorpusTest : public testing::TestWithParam<FuzzTarget> {};

TEST_P(FuzzCorpusTest, EverySeedAndRegressionPasses) {
  const fs::path root = PATHLET_FUZZ_DIR;
  const std::string name = GetParam().name;
  std::vector<fs::path> inputs = Inputs(root / "corpus" / name);
  ASSERT_FALSE(inputs.empty()) << "no seeds in " << (root / "corpus" / name);
  EXPECT_TRUE(fs::is_regular_file(root / (name + ".dict"))) << "no dictionary for " << name;
  for (const fs::path& found : Inputs(root / "regressions" / name)) inputs.push_back(found);
  for (const fs::path& input : inputs) {
    // A broken promise aborts the run; the last name printed is the input that did it.
    std::cout << "input " << input.string() << std::endl;
    const std::string bytes = Bytes(input);
    EXPECT_EQ(GetParam().body(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()),
              0);
  }
}

INSTANTIATE_TEST_SUITE_P(Fuzz, FuzzCorpusTest, testing::ValuesIn(Targets), test_support::ByName());

}  // namespace
