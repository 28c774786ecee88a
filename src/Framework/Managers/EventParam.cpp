/*
 * Builds the milestone list, labels ad formats and prints revenue as plain decimal text without
 * trailing zeros. FormatDouble rounds to what a double can carry, while FormatDecimal works on the
 * digits alone and loses nothing.
 */
#include "Framework/Managers/EventParam.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <stdexcept>

// The array size must match the loops: 10 + 4 + 37 = 51. The order must stay ascending, as
// IsLevelMilestone searches it by halves.
const std::array<std::int32_t, 51>& EventParam::LevelMilestones() {
  static const std::array<std::int32_t, 51> milestones = [] {
    std::array<std::int32_t, 51> list{};
    std::size_t i = 0;
    for (std::int32_t c = 1; c <= 10; ++c) list[i++] = c;
    for (std::int32_t c : {15, 20, 25, 30}) list[i++] = c;
    for (std::int32_t c = 40; c <= 400; c += 10) list[i++] = c;
    return list;
  }();
  return milestones;
}

bool EventParam::IsLevelMilestone(std::int64_t chapter) {
  const auto& list = LevelMilestones();
  // 410 is past the list but passes as a multiple of 10; 15 passes through the list; 35 fails both
  // tests.
  return chapter % 10 == 0 || std::binary_search(list.begin(), list.end(), chapter);
}

std::string EventParam::AdTypeLabel(std::int32_t adType) {
  switch (adType) {
    case 1: return "banner";
    case 2: return "mrec";
    case 3:
    case 6: return "inter";
    case 4: return "rv";
    case 5: return "app_open";
    case 7: return "float";
    default: return {};
  }
}

std::string EventParam::FormatDouble(double value) {
  // NaN and infinity have no usable decimal exponent, so they leave before the logarithm.
  if (!std::isfinite(value)) return fmt::format("{}", value);
  // A double carries 15 significant digits; the decimals beyond them are noise.
  const double magnitude = value == 0.0 ? 0.0 : std::floor(std::log10(std::fabs(value)));
  // For 0.1 + 0.2 the magnitude is -1, which gives 15 decimals, so the stray 4 in the 17th place
  // is rounded off and "0.3" remains.
  const int decimals = std::clamp(14 - static_cast<int>(magnitude), 0, RevenueDecimals);
  std::string text = fmt::format("{:.{}f}", value, decimals);
  // Without a point the zeros belong to the whole number: "100" must not become "1".
  if (text.find('.') != std::string::npos) {
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  // A tiny negative such as -1e-30 rounds to zero at 28 decimals and would keep its sign.
  if (text == "-0") text = "0";
  return text;
}

std::string EventParam::FormatDecimal(std::int64_t units, std::int32_t scale) {
  if (scale < 0 || scale > RevenueDecimals) {
    throw std::invalid_argument("a decimal's scale is 0 to " + std::to_string(RevenueDecimals) + ", not " +
                                std::to_string(scale));
  }
  // The magnitude as unsigned, so the most negative value has one too.
  const std::uint64_t magnitude =
      units < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(units) : static_cast<std::uint64_t>(units);
  std::string digits = std::to_string(magnitude);
  const auto places = static_cast<std::size_t>(scale);
  // Pads so that at least one digit stands before the point: 5 with scale 3 becomes "0005", split
  // into "0" and "005", giving "0.005".
  if (digits.size() <= places) digits.insert(0, places + 1 - digits.size(), '0');
  std::string text = digits.substr(0, digits.size() - places);
  std::string fraction = digits.substr(digits.size() - places);
  while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
  if (!fraction.empty()) text += "." + fraction;
  if (units < 0 && text != "0") text.insert(0, 1, '-');
  return text;
}
