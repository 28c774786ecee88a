#pragma once
// The loading overlay, kept across scene loads. ShowSplash puts it up with its progress fill at
// 0 and the battle art shown or hidden; while it is up the fill is the engine time since the
// show, so it runs up over the first second. HideSplash takes it down at once when it has been
// up for MinimumShownSeconds, else as soon as that much time has passed, so a quick load never
// just flashes it. The scene switcher shows it before each menu load.
// Main thread only.
#include "Core/GameObject.h"
#include "Core/Ref.h"
#include "Framework/Common/SingletonComponent.h"
#include "UI/Image.h"

class SplashCanvas : public SingletonComponent<SplashCanvas> {
 public:
  static constexpr double MinimumShownSeconds = 1.0;

  // Set in the scene. SplashGame: the art shown only while the battle scene loads;
  // splashImage: the progress fill; overlay: the object shown and hidden, holding all the
  // overlay draws (this component stays active under it to count time).
  Engine::Ref<Engine::GameObject> SplashGame;
  Engine::Ref<Engine::Image> splashImage;
  Engine::Ref<Engine::GameObject> overlay;

  // Engine time (Time::time) of the last show.
  double shownTime = 0.0;
  // A hide was asked before the overlay had been up for MinimumShownSeconds.
  bool hidePending = false;

  void ShowSplash(bool game);
  void HideSplash();
  bool IsShown() const;

 protected:
  void Awake() override;
  void Update() override;

 private:
  void SetShown(bool shown);
  double ShownSeconds() const;
};
