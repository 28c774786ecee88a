/*
 * Stores a tag or a pair of values and hands all three to SetLocalizedFormat on every refresh.
 */
#include "Framework/Localization/LocalizedTextFormatted.h"

#include "Framework/Localization/LocalizationExtentions.h"

void LocalizedTextFormatted::SetTag(std::string tag) {
  txtTag = std::move(tag);
  if (text()) Refresh();
}

// Both values are replaced before the one refresh, so a new value is never shown beside an old
// one.
void LocalizedTextFormatted::SetValues(std::string value1, std::string value2) {
  formattedValue1 = std::move(value1);
  formattedValue2 = std::move(value2);
  if (text()) Refresh();
}

void LocalizedTextFormatted::Refresh() {
  LocalizationExtentions::SetLocalizedFormat(text(), txtTag, formattedValue1, formattedValue2);
}
