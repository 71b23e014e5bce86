/*
 * Drives a kit::ConsentDialog through its on-screen buttons and checks the answers it reports, how
 * its end is signalled, where its links go and how it blocks the UI below. The fixture supplies
 * the harness, the display size and the UI system; tests add sections, show the dialog, click
 * objects by name and read the answers back. Answers stay None while the dialog is open and turn
 * into Yes or No only through the accept button. Tests step the harness before they check
 * coroutines or destroyed objects.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Display.h"
#include "engine/core/GameObject.h"
#include "engine/harness/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTesting.h"
#include "kit/consent/ConsentDialog.h"

namespace {
namespace uitest = engine::uitest;
using kit::ConsentAnswer;

class ConsentDialogTest : public ::testing::Test {
 protected:
  // The harness member is already built when this body runs, so h.engine() can be used here.
  ConsentDialogTest() {
    engine::Display::Set(1280, 720);
    engine::UiSystem::Install(h.engine());
  }
  // The default opener is static and would carry over into later tests. The destructor also runs
  // when an ASSERT ends a test early, when an opener that captured the test's locals could still
  // be set.
  ~ConsentDialogTest() override { kit::ConsentDialog::SetDefaultUrlOpener(nullptr); }

  // The first argument is both the key for GetConsentState and the ending of the toggle's object
  // name, as in ConsentToggle_Ads. Ads starts on, Analytics starts off, and the third section has
  // no toggle.
  static void Fill(kit::ConsentDialog& d) {
    d.AddSectionWithToggle("Ads", "Ads Personalization", "Ads tailored to you.", true)
        .AddSectionWithToggle("Analytics", "Analytics", "Anonymous usage figures.", false)
        .AddSection("Your rights", "You can change this later.");
  }

  engine::Harness h;
};

TEST_F(ConsentDialogTest, EachToggleSectionIsAnsweredWhenAccepted) {
  struct Case {
    const char* name;
    // Toggles pressed in this order before the accept click; the two answers below are those
    // expected after it.
    std::vector<const char*> clicks;
    ConsentAnswer ads, analytics;
  };
  const Case cases[] = {
      {"left as shown", {}, ConsentAnswer::Yes, ConsentAnswer::No},
      {"ads switched off", {"ConsentToggle_Ads"}, ConsentAnswer::No, ConsentAnswer::No},
      {"analytics switched on", {"ConsentToggle_Analytics"}, ConsentAnswer::Yes, ConsentAnswer::Yes},
      {"ads off and on again",
       {"ConsentToggle_Ads", "ConsentToggle_Ads"},
       ConsentAnswer::Yes,
       ConsentAnswer::No},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh dialog for each row, so no toggle position or answer carries over.
    kit::ConsentDialog d;
    Fill(d);
    ASSERT_TRUE(d.Show());
    EXPECT_EQ(uitest::ReadText("ConsentToggle_Ads"), "On");
    EXPECT_EQ(uitest::ReadText("ConsentToggle_Analytics"), "Off");
    for (const char* click : c.clicks) ASSERT_TRUE(uitest::ClickButton(click));
    // Nothing counts as an answer until the player accepts.
    EXPECT_EQ(d.GetConsentState("Ads"), ConsentAnswer::None);
    EXPECT_EQ(d.GetConsentState("Analytics"), ConsentAnswer::None);
    // The label follows the clicks at once although the answer is still None. Two clicks on Ads go
    // On, Off, On, so that row reads "On" here and Yes after accepting.
    EXPECT_EQ(uitest::ReadText("ConsentToggle_Ads"), c.ads == ConsentAnswer::Yes ? "On" : "Off");

    ASSERT_TRUE(uitest::ClickButton("ConsentAccept"));
    // There is no Step after the click: accepting closes the dialog and stores the answers within
    // the click itself.
    EXPECT_FALSE(d.isOpen());
    EXPECT_FALSE(uitest::IsShown("ConsentDialog"));
    EXPECT_EQ(d.GetConsentState("Ads"), c.ads);
    EXPECT_EQ(d.GetConsentState("Analytics"), c.analytics);
    EXPECT_EQ(d.GetConsentState("Your rights"), ConsentAnswer::None);  // no toggle
    // An unknown key also gives None, the same value as a section that has no answer yet.
    EXPECT_EQ(d.GetConsentState("Unknown"), ConsentAnswer::None);
  }
}

// Owns the dialog and waits for it in a coroutine, as game code would. Being a member, the dialog
// lives as long as the component whose coroutine awaits it.
class ConsentAsker : public engine::Behaviour {
 public:
  kit::ConsentDialog dialog;
  bool resolved = false;
  ConsentAnswer ads = ConsentAnswer::None;
  void Ask() { StartCoroutine(Run()); }

 private:
  engine::Coroutine Run() {
    dialog.AddSectionWithToggle("Ads", "Ads", "Ads tailored to you.", true);
    dialog.Show();
    // The answer may be read only after this wait; before the accept click it would still be None.
    co_await dialog.WaitUntilClosed();
    resolved = true;
    ads = dialog.GetConsentState("Ads");
  }
};

TEST_F(ConsentDialogTest, WaitingForTheDialogEndsWithTheAcceptClick) {
  for (float timeScale : {1.0f, 0.0f}) {  // the game stops its clock while asking
    SCOPED_TRACE(timeScale);
    h.SetTimeScale(timeScale);
    auto* asker = engine::GameObject::Create("Asker")->AddComponent<ConsentAsker>();
    int closed = 0;
    asker->Ask();
    // Ask runs the coroutine up to its co_await before it returns, so the dialog is open by now.
    // The refused call also drops its callback, which is why closed is still 0 at the end.
    asker->dialog.Show([&] { ++closed; });  // already open: refused, the first showing stands
    h.StepSeconds(1.0);
    EXPECT_FALSE(asker->resolved);
    EXPECT_TRUE(asker->dialog.isOpen());

    ASSERT_TRUE(uitest::ClickButton("ConsentToggle_Ads"));
    ASSERT_TRUE(uitest::ClickButton("ConsentAccept"));
    // The click closes the dialog, but the waiting coroutine needs a step to resume and set
    // resolved.
    h.Step();
    EXPECT_TRUE(asker->resolved);
    EXPECT_EQ(asker->ads, ConsentAnswer::No);
    EXPECT_EQ(closed, 0);
    // Removes the asker and gives the engine a step to carry it out, so the second round does not
    // meet the objects of the first.
    engine::Destroy(&asker->gameObject());
    h.Step();
  }
}

TEST_F(ConsentDialogTest, TheClosedCallbackRunsOnceOnAccept) {
  kit::ConsentDialog d;
  Fill(d);
  int closed = 0;
  ASSERT_TRUE(d.Show([&] { ++closed; }));
  // Adding 10 tells the callbacks apart: if the refused one were kept, closed would end at 10 or
  // 11 instead of 1.
  EXPECT_FALSE(d.Show([&] { closed += 10; }));
  h.Step(5);
  EXPECT_EQ(closed, 0);
  ASSERT_TRUE(uitest::ClickButton("ConsentAccept"));
  h.Step(2);
  EXPECT_EQ(closed, 1);
  // Shown again, the earlier answers are cleared until the next accept.
  ASSERT_TRUE(d.Show());
  EXPECT_EQ(d.GetConsentState("Ads"), ConsentAnswer::None);
  ASSERT_TRUE(uitest::ClickButton("ConsentAccept"));
  EXPECT_EQ(d.GetConsentState("Ads"), ConsentAnswer::Yes);
  // A callback belongs to one showing. The second Show passed none, and the first one left
  // registered would have made this 2.
  EXPECT_EQ(closed, 1);
}

TEST_F(ConsentDialogTest, PrivacyLinksOpenOnlyWebAddressesThroughTheOpener) {
  // The same links are tried with an opener set on the dialog and with only the static default,
  // and both rounds must behave alike.
  for (bool ownOpener : {true, false}) {
    SCOPED_TRACE(ownOpener ? "dialog's opener" : "default opener");
    std::vector<std::string> opened;
    auto recorder = [&](std::string_view url) {
      // Copies the address, since a string_view need not stay valid after the call.
      opened.emplace_back(url);
      return true;
    };
    kit::ConsentDialog d;
    Fill(d);
    d.AddPrivacyPolicy("https://ads.example.org/privacy")
        .AddPrivacyPolicy("file:///etc/passwd", "Local")
        .AddPrivacyPolicy("http://studio.example.org/policy?lang=en");
    if (ownOpener) {
      d.SetUrlOpener(recorder);
    } else {
      kit::ConsentDialog::SetDefaultUrlOpener(recorder);
    }
    ASSERT_TRUE(d.Show());
    EXPECT_EQ(uitest::ReadText("ConsentPrivacyLink_0"), "ads.example.org");
    EXPECT_EQ(uitest::ReadText("ConsentPrivacyLink_1"), "Local");
    for (const char* link : {"ConsentPrivacyLink_0", "ConsentPrivacyLink_1", "ConsentPrivacyLink_2"}) {
      ASSERT_TRUE(uitest::ClickButton(link));
    }
    // All three clicks land, but the file: address never reaches the opener. The http and https
    // addresses arrive whole, query included, in click order.
    EXPECT_EQ(opened, (std::vector<std::string>{"https://ads.example.org/privacy",
                                                "http://studio.example.org/policy?lang=en"}));
    EXPECT_TRUE(h.log().HasFragment("'file:///etc/passwd' refused"));
    EXPECT_TRUE(d.isOpen()) << "a link leaves the dialog open";
    ASSERT_TRUE(uitest::ClickButton("ConsentAccept"));
    // The recorder refers to this round's locals, so it must be removed before they go. The checks
    // after the loop also need no default opener to be set.
    kit::ConsentDialog::SetDefaultUrlOpener(nullptr);
  }
  kit::ConsentDialog d;
  d.AddPrivacyPolicy("https://example.org");
  EXPECT_FALSE(d.OpenPrivacyPolicy(0)) << "no opener anywhere";
  EXPECT_FALSE(d.OpenPrivacyPolicy(1)) << "no such link";
}

TEST_F(ConsentDialogTest, TheDialogTakesTheClicksMeantForTheUiBelowIt) {
  engine::Canvas* panel = engine::MakeCanvas("Menu", engine::CanvasOrder::NetworkAds);
  // Placed far from the middle, so that the blocker and not the dialog's own panel is what covers
  // it.
  engine::Button* under = engine::MakeButton("Under", &panel->transform(), {-560, 320}, {120, 50}, "Under");
  int clicks = 0;
  under->onClick.AddListener([&] { ++clicks; });
  kit::ConsentDialog d;
  Fill(d);
  d.Show();
  EXPECT_EQ(uitest::WhyNotClickable("Under"), "'Under' is covered by 'ConsentDialogBlocker' at its centre");
  const glm::vec2 centre = uitest::ScreenRect("Under")->center();
  // Sends a plain press and release at the button's centre, to show that pointer input itself does
  // not get through.
  uitest::PointerDown(centre);
  uitest::PointerUp(centre);
  EXPECT_EQ(clicks, 0);
  ASSERT_TRUE(uitest::ClickButton("ConsentAccept"));
  ASSERT_TRUE(uitest::ClickButton("Under"));
  EXPECT_EQ(clicks, 1);
}

TEST_F(ConsentDialogTest, ADialogThatGoesAwayClosesWithoutAnswers) {
  struct Case {
    const char* name;
    bool destroyObjects;  // else the dialog object itself goes
  };
  for (const Case c : {Case{"dialog object destroyed", false}, Case{"screen objects destroyed", true}}) {
    SCOPED_TRACE(c.name);
    auto d = std::make_unique<kit::ConsentDialog>();
    Fill(*d);
    int closed = 0;
    d->Show([&] { ++closed; });
    // This wait outlives the dialog in the first case, so its predicate must stay callable after
    // d.reset() and then report true.
    const engine::WaitUntil wait = d->WaitUntilClosed();
    EXPECT_FALSE(wait.predicate());
    if (c.destroyObjects) {
      engine::Destroy(h.Find("ConsentDialog"));
    } else {
      d.reset();
    }
    h.Step();
    EXPECT_TRUE(wait.predicate());
    EXPECT_FALSE(uitest::IsShown("ConsentDialog"));
    // IsShown would also be false for an object that is merely hidden; this shows that it is
    // really gone.
    EXPECT_EQ(h.FindIncludingInactive("ConsentDialog"), nullptr);
    // The callback belongs to accepting, so a dialog that disappears does not run it.
    EXPECT_EQ(closed, 0);
    if (d) {
      EXPECT_FALSE(d->isOpen());
      EXPECT_EQ(d->GetConsentState("Ads"), ConsentAnswer::None);
    }
  }
}

}  // namespace
