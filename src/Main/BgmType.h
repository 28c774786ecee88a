#pragma once
#include <cstdint>

// The music the scene flow asks for.
enum class BgmType : std::int32_t { None = 0, Main = 1, Battle = 2 };
