#pragma once
#include <cstdint>

#include "Framework/Common/SingletonComponent.h"

namespace Framework {

// Sets the engine's target frame rate when it comes up, and listens to the session starts while
// it is enabled (a new session changes nothing on screen today).
class UIController : public SingletonComponent<UIController> {
 public:
  static constexpr int TargetFrameRate = 120;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::uint64_t sessionToken_ = 0;
};

}  // namespace Framework
