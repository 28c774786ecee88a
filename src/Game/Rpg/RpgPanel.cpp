/*
 * Shows the battle's backdrop as two copies of one texture placed side by side. Loading hides both
 * images until the texture arrives, and scrolling tweens a single stored offset from which both
 * positions are derived. As the offset is kept between calls, a scroll goes on from where the last
 * one stopped.
 */
#include "Game/Rpg/RpgPanel.h"

#include <cmath>
#include <utility>

#include "Game/GameManager.h"
#include "Game/Rpg/RpgBgResourceManager.h"
#include "Tween/Tweens.h"

void RpgPanel::LoadBattleBackground(const RpgChapterEntity& chapter, std::function<void()> done) {
  if (Engine::RawImage* image = img1.Get()) image->SetEnabled(false);
  if (Engine::RawImage* image = img2.Get()) image->SetEnabled(false);
  Engine::Ref<RpgPanel> self(this);
  RpgBgResourceManager::Instance()->LoadBackground(
      chapter.BgId, [self, done = std::move(done)](std::shared_ptr<const Engine::TextureAsset> texture) {
        RpgPanel* panel = self.Get();
        Engine::RawImage* first = panel ? panel->img1.Get() : nullptr;
        Engine::RawImage* second = panel ? panel->img2.Get() : nullptr;
        // Without a texture the images stay hidden, but done still runs, so a failed load doesn't
        // hold up the caller.
        if (texture && first && second) {
          first->SetTexture(texture);
          second->SetTexture(texture);
          first->SetEnabled(true);
          second->SetEnabled(true);
        }
        if (done) done();
      });
}

void RpgPanel::ScrollBattleBackground(float distance, float duration, std::function<void()> done) {
  if (Engine::SkeletonAnimation* wind = windSpine.Get()) {
    GameExtension::RegisterSkeleton(wind);
    wind->gameObject()->SetActive(true);
    wind->SetAnimation(WindAnimation, true);
  }

  // The copies stand at the current offset at once, so a set-up call lays them before the
  // first frame shows them.
  ApplyScrollOffset(ScrollOffset);
  Engine::Ref<RpgPanel> self(this);
  // A positive distance lowers the offset and so moves the backdrop to the left.
  Engine::Tween slide = Engine::Tweens::Value(ScrollOffset, ScrollOffset - distance, duration, [self](float v) {
                          if (RpgPanel* panel = self.Get()) panel->ApplyScrollOffset(v);
                        })
                            .SetEase(Engine::Ease::InOutQuad)
                            .SetLink(gameObject())
                            .OnComplete([self, done = std::move(done)] {
                              if (RpgPanel* panel = self.Get()) {
                                if (Engine::SkeletonAnimation* wind = panel->windSpine.Get()) {
                                  wind->gameObject()->SetActive(false);
                                }
                              }
                              if (done) done();
                            });
  GameExtension::RegisterTween(slide);
}

RpgPanel::CopyPositions RpgPanel::BackgroundPositions(float offset, float width) {
  // A width of zero, as before the first layout, would make fmod return NaN.
  if (width <= 0.0f) return {0.0f, 0.0f};
  // The first copy is kept above -width and at most at 0, so the pair covers one full width from
  // 0. With a width of 1000, offset -2300 gives -300 and 700, and offset 300 gives -700 and 300.
  float x = std::fmod(offset, width);
  if (x > 0.0f) x -= width;
  return {x, x + width};
}

void RpgPanel::ApplyScrollOffset(float offset) {
  // Stored unwrapped at each step, so a scroll that is cut short leaves the offset at the position
  // last shown.
  ScrollOffset = offset;
  // The width as it is now: a stage set up before its first layout pass (the stand-alone fight)
  // has its real size only from then on, and the copies must stay one width apart.
  const Engine::RectTransform* firstRect = img1Trans.Get();
  const float width = firstRect ? firstRect->rect().width : 0.0f;
  const CopyPositions at = BackgroundPositions(offset, width);
  if (Engine::RectTransform* first = img1Trans.Get()) {
    first->SetAnchoredPosition({at.first, first->anchoredPosition().y});
  }
  if (Engine::RectTransform* second = img2Trans.Get()) {
    second->SetAnchoredPosition({at.second, second->anchoredPosition().y});
  }
}
