#pragma once
// The consent dialog on screen (object names in ConsentDialog.h). The toggles' positions live
// here until the player accepts; only then do they become the dialog's answers.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "kit/consent/ConsentDialogContent.h"

namespace engine {
class Button;
}

namespace kit {

class ConsentDialogView : public engine::Behaviour {
 public:
  static ConsentDialogView* Build(std::shared_ptr<ConsentDialogState> state, int sortingOrder);

  // Closes without answers (the dialog object went away); no callback runs.
  void Abandon();
  void OnDestroy() override;

 private:
  struct Toggle {
    std::size_t section = 0;
    engine::Button* button = nullptr;
    bool on = true;
  };

  void Flip(std::size_t toggle);
  void Accept();
  void Paint(const Toggle& t) const;

  std::shared_ptr<ConsentDialogState> state_;
  std::vector<Toggle> toggles_;
  bool done_ = false;
};

// Opens a link of the dialog through its opener (or the default); false when refused.
bool OpenConsentLink(const ConsentDialogState& state, std::size_t index);

}  // namespace kit
