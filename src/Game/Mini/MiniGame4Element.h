#pragma once
// One pipe tile of the pipe puzzle: its openings in its own orientation (directions), turned
// `rotate` quarter turns clockwise on the board. A tap (its button calls OnClick) raises
// Clicked; the board decides whether the tap turns it. The turn is tweened in plain time.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Animation/SkeletonAnimation.h"
#include "Core/Ref.h"
#include "Core/Script.h"
#include "Core/Transform.h"
#include "Game/Mini/MiniGame4Dir.h"
#include "Runtime/Event.h"
#include "Tween/Tween.h"

class MiniGame4Element : public Engine::Script<MiniGame4Element> {
 public:
  static constexpr float RotationTime = 0.5f;

  struct DirAni {
    MiniGame4Dir dir = MiniGame4Dir::Up;
    std::string ani;  // the fill animation of water entering through this opening
  };

  MiniGame4Element() = default;
  MiniGame4Element(const MiniGame4Element& other);

  Engine::Ref<Engine::Transform> rotateTrs;
  Engine::Ref<Engine::SkeletonAnimation> spine;  // may be absent
  std::vector<DirAni> directions;
  std::string idle;
  std::string fill;
  std::int32_t rotate = 0;
  bool isFill = false;
  std::int32_t row = 0;
  std::int32_t col = 0;

  Engine::Event<MiniGame4Element*> Clicked;

  void Init(std::int32_t row, std::int32_t col);
  void OnClick();
  // A clockwise quarter turn; animated: over RotationTime, then done; else at once and done.
  void Rotate(bool animated, std::function<void()> done);
  // Water enters through the board side `entry`: the fill animation of that opening, then
  // the full pipe looped.
  void Fill(MiniGame4Dir entry);

  // The openings on the board, in the order of directions.
  std::vector<MiniGame4Dir> BoardDirections() const;
  bool Connects(MiniGame4Dir direction) const;
  // Its openings are every side (it connects every way in every rotation).
  bool IsCross() const;

 private:
  Engine::Tween turn_;
  float angle_ = 0.0f;  // the z angle the last turn goes to
};
