#include "game/inhouse/ScrollViewAdsController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/inhouse/InHouseManager.h"

namespace game {

void ScrollViewAdsController::Awake() {
  childIndex = transform().GetSiblingIndex();
  if (engine::Transform* parent = transform().parent())
    m_ScrollRect = parent->gameObject().GetComponentInParent<engine::ScrollRect>();
  m_ScrollViewAdd = GetComponent<InHouseManager>();
  if (m_ScrollViewAdd && m_ScrollViewAdd->PromoWindow) m_ScrollViewAdd->PromoWindow->SetActive(false);
}

void ScrollViewAdsController::Start() { StartCoroutine(Place()); }

engine::Coroutine ScrollViewAdsController::Place() {
  // Out of the list (and of every canvas) until it is known whether there is anything to show.
  transform().SetParent(nullptr, false);
  co_await engine::WaitForSecondsRealtime{0.1f};
  // Left out, or its list went meanwhile: an entry nobody will ever show is not kept around.
  if (!m_ScrollViewAdd || m_ScrollViewAdd->Apps.empty() || !m_ScrollRect || !m_ScrollRect->content) {
    transform().SetLocalScale(glm::vec3(1.0f));
    engine::Destroy(&gameObject());
    co_return;
  }
  transform().SetParent(&m_ScrollRect->content->transform(), false);
  if (m_ScrollViewAdd->PromoWindow) m_ScrollViewAdd->PromoWindow->SetActive(true);
  co_await engine::WaitForSecondsRealtime{0.3f};
  transform().SetSiblingIndex(childIndex);
  transform().SetLocalScale(glm::vec3(1.0f));
}

}  // namespace game
