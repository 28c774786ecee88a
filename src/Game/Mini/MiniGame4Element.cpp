/*
 * Holds a pipe tile's logical rotation and the picture that follows it. Rotate changes the quarter
 * turns at once and lets the angle catch up, so Connects and BoardDirections already answer for
 * the new position during a tween. Fill translates a board side back to the tile's own side to
 * choose its animation.
 */
#include "Game/Mini/MiniGame4Element.h"

#include <algorithm>
#include <utility>

#include "Tween/TransformTweens.h"
#include "Tween/Tweens.h"

// Copies each field except turn_, so the copy does not take over the source's running turn.
MiniGame4Element::MiniGame4Element(const MiniGame4Element& other)
    : Engine::Script<MiniGame4Element>(other),
      rotateTrs(other.rotateTrs),
      spine(other.spine),
      directions(other.directions),
      idle(other.idle),
      fill(other.fill),
      rotate(other.rotate),
      isFill(other.isFill),
      row(other.row),
      col(other.col),
      Clicked(other.Clicked),
      angle_(other.angle_) {}

// Reads the starting angle from the transform, so later turns add to the tilt set there; rotate
// keeps its value.
void MiniGame4Element::Init(std::int32_t r, std::int32_t c) {
  row = r;
  col = c;
  isFill = false;
  if (Engine::Transform* t = rotateTrs.Get()) angle_ = t->localEulerAngles().z;
  if (Engine::SkeletonAnimation* s = spine.Get(); s != nullptr && !idle.empty()) s->SetAnimation(idle, true);
}

void MiniGame4Element::OnClick() { Clicked.Raise(this); }

void MiniGame4Element::Rotate(bool animated, std::function<void()> done) {
  rotate = (rotate + 1) % 4;
  // The angle is not wrapped: four turns from 0 give -360, while rotate is back at 0.
  angle_ -= 90.0f;
  Engine::Transform* t = rotateTrs.Get();
  if (!animated) {
    if (t != nullptr) {
      Engine::Vector3 e = t->localEulerAngles();
      e.z = angle_;
      t->SetLocalEulerAngles(e);
    }
    if (done) done();
    return;
  }
  // A turn still under way ends where it was going, so the angle always matches rotate.
  if (turn_.IsActive()) turn_.Complete();
  // Without a transform, a plain value tween lasts just as long, so done still waits for the turn
  // time.
  turn_ = t != nullptr ? Engine::TransformTweens::LocalRotationZ(t, angle_, RotationTime)
                       : Engine::Tweens::Value(0.0f, 1.0f, RotationTime).SetLink(gameObject());
  turn_.SetUpdate(true);
  if (done) turn_.OnComplete(std::move(done));
}

void MiniGame4Element::Fill(MiniGame4Dir entry) {
  isFill = true;
  // Undoes Turned: water from Up (1) at rotation 3 gives (1 + 4 - 3) % 4 = 2, the tile's own
  // Right.
  const auto own = static_cast<MiniGame4Dir>((static_cast<std::int32_t>(entry) + 4 - rotate) % 4);
  Engine::SkeletonAnimation* s = spine.Get();
  if (s == nullptr) return;
  const auto it = std::find_if(directions.begin(), directions.end(), [own](const DirAni& d) { return d.dir == own; });
  // The callback may run after the skeleton is gone, so it holds a Ref and its own copy of the
  // name.
  Engine::Ref<Engine::SkeletonAnimation> handle(s);
  const std::string full = fill;
  auto looped = [handle, full] {
    if (Engine::SkeletonAnimation* live = handle.Get(); live != nullptr && !full.empty()) live->SetAnimation(full, true);
  };
  // With no animation for this opening, the full loop starts straight away.
  if (it == directions.end() || it->ani.empty()) {
    looped();
    return;
  }
  s->SetAnimation(it->ani, false, looped);
}

std::vector<MiniGame4Dir> MiniGame4Element::BoardDirections() const {
  std::vector<MiniGame4Dir> out;
  out.reserve(directions.size());
  for (const DirAni& d : directions) out.push_back(MiniGame4Dirs::Turned(d.dir, rotate));
  return out;
}

bool MiniGame4Element::Connects(MiniGame4Dir direction) const {
  return std::any_of(directions.begin(), directions.end(),
                     [&](const DirAni& d) { return MiniGame4Dirs::Turned(d.dir, rotate) == direction; });
}

bool MiniGame4Element::IsCross() const {
  for (std::int32_t d = 0; d < 4; ++d) {
    const auto dir = static_cast<MiniGame4Dir>(d);
    if (std::none_of(directions.begin(), directions.end(), [dir](const DirAni& x) { return x.dir == dir; })) return false;
  }
  return true;
}
