/*
 * Tells the layout registry which fields and methods of the battle's HUD and popup components a
 * layout may name, and adds two value kinds in which null stands for an empty slot. A layout value
 * passes through its codec in two steps: Parse turns JSON into paths, and Resolve later turns
 * those paths into references. Write goes the opposite way for a dump. Declare ties string keys to
 * member pointers, so the member's type decides which codec handles it.
 */
#include "Game/Popup/PopupComponentTypes.h"

#include <optional>
#include <string>
#include <vector>

#include "Framework/Localization/LocalizedTextFormatted.h"
#include "Framework/UI/BarTrans.h"
#include "Framework/UI/ItemBgTemplate.h"
#include "Framework/UI/PopupBase.h"
#include "Game/Mini/MiniGamePanel.h"
#include "Game/Popup/BossWavePanel.h"
#include "Game/Popup/GameOver.h"
#include "Game/Popup/GamePopupTrans.h"
#include "Game/Popup/GameTrans.h"
#include "Game/Popup/HeroDeck.h"
#include "Game/Popup/HeroDeckItem.h"
#include "Game/Popup/PauseGame.h"
#include "Game/Popup/PauseGameDataItem.h"
#include "Game/Popup/ReviveGame.h"
#include "Game/Popup/SkillItem.h"
#include "Game/Popup/WavePanel.h"
#include "Game/Puzzle/PuzzlePanel.h"
#include "Game/Rogue/RogueChoosePanel.h"
#include "Game/Rpg/RpgPanel.h"
#include "Layout/ComponentRegistry.h"
#include "Layout/ComponentType.h"
#include "Layout/ValueCodec.h"

namespace {

// A slot of a list indexed by value (the HUD's currencies): null in a layout leaves it empty.
template <class C>
struct OptionalRef {
  // A type of its own, so that the null-accepting codec below applies only to lists that ask for
  // it, while ordinary Ref fields keep the plain codec.
  Engine::Ref<C> ref;
};

}  // namespace

namespace Engine {

// Both are resolved once every node of the layout exists, as plain references are.
template <class C>
struct IsReferenceField<OptionalRef<C>> : std::true_type {};
// An explicit specialisation must stand before the first use that would instantiate the general
// template, so this one and the codecs below come ahead of Declare.
template <>
struct IsReferenceField<GameTrans::CurrencyItem> : std::true_type {};

template <class C>
struct ValueCodec<OptionalRef<C>> {
  using Parsed = std::optional<std::string>;
  static std::string Kind() { return ValueCodec<Ref<C>>::Kind() + " or null"; }
  static Parsed Parse(const LayoutJson& j, LayoutParse& p) {
    // nullopt keeps null apart from a path string, so Resolve can tell an intended empty slot from
    // a path it has to look up.
    if (j.is_null()) return std::nullopt;
    return ValueCodec<Ref<C>>::Parse(j, p);
  }
  static OptionalRef<C> Resolve(const Parsed& v, LayoutBinder& b) {
    if (!v) return {};
    return {ValueCodec<Ref<C>>::Resolve(*v, b)};
  }
  static LayoutJson Write(const OptionalRef<C>& v, const LayoutDumpContext& d) {
    // An empty reference is dumped as null, so reading the dump back gives an empty slot again.
    return v.ref ? ValueCodec<Ref<C>>::Write(v.ref, d) : LayoutJson();
  }
};

// A counter as {"iconImg": path, "countTxt": path}, or null for an index that is no currency.
template <>
struct ValueCodec<GameTrans::CurrencyItem> {
  using Parsed = std::optional<std::pair<std::string, std::string>>;
  static std::string Kind() { return "currency item {iconImg, countTxt} or null"; }
  static Parsed Parse(const LayoutJson& j, LayoutParse& p) {
    if (j.is_null()) return std::nullopt;
    // The size test rejects extra keys too: an object with iconImg, countTxt and a third key
    // fails, as does one with only iconImg.
    if (!j.is_object() || !j.contains("iconImg") || !j.contains("countTxt") || j.size() != 2) {
      p.Fail("expected a " + Kind());
    }
    return std::make_pair(ValueCodec<Ref<Image>>::Parse(j["iconImg"], p), ValueCodec<Ref<Text>>::Parse(j["countTxt"], p));
  }
  static GameTrans::CurrencyItem Resolve(const Parsed& v, LayoutBinder& b) {
    if (!v) return {};
    return {ValueCodec<Ref<Image>>::Resolve(v->first, b), ValueCodec<Ref<Text>>::Resolve(v->second, b)};
  }
  static LayoutJson Write(const GameTrans::CurrencyItem& v, const LayoutDumpContext& d) {
    // Null is written only when both references are empty. With just one of them set the object
    // form is kept, so the set one is not lost.
    if (!v.iconImg && !v.countTxt) return LayoutJson();
    LayoutJson out = LayoutJson::object();
    out["iconImg"] = ValueCodec<Ref<Image>>::Write(v.iconImg, d);
    out["countTxt"] = ValueCodec<Ref<Text>>::Write(v.countTxt, d);
    return out;
  }
};

}  // namespace Engine

// Each string is the name under which a layout reaches the member, so renaming a C++ member leaves
// layouts valid as long as its string stays. State kept while running, such as the time left in
// ReviveGame or the battle bars of WavePanel, is not declared here.
void PopupComponentTypes::Declare() {
  static bool declared = false;
  if (declared) return;
  declared = true;
  using Engine::ComponentRegistry;

  ComponentRegistry::Declare<WavePanel>("WavePanel")
      .Member("waveTxt", &WavePanel::waveTxt)
      .Member("waveBar", &WavePanel::waveBar)
      .Member("waveAimTrans", &WavePanel::waveAimTrans)
      .Member("waveArriveTrans", &WavePanel::waveArriveTrans)
      .Member("waveAimImg", &WavePanel::waveAimImg)
      .Member("waveArriveBar", &WavePanel::waveArriveBar);
  ComponentRegistry::Declare<BossWavePanel>("BossWavePanel").Member("waveBar", &BossWavePanel::waveBar);
  // currencyItems goes through the CurrencyItem codec above, so its list may hold null entries and
  // the entries after them keep their index.
  ComponentRegistry::Declare<GameTrans>("GameTrans")
      .Member("rougeChoosePanel", &GameTrans::rougeChoosePanel)
      .Member("rpgPanel", &GameTrans::rpgPanel)
      .Member("puzzlePanel", &GameTrans::puzzlePanel)
      .Member("speedImgList", &GameTrans::speedImgList)
      .Member("currencyItems", &GameTrans::currencyItems)
      .Field(
          "currencyIconTemplate",
          [](const GameTrans& t) {
            // The member holds plain Refs, whose codec is not the null-accepting one, so the
            // getter copies them into OptionalRef slots, empty ones included.
            std::vector<OptionalRef<Engine::Image>> out;
            for (const auto& r : t.currencyIconTemplate) out.push_back({r});
            return out;
          },
          [](GameTrans& t, const std::vector<OptionalRef<Engine::Image>>& v) {
            // Clearing first replaces the list instead of appending to it. Empty slots are pushed
            // as well, because the list is indexed by value: [a, null, b] gives three entries and
            // b stays at index 2.
            t.currencyIconTemplate.clear();
            for (const auto& slot : v) t.currencyIconTemplate.push_back(slot.ref);
          })
      .Member("wavePanel", &GameTrans::wavePanel)
      .Member("bossWavePanel", &GameTrans::bossWavePanel)
      .Method("OnSettingClick", &GameTrans::OnSettingClick)
      .Method("OnSpeedClick", &GameTrans::OnSpeedClick)
      .Method("OnDebugClick", &GameTrans::OnDebugClick)
      .Method("OnDebugSpeedUpClick", &GameTrans::OnDebugSpeedUpClick)
      .Method("ShowMiniGame", &GameTrans::ShowMiniGame);
  ComponentRegistry::Declare<GamePopupTrans>("GamePopupTrans")
      .Member("loseGame", &GamePopupTrans::loseGame)
      .Member("winGame", &GamePopupTrans::winGame)
      .Member("reviveGame", &GamePopupTrans::reviveGame)
      .Member("pauseGame", &GamePopupTrans::pauseGame)
      .Member("miniGamePanel", &GamePopupTrans::miniGamePanel);

  // countdownTime is a plain float among references, so a layout can set the length of the
  // countdown; OnEnable copies it at every showing.
  ComponentRegistry::Declare<ReviveGame>("ReviveGame")
      .Member("countdownTxt", &ReviveGame::countdownTxt)
      .Member("countdownSliderImg", &ReviveGame::countdownSliderImg)
      .Member("btnReviveWithAds", &ReviveGame::btnReviveWithAds)
      .Member("countdownTime", &ReviveGame::countdownTime)
      .Method("OnContinueWithWatchVideoButtonPressed", &ReviveGame::OnContinueWithWatchVideoButtonPressed)
      .Method("OnCloseButtonPressed", &ReviveGame::OnCloseButtonPressed);

  ComponentRegistry::Declare<PauseGameDataItem>("PauseGameDataItem")
      .Member("outerTxt", &PauseGameDataItem::outerTxt)
      .Member("arrowImg", &PauseGameDataItem::arrowImg)
      .Member("innerTxt", &PauseGameDataItem::innerTxt)
      .Member("commonColor", &PauseGameDataItem::commonColor)
      .Member("buffColor", &PauseGameDataItem::buffColor);
  // clickEvent is a std::function and is left out: a layout names OnClick, which forwards to the
  // callback the item holds.
  ComponentRegistry::Declare<SkillItem>("SkillItem")
      .Member("bgImg", &SkillItem::bgImg)
      .Member("levelBgImg", &SkillItem::levelBgImg)
      .Member("skillImg", &SkillItem::skillImg)
      .Member("starBgImg", &SkillItem::starBgImg)
      .Member("starImg", &SkillItem::starImg)
      .Member("detailPos", &SkillItem::detailPos)
      .Member("bgTemplate", &SkillItem::bgTemplate)
      .Member("levelBgTemplate", &SkillItem::levelBgTemplate)
      .Method("OnClick", &SkillItem::OnClick);
  // The order of dataItems in the layout decides which stat row each entry becomes.
  ComponentRegistry::Declare<PauseGame>("PauseGame")
      .Member("leavePopup", &PauseGame::leavePopup)
      .Member("layout", &PauseGame::layout)
      .Member("skillItemTemplate", &PauseGame::skillItemTemplate)
      .Member("skillLayout", &PauseGame::skillLayout)
      .Member("detailPopTrans", &PauseGame::detailPopTrans)
      .Member("detailLayout", &PauseGame::detailLayout)
      .Member("detailBgImg", &PauseGame::detailBgImg)
      .Member("detailDetailTxt", &PauseGame::detailDetailTxt)
      .Member("detailCountTxt", &PauseGame::detailCountTxt)
      .Member("detailBgTemplate", &PauseGame::detailBgTemplate)
      .Member("dataItems", &PauseGame::dataItems)
      .Member("settingPopup", &PauseGame::settingPopup)
      .Method("OnClickSetting", &PauseGame::OnClickSetting)
      .Method("OnClickLeave", &PauseGame::OnClickLeave)
      .Method("OnClickBack", &PauseGame::OnClickBack)
      .Method("OnClickLeaveYes", &PauseGame::OnClickLeaveYes)
      .Method("OnClickLeaveNo", &PauseGame::OnClickLeaveNo)
      .Method("OnDetailPopMaskClick", &PauseGame::OnDetailPopMaskClick);

  ComponentRegistry::Declare<HeroDeckItem>("HeroDeckItem")
      .Member("bgImg", &HeroDeckItem::bgImg)
      .Member("skillImg", &HeroDeckItem::skillImg)
      .Member("nameTxt", &HeroDeckItem::nameTxt)
      .Member("detailPos", &HeroDeckItem::detailPos)
      .Member("bgTemplate", &HeroDeckItem::bgTemplate)
      .Method("OnClick", &HeroDeckItem::OnClick);
  ComponentRegistry::Declare<HeroDeck>("HeroDeck")
      .Member("itemTemplate", &HeroDeck::itemTemplate)
      .Member("contentLayout", &HeroDeck::contentLayout)
      .Member("detailPopTrans", &HeroDeck::detailPopTrans)
      .Member("detailLayout", &HeroDeck::detailLayout)
      .Member("detailBgImg", &HeroDeck::detailBgImg)
      .Member("detailDetailTxt", &HeroDeck::detailDetailTxt)
      .Member("detailBgTemplate", &HeroDeck::detailBgTemplate)
      .Method("OnCloseClick", &HeroDeck::OnCloseClick)
      .Method("OnDetailPopMaskClick", &HeroDeck::OnDetailPopMaskClick);
}
