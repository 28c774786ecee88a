#include "Framework/UI/ItemBgTemplate.h"

#include <cstddef>
#include <string>
#include <utility>

#include "Framework/Utils/DebugUtils.h"

std::shared_ptr<const Engine::Sprite> ItemBgTemplate::FrameSprite(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= bgImgList.size()) return nullptr;
  const Engine::Image* image = bgImgList[static_cast<std::size_t>(index)].Get();
  return image != nullptr ? image->sprite() : nullptr;
}

bool ItemBgTemplate::ApplyFrame(Engine::Image* target, int index) const {
  if (target == nullptr) return false;
  std::shared_ptr<const Engine::Sprite> sprite = FrameSprite(index);
  if (sprite == nullptr) {
    // A table names a frame the template lacks: keep the cell's own frame rather than a blank.
    DebugUtils::LogError("ItemBgTemplate " + name() + " has no frame " + std::to_string(index));
    return false;
  }
  target->SetSprite(std::move(sprite));
  return true;
}
