/*
 * Runs the life of a floating text: copies the template, animates the text of one kind and
 * destroys the copy at its end. Labels and unmerged numbers go straight from Spawn to Play. For
 * merging kinds, ShowOrMerge makes a copy first, then either plays it as the new live number or
 * adds its value to the live one through Merge and sends the copy off with PlayMergeCopy. The live
 * instance carries the state between calls: its Total and the timer handles with which a merge
 * puts off the end that Play has set.
 */
#include "Game/Rpg/FloatTextTrans.h"

#include <cmath>
#include <utility>

#include "Framework/UI/UIExtentions.h"
#include "Framework/Utils/SystemUtils.h"
#include "Game/GameManager.h"
#include "Tween/Ease.h"
#include "Tween/TransformTweens.h"
#include "Tween/Tweens.h"
#include "UI/GraphicTweens.h"

namespace {

using Engine::Tween;
using Type = FloatTextTrans::Type;

// Wraps each tween and timer started here; one left out would not follow the battle's game speed.
Tween Scaled(Tween tween) { return GameExtension::RegisterTween(std::move(tween)); }

Tween LocalAxisTo(Engine::Transform* t, int axis, float end, float duration) {
  return Engine::Tweens::To(
      t, [axis](const Engine::Transform& x) { return x.localPosition()[axis]; },
      [axis](Engine::Transform& x, float v) {
        // Reads the position afresh at each step and changes one axis, so the rise on y and the
        // drift on x can run together without overwriting each other.
        Engine::Vector3 p = x.localPosition();
        p[axis] = v;
        x.SetLocalPosition(p);
      },
      end, duration);
}

// Sideways drift of the kinds that have one; none for the others.
bool DriftFor(Type type, float& x) {
  switch (type) {
    case Type::Critical:
      x = FloatTextTrans::CriticalDriftX;
      return true;
    case Type::Return:
      x = FloatTextTrans::ReturnDriftX;
      return true;
    case Type::Health:
      x = FloatTextTrans::HealthDriftX;
      return true;
    default:
      return false;
  }
}

// Shown, at scale 0 and fully transparent: where every text starts.
void Reset(Engine::Text* text) {
  UIExtentions::Show(text);
  text->transform()->SetLocalScale(Engine::Vector3(0.0f));
  text->SetAlpha(0.0f);
}

}  // namespace

Engine::Text* FloatTextTrans::TextFor(Type type) const {
  switch (type) {
    case Type::Damage:
      return damageTxt.Get();
    case Type::Critical:
      return criticalTxt.Get();
    case Type::Miss:
      return missTxt.Get();
    case Type::Twice:
      return twiceText.Get();
    case Type::Health:
      return healthText.Get();
    case Type::Block:
      return blockText.Get();
    case Type::Return:
      return returnText.Get();
  }
  // Reached only by a value outside the enum. The switch has no default, so a compiler can warn
  // when a new kind is left out.
  return nullptr;
}

FloatTextTrans* FloatTextTrans::Spawn(const FloatTextTrans* templateText, Engine::Transform* parent) {
  if (!templateText || !templateText->gameObject() || !parent) return nullptr;
  FloatTextTrans* copy = Engine::Object::Instantiate(templateText, parent->gameObject());
  if (!copy) return nullptr;
  copy->gameObject()->SetActive(true);
  copy->transform()->SetLocalPosition(Engine::Vector3(0.0f));
  copy->transform()->SetLocalScale(Engine::Vector3(1.0f));
  return copy;
}

FloatTextTrans* FloatTextTrans::ShowLabel(Type type, const FloatTextTrans* templateText, Engine::Transform* parent) {
  FloatTextTrans* c = Spawn(templateText, parent);
  if (c) c->Play(type, 0.0f, {});
  return c;
}

FloatTextTrans* FloatTextTrans::ShowNumber(Type type, float value, const FloatTextTrans* templateText,
                                           Engine::Transform* parent, const std::string& format, bool floorIt) {
  FloatTextTrans* c = Spawn(templateText, parent);
  if (!c) return nullptr;
  c->SetNumberText(type, value, format, floorIt);
  c->Play(type, 0.0f, {});
  return c;
}

// The type must be the one live was started with: another kind's text in that instance is still
// hidden, so the total would be written where nobody sees it.
FloatTextTrans* FloatTextTrans::ShowOrMerge(FloatTextTrans* live, Type type, float value,
                                            const FloatTextTrans* templateText, Engine::Transform* parent,
                                            std::function<void()> done, const std::string& format, bool floorIt) {
  FloatTextTrans* c = Spawn(templateText, parent);
  // With no copy nothing is added, and the caller keeps the instance it had.
  if (!c) return live;
  c->SetNumberText(type, value, format, floorIt);
  // A live number whose end already ran is on its way out: start a new one.
  if (!live || live->IsDestroyPending() || !live->gameObject()) {
    c->Play(type, value, std::move(done));
    return c;
  }
  const float total = live->Merge(type, value, std::move(done));
  Engine::Ref<FloatTextTrans> target(live);
  // Waits as long as the pop does, so the new total appears as the number pops. Each merge has its
  // own timer and total: from 10, adding 5 and then 7 shows 15 and later 22.
  Scaled(SystemUtils::DelayCall(
             [target, type, total, format, floorIt] {
               if (FloatTextTrans* t = target.Get()) t->SetNumberText(type, total, format, floorIt);
             },
             MergeDelay)
             .SetLink(live->gameObject()));
  c->PlayMergeCopy(type);
  return live;
}

void FloatTextTrans::SetNumberText(Type type, float value, const std::string& format, bool floorIt) {
  // Only the displayed number is rounded; Total keeps its fraction. Two hits of 10.4 rounded up
  // each show 11, but their merged total of 20.8 shows 21.
  UIExtentions::SetAbbreviatedText(TextFor(type), floorIt ? std::floor(value) : std::ceil(value), format);
}

void FloatTextTrans::StopTimers() {
  // The rise, drift and fade tweens have no handle and run on through a merge. MergeTimer is left
  // to Merge.
  ScaleTween.Kill();
  EndTimer.Kill();
}

void FloatTextTrans::Play(Type type, float total, std::function<void()> done) {
  StopTimers();
  Total = total;
  if (Engine::Text* text = TextFor(type)) {
    Engine::Transform* t = text->transform();
    Reset(text);
    Scaled(LocalAxisTo(t, 1, RiseY, RiseTime).SetEase(Engine::Ease::InQuad));
    float driftX = 0.0f;
    if (DriftFor(type, driftX)) Scaled(LocalAxisTo(t, 0, driftX, RiseTime).SetEase(Engine::Ease::InQuad));
    ScaleTween = Scaled(Engine::TransformTweens::LocalScale(t, Engine::Vector3(ShownScale), RiseTime)
                            .SetEase(Engine::Ease::OutBack));
    Scaled(Engine::GraphicTweens::Alpha(text, 1.0f, FadeInTime));
  }
  Engine::Ref<Engine::GameObject> self(gameObject());
  // Set even when the kind has no text, so done still runs and the copy is still removed.
  EndTimer = Scaled(SystemUtils::DelayCall(
                        [self, done = std::move(done)] {
                          // Labels and unmerged numbers pass an empty done. It runs before the
                          // destroy, so the owner can drop its reference first.
                          if (done) done();
                          Engine::Object::Destroy(self.Get());
                        },
                        LifeTime)
                        .SetLink(gameObject()));
}

float FloatTextTrans::Merge(Type type, float value, std::function<void()> done) {
  // The old end must be cancelled now, not at the pop: a number merged 0.9 seconds into its 1.0
  // would otherwise vanish before popping at 1.2. Its new end is then at 2.2.
  StopTimers();
  // Merges closer together than MergeDelay give one pop, counted from the last of them, and only
  // the last done is kept.
  MergeTimer.Kill();
  Engine::Ref<FloatTextTrans> self(this);
  MergeTimer = Scaled(SystemUtils::DelayCall(
                          [self, type, done = std::move(done)] {
                            if (FloatTextTrans* live = self.Get()) live->Pop(type, done);
                          },
                          MergeDelay)
                          .SetLink(gameObject()));
  Total += value;
  return Total;
}

void FloatTextTrans::Pop(Type type, std::function<void()> done) {
  if (Engine::Text* text = TextFor(type)) {
    Engine::Ref<FloatTextTrans> self(this);
    Engine::Ref<Engine::Transform> t(text->transform());
    // From full size this dips from 1.5 to 1.2 and returns to 1.5, 0.2 seconds each way. The
    // handle then passes to the second half, so a further merge can stop either one.
    ScaleTween = Scaled(Engine::TransformTweens::LocalScale(t.Get(), Engine::Vector3(PopScale), PopHalfTime)
                            .SetEase(Engine::Ease::InQuad)
                            .OnComplete([self, t] {
                              FloatTextTrans* live = self.Get();
                              if (!live || !t) return;
                              live->ScaleTween = Scaled(
                                  Engine::TransformTweens::LocalScale(t.Get(), Engine::Vector3(ShownScale), PopHalfTime)
                                      .SetEase(Engine::Ease::OutQuad));
                            }));
  }
  Engine::Ref<Engine::GameObject> object(gameObject());
  EndTimer = Scaled(SystemUtils::DelayCall(
                        [object, done = std::move(done)] {
                          if (done) done();
                          Engine::Object::Destroy(object.Get());
                        },
                        LifeTime)
                        .SetLink(gameObject()));
}

void FloatTextTrans::PlayMergeCopy(Type type) {
  Engine::Ref<Engine::GameObject> self(gameObject());
  Engine::Text* text = TextFor(type);
  // The removal of a merge copy hangs on its last tween, so without a text to animate it has to go
  // here.
  if (!text) {
    Engine::Object::Destroy(self.Get());
    return;
  }
  Engine::Transform* t = text->transform();
  Reset(text);
  Scaled(LocalAxisTo(t, 1, MergeCopyRiseY, MergeCopyRiseTime).SetEase(Engine::Ease::InQuad));
  Scaled(Engine::GraphicTweens::Alpha(text, 1.0f, PopHalfTime));
  Engine::Ref<Engine::Text> shown(text);
  // Grows for 0.2 seconds, then fades for 0.2, ending together with the 0.4 second rise. The fade
  // starts only after the fade-in above has had its time, as both change alpha.
  Scaled(Engine::TransformTweens::LocalScale(t, Engine::Vector3(PopScale), PopHalfTime)
             .SetEase(Engine::Ease::OutBack)
             .OnComplete([shown, self] {
               if (!shown) return;
               Scaled(Engine::GraphicTweens::Alpha(shown.Get(), 0.0f, PopHalfTime).OnComplete([self] {
                 Engine::Object::Destroy(self.Get());
               }));
             }));
}
