#pragma once
// The hero page's list of the buffs a hero can get in a run (the hero's own and the general
// ones), with a bubble of a tapped buff's description. Shown and hidden by activating it.
#include "Core/Ref.h"
#include "Core/RectTransform.h"
#include "Core/Script.h"
#include "Core/Transform.h"
#include "Entities/BuffEntities.h"
#include "Entities/HeroEntities.h"
#include "UI/Image.h"
#include "UI/Text.h"

class HeroDeckItem;
class ItemBgTemplate;

class HeroDeck : public Engine::Script<HeroDeck> {
 public:
  HeroDeck() = default;
  HeroDeck(const HeroDeck&) = default;

  Engine::Ref<HeroDeckItem> itemTemplate;
  Engine::Ref<Engine::Transform> contentLayout;
  Engine::Ref<Engine::Transform> detailPopTrans;
  Engine::Ref<Engine::RectTransform> detailLayout;
  Engine::Ref<Engine::Image> detailBgImg;
  Engine::Ref<Engine::Text> detailDetailTxt;
  Engine::Ref<ItemBgTemplate> detailBgTemplate;

  // Shows the deck of that hero; a buff id without a row is skipped.
  void ShowDeck(const HeroEntity& hero);
  void ShowBuffDetail(HeroDeckItem* item, const BuffEntity* buff);

  void OnCloseClick();
  void OnDetailPopMaskClick();

};
