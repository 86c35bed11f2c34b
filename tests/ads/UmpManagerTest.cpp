#include "ads/UmpManager.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

#include "ads/AdRig.h"
#include "support/CaseName.h"

namespace {

using ads_test::AdRig;

std::vector<std::string> ConsentOps(const AdRig& rig) {
  std::vector<std::string> ops;
  for (const std::string& op : rig.trace.Texts({"ad"}, {"sdk", "op", "format"}))
    if (op.starts_with("consent ")) ops.push_back(op.substr(8));
  return ops;
}

struct ConsentCase {
  const char* name;
  engine::ConsentAnswer answer;
  std::vector<std::string> ops;
  // The state at the end of the run, which is why Obtained expects false although it loads a form.
  bool formShown;
  int errorLines;
};
using test_support::PrintTo;  // the cases print by name

class ConsentBranches : public testing::TestWithParam<ConsentCase> {};

TEST_P(ConsentBranches, UpdateThenFormWhenRequired) {
  const ConsentCase& c = GetParam();
  AdRig::Options options;
  options.consent = c.answer;
  AdRig rig(options);
  rig.Run(2);
  EXPECT_EQ(ConsentOps(rig), c.ops);
  EXPECT_EQ(rig.sdks().consentFormShown(), c.formShown);
  EXPECT_EQ(rig.logs->CountErrors(), c.errorLines);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ConsentBranches,
    testing::Values(
        ConsentCase{"Required",
                    engine::ConsentAnswer::Required,
                    {"update", "load-form", "show-form"},
                    true,
                    0},
        // Outside the consent region there is no form: nothing shown, nothing logged.
        ConsentCase{"NotRequired", engine::ConsentAnswer::NotRequired, {"update"}, false, 0},
        ConsentCase{"Obtained", engine::ConsentAnswer::Obtained, {"update", "load-form"}, false, 0},
        ConsentCase{"Error", engine::ConsentAnswer::Error, {"update"}, false, 1}),
    test_support::ByName());

// A dismissed form is followed by a fresh one, shown only while consent is still required.
TEST(UmpManagerTest, DismissedFormLoadsAnotherWithoutShowingIt) {
  AdRig::Options options;
  options.consent = engine::ConsentAnswer::Required;
  AdRig rig(options);
  rig.Run(2);
  ASSERT_TRUE(rig.sdks().consentFormShown());
  // CloseShownAd closes the consent form as well, which puts "dismissed" into the trace.
  ASSERT_EQ(rig.sdks().CloseShownAd(), std::nullopt);
  rig.Run(1);
  EXPECT_EQ(ConsentOps(rig), (std::vector<std::string>{"update", "load-form", "show-form",
                                                       "dismissed", "load-form"}));
  EXPECT_FALSE(rig.sdks().consentFormShown());
  EXPECT_EQ(rig.logs->CountErrors(), 0);
}

}  // namespace
