#pragma once
// The frame's view work. In the Layout phase (after the deferred destroys): every root canvas
// is fitted to the screen, then the layout rebuilds that were asked for run, then for every
// canvas with its own sort order (ascending, see Canvas::CanvasesInDrawOrder) its graphics'
// meshes are rebuilt where dirty, a graphic with a material has its mesh turned by the
// material's shader (with the channels its nearest canvas passes), and they are joined into
// draw batches that go to Screen::renderer(), each vertex's alpha times that of the canvas
// groups above it and its colour times the graphic's tint. A batch holds graphics of one
// texture and one clip: a graphic joins an earlier batch of its kind when nothing drawn
// between that batch and it overlaps it on screen, so what covers what stays as the sibling
// and sort order say. Inactive subtrees and disabled graphics draw nothing. Install() hooks
// this into the frame loop once; canvases install it when they wake. Main thread only.
namespace Engine {

class CanvasBatcher {
 public:
  static void Install();
  // Layout, canvas rebuild and render, now.
  static void RunFrame();
  // The Layout phase: layout and canvas rebuild.
  static void Rebuild();
  // The Render phase: the batches of the last rebuild to the renderer, when there is one.
  static void Render();
};

}  // namespace Engine
