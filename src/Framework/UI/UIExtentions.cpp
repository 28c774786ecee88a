/*
 * Implements the static helpers the screens share; they keep no state of their own and work on the
 * views passed in. The null checks sit in a few inner helpers, so the thin variants mostly forward
 * to them: hiding goes through SetShown, destroying through DestroyAfter, the play-once variants
 * through PlayAnimationOnce. Scrolling ends in SetAndRaise, which settles the position and raises
 * the event. Number texts take their signs, formats and suffixes from NumberTexts, and a format
 * that fails is logged and replaced by a plain one.
 */
#include "Framework/UI/UIExtentions.h"

#include <cctype>
#include <cmath>
#include <exception>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "Animation/SkeletonAnimation.h"
#include "Framework/Localization/LocalizationExtentions.h"
#include "Framework/Localization/LocalizationManager.h"
#include "Framework/Localization/LocalizedText.h"
#include "Framework/Localization/LocalizedTextFormatted.h"
#include "Framework/UI/NumberTexts.h"
#include "Framework/Utils/DebugUtils.h"
#include "Framework/Utils/TimeUtils.h"
#include "Main/ResourceManager/ResourceManager.h"
#include "UI/ScrollView.h"
#include "UI/Text.h"
#include "UI/VerticalLayoutGroup.h"

namespace {

// Kept so the abbreviation compares and divides in single precision, as the shown values are.
constexpr float kPlainLimit = 10000.0f;
// Significant digits of an abbreviated number. Both the cut in Abbreviate and the pattern that
// prints it use this value, so the two stay in step.
constexpr int kDigits = 3;

// The format is only known at run time, so a bad one shows up as an exception; it is logged and
// the bare number returned, so the caller still has a text to show.
std::string FormatNumber(const std::string& format, float value) {
  try {
    return fmt::format(fmt::runtime(format), value);
  } catch (const std::exception& e) {
    DebugUtils::LogError("The number format '" + format + "' is invalid: " + e.what());
    return fmt::format("{}", value);
  }
}

// The view's starting animation, else the first of its data; empty when it has none.
std::string StartingOrFirst(const Engine::SkeletonAnimation& view) {
  // The configured name counts only if the skeleton data really has that animation.
  const std::string& starting = view.settings().startingAnimation;
  if (!starting.empty() && view.HasAnimation(starting)) return starting;
  const auto& animations = view.skeletonData()->animations();
  return animations.empty() ? std::string() : animations.front().name;
}

bool CanPlay(const Engine::SkeletonAnimation* view) { return view && view->skeletonData(); }

// The top padding of the content's vertical layout; 0 without one.
float TopPadding(const Engine::ScrollView& view) {
  const Engine::RectTransform* content = view.content();
  const auto* layout = content ? content->GetComponent<Engine::VerticalLayoutGroup>() : nullptr;
  return layout ? layout->settings().padding.top : 0.0f;
}

// A content no taller than the viewport has nowhere to go: it stays at the top.
void SetAndRaise(Engine::ScrollView& view, float p) {
  // The callers divide by content height minus viewport height. Equal heights make that zero and p
  // infinite or NaN, a shorter content makes it negative; both end here as 1, the top.
  if (view.contentHeight() <= view.viewportHeight() || !std::isfinite(p)) p = 1.0f;
  view.SetVerticalNormalizedPosition(p);
  view.onValueChanged().Raise(Engine::Vector2(view.normalizedPosition().x, p));
}

}  // namespace

void UIExtentions::SetShown(const Engine::Component* component, bool shown) {
  if (component && component->gameObject()) component->gameObject()->SetActive(shown);
}

bool UIExtentions::IsShown(const Engine::Component* component) {
  return component && component->gameObject() && component->gameObject()->activeSelf();
}

void UIExtentions::HideChildren(const Engine::Transform* transform) {
  if (!transform) return;
  // Direct children only. Hiding leaves the child list as it is, so the index stays valid.
  for (std::size_t i = 0; i < transform->childCount(); ++i) Hide(transform->GetChild(i));
}

void UIExtentions::DestroyChildren(const Engine::Transform* transform) {
  if (!transform) return;
  // Destruction waits for the end of the frame, so childCount and the indices hold during the
  // loop; removing children at once would make it skip every other one.
  for (std::size_t i = 0; i < transform->childCount(); ++i) Engine::Object::Destroy(transform->GetChild(i)->gameObject());
}

void UIExtentions::DestroyChildObjects(const Engine::GameObject* object) {
  if (object) DestroyChildren(object->transform());
}

void UIExtentions::Destroy(const Engine::Component* component) { DestroyAfter(component, 0.0f); }

void UIExtentions::DestroyAfter(const Engine::Component* component, float delaySeconds) {
  if (component && component->gameObject()) Engine::Object::Destroy(component->gameObject(), delaySeconds);
}

Engine::Transform* UIExtentions::InstantiateShown(const Engine::GameObject* templateObject, Engine::Transform* parent) {
  if (!templateObject) return nullptr;
  Engine::GameObject* copy = Engine::Object::Instantiate(templateObject, parent ? parent->gameObject() : nullptr);
  if (!copy) return nullptr;
  // The template may itself be kept inactive as a model, so the copy is switched on explicitly.
  copy->SetActive(true);
  return copy->transform();
}

void UIExtentions::LoadSprite(Engine::Image* image, const std::string& atlasAddress, const std::string& spriteName,
                              std::function<void()> done) {
  // A null image asks nothing of the loader: the callback runs at once, as for other views.
  if (!image) {
    if (done) done();
    return;
  }
  ResourceManager::Instance()->SetImageSprite(atlasAddress, spriteName, image, std::move(done));
}

bool UIExtentions::IsBlank(const std::string* text) {
  if (!text) return true;
  // isspace is undefined for negative values, which a plain char can hold for bytes above 127,
  // hence unsigned char. An empty text never enters the loop and counts as blank.
  for (unsigned char c : *text) {
    if (!std::isspace(c)) return false;
  }
  return true;
}

void UIExtentions::AddTriggerListener(Engine::EventTrigger* trigger, Engine::EventTriggerType type,
                                      std::function<void(Engine::PointerEventData&)> callback) {
  if (!trigger) return;
  Engine::EventTrigger::Entry* entry = trigger->FindEntry(type);
  if (!entry) {
    trigger->triggers().push_back(Engine::EventTrigger::Entry{type, {}});
    // Points at the element in the list, not at the temporary that was pushed, so the callback
    // lands on the stored entry.
    entry = &trigger->triggers().back();
  }
  entry->callback.Add(std::move(callback));
}

void UIExtentions::ScrollToPosition(Engine::ScrollView* view, float y, bool fromTop) {
  if (!view || !view->content()) return;
  const float range = view->contentHeight() - view->viewportHeight();
  // 1 is the top and 0 the bottom. With a content of 1000, a viewport of 400 and a top padding of
  // 20, y = 320 gives 1 - 300 / 600 = 0.5.
  float p = 1.0f - (y - TopPadding(*view)) / range;
  if (!fromTop) p -= 1.0f;
  SetAndRaise(*view, p);
}

void UIExtentions::ScrollToItem(Engine::ScrollView* view, const Engine::RectTransform* item) {
  if (!view || !view->content() || !item) return;
  const float range = view->contentHeight() - view->viewportHeight();
  const float h = item->rect().height;
  const float y = item->anchoredPosition().y;
  SetAndRaise(*view, 1.0f - (-h / 2.0f - y - TopPadding(*view)) / range);
}

// Small magnitudes print plainly; larger ones are divided down, cut and given a suffix. 12345
// becomes 12.345 after one division and is cut to 12.3; 1234567 takes two divisions and is cut to
// 1.23.
std::string UIExtentions::Abbreviate(float x) {
  const NumberTexts& texts = NumberTexts::Get();
  const std::string& neutral = LocalizationManager::NeutralText;
  // Both bounds are exclusive, so 10000 and -10000 are already abbreviated. The sign is put in
  // front separately and the number formatted as a positive one.
  if (x < 0.0f && x > -kPlainLimit) return texts.negativeSign + FormatNumber(texts.plainFormat, -x);
  if (x >= 0.0f && x < kPlainLimit) return neutral + FormatNumber(texts.plainFormat, x);

  // Working on the magnitude means negative numbers are cut toward zero: -12345 shows 12.3 behind
  // the negative sign.
  float m = std::fabs(x);
  std::size_t k = 0;
  // Stops at the last suffix however large m still is. The suffix list has to hold at least one
  // entry, because size() - 1 is unsigned and suffixes[k] is read below.
  while (m >= 1000.0f && k < texts.suffixes.size() - 1) {
    m /= 1000.0f;
    ++k;
  }
  // The exponent of the last digit kept. For 12.345 it is 1 - 2 = -1, so the scale is 0.1 and
  // floor(123.45) * 0.1 gives 12.3. When the suffixes have run out it can be positive: 12345 is
  // cut in steps of 100 to 12300.
  const float e = std::floor(std::log10(m)) - static_cast<float>(kDigits - 1);
  const float scale = std::pow(10.0f, e);
  m = scale * std::floor(m / scale);

  std::string format;
  try {
    // Formatting happens twice: this pass puts the digit count into the pattern, and its result is
    // the format for m. Braces meant for the second pass have to be doubled in the pattern.
    format = fmt::format(fmt::runtime(texts.abbreviatedPattern), kDigits);
  } catch (const std::exception& error) {
    DebugUtils::LogError("The abbreviated number pattern '" + texts.abbreviatedPattern + "' is invalid: " + error.what());
    format = "{}";
  }
  return (x < 0.0f ? texts.negativeSign : neutral) + FormatNumber(format, m) + texts.suffixes[k];
}

// Floors toward minus infinity before abbreviating, so -1.5 is shown as -2.
std::string UIExtentions::AbbreviateFloor(float value) { return Abbreviate(std::floor(value)); }

// A float holds integers exactly up to 16777216; larger ones may be rounded before they are
// abbreviated.
std::string UIExtentions::AbbreviateInt(std::int32_t value) { return Abbreviate(static_cast<float>(value)); }

void UIExtentions::SetAbbreviatedText(Engine::Text* text, float value, const std::string& format) {
  if (!text) return;
  try {
    // The format receives the finished text, not a number, so a numeric specifier such as .2f
    // throws and leads to the fallback below.
    text->SetText(fmt::format(fmt::runtime(format), Abbreviate(value)));
  } catch (const std::exception& e) {
    DebugUtils::LogError("The format '" + format + "' is invalid: " + e.what());
    text->SetText(Abbreviate(value));
  }
}

std::string UIExtentions::FormatPercent(float ratio) {
  const NumberTexts& texts = NumberTexts::Get();
  float m = std::fabs(ratio);
  // Cuts instead of rounding: 0.12345 becomes floor(1234.5) / 100 = 12.34, and 1.239 becomes
  // floor(123.9) = 123. As m is a magnitude, negative ratios are cut toward zero.
  m = m >= 1.0f ? std::floor(m * 100.0f) : std::floor(m * 100.0f * 100.0f) / 100.0f;
  const std::string& sign = ratio < 0.0f ? texts.negativeSign : LocalizationManager::NeutralText;
  return sign + FormatNumber(texts.percentFormat, m);
}

std::string UIExtentions::FormatCountdown(std::int32_t seconds) { return TimeUtils::FormatCountdownSeconds(seconds); }

void UIExtentions::SetLocalizedTag(Engine::Text* text, const std::string& tag) {
  // The first call adds the component to the text's object and later calls reuse it; a null text
  // yields null and is skipped.
  if (LocalizedText* localized = GetOrAddComponent<LocalizedText>(text)) localized->SetTag(tag);
}

void UIExtentions::SetLocalizedFormat(Engine::Text* text, const std::string& tag, const std::string& value1,
                                      const std::string& value2) {
  LocalizedTextFormatted* localized = GetOrAddComponent<LocalizedTextFormatted>(text);
  if (!localized) return;
  localized->SetTag(tag);
  localized->SetValues(value1, value2);
}

std::string UIExtentions::Localize(const std::string& tag) { return LocalizationManager::Instance()->Translate(tag); }

void UIExtentions::PlayAnimation(Engine::SkeletonAnimation* view, const std::string& name, bool loop) {
  if (CanPlay(view) && view->HasAnimation(name)) view->SetAnimation(name, loop);
}

void UIExtentions::PlayStartingAnimation(Engine::SkeletonAnimation* view, bool loop) {
  if (!CanPlay(view)) return;
  const std::string name = StartingOrFirst(*view);
  if (!name.empty()) view->SetAnimation(name, loop);
}

void UIExtentions::PlayAnimationAsset(Engine::SkeletonAnimation* view, const AnimationReferenceAsset* asset,
                                      bool loop) {
  if (asset) PlayAnimation(view, asset->animationName, loop);
}

void UIExtentions::PlayAnimationOnce(Engine::SkeletonAnimation* view, const std::string& name,
                                     std::function<void()> done) {
  if (CanPlay(view) && view->HasAnimation(name)) {
    // The callback is either handed to the view here or run in the other branch, never both, so a
    // caller waiting for it can go on even when nothing plays.
    view->SetAnimation(name, false, std::move(done));
  } else if (done) {
    done();
  }
}

void UIExtentions::PlayStartingAnimationOnce(Engine::SkeletonAnimation* view, std::function<void()> done) {
  // StartingOrFirst reads the skeleton data without checking it, so CanPlay has to come first. An
  // unplayable view is still passed on, which leaves running the callback to PlayAnimationOnce.
  PlayAnimationOnce(view, CanPlay(view) ? StartingOrFirst(*view) : std::string(), std::move(done));
}

void UIExtentions::PlayAnimationAssetOnce(Engine::SkeletonAnimation* view, const AnimationReferenceAsset* asset,
                                          std::function<void()> done) {
  // A null asset is passed on instead of returning early, unlike in PlayAnimationAsset, because
  // the callback still has to be dealt with.
  PlayAnimationOnce(view, asset ? asset->animationName : std::string(), std::move(done));
}

bool UIExtentions::HasAnimation(const Engine::SkeletonAnimation* view, const std::string& name) {
  return CanPlay(view) && view->HasAnimation(name);
}

void UIExtentions::SetSkin(Engine::SkeletonAnimation* view, const std::string& skin) {
  // The skin is looked up before the settings are touched, so an unknown name leaves the view as
  // it was.
  if (!CanPlay(view) || !view->skeletonData()->FindSkin(skin)) return;
  view->settings().initialSkin = skin;
  view->Initialize();
}
