#pragma once
// The helpers every screen uses: showing, hiding, creating and destroying views, components on
// demand, number and countdown texts, localized texts and the skeleton animations of UI views
// (track 0). Every operation on one component or object ignores a null (or destroyed) one:
// it does nothing, returns null or false, and a once-callback still runs, at once.
// Shown means the object's own active flag, not whether its parents are active. Main thread only.
#include <cstdint>
#include <functional>
#include <string>

#include "Core/Component.h"
#include "Core/GameObject.h"
#include "Core/Object.h"
#include "Core/Transform.h"
#include "Framework/UI/AnimationReferenceAsset.h"

#include "UI/EventTrigger.h"

namespace Engine {
class Image;
class RectTransform;
class ScrollView;
class SkeletonAnimation;
class Text;
}  // namespace Engine

class UIExtentions {
 public:
  static void Show(const Engine::Component* component) { SetShown(component, true); }
  static void Hide(const Engine::Component* component) { SetShown(component, false); }
  static void SetShown(const Engine::Component* component, bool shown);
  static bool IsShown(const Engine::Component* component);
  static void HideChildren(const Engine::Transform* transform);
  // The children go at the end of the frame.
  static void DestroyChildren(const Engine::Transform* transform);
  static void DestroyChildObjects(const Engine::GameObject* object);
  static void Destroy(const Engine::Component* component);
  static void DestroyAfter(const Engine::Component* component, float delaySeconds);
  // A shown copy of the template under the parent; null for a null template.
  static Engine::Transform* InstantiateShown(const Engine::GameObject* templateObject, Engine::Transform* parent);
  template <class T>
  static T* InstantiateShownAs(const T* templateComponent, Engine::Transform* parent) {
    if (!templateComponent || !templateComponent->gameObject()) return nullptr;
    T* copy = Engine::Object::Instantiate(templateComponent, parent ? parent->gameObject() : nullptr);
    Show(copy);
    return copy;
  }
  template <class T>
  static T* GetOrAddComponent(const Engine::Component* component) {
    return component ? GetOrAddComponentOnObject<T>(component->gameObject()) : nullptr;
  }
  template <class T>
  static T* GetOrAddComponentOnObject(Engine::GameObject* object) {
    if (!object) return nullptr;
    if (T* found = object->GetComponent<T>()) return found;
    return object->AddComponent<T>();
  }
  static bool IsBlank(const std::string* text);
  // Puts the atlas's named sprite on the image, hidden while it loads (ResourceManager's
  // SetImageSprite); `done` runs once the sprite is set, also when the image or the sprite is
  // missing. Every atlas sprite of the screens is set this way.
  static void LoadSprite(Engine::Image* image, const std::string& atlasAddress, const std::string& spriteName,
                         std::function<void()> done = {});
  // Adds the callback to the trigger's entry of that type, making the entry when there is none.
  static void AddTriggerListener(Engine::EventTrigger* trigger, Engine::EventTriggerType type,
                                 std::function<void(Engine::PointerEventData&)> callback);

  // Vertical lists: the normalised position for a content offset y measured down from the
  // content's top (minus the top padding of a vertical layout on the content), or the one that
  // centres an item; both raise the view's value-changed event. The view clamps to 0..1.
  static void ScrollToPosition(Engine::ScrollView* view, float y, bool fromTop);
  static void ScrollToItem(Engine::ScrollView* view, const Engine::RectTransform* item);

  // Numbers: below 10000 in magnitude plain, else divided by 1000 up to four times and cut to
  // three significant digits toward the lower value, with the suffix of the divisions.
  static std::string Abbreviate(float value);
  static std::string AbbreviateFloor(float value);
  static std::string AbbreviateInt(std::int32_t value);
  static void SetAbbreviatedText(Engine::Text* text, float value, const std::string& format);
  // A ratio as percent: 0.1234 is 12.34, 1.5 is 150 (whole percent from 1 on).
  static std::string FormatPercent(float ratio);
  // The countdown text of a number of seconds left (the build's countdown formats).
  static std::string FormatCountdown(std::int32_t seconds);

  static void SetLocalizedTag(Engine::Text* text, const std::string& tag);
  static void SetLocalizedFormat(Engine::Text* text, const std::string& tag, const std::string& value1,
                                 const std::string& value2);
  static std::string Localize(const std::string& tag);

  // Skeleton views. A view plays only with skeleton data; an unknown name plays nothing.
  static void PlayAnimation(Engine::SkeletonAnimation* view, const std::string& name, bool loop);
  static void PlayStartingAnimation(Engine::SkeletonAnimation* view, bool loop);
  static void PlayAnimationAsset(Engine::SkeletonAnimation* view, const AnimationReferenceAsset* asset, bool loop);
  static void PlayAnimationOnce(Engine::SkeletonAnimation* view, const std::string& name, std::function<void()> done);
  static void PlayStartingAnimationOnce(Engine::SkeletonAnimation* view, std::function<void()> done);
  static void PlayAnimationAssetOnce(Engine::SkeletonAnimation* view, const AnimationReferenceAsset* asset,
                                     std::function<void()> done);
  static bool HasAnimation(const Engine::SkeletonAnimation* view, const std::string& name);
  // Makes a skin the view knows its initial one and sets the view up again; others are ignored.
  static void SetSkin(Engine::SkeletonAnimation* view, const std::string& skin);
};
