/*
 * Collects a yes/no question into one PopupRequest and passes it to the pop-up queue. The setters
 * each replace one field and return the dialog, so they chain in whatever order; they must come
 * before Show.
 */
#include "kit/popup/YesNoDialog.h"

#include "engine/core/Engine.h"
#include "kit/popup/PopupQueue.h"

namespace kit {

YesNoDialog::YesNoDialog(std::string title, std::string message, std::string yesText, std::string noText) {
  request_.kind = PopupKind::YesNo;
  request_.title = std::move(title);
  request_.message = std::move(message);
  request_.yesText = std::move(yesText);
  request_.noText = std::move(noText);
}

YesNoDialog& YesNoDialog::SetUrl(std::string url) {
  request_.url = std::move(url);
  return *this;
}

YesNoDialog& YesNoDialog::SetUrlOpener(UrlOpener opener) {
  request_.opener = std::move(opener);
  return *this;
}

YesNoDialog& YesNoDialog::OnYes(std::function<void()> onYes) {
  request_.onYes = std::move(onYes);
  return *this;
}

YesNoDialog& YesNoDialog::OnNo(std::function<void()> onNo) {
  request_.onNo = std::move(onNo);
  return *this;
}

// Passed as a const object, so the request stays intact and the dialog can be shown again.
void YesNoDialog::Show() const { PopupQueue::Install(engine::Engine::Get()).Enqueue(request_); }

}  // namespace kit
