// The engine's component types as layouts name them, declared module by module; a module's
// declarations may name types of the ones before it (a toggle's group, a slider's rects).
#include "Layout/EngineDeclarations.h"

void Engine::DeclareEngineComponentTypes() {
  Declarations::DeclareFrameComponentTypes();
  Declarations::DeclareUiGraphicComponentTypes();
  Declarations::DeclareUiControlComponentTypes();
  Declarations::DeclareAnimationComponentTypes();
  Declarations::DeclareAudioComponentTypes();
  Declarations::DeclarePhysicsComponentTypes();
}
