#pragma once
// The sounds the game loads against the sounds manifest: every clip of the audio handler's
// catalogue must be named there, so the maker makes it and the checker proves it was made.
// The manifest may name more (sounds of screens still to come).
#include "CheckerApi.h"

void CheckGameSoundsInManifest(const ContentSet& content, Report& report);
