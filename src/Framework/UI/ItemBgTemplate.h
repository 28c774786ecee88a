#pragma once
// A table of item frames placed in a scene or template: entry i of bgImgList holds the frame
// sprite of quality (or back colour) i, and item cells copy that sprite into their own
// background. The list needs an entry for every index the tables use; an index without one is
// reported and leaves the cell's background as it was.
#include <memory>
#include <vector>

#include "Core/Ref.h"
#include "Core/Script.h"
#include "Render/Sprite.h"
#include "UI/Image.h"

class ItemBgTemplate : public Engine::Script<ItemBgTemplate> {
 public:
  ItemBgTemplate() = default;
  ItemBgTemplate(const ItemBgTemplate&) = default;

  // The frame sprite of `index`; null when the list has no live image there.
  std::shared_ptr<const Engine::Sprite> FrameSprite(int index) const;
  // Puts the frame of `index` on `target`; false (and nothing changes) when there is none.
  bool ApplyFrame(Engine::Image* target, int index) const;

  std::vector<Engine::Ref<Engine::Image>> bgImgList;
};
