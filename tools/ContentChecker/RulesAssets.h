#pragma once
// The made content against the manifests: every sprite named is a region of some atlas, every
// skeleton named loads with the actor animations (each of a positive duration) and its sprites
// in its own atlas, so does every effect with its one animation, every sound named decodes and is not silent-empty, every background loads.
// Files are read under Engine::Resources' content root.
#include "CheckerApi.h"

void CheckMadeAssets(const ContentSet& content, Report& report);
