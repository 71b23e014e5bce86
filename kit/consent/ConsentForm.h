#pragma once
// A consent form loaded by the ConsentModule. It shows once; load another for the next time.
// Holding one after its module is gone is safe: Show then completes with an error.

#include <memory>

#include "kit/consent/ConsentTypes.h"

namespace kit {

class ConsentModule;

class ConsentForm {
 public:
  // Only the module makes forms.
  class Key {
    friend class ConsentModule;
    Key() = default;
  };
  ConsentForm(Key, ConsentModule& module, std::weak_ptr<const void> moduleLife);

  // Shows the form; `done` runs once the user answered, or with the reason it could not show
  // (already shown, another form open, module gone).
  void Show(ConsentCompletion done);
  bool shown() const { return shown_; }

 private:
  ConsentModule* module_;
  std::weak_ptr<const void> moduleLife_;
  bool shown_ = false;
};

}  // namespace kit
