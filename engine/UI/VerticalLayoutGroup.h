#pragma once
// Its children in a column from the top, in sibling order (see LinearLayoutGroup).
#include "UI/LinearLayoutGroup.h"

namespace Engine {

class VerticalLayoutGroup : public Script<VerticalLayoutGroup, LinearLayoutGroup> {
 public:
  explicit VerticalLayoutGroup(const LinearLayoutSettings& settings = {}) : Script(1, settings) {}
  VerticalLayoutGroup(const VerticalLayoutGroup&) = default;
};

}  // namespace Engine
