/*
 * Finds the text component on wake and ties the subclass's Refresh to the manager's events between
 * OnEnable and OnDisable.
 */
#include "Framework/Localization/LocalizedTextListener.h"

#include "Framework/Localization/LocalizationManager.h"

void LocalizedTextListener::Awake() { text_ = GetComponent<Engine::Text>(); }

void LocalizedTextListener::OnEnable() {
  // Both callbacks capture this, so OnDisable must hand back each token before the component goes
  // away.
  initializedToken_ = LocalizationManager::SubscribeInitialized([this](const LocalizedLanguage*, bool hasLanguages) {
    if (hasLanguages) Refresh();
  });
  changedToken_ = LocalizationManager::SubscribeLanguageChanged([this](const LocalizedLanguage*) { Refresh(); });
  Refresh();
}

void LocalizedTextListener::OnDisable() {
  LocalizationManager::UnsubscribeInitialized(initializedToken_);
  LocalizationManager::UnsubscribeLanguageChanged(changedToken_);
  initializedToken_ = changedToken_ = 0;
}
