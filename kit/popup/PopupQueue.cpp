/*
 * Shows pop-ups one at a time in the order asked. Enqueue shows a request at once if none is open,
 * and OnInput moves on when the current view has been answered. ShowNext splits a request: the
 * texts stay in current_, the callbacks go to the view's answer handler.
 */
#include "kit/popup/PopupQueue.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "kit/popup/PopupUrl.h"
#include "kit/popup/PopupView.h"

namespace kit {
namespace {

// What the chosen button does, run from the click.
PopupView::AnswerHandler AnswerFor(PopupRequest request) {
  // The handler owns the request, so its callbacks do not depend on the queue's own state.
  return [request = std::move(request)](PopupAnswer answer) {
    switch (answer) {
      case PopupAnswer::Ok:
        if (request.onOk) request.onOk();
        break;
      case PopupAnswer::Yes:
        // The page is opened before onYes runs.
        if (!request.url.empty()) OpenPopupUrl(request.url, request.opener);
        if (request.onYes) request.onYes();
        break;
      case PopupAnswer::No:
        if (request.onNo) request.onNo();
        break;
      case PopupAnswer::Dismissed: break;
    }
  };
}

}  // namespace

PopupQueue& PopupQueue::Install(engine::Engine& engine) {
  engine::UiSystem::Install(engine);
  if (auto* existing = engine.FindSystem<PopupQueue>()) return *existing;
  return *engine.AddOwnedSystem(std::make_unique<PopupQueue>());
}

PopupQueue* PopupQueue::Find() {
  engine::Engine* engine = engine::Engine::Current();
  return engine ? engine->FindSystem<PopupQueue>() : nullptr;
}

void PopupQueue::Enqueue(PopupRequest request) {
  queue_.push_back(std::move(request));
  if (!current_) ShowNext();
}

bool PopupQueue::showing() const { return current_.has_value(); }

void PopupQueue::OnInput() {
  if (!current_) return;
  PopupView* view = view_.get();
  // A missing view counts as finished, so it cannot block those waiting.
  if (view && !view->answered()) return;
  // Cleared first, because ShowNext returns early on an empty queue and showing() must then be
  // false.
  current_.reset();
  view_.reset();
  ShowNext();
}

void PopupQueue::ShowNext() {
  if (queue_.empty()) return;
  PopupRequest next = std::move(queue_.front());
  queue_.pop_front();
  PopupRequest texts = next;
  // Stripped from the copy, so what the callbacks capture is not kept alive by current_.
  texts.onOk = texts.onYes = texts.onNo = nullptr;
  texts.opener = nullptr;
  current_ = std::move(texts);
  view_ = PopupView::Build(*current_, kSortingOrder, AnswerFor(std::move(next)));
  engine::Log::Info("popup: showing '{}'", current_->title);
}

}  // namespace kit
