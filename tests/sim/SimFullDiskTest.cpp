// The game on a data folder of a few dozen KiB: a tmpfs of that size mounted in a mount namespace
// of the test's own (as an unprivileged user, through a user namespace), so nothing outside the
// test sees it. Eight levels played must be on the disk afterwards, however little room there is.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/Store.h"
#include "support/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Runs `script` (sh, with the arguments as $1...) in new user and mount namespaces; its exit
// status, or -1 when it could not run.
int RunInNamespace(const std::string& script, const std::vector<std::string>& args) {
  std::string command = "unshare --mount --map-root-user sh -c '" + script + "' sh";
  for (const std::string& arg : args) command += " '" + arg + "'";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool NamespacesAllowed() {
  static const bool allowed = RunInNamespace("mount -t tmpfs -o size=16k tmpfs /mnt", {}) == 0;
  return allowed;
}

class SimFullDiskTest : public testing::TestWithParam<int> {};

TEST_P(SimFullDiskTest, EightLevelsPlayedAreStored) {
  if (!NamespacesAllowed())
    GTEST_SKIP() << "this machine allows no user and mount namespaces, so no small tmpfs";
  const int kib = GetParam();
  test_support::TempDir dir("pathlet-full-disk");
  const fs::path data = dir.path() / "data";
  const fs::path after = dir.path() / "after";
  fs::create_directories(data);
  fs::create_directories(after);
  const fs::path trace = dir.path() / "trace.jsonl";
  // The folder's files are copied out before the namespace, and its tmpfs, go away.
  const int status = RunInNamespace(
      "mount -t tmpfs -o size=$1k tmpfs \"$2\" || exit 99; "
      "\"$3\" --data-dir \"$2\" --trace \"$5\" \"$4\"; s=$?; "
      "cp -a \"$2\"/. \"$6\"/; exit $s",
      {std::to_string(kib), data.string(), PATHLET_SIM_BINARY,
       (fs::path(PATHLET_FIXTURE_DIR) / "disk" / "eight-levels.sim").string(), trace.string(),
       after.string()});
  ASSERT_EQ(status, 0);
  // The log's lines, which the trace carries.
  std::string lines;
  std::ifstream in(trace);
  for (std::string line; std::getline(in, line);)
    if (line.find(R"("k":"log")") != std::string::npos) lines += line + "\n";

  KeyValueStore store(after, "pathlet");
  store.Open();
  EXPECT_EQ(store.GetInt("CurrentLevelNumber", 0), 9) << lines;
  EXPECT_EQ(lines.find("store: cannot write"), std::string::npos) << lines;
  // The analytics outbox gave way, and said so although the game keeps its log off.
  EXPECT_NE(lines.find(R"("text":"analytics: )"), std::string::npos) << lines;
}

INSTANTIATE_TEST_SUITE_P(Sizes, SimFullDiskTest, testing::Values(96, 64, 32),
                         [](const testing::TestParamInfo<int>& size) {
                           return std::to_string(size.param) + "KiB";
                         });

}  // namespace
}  // namespace engine
