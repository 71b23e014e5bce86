/*
 * Gives each object an id and a life token that starts with the object's own reference, so
 * whichever goes last, object or handle, frees the token.
 */
#include "engine/core/Object.h"

#include "engine/core/Log.h"

namespace engine {
namespace {
uint64_t g_nextId = 1;
}

namespace detail {
void ReportEmptyHandle(const char* typeName) {
  Log::Error("call through an empty handle ({}): the object is gone or was never set", typeName);
}
}  // namespace detail

Object::Object() : token_(new detail::LifeToken{this, 1}), id_(g_nextId++) {}

Object::~Object() {
  token_->target = nullptr;
  if (--token_->refs == 0) delete token_;
}

}  // namespace engine
