#pragma once
// What one queued pop-up asks: its texts, its buttons and what each answer does. Built by
// MessageBox and YesNoDialog; the queue shows requests one at a time, in the order given.

#include <functional>
#include <string>
#include <string_view>

namespace kit {

// Hands a web address to whatever opens it (the platform's opener in the game, a recorder in
// tests). True when the address was accepted.
using UrlOpener = std::function<bool(std::string_view url)>;

enum class PopupKind { MessageBox, YesNo };

// How a pop-up ended. Dismissed: its objects went without an answer (torn down with the run);
// no answer callback runs then.
enum class PopupAnswer { Ok, Yes, No, Dismissed };

struct PopupRequest {
  PopupKind kind = PopupKind::MessageBox;
  std::string title;
  std::string message;
  std::string okText = "OK";
  std::string yesText = "Yes";
  std::string noText = "No";
  std::string url;   // yes/no only: opened when yes is chosen; empty opens nothing
  UrlOpener opener;  // empty: the default opener (see YesNoDialog::SetDefaultUrlOpener)
  std::function<void()> onOk;
  std::function<void()> onYes;
  std::function<void()> onNo;
};

}  // namespace kit
