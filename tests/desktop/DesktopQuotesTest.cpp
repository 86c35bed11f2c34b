// The desktop's error lines quote outside text by the front ends' excerpt rule: a sprite's name
// (from the scene) and folder, the font's path (from the command line); none may bring escape
// bytes to the terminal or a line without end.
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "frontends/desktop/internal/SpriteFolder.h"
#include "frontends/desktop/internal/TextPictures.h"
#include "platform/core/Log.h"
#include "support/CaseName.h"

namespace {

struct SpriteQuote {
  const char* name;
  std::string folder;
  std::string sprite;
  std::string line;  // the error line up to the library's reason
};

using test_support::PrintTo;  // the cases print by name

class SpriteFolderQuotes : public testing::TestWithParam<SpriteQuote> {};

TEST_P(SpriteFolderQuotes, TheNameAndTheFolder) {
  engine::LogCapture log;
  desktop::SpriteFolder folder(GetParam().folder);
  EXPECT_EQ(folder.Load(GetParam().sprite), nullptr);
  ASSERT_EQ(log.lines().size(), 1u);
  const std::string& line = log.lines()[0].text;
  ASSERT_EQ(line.rfind(GetParam().line, 0), 0u) << line;
  // SDL_image's reason repeats the path: it is quoted by the same rule.
  const std::string reason = line.substr(GetParam().line.size());
  EXPECT_LE(reason.size(), 2 + 80 * 4 + 3) << line;
  for (unsigned char c : reason) EXPECT_GE(c, 0x20) << line;
}

const std::string NoFolder = "/no/such/sprites";

INSTANTIATE_TEST_SUITE_P(
    Desktop, SpriteFolderQuotes,
    testing::Values(
        SpriteQuote{"controlCharacterInTheName", NoFolder, "dot\x1b[2J",
                    "Sprite \"dot\\x1B[2J\" is drawn as its colour: not a plain file name"},
        SpriteQuote{"overLongName", NoFolder, std::string(300, 'n'),
                    "Sprite \"" + std::string(80, 'n') +
                        "…\" is drawn as its colour: not a plain "
                        "file name"},
        SpriteQuote{"nameNotUtf8", NoFolder, "dot\xff\xc3(",
                    "Sprite \"dot\\xFF\\xC3(\" is drawn as its colour: not a plain file name"},
        SpriteQuote{"controlCharacterInTheFolder", "/no/such\x07", "dot",
                    "Sprite \"dot\" is drawn as its colour: cannot load '/no/such\\x07/dot.png'"},
        SpriteQuote{
            "overLongFolder", "/" + std::string(200, 'f'), "dot",
            "Sprite \"dot\" is drawn as its colour: cannot load '/" + std::string(79, 'f') + "…'"},
        SpriteQuote{"folderNotUtf8", "/no/\xed\xa0\x80", "dot",
                    "Sprite \"dot\" is drawn as its colour: cannot load "
                    "'/no/\\xED\\xA0\\x80/dot.png'"}),
    test_support::ByName());

struct FontQuote {
  const char* name;
  std::string path;
  std::string shown;
};

class FontPathQuotes : public testing::TestWithParam<FontQuote> {};

TEST_P(FontPathQuotes, WhenTheFontIsMissing) {
  engine::LogCapture log;
  desktop::TextRasterizer text(GetParam().path);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].text, "Text is off: no font at '" + GetParam().shown +
                                     "' (Debian package fonts-dejavu-core)");
}

INSTANTIATE_TEST_SUITE_P(
    Desktop, FontPathQuotes,
    testing::Values(FontQuote{"controlCharacter", "/no/\x1b[2J.ttf", "/no/\\x1B[2J.ttf"},
                    FontQuote{"overLong", "/" + std::string(300, 'f'),
                              "/" + std::string(79, 'f') + "…"},
                    FontQuote{"notUtf8", "/no/\xc0\xaf.ttf", "/no/\\xC0\\xAF.ttf"}),
    test_support::ByName());

}  // namespace
