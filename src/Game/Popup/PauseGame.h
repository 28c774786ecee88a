#pragma once
// The pause popup of the battle's settings button. From its showing to its hiding it holds one
// pause request of the run; it lists the buffs taken so far with their levels, compares the
// hero's stats before and after the run's bonuses, opens the settings and leaves the run. It is
// shown and hidden by activating its object; the hide listeners run after every hiding.
#include <cstdint>
#include <functional>
#include <vector>

#include "Core/Ref.h"
#include "Core/RectTransform.h"
#include "Core/Script.h"
#include "Core/Transform.h"
#include "Entities/BuffEntities.h"
#include "Runtime/Event.h"
#include "UI/Image.h"
#include "UI/Text.h"

class ItemBgTemplate;
class PauseGameDataItem;
class PopupBase;
class SkillItem;

class PauseGame : public Engine::Script<PauseGame> {
 public:
  // The stat rows, in the order of dataItems.
  static constexpr std::int32_t StatRowCount = 8;
  // Real-time delay between opening the settings and the half-interstitial.
  static constexpr float SettingAdDelaySeconds = 1.0f;
  // The bubble's count format.
  static constexpr const char* DetailCountFormat = "x{}";

  PauseGame() = default;
  PauseGame(const PauseGame&) = default;

  Engine::Ref<Engine::GameObject> leavePopup;
  Engine::Ref<Engine::RectTransform> layout;
  Engine::Ref<SkillItem> skillItemTemplate;
  Engine::Ref<Engine::Transform> skillLayout;
  Engine::Ref<Engine::Transform> detailPopTrans;
  Engine::Ref<Engine::RectTransform> detailLayout;
  Engine::Ref<Engine::Image> detailBgImg;
  Engine::Ref<Engine::Text> detailDetailTxt;
  Engine::Ref<Engine::Text> detailCountTxt;
  Engine::Ref<ItemBgTemplate> detailBgTemplate;
  std::vector<Engine::Ref<PauseGameDataItem>> dataItems;
  // The common settings popup opened by the settings button (the scene sets it; none: nothing).
  Engine::Ref<PopupBase> settingPopup;

  void Show();
  void Hide();
  // Runs `action` after every hiding of the popup until it is removed by its token.
  Engine::Event<>::Token AddHideListener(std::function<void()> action);
  void RemoveHideListener(Engine::Event<>::Token token);

  void ShowTakenBuffs();
  void ShowBuffDetail(SkillItem* item, const BuffEntity* buff, std::int32_t count);
  void ShowStats();
  void SetStatRow(std::int32_t row, float base, float current, bool isPercent);

  // --- buttons
  void OnClickSetting();
  void OnClickLeave();
  void OnClickBack();
  void OnClickLeaveYes();
  void OnClickLeaveNo();
  void OnDetailPopMaskClick();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:

  Engine::Event<> hideEvent_;
  bool holdsPause_ = false;
};
