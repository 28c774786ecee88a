#pragma once
// The frame's view work, after the deferred destroys: layout rebuilds that were asked for,
// then every root canvas (ascending sort order) is fitted to the screen, its graphics' meshes
// are rebuilt where dirty, and they are joined, in sibling order, into draw batches (one per
// run of graphics sharing a texture and a clip) that go to Screen::renderer(). Inactive
// subtrees and disabled graphics draw nothing. Install() hooks this into the frame loop once;
// canvases install it when they wake. Main thread only.
namespace Engine {

class CanvasBatcher {
 public:
  static void Install();
  // Layout, canvas rebuild and render, now (what the frame loop runs).
  static void RunFrame();
  // The layout and canvas rebuild part alone.
  static void Rebuild();
  // Sends the batches of the last rebuild to the renderer, when there is one.
  static void Render();
};

}  // namespace Engine
