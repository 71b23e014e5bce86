/*
 * Keeps the registered canvases, picks and sorts those that stack on their own, and lays them out
 * into one shared snapshot. Layout rebuilds that snapshot on every call, drawing included, so
 * entries taken from it last only until the next call. Current finds a system only after Install
 * has run on the current engine.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/DrawList2D.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Overlay.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiRenderer.h"

namespace engine {

UiSystem& UiSystem::Install(Engine& engine) {
  if (UiSystem* existing = engine.FindSystem<UiSystem>()) return *existing;
  FontAtlas::PrepareDefault();
  UiSystem* ui = engine.AddOwnedSystem(std::make_unique<UiSystem>());
  for (Canvas* c : GameObject::FindObjectsOfType<Canvas>()) {
    if (c->isActiveAndEnabled()) ui->Register(c);
  }
  DrawList2D::Frame().Clear();
  return *ui;
}

UiSystem& UiSystem::Install() { return Install(Engine::Get()); }

UiSystem* UiSystem::Current() {
  Engine* e = Engine::Current();
  return e ? e->FindSystem<UiSystem>() : nullptr;
}

const FontAtlas& UiSystem::CurrentFont() {
  if (UiSystem* ui = Current()) return ui->font();
  return *FontAtlas::Default();
}

const FontAtlas& UiSystem::font() {
  // Filled on first use, and again after SetFont was given null.
  if (!font_) font_ = FontAtlas::Default();
  return *font_;
}

void UiSystem::Register(Canvas* canvas) {
  // Registering a canvas twice keeps one entry, so it is not laid out and drawn twice.
  if (std::find(canvases_.begin(), canvases_.end(), canvas) == canvases_.end()) canvases_.push_back(canvas);
}

void UiSystem::Unregister(Canvas* canvas) { std::erase(canvases_, canvas); }

std::vector<Canvas*> UiSystem::StackedCanvases() const {
  std::vector<Canvas*> out;
  for (Canvas* c : canvases_) {
    bool ancestorsEnabled = true;
    if (c->isActiveAndEnabled() && UiLayout::IsSortRoot(*c, &ancestorsEnabled) && ancestorsEnabled)
      out.push_back(c);
  }
  std::sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
    // Equal sorting orders fall back to creation order, because std::sort does not preserve the
    // order of equal elements and the stacking could otherwise vary.
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    return a->creationSeq() < b->creationSeq();
  });
  return out;
}

const UiSnapshot& UiSystem::Layout() {
  const std::vector<Canvas*> roots = StackedCanvases();
  snapshot_.Build(roots, events_.selected());
  return snapshot_;
}

void UiSystem::OnInput() { events_.Process(); }

void UiSystem::Draw(DrawList2D& list) {
  const UiSnapshot& snap = Layout();
  UiDrawContext ctx;
  ctx.list = &list;
  ctx.font = &font();
  DrawSnapshot(snap, ctx);
  DrawOverlayLabels(Overlay::Labels(), ctx);
}

void UiSystem::OnDraw() { Draw(DrawList2D::Frame()); }

}  // namespace engine
