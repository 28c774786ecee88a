#pragma once
// Sizes the claw board's background picture when it starts: its height is the parent canvas's
// height plus extraY, its width keeps the picture's shape (imgWidth by imgHeight).
#include "Core/Script.h"

class PuzzleBgSizeAdapter : public Engine::Script<PuzzleBgSizeAdapter> {
 public:
  int imgWidth = 0;
  int imgHeight = 0;
  int extraY = 0;

 protected:
  void Start() override;
};
