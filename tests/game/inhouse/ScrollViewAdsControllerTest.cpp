// The in-house entry of a scrolling list: it joins the list at its own place only when its cached
// catalogue holds something to promote, and is gone for good otherwise.

#include <gtest/gtest.h>

#include <stb_image_write.h>

#include <fstream>

#include "content/promo/PromoViews.h"
#include "engine/core/DataFolder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/harness/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiSystem.h"
#include "game/inhouse/InHouseManager.h"
#include "game/inhouse/ScrollViewAdsController.h"
#include "kit/device_apps/InstalledApps.h"

namespace {

void Append(void* context, void* data, int size) {
  static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

// Each case gets its own harness, with the cached files and the installed list in place before the
// entry is built. The list is then checked twice: after one step, when the entry must still exist
// but hang outside the list, and half a second later, when it has either come back or been
// destroyed.
TEST(ScrollViewAdsController, TheEntryJoinsTheListOnlyWithSomethingToPromote) {
  struct Case {
    const char* name;
    bool cached;
    bool installed;
    bool listed;
  };
  // Being listed takes both a cached catalogue and an app in it that is not installed. The last
  // case caches the same app as the second, so only the installed list can turn the result.
  const Case cases[] = {
      {"nothing cached", false, false, false},
      {"cached app", true, false, true},
      {"only app already installed", true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Harness h;
    engine::UiSystem::Install(h.engine());
    kit::InstalledApps::Install(h.engine())
        .Replace(c.installed ? std::vector<std::string>{"com.s.a"} : std::vector<std::string>{});
    if (c.cached) {
      // The stream is a temporary, so the file is closed at the end of the statement, before any
      // frame runs. The catalogue holds a single app, which makes the shown id predictable.
      std::ofstream(engine::DataFolder::Path() / "Icon_MoreApps.json")
          << R"({"AppsList-Android":[{"AppTitle":"A","IconUrl":["http://127.0.0.1:9/a.png"],"Id":"com.s.a",
                "m_Probability":{"m_ChanceWeight":1}}]})";
      std::vector<uint8_t> px(4 * 4 * 4, 128);
      std::string png;
      // The last argument is the row stride: 4 pixels of 4 bytes make 16.
      stbi_write_png_to_func(Append, &png, 4, 4, 4, px.data(), 16);
      std::ofstream(engine::DataFolder::Path() / "IconGamecom.s.aImage0.png", std::ios::binary) << png;
    }
    engine::Canvas* canvas = engine::MakeCanvas("Store", 100);
    engine::RectTransform* frame = engine::MakeRect("List", &canvas->transform(), {0, 0}, {640, 500});
    auto* scroll = frame->gameObject().AddComponent<engine::ScrollRect>();
    engine::RectTransform* content = engine::MakeRect("Content", &frame->transform(), {0, 0}, {640, 800});
    scroll->content = content;
    // A tile on either side of the entry gives it index 1, so coming back at the front or the end
    // of the list would be noticed.
    engine::MakeRect("Tile0", &content->transform(), {0, 300}, {600, 130});
    game::InHouseManager* entry = content::promo::BuildListEntry(&content->transform(), "", 600, 130);
    // A scale other than 1 makes the later check mean something: rejoining the list has to set it
    // back to 1.
    entry->transform().SetLocalScale(glm::vec3(0.5f));
    engine::MakeRect("Tile2", &content->transform(), {0, -300}, {600, 130});
    // The reference tests false once the object is destroyed, so the raw entry pointer is used
    // after the steps only where the entry is expected to survive.
    const engine::Ref<engine::GameObject> made(&entry->gameObject());
    const auto* controller = entry->GetComponent<game::ScrollViewAdsController>();
    EXPECT_EQ(controller->childIndex, 1);
    EXPECT_EQ(controller->m_ScrollRect.get(), scroll);
    EXPECT_FALSE(entry->PromoWindow->activeSelf());

    h.Step();
    ASSERT_TRUE(made);
    EXPECT_EQ(made->transform().parent(), nullptr) << "out of the list while it is not known";
    h.StepSeconds(0.5);
    ASSERT_EQ(static_cast<bool>(made), c.listed);
    // The two plain tiles stay in every case; a listed entry is the third child.
    EXPECT_EQ(content->transform().children().size(), c.listed ? 3u : 2u);
    if (c.listed) {
      EXPECT_EQ(made->transform().parent(), &content->transform());
      EXPECT_EQ(made->transform().GetSiblingIndex(), 1);
      EXPECT_EQ(made->transform().localScale(), glm::vec3(1.0f));
      EXPECT_TRUE(entry->PromoWindow->activeSelf());
      EXPECT_EQ(entry->shownApp().Id, "com.s.a");
    }
  }
}

}  // namespace
