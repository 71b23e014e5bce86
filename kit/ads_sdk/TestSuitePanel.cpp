/*
 * Builds the panel from code on a canvas of its own: background, title, one text per line, then
 * the close button. It returns the root and keeps no reference to it. The button only calls
 * onClose, so taking the panel down is up to the caller.
 */
#include "kit/ads_sdk/TestSuitePanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"

namespace kit::ads {

engine::GameObject* BuildTestSuitePanel(const std::string& title, const std::vector<std::string>& lines,
                                        std::function<void()> onClose) {
  engine::Canvas* canvas = engine::MakeCanvas("AdTestSuite", engine::CanvasOrder::NetworkAds);
  engine::GameObject& root = canvas->gameObject();
  // Keeps the panel across a scene change.
  engine::DontDestroyOnLoad(&root);
  engine::Transform* rt = &root.transform();

  engine::RectTransform* bg = engine::MakeFullRect("TestSuiteBackground", rt);
  bg->gameObject().AddComponent<engine::Image>()->color = {0.96f, 0.96f, 0.98f, 1.0f};

  engine::Text* heading = engine::MakeText("TestSuiteTitle", rt, title, 32, {0, 300}, {1100, 50});
  heading->alignment = engine::TextAnchor::MiddleCenter;
  // Text takes no pointer hits, so it cannot block the button.
  heading->raycastTarget = false;
  float y = 240;
  for (std::size_t i = 0; i < lines.size(); ++i, y -= 34) {
    engine::Text* line =
        engine::MakeText("TestSuiteLine" + std::to_string(i), rt, lines[i], 20, {0, y}, {1100, 30});
    line->raycastTarget = false;
  }

  engine::Button* close = engine::MakeButton("TestSuiteCloseButton", rt, {0, -300}, {220, 60}, "Close");
  close->onClick.AddListener(std::move(onClose));
  return &root;
}

}  // namespace kit::ads
