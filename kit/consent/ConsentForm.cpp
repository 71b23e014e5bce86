/*
 * Lets a loaded form be shown once, handing the actual display to its module.
 */
#include "kit/consent/ConsentForm.h"

#include "kit/consent/ConsentModule.h"

namespace kit {

ConsentForm::ConsentForm(Key, ConsentModule& module, std::weak_ptr<const void> moduleLife)
    : module_(&module), moduleLife_(std::move(moduleLife)) {}

void ConsentForm::Show(ConsentCompletion done) {
  // `module_` is a bare pointer, so it may be used only after this test; `done` therefore runs
  // directly here, not through the module's queue.
  if (moduleLife_.expired()) {
    if (done) done(ConsentError{ConsentErrorCode::InvalidOperation, "the consent module is gone"});
    return;
  }
  if (shown_) {
    module_->Complete(std::move(done),
                      ConsentError{ConsentErrorCode::FormAlreadyUsed, "this consent form was already shown"});
    return;
  }
  shown_ = true;
  module_->ShowForm(std::move(done));
}

}  // namespace kit
