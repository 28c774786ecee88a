#include "CheckerApi.h"

void Report::Error(const std::string& table, std::int64_t id, const std::string& message) {
  errors_.push_back("[" + rule_ + "] " + table + " Id " + std::to_string(id) + ": " + message);
}

void Report::Error(const std::string& table, const std::string& message) {
  errors_.push_back("[" + rule_ + "] " + table + ": " + message);
}

const std::set<std::string>& ContentSet::Manifest(const std::string& kind) const {
  static const std::set<std::string> empty;
  auto it = manifests_.find(kind);
  return it == manifests_.end() ? empty : it->second;
}

bool ContentSet::InManifest(const std::string& kind, const std::string& name) const {
  return Manifest(kind).count(name) != 0;
}

bool ContentSet::InManifest(const std::string& kind, std::int64_t id) const {
  return InManifest(kind, std::to_string(id));
}

std::vector<CheckRuleEntry>& CheckRules() {
  static std::vector<CheckRuleEntry> rules;
  return rules;
}
