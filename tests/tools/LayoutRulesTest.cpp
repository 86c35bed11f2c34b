// The layout rules: a clean settings screen passes; each deliberately broken variant of it gives
// exactly its rule's fault, on the right element; a malformed record is one `record` fault.
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "layoutcheck/LayoutCheck.h"
#include "layoutcheck/internal/Contrast.h"
#include "support/CaseName.h"

namespace layoutcheck_test {
namespace {

using layoutcheck::CheckLayout;
using layoutcheck::LayoutCase;
using layoutcheck::LayoutFault;
using nlohmann::json;

const LayoutCase Settings{"settings", "360x640@3", "dark"};

// The HUD's two buttons with their labels, the settings pop-up (dimming, card, title, close
// button) and a banner ad with its label, laid out within the rules.
json SettingsScreen() {
  std::ifstream in(std::string(PATHLET_FIXTURE_DIR) + "/layout/settings.json");
  return json::parse(in, nullptr, false);
}

// The element of the fixture with this path.
json& At(json& record, const std::string& path) {
  for (json& e : record["elements"])
    if (e["path"] == path) return e;
  ADD_FAILURE() << "no element " << path;
  static json none;
  return none;
}

constexpr const char* SettingBtn = "Canvas/hud/topBar/settingBtn";
constexpr const char* SettingLabel = "Canvas/hud/topBar/settingBtn/Label";
constexpr const char* HintBtn = "Canvas/hud/topBar/hintBtn";
constexpr const char* HintLabel = "Canvas/hud/topBar/hintBtn/Label";
constexpr const char* MenuPanel = "Canvas/settingMenu";
constexpr const char* Title = "Canvas/settingMenu/Card/Title";
constexpr const char* CloseBtn = "Canvas/settingMenu/Card/settingCloseBtn";

std::string Lines(const std::vector<LayoutFault>& faults) {
  std::string text;
  for (const LayoutFault& f : faults) text += f.Line() + "\n";
  return text;
}

TEST(LayoutRules, TheCleanScreenPasses) {
  const json record = SettingsScreen();
  ASSERT_TRUE(record.is_object()) << "the fixture did not read";
  EXPECT_EQ(Lines(CheckLayout(record, Settings)), "");
}

// A fault names the case, the element, the rule and what is wrong, on one line.
TEST(LayoutRules, AFaultReadsAsOneLine) {
  json record = SettingsScreen();
  At(record, CloseBtn)["rect"] = {264, 176, 40, 40};
  const std::vector<LayoutFault> faults = CheckLayout(record, Settings);
  ASSERT_EQ(faults.size(), 1u) << Lines(faults);
  EXPECT_EQ(faults[0].Line(),
            "settings 360x640@3 dark: settingCloseBtn: target-size: 40 x 40 dp, under 48 x 48");
}

struct Broken {
  const char* name;
  std::function<void(json&)> breakIt;
  const char* element;  // as the fault names it
  const char* rule;
  const char* says;  // a fragment of the detail
};
using test_support::PrintTo;  // the cases print by name

class BrokenLayout : public testing::TestWithParam<Broken> {};

TEST_P(BrokenLayout, GivesExactlyItsRulesFault) {
  json record = SettingsScreen();
  GetParam().breakIt(record);
  const std::vector<LayoutFault> faults = CheckLayout(record, Settings);
  ASSERT_EQ(faults.size(), 1u) << Lines(faults);
  EXPECT_EQ(faults[0].rule, GetParam().rule) << faults[0].Line();
  EXPECT_EQ(faults[0].element, GetParam().element) << faults[0].Line();
  EXPECT_NE(faults[0].detail.find(GetParam().says), std::string::npos) << faults[0].Line();
}

// Each case breaks one rule once; a label that shares its object name with others is named by
// as much of its path as tells it apart.
const Broken BrokenCases[] = {
    {"TextPastItsButton",
     [](json& r) {
       At(r, SettingLabel)["extent"] = {4, 42, 40, 30};
     },
     "settingBtn/Label", "text-clipped", "its rect [10, 30, 56, 56] (left 6 dp)"},
    {"TitlePastItsCard",
     [](json& r) {
       At(r, Title)["rect"] = {30, 180, 200, 40};
       At(r, Title)["extent"] = {34, 186, 120, 26};
     },
     "Title", "text-clipped", "the card Card [40, 160, 280, 320] (left 6 dp)"},
    {"ButtonsOverlap",
     [](json& r) {
       At(r, HintBtn)["rect"] = {60, 30, 56, 56};
     },
     "settingBtn", "overlap", "overlaps hintBtn by 6 x 56 dp"},
    {"TitleIntoItsCloseButton",
     [](json& r) {
       At(r, Title)["rect"] = {60, 180, 220, 40};
       At(r, Title)["extent"] = {64, 186, 200, 26};
     },
     "Title", "overlap", "runs into settingCloseBtn by 8 x 26 dp"},
    {"HudButtonUnderThePopUp",
     [](json& r) {
       At(r, HintBtn)["rect"] = {60, 300, 56, 56};
     },
     "hintBtn", "covered", "under the card Card of settingMenu"},
    {"HudLabelUnderTheBanner",
     [](json& r) {
       At(r, HintLabel)["rect"] = {100, 570, 56, 30};
       At(r, HintLabel)["extent"] = {110, 572, 20, 26};
     },
     "hintBtn/Label", "covered", "under the ad banner by 56 x 30 dp"},
    {"CloseButtonTooSmall",
     [](json& r) {
       At(r, CloseBtn)["rect"] = {264, 176, 40, 56};
     },
     "settingCloseBtn", "target-size", "40 x 56 dp, under 48 x 48"},
    {"ButtonsTooClose",
     [](json& r) {
       At(r, HintBtn)["rect"] = {70, 30, 56, 56};
     },
     "settingBtn", "spacing", "4 dp from hintBtn, under 8"},
    {"ButtonsTooCloseCornerToCorner",
     [](json& r) {
       At(r, HintBtn)["rect"] = {69, 89, 56, 56};
     },
     "settingBtn", "spacing", "4.2 dp from hintBtn"},
    {"ButtonPastTheScreen",
     [](json& r) {
       At(r, CloseBtn)["rect"] = {320, 172, 56, 56};
     },
     "settingCloseBtn", "offscreen", "leaves the screen (right 16 dp)"},
    {"ButtonUnderTheStatusBar",
     [](json& r) {
       At(r, SettingBtn)["rect"] = {10, 10, 56, 56};
     },
     "settingBtn", "offscreen", "leaves the safe area [0, 24, 360, 592] (top 14 dp)"},
    {"DimmingPastTheScreen",
     [](json& r) {
       At(r, MenuPanel)["rect"] = {0, 0, 360, 700};
     },
     "settingMenu", "offscreen", "leaves the screen (bottom 60 dp)"},
    {"DarkLabelOnDarkButton", [](json& r) { At(r, HintLabel)["color"] = "#445566"; },
     "hintBtn/Label", "contrast",
     "#445566 on #223344: 1.68:1, under 3:1 for large text (25.3 dp); the record says 12.92:1"},
    {"GreyTitleAtNormalSize", [](json& r) { At(r, Title)["color"] = "#808080"; }, "Title",
     "contrast", "#808080 on #ffffff: 3.94:1, under 4.5:1 for normal text (20 dp)"},
    {"FaintUntracedLines", [](json& r) { r["level"]["lines"]["basic"] = "#1a2530"; }, "level",
     "line-contrast", "the basic line #1a2530 on #101820: 1.15:1, under 3:1"},
    {"CompletionCardOverTheDrawing",
     [](json& r) {
       for (json& e : r["elements"])
         if (e["panel"] == "settingMenu") e["panel"] = "levelCompleteMenu";
     },
     "Card", "drawing-covered",
     "covers 280 x 290 dp of the drawing [40, 150, 280, 300] while levelCompleteMenu shows"},
};
INSTANTIATE_TEST_SUITE_P(Rules, BrokenLayout, testing::ValuesIn(BrokenCases),
                         test_support::ByName{});

// What is within the rules however near their bounds, and what a rule does not ask.
struct Allowed {
  const char* name;
  std::function<void(json&)> change;
};
class AllowedLayout : public testing::TestWithParam<Allowed> {};

TEST_P(AllowedLayout, GivesNoFault) {
  json record = SettingsScreen();
  GetParam().change(record);
  EXPECT_EQ(Lines(CheckLayout(record, Settings)), "");
}

const Allowed AllowedCases[] = {
    {"GreyTitleAtLargeSize",
     [](json& r) {
       At(r, Title)["color"] = "#808080";
       At(r, Title)["fontSize"] = 24;
     }},
    {"ContrastTheRecordUnderstates", [](json& r) { At(r, HintLabel)["contrast"] = 1.0; }},
    {"TargetWithinRounding",
     [](json& r) {
       At(r, CloseBtn)["rect"] = {256, 172, 47.6, 47.6};
     }},
    {"SpacingWithinRounding",
     [](json& r) {
       At(r, HintBtn)["rect"] = {73.6, 30, 56, 56};
     }},
    {"ExtentWithinRounding",
     [](json& r) {
       At(r, SettingLabel)["extent"] = {9.6, 42, 56.8, 30};
     }},
    {"SafeAreaWithinRounding",
     [](json& r) {
       At(r, SettingBtn)["rect"] = {10, 23.6, 56, 56};
     }},
    {"InactiveButtonsMayTouch",
     [](json& r) {
       At(r, HintBtn)["rect"] = {40, 30, 56, 56};
       At(r, HintBtn)["interactive"] = false;
     }},
    {"PopUpOverTheDrawingBeforeTheLevelIsDone", [](json&) {}},
    {"NoDrawingOnScreen", [](json& r) { r["level"] = nullptr; }},
    // A dialog over a panel (not the HUD) may hide that panel's texts: the panel waits for it.
    {"PanelTextUnderAnotherPanelsCard",
     [](json& r) {
       At(r, Title)["panel"] = "rateUsPanel";
       json card = At(r, "Canvas/settingMenu/Card");
       card["path"] = "Canvas/settingMenu/Card2";
       r["elements"].push_back(card);  // a card of the settings again, over the title
     }},
    {"AdsOwnLabelBeforeIt",
     [](json& r) {
       json& elements = r["elements"];
       std::swap(elements[8], elements[9]);  // the banner's label, then its area
     }},
};
INSTANTIATE_TEST_SUITE_P(Rules, AllowedLayout, testing::ValuesIn(AllowedCases),
                         test_support::ByName{});

struct Malformed {
  const char* name;
  std::function<void(json&)> spoil;
  const char* says;
};
class MalformedLayout : public testing::TestWithParam<Malformed> {};

TEST_P(MalformedLayout, IsOneRecordFault) {
  json record = SettingsScreen();
  GetParam().spoil(record);
  const std::vector<LayoutFault> faults = CheckLayout(record, Settings);
  ASSERT_EQ(faults.size(), 1u) << Lines(faults);
  EXPECT_EQ(faults[0].rule, "record");
  EXPECT_EQ(faults[0].element, "record");
  EXPECT_EQ(faults[0].detail, GetParam().says) << faults[0].Line();
}

const Malformed MalformedCases[] = {
    {"NotAnObject",
     [](json& r) {
       r = json::array({1, 2});
     },
     "the record: not an object"},
    {"AnotherRecord", [](json& r) { r["k"] = "state"; }, "k: not 'layout'"},
    {"AnotherRecordOfEscapes", [](json& r) { r["k"] = "\x1b[2J" + std::string(100'000, 'k'); },
     "k: not 'layout'"},
    {"NoElements", [](json& r) { r.erase("elements"); }, "elements: missing"},
    {"ElementsNotAnArray", [](json& r) { r["elements"] = json::object(); },
     "elements: not an array"},
    {"NoLevel", [](json& r) { r.erase("level"); }, "level: missing"},
    {"ScreenWithoutDensity", [](json& r) { r["screen"].erase("density"); },
     "screen.density: missing"},
    {"SafeAreaOfThreeNumbers",
     [](json& r) {
       r["screen"]["safe"] = {0, 24, 360};
     },
     "screen.safe: not [x, y, w, h]"},
    {"LineColourByName", [](json& r) { r["level"]["lines"]["fail"] = "red"; },
     "level.lines.fail: not a colour \"#rrggbb\""},
    {"RectOfTexts",
     [](json& r) {
       At(r, HintBtn)["rect"] = {"0", 0, 56, 56};
     },
     "elements[2].rect: not [x, y, w, h] of numbers"},
    {"NegativeWidth",
     [](json& r) {
       At(r, HintBtn)["rect"] = {294, 30, -56, 56};
     },
     "elements[2].rect: a negative width or height"},
    {"UnknownKind", [](json& r) { At(r, HintBtn)["kind"] = "slider"; },
     "elements[2].kind: none of panel, card, text, button, image, ad"},
    {"UnknownKindOfEscapes",
     [](json& r) { At(r, HintBtn)["kind"] = "\x1b]0;x\x07" + std::string(100'000, 'k'); },
     "elements[2].kind: none of panel, card, text, button, image, ad"},
    // Names go into fault lines: one that could not go in a line as it is, is refused unquoted.
    {"ObjectWithAControlCharacter", [](json& r) { At(r, HintBtn)["object"] = "hint\x1b[2J"; },
     "elements[2].object: a name with a control character"},
    {"PathOverLong", [](json& r) { At(r, HintBtn)["path"] = std::string(201, 'p'); },
     "elements[2].path: a name over 200 bytes"},
    {"PanelWithAControlCharacter", [](json& r) { At(r, Title)["panel"] = "menu\n"; },
     "elements[6].panel: a name with a control character"},
    {"PanelAsNumber", [](json& r) { At(r, Title)["panel"] = 3; },
     "elements[6].panel: neither a name nor null"},
    {"InteractiveAsText", [](json& r) { At(r, CloseBtn)["interactive"] = "yes"; },
     "elements[7].interactive: not true or false"},
    {"TextWithoutFontSize", [](json& r) { At(r, Title).erase("fontSize"); },
     "elements[6].fontSize: missing"},
    {"ElementNotAnObject", [](json& r) { r["elements"].push_back(7); },
     "elements[10]: not an object"},
};
INSTANTIATE_TEST_SUITE_P(Rules, MalformedLayout, testing::ValuesIn(MalformedCases),
                         test_support::ByName{});

// The WCAG ratio from relative luminance, against figures WCAG's own examples give.
TEST(LayoutRules, ContrastIsTheWcagRatio) {
  using layoutcheck::Colour;
  const auto ratio = [](const char* a, const char* b) {
    return layoutcheck::ContrastRatio(*Colour::Parse(a), *Colour::Parse(b));
  };
  EXPECT_DOUBLE_EQ(ratio("#000000", "#FFFFFF"), 21);
  EXPECT_DOUBLE_EQ(ratio("#123456", "#123456"), 1);
  EXPECT_NEAR(ratio("#767676", "#ffffff"), 4.54, 0.01);  // the lightest grey that passes on white
  EXPECT_NEAR(ratio("#ffffff", "#767676"), 4.54, 0.01);
  for (const char* bad : {"", "#fff", "#12345g", "123456", "#+12345", "#1234567"})
    EXPECT_FALSE(Colour::Parse(bad)) << bad;
}

}  // namespace
}  // namespace layoutcheck_test
