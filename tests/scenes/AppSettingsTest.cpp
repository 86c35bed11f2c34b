#include "scenes/internal/AppSettings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/core/Log.h"
#include "support/TempDir.h"
#include "support/TestRuntime.h"

namespace {

// The settings a data folder holding this settings file gives.
scenes::AppSettings LoadFrom(const std::string& file) {
  test_support::TempDir dir("pathlet-settings");
  // The temporary stream closes at the end of this statement, so the whole file is on disk before
  // Load reads it.
  std::ofstream(dir.path() / "settings.json") << file;
  engine::RuntimeConfig config;
  config.appName = "pathlet";
  config.dataDirectory = dir.path();
  platform_test::TestRuntime t(60, config);
  return scenes::AppSettings::Load(t.rt);
}

struct ApiCase {
  const char* file;
  std::int64_t apiLevel;
  int errors;
};

// A refused level falls back to 33 with one error. The third number is the largest signed 64-bit
// value: it parses as an integer, so only a range check can refuse it. "34" is refused for being
// text, though its digits would do.
TEST(AppSettings, TheFileGivesTheGamesSettingsAndAnApiLevelOnlyWhenItIsOne) {
  for (const ApiCase& c : {ApiCase{R"({"apiLevel": 21, "showLogs": true})", 21, 0},
                           ApiCase{R"({"apiLevel": 0})", 33, 1},
                           ApiCase{R"({"apiLevel": 9223372036854775807})", 33, 1},
                           ApiCase{R"({"apiLevel": "34"})", 33, 1}}) {
    SCOPED_TRACE(c.file);
    engine::LogCapture log;
    const scenes::AppSettings settings = LoadFrom(c.file);
    EXPECT_EQ(settings.apiLevel, c.apiLevel);
    EXPECT_EQ(log.CountErrors(), c.errors);
  }
}

struct KeyCase {
  std::string file;
  const char* field;  // which value the case is about
  std::string expected;
  int errors;
};

// A key or ad unit of the wrong form keeps the test value, with a line that names the key and
// never what the file held.
TEST(AppSettings, AdKeysOfTheirFormOrTheTestValues) {
  // Default-constructed keys are the test values, so a refused case expects its own field from
  // here.
  const scenes::AdKeys test;
  const std::string key86(86, 'k');
  for (const KeyCase& c :
       {KeyCase{R"({"maxSdkKey": ")" + key86 + R"("})", "maxSdkKey", key86, 0},
        KeyCase{R"({"maxSdkKey": "secret-but-short"})", "maxSdkKey", test.maxSdkKey, 1},
        KeyCase{R"({"maxInterstitialAdUnitId": "0123456789abcdef"})", "maxInterstitialAdUnitId",
                "0123456789abcdef", 0},
        KeyCase{R"({"maxInterstitialAdUnitId": "0123456789ABCDEF"})", "maxInterstitialAdUnitId",
                test.maxInterstitialAdUnitId, 1},
        KeyCase{R"({"admobAppOpenId": "ca-app-pub-1234567890123456/1234567890"})", "admobAppOpenId",
                "ca-app-pub-1234567890123456/1234567890", 0},
        KeyCase{R"({"admobAppOpenId": "ca-app-pub-123/456"})", "admobAppOpenId",
                test.admobAppOpenId, 1},
        KeyCase{R"({"consentTestDeviceId": "4a1f0c9e7b3d2a6f8e5c1b0d9a7f3e2c"})",
                "consentTestDeviceId", test.consentTestDeviceId, 1}}) {
    SCOPED_TRACE(c.file);
    engine::LogCapture log;
    const scenes::AdKeys keys = LoadFrom(c.file).ads;
    const std::string field = c.field;
    // The last branch takes every name not listed above it, so a case for a further field needs
    // its own branch or it compares consentTestDeviceId.
    const std::string& read = field == "maxSdkKey"                 ? keys.maxSdkKey
                              : field == "maxInterstitialAdUnitId" ? keys.maxInterstitialAdUnitId
                              : field == "admobAppOpenId"          ? keys.admobAppOpenId
                                                                   : keys.consentTestDeviceId;
    EXPECT_EQ(read, c.expected);
    EXPECT_EQ(log.CountErrors(), c.errors);
    EXPECT_FALSE(log.Contains("secret-but-short"));
    if (c.errors) {
      // The error has to name the key, since it may not quote the rejected value.
      EXPECT_TRUE(log.Contains(c.field));
    }
  }
}

struct AddressCase {
  std::string file;
  std::string privacy, store;  // the addresses read
  int errors;
  const char* says;  // a part of an error line
};

// The web pages the game opens: an https address with a host, or the default with one line that
// names the key.
TEST(AppSettings, WebPagesAreHttpsAddressesOrTheDefaults) {
  const scenes::AppSettings defaults;
  const std::string privacy = defaults.privacyPolicyUrl, store = defaults.storePageUrl;
  for (const AddressCase& c : {
           AddressCase{R"({"privacyPolicyUrl": "https://example.org/privacy?lang=en",)"
                       R"( "storePageUrl": "https://store.example.com/app/pathlet"})",
                       "https://example.org/privacy?lang=en",
                       "https://store.example.com/app/pathlet", 0, ""},
           AddressCase{R"({"privacyPolicyUrl": "http://example.org/privacy"})", privacy, store, 1,
                       "settings: privacyPolicyUrl is not an https address with a host"},
           AddressCase{R"({"storePageUrl": ""})", privacy, store, 1,
                       "settings: storePageUrl is not an https address with a host"},
           AddressCase{R"({"storePageUrl": "https://"})", privacy, store, 1, "storePageUrl"},
           AddressCase{R"x({"privacyPolicyUrl": "javascript:alert(1)", "storePageUrl": "%%"})x",
                       privacy, store, 2, "privacyPolicyUrl"},
           // Of the wrong type: the file's own line, and the default is used.
           AddressCase{R"({"privacyPolicyUrl": 7})", privacy, store, 1, "privacyPolicyUrl"},
       }) {
    SCOPED_TRACE(c.file);
    engine::LogCapture log;
    const scenes::AppSettings settings = LoadFrom(c.file);
    EXPECT_EQ(settings.privacyPolicyUrl, c.privacy);
    EXPECT_EQ(settings.storePageUrl, c.store);
    EXPECT_EQ(log.CountErrors(), c.errors);
    if (c.errors) {
      EXPECT_TRUE(log.Contains(c.says));
    }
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
