/*
 * Packs the texts and the callback into a pop-up request and hands it to the queue, which shows it
 * now or after those already waiting. The shorter form only supplies "OK" as the button text.
 */
#include "kit/popup/MessageBox.h"

#include "engine/core/Engine.h"
#include "kit/popup/PopupQueue.h"

namespace kit {

void MessageBox::Show(std::string title, std::string message, std::function<void()> onClosed) {
  Show(std::move(title), std::move(message), "OK", std::move(onClosed));
}

void MessageBox::Show(std::string title, std::string message, std::string okText,
                      std::function<void()> onClosed) {
  PopupRequest r;
  r.kind = PopupKind::MessageBox;
  r.title = std::move(title);
  r.message = std::move(message);
  r.okText = std::move(okText);
  r.onOk = std::move(onClosed);
  // Install returns the queue already in the engine, so calling it for each box adds no second
  // one.
  PopupQueue::Install(engine::Engine::Get()).Enqueue(std::move(r));
}

}  // namespace kit
