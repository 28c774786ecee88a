#pragma once
// The fixture of the screen tests: the common game fixture with a 720x1280 screen drawn by a
// recording renderer, a scripted input source, and a scene holding the event system, a canvas
// at the reference size (canvas units are pixels; its centre is the screen centre) and the
// managers of the tap path. The profile is kept across scene loads, as the start scene keeps it.
#include <memory>
#include <string>
#include <vector>

#include "Audio/AudioClip.h"
#include "Audio/AudioDevice.h"
#include "Audio/AudioSource.h"
#include "Audio/NullAudioDevice.h"
#include "Core/Application.h"
#include "Core/GameObject.h"
#include "Core/Object.h"
#include "Framework/Managers/AudioManager.h"
#include "Framework/Managers/ProfileManager.h"
#include "Framework/UI/HapticButton.h"
#include "Framework/UI/InputManager.h"
#include "Framework/UI/UIFeedback.h"
#include "GameTestFixture.h"
#include "Input/Input.h"
#include "Input/NullInputSource.h"
#include "Main/AudioHandler.h"
#include "Main/TutorialManager.h"
#include "Render/NullRenderer.h"
#include "Render/Screen.h"
#include "UI/Canvas.h"
#include "UI/EventSystem.h"
#include "UI/Image.h"
#include "Vibrator/Vibrator.h"

class UIScreenFixture : public GameTestFixture {
 protected:
  void SetUp() override {
    GameTestFixture::SetUp();
    Engine::Screen::SetSize(720, 1280);
    Engine::Screen::SetRenderer(&renderer_);
    Engine::Input::SetSource(&input_);
    Sdk::Vibrator::Get().Reset();
    Engine::GameObject* kept = Engine::GameObject::Create("Profile");
    Engine::Object::DontDestroyOnLoad(kept);
    kept->AddComponent<Framework::ProfileManager>();
    audioDevice_ = static_cast<Engine::NullAudioDevice*>(
        &Engine::AudioDevice::Install(std::make_unique<Engine::NullAudioDevice>()));
    PlaceAudio(kept);
    BuildScene();
  }
  void TearDown() override {
    GameTestFixture::TearDown();
    Engine::Input::SetSource(nullptr);
    Engine::Screen::SetRenderer(nullptr);
    Engine::AudioDevice::Install(nullptr);
  }

  // The kept audio object of the start scene, with a click clip named as the handler's field.
  static void PlaceAudio(Engine::GameObject* kept) {
    Engine::GameObject* audioObject = Engine::GameObject::Create("Audio", kept);
    audioObject->SetActive(false);
    auto* audio = audioObject->AddComponent<AudioManager>();
    audio->bgmSource = Engine::GameObject::Create("Music", audioObject)->AddComponent<Engine::AudioSource>();
    audio->audioSource = Engine::GameObject::Create("Effects", audioObject)->AddComponent<Engine::AudioSource>();
    audioObject->AddComponent<AudioHandler>()->buttonClick =
        std::make_shared<const Engine::AudioClip>("buttonClick", std::vector<float>(10, 0.0f), 100, 1);
    audioObject->SetActive(true);
  }
  // The clips played so far, by name.
  std::vector<std::string> Sounds() const {
    std::vector<std::string> names;
    for (const auto& played : audioDevice_->played()) names.push_back(played.clip);
    return names;
  }

  // What a scene of screens holds: its event system, its canvas and its managers.
  void BuildScene() {
    events_ = Engine::GameObject::Create("EventSystem")->AddComponent<Engine::EventSystem>();
    canvas_ = Engine::GameObject::Create("Canvas")->AddComponent<Engine::Canvas>();
    Engine::GameObject* managers = Engine::GameObject::Create("Managers");
    inputManager_ = managers->AddComponent<InputManager>();
    managers->AddComponent<UIFeedback>();
    tutorial_ = managers->AddComponent<TutorialManager>();
  }

  Engine::RectTransform* MakeRect(const std::string& name, Engine::Vector2 position, Engine::Vector2 size,
                                  Engine::Transform* parent = nullptr) {
    auto* go = Engine::GameObject::Create(name, (parent != nullptr ? parent : canvas_->transform())->gameObject());
    auto* rt = go->AddComponent<Engine::RectTransform>();
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return rt;
  }
  // A button drawn by an image, counting its clicks into `clicks`.
  HapticButton* MakeButton(const std::string& name, Engine::Vector2 position, int* clicks,
                           Engine::Vector2 size = {100, 60}) {
    Engine::RectTransform* rt = MakeRect(name, position, size);
    rt->gameObject()->AddComponent<Engine::Image>();
    auto* button = rt->gameObject()->AddComponent<HapticButton>();
    button->hapticOnClick().Add([clicks] { ++*clicks; });
    return button;
  }

  static Engine::Vector2 Screen(Engine::Vector2 canvasPoint) { return canvasPoint + Engine::Vector2(360, 640); }
  // Frames of an exactly representable length, so sums of frame times are exact.
  static constexpr float FrameSeconds = 0.125f;
  static void Frames(int n) { Engine::Application::StepFrames(n, FrameSeconds); }
  // Steps whole frames until `seconds` of game time have passed.
  static void Wait(float seconds) { Frames(static_cast<int>(seconds / FrameSeconds + 0.5f)); }
  void Tap(Engine::Vector2 canvasPoint) {
    input_.Tap(Screen(canvasPoint));
    Frames(1);
  }

  Engine::NullRenderer renderer_;
  Engine::NullInputSource input_;
  Engine::EventSystem* events_ = nullptr;
  Engine::Canvas* canvas_ = nullptr;
  InputManager* inputManager_ = nullptr;
  TutorialManager* tutorial_ = nullptr;
  Engine::NullAudioDevice* audioDevice_ = nullptr;
};
