#pragma once
// The status badge of an actor (the poison badge): an icon and a count. Wired in the actor's
// template; no behaviour of its own.
#include "Core/Ref.h"
#include "Core/Script.h"
#include "UI/Image.h"
#include "UI/Text.h"

class PersistentItem : public Engine::Script<PersistentItem> {
 public:
  PersistentItem() = default;
  PersistentItem(const PersistentItem&) = default;

  Engine::Ref<Engine::Image> IconImg;
  Engine::Ref<Engine::Text> countTxt;
};
