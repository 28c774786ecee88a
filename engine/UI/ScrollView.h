#pragma once
// A vertical list that the player drags: the content rect (a child of the viewport) moves up
// and down inside the viewport, which a RectMask on it clips to. The normalised position is 1
// with the content's top at the viewport's top and 0 with its bottom at the viewport's bottom;
// the content never moves past either (a content no taller than the viewport stays at the
// top). A drag moves the content with the pointer from where it was when the drag began, so
// content that grows or shrinks under a drag stays put; after the release it glides on and slows
// (inertia, per settings). onValueChanged(normalised position as (0, y)) follows each move by
// drag or glide; SetVerticalNormalizedPosition moves silently (the caller raises when it
// wants). Moves are in unscaled time, so a paused game's lists still glide.
#include "Core/RectTransform.h"
#include "Core/Script.h"
#include "Runtime/Event.h"
#include "UI/EventHandlers.h"

namespace Engine {

struct ScrollViewSettings {
  bool inertia = true;
  // The share of the glide speed kept after one second.
  float decelerationRate = 0.135f;
  // Below this speed (canvas units per second) the glide stops.
  float stopSpeed = 1.0f;
};

class ScrollView : public Script<ScrollView>,
                   public InitializePotentialDragHandler,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler {
 public:
  ScrollView() = default;
  explicit ScrollView(const ScrollViewSettings& settings) : settings_(settings) {}
  // Copies the settings and the content and viewport handles, not a drag in progress.
  ScrollView(const ScrollView& other);

  const ScrollViewSettings& settings() const { return settings_; }
  void SetSettings(const ScrollViewSettings& settings) { settings_ = settings; }
  RectTransform* content() const { return content_.Get(); }
  void SetContent(RectTransform* content) { content_ = content; }
  // Its own rect when none is set.
  RectTransform* viewport() const;
  void SetViewport(RectTransform* viewport) { viewport_ = viewport; }

  float verticalNormalizedPosition() const;
  // Clamped to 0..1.
  void SetVerticalNormalizedPosition(float position);
  // A vertical list has no horizontal position: x is 0.
  Vector2 normalizedPosition() const { return Vector2(0.0f, verticalNormalizedPosition()); }
  Event<Vector2>& onValueChanged() { return onValueChanged_; }

  float contentHeight() const;
  float viewportHeight() const;
  float velocity() const { return velocity_; }
  void StopMovement() { velocity_ = 0.0f; }
  bool isDragging() const { return dragging_; }

  void OnInitializePotentialDrag(PointerEventData& data) override;
  void OnBeginDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnEndDrag(PointerEventData& data) override;

 protected:
  void LateUpdate() override;
  void OnDisable() override;

 private:
  // The content's lower edge and the viewport's, in the viewport's space.
  float ContentBottom() const;
  // Moves the content by `dy` (viewport units), kept between the two ends; the move made.
  float MoveContent(float dy);

  ScrollViewSettings settings_;
  Ref<RectTransform> content_;
  Ref<RectTransform> viewport_;
  Event<Vector2> onValueChanged_;
  bool dragging_ = false;
  Vector2 pressLocal_{0.0f};
  // The content's anchored y when the drag began and at the last late update.
  float dragStartY_ = 0.0f;
  float lastY_ = 0.0f;
  float velocity_ = 0.0f;
};

}  // namespace Engine
