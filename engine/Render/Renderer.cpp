/*
 * Gives each renderer the next number from a process-wide counter.
 */
#include "Render/Renderer.h"

namespace Engine {

namespace {
std::uint64_t nextSerial = 1;
}  // namespace

Renderer::Renderer() : serial_(nextSerial++) {}

}  // namespace Engine
