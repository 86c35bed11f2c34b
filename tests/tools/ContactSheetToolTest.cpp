// pathlet-contact-sheet on tiny pictures made here: the sheet's size and where each picture and
// label lands, and the refusals that leave no sheet behind.
#include <cairo.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "contactsheet/internal/SheetTool.h"
#include "support/CaseName.h"
#include "support/CommandLine.h"
#include "support/TempDir.h"

namespace contactsheet_tool_test {
namespace {

constexpr std::uint32_t Red = 0xff0000, Blue = 0x0000ff, Green = 0x00ff00;

struct SheetRun {
  int status = -1;
  std::string out, err;
};

SheetRun RunSheet(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  SheetRun run;
  run.status = contactsheet::RunContactSheet(args, out, err);
  run.out = out.str();
  run.err = err.str();
  return run;
}

void WritePng(const std::filesystem::path& path, int width, int height, std::uint32_t rgb) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, (rgb >> 16) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_write_to_png(surface, path.c_str());
  cairo_surface_destroy(surface);
}

// The sheet as read back: its size, colour type (from the PNG header) and pixels.
struct Sheet {
  int width = 0, height = 0, bitDepth = 0, colourType = 0;
  std::vector<std::uint32_t> pixels;  // 0xRRGGBB, row after row
  std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

Sheet ReadSheet(const std::filesystem::path& path) {
  Sheet sheet;
  std::ifstream file(path, std::ios::binary);
  std::string header(26, '\0');
  file.read(header.data(), 26);
  sheet.bitDepth = static_cast<unsigned char>(header[24]);
  sheet.colourType = static_cast<unsigned char>(header[25]);
  cairo_surface_t* surface = cairo_image_surface_create_from_png(path.c_str());
  sheet.width = cairo_image_surface_get_width(surface);
  sheet.height = cairo_image_surface_get_height(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < sheet.height; ++y)
    for (int x = 0; x < sheet.width; ++x)
      sheet.pixels.push_back(*reinterpret_cast<const std::uint32_t*>(data + y * stride + x * 4) &
                             0xffffff);
  cairo_surface_destroy(surface);
  return sheet;
}

// A point of the sheet and the colour it must have there.
struct Probe {
  int x, y;
  std::uint32_t rgb;
};

struct SheetCase {
  const char* name;
  std::vector<std::string> args;  // before the pictures
  std::vector<std::string> pictures;
  int width, height;
  std::vector<Probe> probes;
  int labelTop;  // the band under the first picture, which must hold ink
};
using test_support::PrintTo;  // the cases print by name

class ContactSheetTool : public testing::TestWithParam<SheetCase> {
 protected:
  void SetUp() override {
    WritePng(dir_.path() / "tall-red.png", 20, 40, Red);
    WritePng(dir_.path() / "tall-blue.png", 20, 40, Blue);
    WritePng(dir_.path() / "wide-green.png", 40, 20, Green);
    std::ofstream(dir_.path() / "notes.png") << "not a picture\n";
  }
  std::string In(const std::string& name) const { return (dir_.path() / name).string(); }
  // What the folder holds besides the pictures made for the test.
  std::vector<std::string> Written() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir_.path())) {
      const std::string name = entry.path().filename().string();
      if (name != "tall-red.png" && name != "tall-blue.png" && name != "wide-green.png" &&
          name != "notes.png")
        names.push_back(name);
    }
    return names;
  }

  test_support::TempDir dir_{"pathlet-contact-sheet"};
};

// Gap 16 around and between pictures, a 28-pixel label band under each row.
const SheetCase SheetCases[] = {
    {"TwoInARow",
     {"--columns", "2", "--width", "16"},
     {"tall-red.png:red", "tall-blue.png:blue"},
     80,
     92,
     {{24, 32, Red}, {56, 32, Blue}, {5, 5, 0xebebeb}},
     48},
    {"OneColumnStacksThem",
     {"--columns", "1", "--width", "16"},
     {"tall-red.png:red", "tall-blue.png:blue"},
     48,
     168,
     {{24, 32, Red}, {24, 108, Blue}},
     48},
    {"FewerPicturesThanColumnsMakeANarrowSheet",
     {"--width", "16"},
     {"tall-red.png:red", "tall-blue.png:blue"},
     80,
     92,
     {{24, 32, Red}, {56, 32, Blue}},
     48},
    {"RowAsTallAsItsTallestPicture",
     {"--columns", "2", "--width", "20"},
     {"wide-green.png:wide", "tall-red.png:tall", "tall-blue.png"},
     88,
     184,
     {{26, 21, Green}, {26, 40, 0xebebeb}, {62, 36, Red}, {26, 120, Blue}},
     56},
    {"DefaultWidthScalesUp",
     {},
     {"tall-red.png:01-loading"},
     272,
     540,
     {{136, 256, Red}, {17, 17, Red}, {255, 495, Red}},
     496},
};

TEST_P(ContactSheetTool, LaysThePicturesOutWithTheirLabels) {
  const SheetCase& c = GetParam();
  std::vector<std::string> args = {In("sheet.png")};
  args.insert(args.end(), c.args.begin(), c.args.end());
  for (const std::string& picture : c.pictures) args.push_back(In(picture));
  const SheetRun run = RunSheet(args);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(Written(), std::vector<std::string>{"sheet.png"});
  const Sheet sheet = ReadSheet(dir_.path() / "sheet.png");
  EXPECT_EQ(sheet.width, c.width);
  EXPECT_EQ(sheet.height, c.height);
  EXPECT_EQ(sheet.bitDepth, 8);
  EXPECT_EQ(sheet.colourType, 2);  // RGB: the sheet is opaque
  for (const Probe& probe : c.probes)
    EXPECT_EQ(sheet.At(probe.x, probe.y), probe.rgb) << "at " << probe.x << ", " << probe.y;
  bool ink = false;
  for (int y = c.labelTop; y < c.labelTop + 28; ++y)
    for (int x = 0; x < sheet.width / (c.args.empty() ? 1 : 2); ++x)
      ink = ink || sheet.At(x, y) < 0x404040;
  EXPECT_TRUE(ink) << "no label under the first picture";
}
INSTANTIATE_TEST_SUITE_P(Sheets, ContactSheetTool, testing::ValuesIn(SheetCases),
                         test_support::ByName{});

// A picture that cannot be read or a sheet that cannot be written is one line and exit 1, a bad
// command line one line and exit 2; neither leaves a file.
TEST_F(ContactSheetTool, RefusalsAreOneLineAndWriteNothing) {
  const std::string sheet = In("sheet.png"), red = In("tall-red.png");
  const std::string missing = In("none.png");
  const struct {
    const char* name;
    std::vector<std::string> args;
    int status;
    std::string says;
  } cases[] = {
      {"missing picture",
       {sheet, red, missing + ":none"},
       1,
       "cannot read the picture '" + missing + "': file not found"},
      {"folder as picture", {sheet, dir_.path().string()}, 1, "cannot read the picture"},
      {"text as picture", {sheet, In("notes.png")}, 1, "cannot read the picture"},
      {"sheet in a missing folder",
       {In("no/sheet.png"), red},
       1,
       "cannot write the sheet '" + In("no/sheet.png") + "'"},
      {"nothing", {}, 2, "OUT is required"},
      {"no picture", {sheet}, 2, "IN is required"},
      {"label without a file", {sheet, ":red"}, 2, "':red' names no file"},
      {"no columns", {sheet, "--columns", "0", red}, 2, "--columns"},
      {"width not a number", {sheet, "--width", "wide", red}, 2, "--width"},
  };
  for (const auto& c : cases) {
    const SheetRun run = RunSheet(c.args);
    EXPECT_EQ(run.status, c.status) << c.name;
    EXPECT_EQ(run.out, "") << c.name;
    EXPECT_TRUE(test_support::IsOneErrorLine(run.err, "pathlet-contact-sheet", c.says)) << c.name;
    EXPECT_EQ(Written(), std::vector<std::string>{}) << c.name;
  }
}

TEST_F(ContactSheetTool, HelpAndVersionWriteNoFile) {
  const std::string sheet = In("sheet.png"), red = In("tall-red.png");
  const SheetRun help = RunSheet({sheet, "--help", red});
  EXPECT_EQ(help.status, 0);
  EXPECT_TRUE(test_support::ListsAll(help.out, {"--columns", "--width", "OUT", "IN.png:LABEL"}));
  const SheetRun version = RunSheet({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out.rfind("pathlet-contact-sheet ", 0), 0u) << version.out;
  EXPECT_EQ(RunSheet({sheet, red, "--version"}).status, 0);
  EXPECT_EQ(Written(), std::vector<std::string>{});
}

}  // namespace
}  // namespace contactsheet_tool_test
