/*
 * Forwards to Guarded here because Log.h itself includes Event.h.
 */
#include "Runtime/Event.h"

#include "Runtime/Log.h"

namespace Engine {

bool GuardedInvoke(const char* where, const std::function<void()>& call) noexcept {
  return Guarded(where, call);
}

}  // namespace Engine
