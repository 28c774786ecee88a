#include "Runtime/Event.h"

#include "Core/Log.h"

namespace Engine {

bool GuardedInvoke(const char* where, const std::function<void()>& call) noexcept {
  return Guarded(where, call);
}

}  // namespace Engine
