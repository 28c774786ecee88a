/*
 * Checks where the text for a tag comes from: the loaded texts, one set at run time, or else the
 * neutral text.
 */
#include <gtest/gtest.h>

#include "LifecycleFixture.h"

namespace {

class LocalizationManagerTest : public LifecycleFixture {
 protected:
  void SetUp() override {
    LifecycleFixture::SetUp();
    PlaceProfile();
  }
};

TEST_F(LocalizationManagerTest, TranslationFallsBackToTheNeutralText) {
  LocalizationManager& texts = *LocalizationManager::Instance();
  EXPECT_EQ(texts.Translate("playerdefaultname"), "Player");
  EXPECT_EQ(texts.Translate(""), LocalizationManager::NeutralText);
  // The empty tag falls back silently, whereas the unknown tag below is reported by its name.
  EXPECT_FALSE(Reported("no text"));
  EXPECT_EQ(texts.Translate("no_such_tag"), LocalizationManager::NeutralText);
  EXPECT_TRUE(Reported("no_such_tag"));
  texts.SetText("greeting", "Hello");
  EXPECT_EQ(texts.Translate("greeting"), "Hello");
}

}  // namespace
