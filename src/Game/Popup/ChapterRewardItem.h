#pragma once
// One reward of the result screen: the item's icon in the frame of its back colour and the
// count. Show draws it; a missing field is left as it is.
#include <cstdint>
#include <string>

#include "Core/Ref.h"
#include "Core/Script.h"
#include "Entities/ItemEntities.h"
#include "Framework/UI/ItemBgTemplate.h"
#include "UI/Image.h"
#include "UI/Text.h"

class ChapterRewardItem : public Engine::Script<ChapterRewardItem> {
 public:
  // The format of a reward count.
  static inline const std::string CountFormat = "x{}";

  ChapterRewardItem() = default;
  ChapterRewardItem(const ChapterRewardItem&) = default;

  void Show(const ItemEntity& item, std::int32_t count);

  Engine::Ref<Engine::Image> bgImg;
  Engine::Ref<Engine::Image> iconImg;
  Engine::Ref<Engine::Text> countTxt;
  Engine::Ref<ItemBgTemplate> bgTemplate;
};
