#pragma once
// What makes a layout unusable: the file, the path of the node inside it ("" for the root,
// "Card/Title" below it), the property (component type and field, "Text.fontSize"; empty for
// the node itself) and what is wrong. Thrown by parsing and checking; the message names all four.
#include <stdexcept>
#include <string>

namespace Engine {

class LayoutError : public std::runtime_error {
 public:
  LayoutError(std::string file, std::string nodePath, std::string property, const std::string& problem)
      : std::runtime_error(Format(file, nodePath, property, problem)),
        file_(std::move(file)),
        nodePath_(std::move(nodePath)),
        property_(std::move(property)),
        problem_(problem) {}

  const std::string& file() const { return file_; }
  const std::string& nodePath() const { return nodePath_; }
  const std::string& property() const { return property_; }
  const std::string& problem() const { return problem_; }

  static std::string Format(const std::string& file, const std::string& nodePath, const std::string& property,
                            const std::string& problem) {
    if (nodePath.empty() && property.empty()) return file + ": " + problem;  // the file as a whole
    std::string text = file + ": node '" + nodePath + "'";
    if (!property.empty()) text += ", " + property;
    return text + ": " + problem;
  }

 private:
  std::string file_;
  std::string nodePath_;
  std::string property_;
  std::string problem_;
};

}  // namespace Engine
