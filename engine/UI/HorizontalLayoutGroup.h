#pragma once
// Its children in a row from the left, in sibling order (see LinearLayoutGroup).
#include "UI/LinearLayoutGroup.h"

namespace Engine {

class HorizontalLayoutGroup : public Script<HorizontalLayoutGroup, LinearLayoutGroup> {
 public:
  explicit HorizontalLayoutGroup(const LinearLayoutSettings& settings = {}) : Script(0, settings) {}
  HorizontalLayoutGroup(const HorizontalLayoutGroup&) = default;
};

}  // namespace Engine
