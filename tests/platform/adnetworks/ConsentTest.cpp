#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/adnetworks/AdRig.h"
#include "platform/adnetworks/ConsentSdk.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/internal/EventSystem.h"
#include "support/CaseName.h"

namespace platform_test {
namespace {

using engine::ConsentAnswer;
using engine::ConsentStatus;
using engine::FormError;

class Consent : public ::testing::Test {
 protected:
  engine::ConsentSdk& service() { return rig.ads.consent(); }
  std::function<void(std::optional<FormError>)> Note(std::string what) {
    return [this, what](std::optional<FormError> error) {
      rig.log.Add(what + (error ? " " + std::to_string(error->code) + " " + error->message : ""));
    };
  }
  void Update(ConsentAnswer answer) {
    rig.ads.SetConsentAnswer(answer);
    service().Update({}, Note("updated"));
    rig.Frames(30);
  }
  // The form as the game keeps it: brought to the main thread by the handler.
  std::shared_ptr<engine::ConsentForm> LoadForm() {
    service().LoadForm(
        [this](std::shared_ptr<engine::ConsentForm> form, std::optional<FormError> e) {
          rig.log.Add(form ? "form" : "no form " + std::to_string(e->code) + " " + e->message);
          rig.t.rt.mainQueue().Post([this, form] { loaded = form; });
        });
    rig.Frames(30);
    return loaded;
  }
  bool DialogShown() {
    const engine::GameObject* dialog = rig.t.rt.FindObject("consentForm");
    return dialog && dialog->activeSelf();
  }

  AdRig rig;
  std::shared_ptr<engine::ConsentForm> loaded;
};

using test_support::PrintTo;  // the cases print by name

struct UpdateCase {
  const char* name;
  ConsentAnswer answer;
  std::string logged;
  ConsentStatus status;
  bool form;
};

class ConsentUpdate : public Consent, public ::testing::WithParamInterface<UpdateCase> {};

TEST_P(ConsentUpdate, AnswersAfterTheLatencyWithTheStatusAndTheFormTheAnswerSays) {
  EXPECT_EQ(service().GetConsentStatus(), ConsentStatus::Unknown);
  EXPECT_FALSE(service().IsConsentFormAvailable());
  rig.ads.SetConsentAnswer(GetParam().answer);
  service().Update({}, Note("updated"));
  rig.Frames(29);
  EXPECT_EQ(service().GetConsentStatus(), ConsentStatus::Unknown);
  EXPECT_EQ(rig.log.Take(), Lines{});
  rig.Frames(1);

  EXPECT_EQ(rig.log.Take(), (Lines{GetParam().logged + " @net"}));
  EXPECT_EQ(service().GetConsentStatus(), GetParam().status);
  EXPECT_EQ(service().IsConsentFormAvailable(), GetParam().form);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, ConsentUpdate,
    ::testing::Values(
        UpdateCase{"Required", ConsentAnswer::Required, "updated", ConsentStatus::Required, true},
        UpdateCase{"NotRequired", ConsentAnswer::NotRequired, "updated", ConsentStatus::NotRequired,
                   false},
        UpdateCase{"Obtained", ConsentAnswer::Obtained, "updated", ConsentStatus::Obtained, true},
        UpdateCase{"Error", ConsentAnswer::Error,
                   "updated 1 Consent information could not be updated (simulated error).",
                   ConsentStatus::Unknown, false}),
    test_support::ByName());

// Each way the player may dismiss the dialog.
class ConsentDismissal : public Consent, public ::testing::WithParamInterface<const char*> {};

TEST_P(ConsentDismissal, TheFormIsAModalDialogUntilDismissedAndThenConsentIsObtained) {
  Update(ConsentAnswer::Required);
  std::shared_ptr<engine::ConsentForm> form = LoadForm();
  ASSERT_NE(form, nullptr);
  rig.log.Take();
  form->Show(Note("dismissed"));
  EXPECT_FALSE(rig.ads.consentFormShown());
  rig.Frames(1);
  EXPECT_TRUE(rig.ads.consentFormShown());
  EXPECT_TRUE(DialogShown());
  EXPECT_FALSE(rig.t.rt.covered());  // a dialog over the game, which goes on
  engine::GameObject* hit = engine::EventSystem::Raycast({540, 80});  // far from the panel
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->root()->name(), "consentForm");

  const std::string way = GetParam();
  if (way == "close") {
    EXPECT_EQ(rig.ads.CloseShownAd(), std::nullopt);
  } else {
    auto* button =
        rig.t.rt.FindObject("consentForm/Backdrop/Panel/" + way)->GetComponent<engine::Button>();
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->Click());
  }
  EXPECT_EQ(service().GetConsentStatus(), ConsentStatus::Required);
  rig.Frames(1);

  EXPECT_EQ(rig.log.Take(), (Lines{"dismissed @net"}));
  EXPECT_EQ(service().GetConsentStatus(), ConsentStatus::Obtained);
  EXPECT_FALSE(DialogShown());
  EXPECT_FALSE(rig.ads.consentFormShown());
}

INSTANTIATE_TEST_SUITE_P(Ways, ConsentDismissal,
                         ::testing::Values("consentAcceptBtn", "consentRejectBtn", "close"),
                         [](const auto& row) { return std::string(row.param); });

TEST_F(Consent, WithoutAFormAvailableTheLoadFailsAndAFormShowsOnlyOnce) {
  Update(ConsentAnswer::NotRequired);
  EXPECT_EQ(LoadForm(), nullptr);
  EXPECT_EQ(rig.log.Take(),
            (Lines{"updated @net", "no form 3 No available form can be built. @net"}));

  Update(ConsentAnswer::Obtained);
  std::shared_ptr<engine::ConsentForm> form = LoadForm();
  ASSERT_NE(form, nullptr);
  form->Show(Note("first"));
  rig.Frames(1);
  form->Show(Note("second"));
  rig.Frames(1);
  EXPECT_EQ(rig.ads.WatchShownAd(), std::nullopt);
  rig.Frames(1);

  EXPECT_EQ(rig.log.Take(),
            (Lines{"updated @net", "form @net",
                   "second 3 The consent form has already been shown. @net", "first @net"}));
}

}  // namespace
}  // namespace platform_test
