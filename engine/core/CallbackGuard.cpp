/*
 * Rethrows a captured exception to sort it by type and log it. The final catch-all also takes
 * thrown non-exceptions such as an int, which would otherwise escape into the noexcept
 * GuardedCall.
 */
#include "engine/core/CallbackGuard.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace engine::detail {

void ReportCallbackFailure(std::string_view what, std::string_view who, const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const EmptyHandleError&) {
    // Already reported where the empty handle was used.
  } catch (const std::exception& ex) {
    Log::Error("{} of {} failed: {}", what, who, ex.what());
  } catch (...) {
    Log::Error("{} of {} failed with an unknown error", what, who);
  }
}

}  // namespace engine::detail
