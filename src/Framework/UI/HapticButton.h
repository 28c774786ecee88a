#pragma once
// The button of every screen. A click is accepted only while input is not locked, and an
// accepted click locks all input for ClickLockSeconds, so a second tap on any button that
// soon is ignored. An accepted click gives the light haptic pulse and the click sound, tells
// the tutorial a button was pressed, then raises hapticOnClick (or OnLongClick after a press
// of more than LongClickSeconds, when one is set). The base button's own click is never
// raised by a tap.
#include <functional>
#include <string>

#include "Core/Ref.h"
#include "Runtime/Event.h"
#include "UI/Button.h"
#include "UI/Text.h"

class HapticButton : public Engine::Script<HapticButton, Engine::Button> {
 public:
  enum class SoundType { Go = 0, Back = 1 };
  // Plays an effect sound by name; installed by the audio handler while it is up.
  using SoundPlayer = std::function<void(const std::string& sound)>;

  static constexpr float LongClickSeconds = 1.0f;
  static constexpr float ClickLockSeconds = 0.25f;
  // The effect both sound types play.
  static constexpr const char* ClickSound = "buttonClick";

  HapticButton() = default;
  HapticButton(const HapticButton&) = default;

  SoundType soundType() const { return soundType_; }
  void SetSoundType(SoundType type) { soundType_ = type; }
  Engine::Text* priceTxt() const { return priceTxt_.Get(); }
  void SetPriceTxt(Engine::Text* text) { priceTxt_ = text; }
  Engine::Event<>& hapticOnClick() { return hapticOnClick_; }
  // Replaces the click after a long press; none by default.
  std::function<void()> OnLongClick;
  double PressTime() const { return pressTime_; }

  static void SetSoundPlayer(SoundPlayer player) { soundPlayer_ = std::move(player); }

  void OnPointerDown(Engine::PointerEventData& data) override;
  void OnPointerClick(Engine::PointerEventData& data) override;

 private:
  SoundType soundType_ = SoundType::Go;
  Engine::Ref<Engine::Text> priceTxt_;
  Engine::Event<> hapticOnClick_;
  double pressTime_ = 0.0;

  static inline SoundPlayer soundPlayer_;
};
