/*
 * Hands out the App group of the loaded build settings by reference.
 */
#include "Framework/Common/AppSettings.h"

#include "Framework/Common/BuildSettings.h"

const AppSettings& AppSettings::Load() { return BuildSettings::Get().App; }
