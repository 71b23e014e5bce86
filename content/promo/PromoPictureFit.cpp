#include "content/promo/PromoPictureFit.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"

namespace content::promo {

void PromoPictureFit::LateUpdate() {
  auto* image = gameObject().GetComponent<engine::RawImage>();
  auto* rt = gameObject().GetComponent<engine::RectTransform>();
  if (!image || !rt) return;
  const engine::Texture2D* t = image->texture.get();
  const engine::UiRect frame = rt->rect();
  if (!t || t->width() <= 0 || t->height() <= 0 || frame.height <= 0) {
    fitted_ = t;
    return;
  }
  const float aspect = frame.width / frame.height;
  if (t == fitted_ && aspect == aspect_) return;
  fitted_ = t;
  aspect_ = aspect;
  const float picture = static_cast<float>(t->width()) / static_cast<float>(t->height());
  if (picture > aspect) {
    const float w = aspect / picture;
    image->uvRect = {(1.0f - w) * 0.5f, 0.0f, w, 1.0f};
  } else {
    const float h = picture / aspect;
    image->uvRect = {0.0f, (1.0f - h) * 0.5f, 1.0f, h};
  }
}

}  // namespace content::promo
