#pragma once
// One taken buff in the pause popup: its frame and icon, and a star per level slot with the
// taken levels filled. A click reports the item, its buff and its count.
#include <cstdint>
#include <functional>
#include <vector>

#include "Core/Ref.h"
#include "Core/Script.h"
#include "Core/Transform.h"
#include "Entities/BuffEntities.h"
#include "UI/Image.h"

class ItemBgTemplate;

class SkillItem : public Engine::Script<SkillItem> {
 public:
  using ClickEvent = std::function<void(SkillItem*, const BuffEntity*, std::int32_t)>;

  SkillItem() = default;
  SkillItem(const SkillItem&) = default;

  Engine::Ref<Engine::Image> bgImg;
  Engine::Ref<Engine::Image> levelBgImg;
  Engine::Ref<Engine::Image> skillImg;
  std::vector<Engine::Ref<Engine::Image>> starBgImg;
  std::vector<Engine::Ref<Engine::Image>> starImg;
  Engine::Ref<Engine::Transform> detailPos;
  Engine::Ref<ItemBgTemplate> bgTemplate;
  Engine::Ref<ItemBgTemplate> levelBgTemplate;

  ClickEvent clickEvent;

  // Draws the buff taken `count` times. A buff without levels (MaxLv 0 or less) shows no stars.
  void SetBuff(const BuffEntity* buff, std::int32_t count);
  void OnClick();

  const BuffEntity* Buff() const { return buff_; }
  std::int32_t Count() const { return count_; }

 private:
  const BuffEntity* buff_ = nullptr;
  std::int32_t count_ = 0;
};
