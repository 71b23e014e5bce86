#pragma once
// What a consent dialog shows and what it has been answered, shared by the dialog object the
// game holds and the view on screen (either may go first).

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"

namespace kit {

// The answer for one section: none given (dialog not confirmed yet, or a section without a
// toggle), no (toggle off when confirmed), yes (toggle on when confirmed).
enum class ConsentAnswer { None, No, Yes };

using ConsentUrlOpener = std::function<bool(std::string_view url)>;

struct ConsentSection {
  std::string id;  // empty for a section without a toggle
  std::string title;
  std::string text;
  bool hasToggle = false;
  bool initiallyOn = true;
};

struct ConsentLink {
  std::string label;
  std::string url;
};

struct ConsentDialogContent {
  std::string title = "Privacy settings";
  std::string acceptText = "Accept";
  std::vector<ConsentSection> sections;
  std::vector<ConsentLink> links;
};

class ConsentDialogView;

struct ConsentDialogState {
  ConsentDialogContent content;
  ConsentUrlOpener opener;  // empty: the default one
  bool open = false;
  std::map<std::string, ConsentAnswer, std::less<>> answers;
  std::function<void()> onClosed;
  engine::Ref<ConsentDialogView> view;
};

}  // namespace kit
