/*
 * Ties the names used in layouts to C++ types and fields, in one run-once function. Each component
 * is declared with a chain that pairs a string with a member pointer. The compiler checks the
 * pointer but not the string, so renaming a field here leaves the layout name as it was. The two
 * enum tables above the function give the names of the enum values the item and icon fields can
 * hold.
 */
#include "Game/Puzzle/PuzzleComponentTypes.h"

#include <utility>

#include "Animation/FrameAnimator.h"
#include "Core/RectTransform.h"
#include "Game/Puzzle/Claw.h"
#include "Game/Puzzle/ClawCollection.h"
#include "Game/Puzzle/PuzzleBgSizeAdapter.h"
#include "Game/Puzzle/PuzzleManager.h"
#include "Game/Puzzle/PuzzlePanel.h"
#include "Game/Puzzle/SpecialIcon.h"
#include "Layout/ComponentRegistry.h"
#include "Physics/Collider2D.h"
#include "Physics/Rigidbody2D.h"
#include "UI/Image.h"

// A specialization must be declared before its first use in a file, so this table has to stay
// above Declare, which takes a pointer to a member of this enum type. A value added to the enum
// needs an entry here to have a name.
template <>
struct Engine::EnumMembers<ClawCollectionType> {
  static inline const std::pair<const char*, ClawCollectionType> list[] = {{"Ball", ClawCollectionType::Ball},
                                                                         {"Gem1", ClawCollectionType::Gem1},
                                                                         {"Gem2", ClawCollectionType::Gem2},
                                                                         {"Gem3", ClawCollectionType::Gem3},
                                                                         {"Special", ClawCollectionType::Special}};
};

// Kept in step with the special types by hand, like the table above.
template <>
struct Engine::EnumMembers<PuzzleSpecialType> {
  static inline const std::pair<const char*, PuzzleSpecialType> list[] = {
      {"Jackpot", PuzzleSpecialType::Jackpot},   {"ExtraClaw", PuzzleSpecialType::ExtraClaw},
      {"Harvest", PuzzleSpecialType::Harvest},   {"ExtraBuff", PuzzleSpecialType::ExtraBuff},
      {"GemFeast", PuzzleSpecialType::GemFeast}, {"BallFeast", PuzzleSpecialType::BallFeast}};
};

void PuzzleComponentTypes::Declare() {
  // The flag is set before the work starts, so a repeated call returns at once, even one made
  // while the first is still running.
  static bool declared = false;
  if (declared) return;
  declared = true;
  using Engine::ComponentRegistry;

  ComponentRegistry::Declare<ClawCollection>("ClawCollection")
      .Member("rb", &ClawCollection::rb)
      .Member("col", &ClawCollection::col)
      // "type" names the component in a layout, so the item's own type is "collectionType".
      .Member("collectionType", &ClawCollection::type);
  // The field is called type in C++ but specialType here, for the same reason as collectionType
  // above.
  ComponentRegistry::Declare<SpecialIcon>("SpecialIcon")
      .Member("specialType", &SpecialIcon::type)
     .Member("icon", &SpecialIcon::icon);
  // The private fingerPoses_ cannot be named here, so it is not part of what a layout can set.
  ComponentRegistry::Declare<Claw>("Claw")
      .Member("rb", &Claw::rb)
      .Member("anim", &Claw::anim)
      .Member("stopTrigger", &Claw::stopTrigger)
      .Member("fetchTrigger", &Claw::fetchTrigger)
      .Member("wallTrigger", &Claw::wallTrigger)
      .Member("clawTrigger", &Claw::clawTrigger)
      .Member("hintImg", &Claw::hintImg)
      .Member("powerBar", &Claw::powerBar)
      .Member("powerBarImg", &Claw::powerBarImg)
      .Member("fingerHinges", &Claw::fingerHinges)
      .Member("fingers", &Claw::fingers)
      .Member("openAngle", &Claw::openAngle)
      .Member("pressSeconds", &Claw::pressSeconds)
      .Member("closeSeconds", &Claw::closeSeconds);
  ComponentRegistry::Declare<PuzzlePanel>("PuzzlePanel")
      .Member("img1", &PuzzlePanel::img1)
      .Member("img2", &PuzzlePanel::img2)
      .Member("scrollOffset", &PuzzlePanel::scrollOffset);
  ComponentRegistry::Declare<PuzzleBgSizeAdapter>("PuzzleBgSizeAdapter")
      .Member("imgWidth", &PuzzleBgSizeAdapter::imgWidth)
      .Member("imgHeight", &PuzzleBgSizeAdapter::imgHeight)
      .Member("extraY", &PuzzleBgSizeAdapter::extraY);
  // Just the scene wiring is listed. Run-time state such as motion_, held_ and the tables read in
  // Awake is left out, so no layout can preset it.
  ComponentRegistry::Declare<PuzzleManager>("PuzzleManager")
      .Member("claw", &PuzzleManager::claw)
      .Member("collectionLayout", &PuzzleManager::collectionLayout)
      .Member("collectionStartPos", &PuzzleManager::collectionStartPos)
      .Member("collectionTmp", &PuzzleManager::collectionTmp)
      .Member("wallColliders", &PuzzleManager::wallColliders)
      .Member("clawStartPos", &PuzzleManager::clawStartPos)
      .Member("clawEndPos", &PuzzleManager::clawEndPos)
      .Member("clawTopPos", &PuzzleManager::clawTopPos)
      .Member("clawBottomPos", &PuzzleManager::clawBottomPos)
      .Member("collectionFlyTrans", &PuzzleManager::collectionFlyTrans)
      .Member("collectionFlyPos", &PuzzleManager::collectionFlyPos)
      .Member("specialEffTrans", &PuzzleManager::specialEffTrans)
      .Member("specialIconList", &PuzzleManager::specialIconList)
      .Member("jackpotEff", &PuzzleManager::jackpotEff)
      .Member("jackpotPos", &PuzzleManager::jackpotPos)
      .Member("feastStartPosList", &PuzzleManager::feastStartPosList);
}
