#pragma once
#include "Core/Script.h"

// Marks the battle stage's layer of projectiles: the shots of the fighters are created under
// its object. It holds nothing.
class AttackPanel : public Engine::Script<AttackPanel> {};
