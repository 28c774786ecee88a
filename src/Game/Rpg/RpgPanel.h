#pragma once
#include <functional>
#include <vector>

#include "Animation/SkeletonAnimation.h"
#include "Core/RectTransform.h"
#include "Core/Ref.h"
#include "Core/Script.h"
#include "Entities/RpgChapterEntities.h"
#include "UI/RawImage.h"

// The stage of the wave fight: a background of two copies of one texture side by side that
// scroll without a gap, the anchors where the hero, the enemy slots and the summons stand, and
// a wind effect shown while the background scrolls. The fields are wired in the scene (the
// battle stage layout); missing ones read as null and are skipped. The scroll and its wind run
// under the battle's game speed. Main thread only.
class RpgPanel : public Engine::Script<RpgPanel> {
 public:
  // The wind effect's looping animation.
  static constexpr const char* WindAnimation = "play";

  float ScrollOffset = 0.0f;
  Engine::Ref<Engine::RawImage> img1;
  Engine::Ref<Engine::RawImage> img2;
  Engine::Ref<Engine::RectTransform> img1Trans;
  Engine::Ref<Engine::RectTransform> img2Trans;
  Engine::Ref<Engine::RectTransform> heroPos;
  std::vector<Engine::Ref<Engine::RectTransform>> enemyPosArray;
  std::vector<Engine::Ref<Engine::RectTransform>> summonPosArray;
  Engine::Ref<Engine::SkeletonAnimation> windSpine;

  // Hides both images and loads the chapter's background (its BgId) from the catalogue; a
  // texture that comes is set on both images, which are then shown. `done` (may be empty) runs
  // in every case, also when the background is missing or the panel went meanwhile.
  void LoadBattleBackground(const RpgChapterEntity& chapter, std::function<void()> done);
  // Slides the background `distance` units to the left over `duration` seconds (quadratic
  // in-out), showing the wind meanwhile; `done` (may be empty) runs when the slide ends.
  // (0, 0, {}) lays the two copies at the current offset, at once and again on the tween's
  // step. Each step places the copies by the first copy's width at that step.
  void ScrollBattleBackground(float distance, float duration, std::function<void()> done);

  // The horizontal positions of the two copies for a scroll offset over images `width` wide:
  // the first at the offset's remainder moved into (-width, 0], the second one width after it.
  struct CopyPositions {
    float first = 0.0f;
    float second = 0.0f;
  };
  static CopyPositions BackgroundPositions(float offset, float width);

 private:
  void ApplyScrollOffset(float offset);
};
