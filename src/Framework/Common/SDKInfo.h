#pragma once
// Three texts describing an outside SDK (name, version, note); all given to the constructor and
// each readable and writable.
#include <string>
#include <utility>

class SDKInfo {
 public:
  SDKInfo(std::string name, std::string version, std::string note)
      : name_(std::move(name)), version_(std::move(version)), note_(std::move(note)) {}

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& Version() const { return version_; }
  void SetVersion(std::string version) { version_ = std::move(version); }
  const std::string& Note() const { return note_; }
  void SetNote(std::string note) { note_ = std::move(note); }

 private:
  std::string name_;
  std::string version_;
  std::string note_;
};
