#pragma once
// The texts of shown numbers, read once from the build settings ("numberTexts"): the suffixes
// by the number of times a value was divided by 1000 (index 0 is never reached and is the
// neutral text), the sign before negatives, the plain format, the abbreviated pattern (filled
// with the digit count first) and the percent format. Missing settings fall back to these
// defaults, so the numbers stay readable.
#include <array>
#include <string>

struct NumberTexts {
  std::array<std::string, 5> suffixes = {"", "K", "M", "B", "T"};
  std::string negativeSign = "-";
  std::string plainFormat = "{:.0f}";
  std::string abbreviatedPattern = "{{:.{0}g}}";
  std::string percentFormat = "{0}%";

  static const NumberTexts& Get();
};
