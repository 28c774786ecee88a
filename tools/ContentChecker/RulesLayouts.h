#pragma once
// The layouts of the build (layouts/*.json under Engine::Resources' content root) against the
// component registry and the content: every layout parses (known types and properties, values
// of their kinds), every reference and override path names a node (and component) its
// instance will have, every instanced layout exists and none instances itself, every text tag
// is in every language; with the made assets checked, every sprite is a region of its atlas
// and every asset address is a file. Each error names the file, the node's path and the
// property.
#include "CheckerApi.h"

void CheckLayouts(const ContentSet& content, Report& report);
