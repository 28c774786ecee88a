#pragma once
// One buff of the hero deck: its frame, icon and name. A click reports the item and its buff.
#include <functional>

#include "Core/Ref.h"
#include "Core/Script.h"
#include "Core/Transform.h"
#include "Entities/BuffEntities.h"
#include "UI/Image.h"
#include "UI/Text.h"

class ItemBgTemplate;

class HeroDeckItem : public Engine::Script<HeroDeckItem> {
 public:
  using ClickEvent = std::function<void(HeroDeckItem*, const BuffEntity*)>;

  HeroDeckItem() = default;
  HeroDeckItem(const HeroDeckItem&) = default;

  Engine::Ref<Engine::Image> bgImg;
  Engine::Ref<Engine::Image> skillImg;
  Engine::Ref<Engine::Text> nameTxt;
  Engine::Ref<Engine::Transform> detailPos;
  Engine::Ref<ItemBgTemplate> bgTemplate;

  ClickEvent clickEvent;

  void SetBuff(const BuffEntity* buff);
  void OnClick();

  const BuffEntity* Buff() const { return buff_; }

 private:
  const BuffEntity* buff_ = nullptr;
};
