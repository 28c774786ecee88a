#pragma once
// Shows one layout alone, for looking at it: a scene of its own holding only the localized
// texts' manager and, unless the layout brings its own canvas, a screen canvas at the reference
// size to hold it; the layout is loaded through the asset store and instanced there. Show
// starts it; the state says how it went, with the loader's line when it failed. Main thread.
#include <string>

namespace Engine {
class GameObject;
}  // namespace Engine

namespace LayoutViewer {

inline constexpr const char* SceneName = "LayoutView";

enum class State { Idle, Loading, Shown, Failed };

// Declares the game's components, registers the viewer's scene and loads it with `layout`.
void Show(const std::string& layout);
State state();
// The instance's root while it is shown, else null.
Engine::GameObject* instance();
// The loader's line of a failure (what it logged as an error), else empty.
const std::string& failure();

}  // namespace LayoutViewer
