/*
 * Tests for and strips surrounding ASCII blanks.
 */
#include "Framework/Utils/TextUtils.h"

#include <algorithm>

bool TextUtils::IsBlank(std::string_view text) { return std::all_of(text.begin(), text.end(), IsBlankChar); }

std::string TextUtils::Trim(std::string_view text) {
  const auto begin = std::find_if_not(text.begin(), text.end(), IsBlankChar);
  const auto end = std::find_if_not(text.rbegin(), text.rend(), IsBlankChar).base();
  // For a blank text begin is the end and end the start, so the range must not be used.
  return begin < end ? std::string(begin, end) : std::string();
}
