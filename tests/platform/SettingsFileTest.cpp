/*
 * Feeds settings files of many shapes to SettingsFile::Load and checks both the values that come
 * back and what is logged. The fixture's Write puts raw text at the path and its Load reads that
 * path against one set of defaults, so a test is mostly a Write followed by a Load. The log
 * capture is shared within a test, which is why loops clear it before each new case.
 */
#include "platform/core/SettingsFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "support/TempDir.h"

namespace {

using engine::SettingsFile;
using Json = nlohmann::json;

// The game's own set: the addresses of its two outside services, the API level the device bridge
// reports, and the log switch.
const Json kGameDefaults = {
    {"remoteConfigUrl", ""}, {"collectorUrl", ""}, {"apiLevel", 33}, {"showLogs", false}};

class SettingsFileTest : public ::testing::Test {
 protected:
  void Write(const std::string& text) { std::ofstream(file, std::ios::binary) << text; }
  SettingsFile Load() { return SettingsFile::Load(file, kGameDefaults); }

  test_support::TempDir dir;
  // Declared after dir because its initializer uses dir, and not const because a test may point it
  // elsewhere before calling Load.
  std::filesystem::path file = dir.path() / SettingsFile::FileName;
  engine::LogCapture log;
};

TEST_F(SettingsFileTest, AMissingFileIsWrittenWithTheDefaults) {
  // Neither "new" nor "data" exists, so Load has to create both folders before it can write the
  // file.
  file = dir.path() / "new" / "data" / SettingsFile::FileName;
  const SettingsFile first = Load();
  EXPECT_EQ(first.values(), kGameDefaults);
  EXPECT_TRUE(log.lines().empty());

  const auto text = engine::ReadTextFile(file);
  ASSERT_TRUE(text);
  EXPECT_EQ(*text, kGameDefaults.dump(2) + "\n");
  EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp"));

  Write(R"({"apiLevel": 30})");  // the written file is read from then on
  EXPECT_EQ(Load().GetInt("apiLevel"), 30);
}

TEST_F(SettingsFileTest, MembersOfTheRightTypeReplaceTheirDefaults) {
  Write(R"({"remoteConfigUrl": "http://127.0.0.1:8080/config.json", "apiLevel": 29,
            "unknownKey": [1, 2]})");
  const SettingsFile settings = Load();
  EXPECT_EQ(settings.GetText("remoteConfigUrl"), "http://127.0.0.1:8080/config.json");
  EXPECT_EQ(settings.GetInt("apiLevel"), 29);
  EXPECT_EQ(settings.GetText("collectorUrl"), "");  // not in the file
  EXPECT_FALSE(settings.GetBool("showLogs"));
  EXPECT_FALSE(settings.values().contains("unknownKey"));
  EXPECT_TRUE(log.lines().empty());

  // The type of the default decides what is accepted: the integer 29 fits a default of 0.5, while
  // 33.5 does not fit a default of 33.
  const SettingsFile reals = SettingsFile::Load(file, {{"apiLevel", 0.5}});  // a real takes 29
  EXPECT_EQ(reals.GetReal("apiLevel"), 29.0);
}

TEST_F(SettingsFileTest, EachMemberOfTheWrongTypeIsOneLineAndItsDefault) {
  Write(R"({"remoteConfigUrl": 5, "collectorUrl": null, "apiLevel": "34", "showLogs": 1,
            "unknownKey": "ignored"})");
  const SettingsFile settings = Load();
  EXPECT_EQ(settings.values(), kGameDefaults);
  // Four known members have the wrong type, null included, so four errors; the unknown key adds
  // none.
  EXPECT_EQ(log.CountErrors(), 4);
  for (const auto& line : log.lines())
    EXPECT_TRUE(line.text.find(file.string()) != std::string::npos);
  EXPECT_TRUE(log.Contains("\"apiLevel\" is a string"));

  // The first two are reals to the JSON parser, even 1e3 with its whole value, and the third is
  // 2^63, one more than an int64 can hold.
  for (const char* number : {"33.5", "1e3", "9223372036854775808"}) {
    log.Clear();
    Write(std::string(R"({"apiLevel": )") + number + "}");
    EXPECT_EQ(Load().GetInt("apiLevel"), 33) << number;
    EXPECT_EQ(log.CountErrors(), 1) << number;
  }
}

TEST_F(SettingsFileTest, ADamagedFileIsOneLineTheDefaultsAndLeftAlone) {
  // The explicit length of 17 keeps the NUL after the 16 characters of otherwise good JSON. The
  // last text exceeds MaxBytes because the JSON around the filler adds to it.
  for (const std::string& text :
       {std::string("{\"apiLevel\": "), std::string(""), std::string("[33]"), std::string("null"),
        std::string("{\"apiLevel\": 30}\0", 17), std::string(R"({"a": [[[[1]]]]})"),
        R"({"remoteConfigUrl": ")" + std::string(SettingsFile::MaxBytes, 'x') + R"("})"}) {
    log.Clear();
    Write(text);
    EXPECT_EQ(Load().values(), kGameDefaults) << text.substr(0, 40);
    ASSERT_EQ(log.lines().size(), 1u) << text.substr(0, 40);
    EXPECT_EQ(log.CountErrors(), 1);
    EXPECT_NE(log.lines()[0].text.find(file.string()), std::string::npos);
    EXPECT_EQ(engine::ReadTextFile(file), text);
  }
}

TEST_F(SettingsFileTest, UnreadableOrUnwritablePlacesGiveTheDefaults) {
  // The path exists, so this is a failed read and not the missing file that would be written with
  // defaults.
  std::filesystem::create_directory(file);  // a folder where the file should be
  EXPECT_EQ(Load().values(), kGameDefaults);
  EXPECT_EQ(log.CountErrors(), 1);
  EXPECT_TRUE(log.Contains("could not be read"));

  log.Clear();
  // The parent is a plain file, so the folder cannot be made; the defaults must still be returned.
  const std::filesystem::path underAFile = dir.path() / "plain" / SettingsFile::FileName;
  std::ofstream(dir.path() / "plain") << "not a folder";
  EXPECT_EQ(SettingsFile::Load(underAFile, kGameDefaults).values(), kGameDefaults);
  EXPECT_EQ(log.CountErrors(), 1);
  EXPECT_TRUE(log.Contains("could not be written"));
}

}  // namespace
