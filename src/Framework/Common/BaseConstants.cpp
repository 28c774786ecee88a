/*
 * Forwards the cipher texts and the mask to BuildSettings, so reading one can trigger the settings
 * load.
 */
#include "Framework/Common/BaseConstants.h"

#include "Framework/Common/BuildSettings.h"

const std::string& BaseConstants::CipherKey() { return BuildSettings::CipherKey(); }
const std::string& BaseConstants::CipherIv() { return BuildSettings::CipherIv(); }
std::int32_t BaseConstants::PreferenceMask() { return BuildSettings::PreferenceMask(); }

const Engine::TimeSpan& BaseConstants::RecentPurchaseSpan() {
  // Three days in ticks, built once.
  static const Engine::TimeSpan span(3 * Engine::TimeSpan::TicksPerDay);
  return span;
}
