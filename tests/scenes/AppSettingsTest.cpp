#include "scenes/AppSettings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/core/Log.h"
#include "support/TempDir.h"
#include "support/TestRuntime.h"

namespace {

struct ApiCase {
  const char* file;
  std::int64_t apiLevel;
  int errors;
};

TEST(AppSettings, TheFileGivesTheGamesSettingsAndAnApiLevelOnlyWhenItIsOne) {
  for (const ApiCase& c : {ApiCase{R"({"apiLevel": 21, "showLogs": true})", 21, 0},
                           ApiCase{R"({"apiLevel": 0})", 33, 1},
                           ApiCase{R"({"apiLevel": 9223372036854775807})", 33, 1},
                           ApiCase{R"({"apiLevel": "34"})", 33, 1}}) {
    SCOPED_TRACE(c.file);
    test_support::TempDir dir("pathlet-settings");
    std::ofstream(dir.path() / "settings.json") << c.file;
    engine::RuntimeConfig config;
    config.appName = "pathlet";
    config.dataDirectory = dir.path();
    platform_test::TestRuntime t(60, config);
    engine::LogCapture log;
    const scenes::AppSettings settings = scenes::AppSettings::Load(t.rt);
    EXPECT_EQ(settings.apiLevel, c.apiLevel);
    EXPECT_EQ(log.CountErrors(), c.errors);
  }
}

TEST(AppSettings, WithoutADataFolderTheDefaultsHold) {
  platform_test::TestRuntime t;
  const scenes::AppSettings settings = scenes::AppSettings::Load(t.rt);
  EXPECT_EQ(settings.apiLevel, 33);
  EXPECT_FALSE(settings.showLogs);
  EXPECT_TRUE(settings.remoteConfigUrl.empty());
}

}  // namespace
