/*
 * Collects what a consent dialog should show, puts it on screen and reads back its answers. The
 * setters write into a ConsentDialogState; Show passes that same shared state to
 * ConsentDialogView, which fills `answers` and clears `open` when the player accepts. Because both
 * sides own the state, either the dialog object or the view can go first. Links, whether clicked
 * or opened through OpenPrivacyPolicy, pass through OpenConsentLink, which checks the address
 * before an opener sees it.
 */
#include "kit/consent/ConsentDialog.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/UiSystem.h"
#include "kit/consent/ConsentDialogView.h"
#include "kit/consent/ConsentUi.h"

namespace kit {
namespace {

ConsentUrlOpener& DefaultOpener() {
  static ConsentUrlOpener opener;
  return opener;
}

// The size test must come first, as std::equal reads prefix.size() characters of `text`. The casts
// matter because std::tolower is undefined for negative char values.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
         });
}

std::string_view AfterScheme(std::string_view url) {
  if (StartsWithNoCase(url, "https://")) return url.substr(8);
  if (StartsWithNoCase(url, "http://")) return url.substr(7);
  return {};
}

std::string HostOf(std::string_view url) {
  std::string_view rest = AfterScheme(url);
  return std::string(rest.substr(0, rest.find_first_of("/?#")));
}

}  // namespace

bool ConsentDialog::IsOpenableAddress(std::string_view url) {
  const std::string_view rest = AfterScheme(url);
  if (rest.empty() || rest.front() == '/' || rest.front() == '?' || rest.front() == '#') return false;
  // The whole address is scanned, scheme included. `u > 0x20` rejects spaces and control
  // characters and 0x7f is DEL; bytes from 0x80 up, such as UTF-8 letters, pass.
  return std::all_of(url.begin(), url.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return u > 0x20 && u != 0x7f && c != '"' && c != '\'' && c != '<' && c != '>' && c != '\\' && c != '`';
  });
}

bool OpenConsentLink(const ConsentDialogState& state, std::size_t index) {
  if (index >= state.content.links.size()) return false;
  const std::string& url = state.content.links[index].url;
  if (!ConsentDialog::IsOpenableAddress(url)) {
    engine::Log::Warning("consent dialog: address '{}' refused: only http and https addresses are opened",
                         url);
    return false;
  }
  // Chosen at the moment of opening, so a default opener set while the dialog is already on screen
  // still takes effect.
  const ConsentUrlOpener& opener = state.opener ? state.opener : DefaultOpener();
  if (!opener) {
    engine::Log::Warning("consent dialog: no address opener is set, '{}' not opened", url);
    return false;
  }
  if (!opener(url)) {
    engine::Log::Warning("consent dialog: the opener declined '{}'", url);
    return false;
  }
  return true;
}

ConsentDialog::ConsentDialog() : state_(std::make_shared<ConsentDialogState>()) {}

// A moved-from dialog has no state and nothing to close. With a live view, Abandon clears `open`
// and removes the modal; without one, clearing the flag is enough to release anyone in
// WaitUntilClosed.
ConsentDialog::~ConsentDialog() {
  if (!state_ || !state_->open) return;
  if (ConsentDialogView* view = state_->view.get()) {
    view->Abandon();
  } else {
    state_->open = false;
  }
}

ConsentDialog::ConsentDialog(ConsentDialog&&) noexcept = default;

// `old` takes the current state and is destroyed at the end of the block, where the destructor
// abandons an open view. Assigning the pointer alone would leave that view on screen with no
// dialog object to answer to.
ConsentDialog& ConsentDialog::operator=(ConsentDialog&& other) noexcept {
  if (this != &other) {
    ConsentDialog old(std::move(*this));  // an open dialog being replaced closes
    state_ = std::move(other.state_);
  }
  return *this;
}

void ConsentDialog::SetDefaultUrlOpener(ConsentUrlOpener opener) { DefaultOpener() = std::move(opener); }

ConsentDialogState& ConsentDialog::State() {
  if (!state_) state_ = std::make_shared<ConsentDialogState>();
  return *state_;
}

ConsentDialog& ConsentDialog::SetTitle(std::string title) {
  State().content.title = std::move(title);
  return *this;
}

ConsentDialog& ConsentDialog::SetAcceptText(std::string text) {
  State().content.acceptText = std::move(text);
  return *this;
}

ConsentDialog& ConsentDialog::AddSectionWithToggle(std::string id, std::string title, std::string text,
                                                   bool initiallyOn) {
  auto& sections = State().content.sections;
  // The id is the key in `answers`, so a second section with the same id would overwrite the first
  // one's answer. A refused section is only logged, and the call chain goes on.
  if (id.empty() ||
      std::any_of(sections.begin(), sections.end(), [&](const ConsentSection& s) { return s.id == id; })) {
    engine::Log::Error("consent dialog: section id '{}' is empty or already used; section left out", id);
    return *this;
  }
  sections.push_back({std::move(id), std::move(title), std::move(text), true, initiallyOn});
  return *this;
}

ConsentDialog& ConsentDialog::AddSection(std::string title, std::string text) {
  State().content.sections.push_back({{}, std::move(title), std::move(text), false, false});
  return *this;
}

ConsentDialog& ConsentDialog::AddPrivacyPolicy(std::string url, std::string label) {
  // Worked out before `url` is moved from below. An address with no recognisable host is shown in
  // full.
  if (label.empty()) label = HostOf(url).empty() ? url : HostOf(url);
  State().content.links.push_back({std::move(label), std::move(url)});
  return *this;
}

ConsentDialog& ConsentDialog::SetUrlOpener(ConsentUrlOpener opener) {
  State().opener = std::move(opener);
  return *this;
}

// When already open, the new `onClosed` is dropped and the earlier one stays. Otherwise the old
// answers go before the view is built, so GetConsentState gives None until this showing is
// accepted.
bool ConsentDialog::Show(std::function<void()> onClosed) {
  ConsentDialogState& s = State();
  if (s.open) return false;
  engine::UiSystem::Install(engine::Engine::Get());
  s.answers.clear();
  s.onClosed = std::move(onClosed);
  s.open = true;
  s.view = ConsentDialogView::Build(state_, kConsentSortingOrder);
  return true;
}

bool ConsentDialog::isOpen() const { return state_ && state_->open; }

engine::WaitUntil ConsentDialog::WaitUntilClosed() const {
  // The predicate keeps the state alive, so a waiter outliving this object still resolves.
  std::shared_ptr<const ConsentDialogState> s = state_;
  return engine::WaitUntil([s] { return !s || !s->open; });
}

// Only accepting adds entries, one for each toggle, so an unknown id, a section without a toggle
// and an unconfirmed dialog all give None.
ConsentAnswer ConsentDialog::GetConsentState(std::string_view id) const {
  if (!state_) return ConsentAnswer::None;
  auto it = state_->answers.find(id);
  return it == state_->answers.end() ? ConsentAnswer::None : it->second;
}

bool ConsentDialog::OpenPrivacyPolicy(std::size_t index) const {
  return state_ && OpenConsentLink(*state_, index);
}

// The static object gives a moved-from dialog something lasting to return a reference to; it holds
// the default title and accept text.
const ConsentDialogContent& ConsentDialog::content() const {
  static const ConsentDialogContent kEmpty;
  return state_ ? state_->content : kEmpty;
}

}  // namespace kit
