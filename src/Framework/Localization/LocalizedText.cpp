/*
 * Moves a new tag in and, once Awake has found the text component, redraws it through
 * LocalizationExtentions.
 */
#include "Framework/Localization/LocalizedText.h"

#include "Framework/Localization/LocalizationExtentions.h"

void LocalizedText::SetTag(std::string tag) {
  txtTag = std::move(tag);
  if (text()) Refresh();
}

void LocalizedText::Refresh() { LocalizationExtentions::SetLocalizedText(text(), txtTag); }
