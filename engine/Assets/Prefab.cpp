/*
 * Keeps named builder functions in one process-wide map and turns their results into templates
 * that can be copied. Build runs a builder on a detached root, and the finished Prefab owns that
 * tree.
 */
#include "Assets/Prefab.h"

#include <map>
#include <stdexcept>
#include <utility>

#include "Core/GameObject.h"
#include "Core/Object.h"

namespace Engine {

namespace {

// Created on first use, so registering works even during static initialisation. The map has no
// lock.
std::map<std::string, Prefab::Builder>& Builders() {
  static std::map<std::string, Prefab::Builder> builders;
  return builders;
}

}  // namespace

// Registering a name again replaces its builder; templates already built are unaffected.
void Prefab::RegisterBuilder(const std::string& name, Builder builder) { Builders()[name] = std::move(builder); }

bool Prefab::HasBuilder(const std::string& name) { return Builders().count(name) != 0; }

void Prefab::ClearBuilders() { Builders().clear(); }

std::shared_ptr<const Prefab> Prefab::Build(const std::string& name) {
  auto it = Builders().find(name);
  if (it == Builders().end()) throw std::runtime_error("no template builder has this name");
  Builder builder = it->second;  // a copy: the builder may register others
  auto root = GameObject::CreateDetached(name);
  builder(*root);
  return std::make_shared<const Prefab>(std::move(root));
}

AssetLoader<Prefab> Prefab::DefaultLoader() { return {[](const std::string& name) { return Build(name); }, true}; }

Prefab::Prefab(std::unique_ptr<GameObject> root, std::shared_ptr<const void> source)
    : root_(std::move(root)), source_(std::move(source)) {}

// Defined here because destroying root_ needs the complete GameObject type, which the header only
// declares.
Prefab::~Prefab() = default;

GameObject* Prefab::Instantiate(GameObject* parent) const { return Object::Instantiate(root_.get(), parent); }

}  // namespace Engine
