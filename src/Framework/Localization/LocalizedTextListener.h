#pragma once
// The shared part of the components that keep a text component translated: while enabled they
// listen to the manager's two events and refresh at once; on Initialized only when languages
// were found, on LanguageChanged always. The text component of the own object is taken on wake.
#include <cstdint>

#include "Core/Ref.h"
#include "Core/Script.h"
#include "UI/Text.h"

class LocalizedTextListener : public Engine::Component {
 public:
  virtual void Refresh() = 0;

 protected:
  LocalizedTextListener() = default;
  // A clone listens on its own once enabled.
  LocalizedTextListener(const LocalizedTextListener& other) : Engine::Component(other), text_(other.text_) {}

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  Engine::Text* text() const { return text_.Get(); }

 private:
  Engine::Ref<Engine::Text> text_;
  std::uint64_t initializedToken_ = 0;
  std::uint64_t changedToken_ = 0;
};
