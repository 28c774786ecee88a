#pragma once
#include <functional>
#include <memory>
#include <string>

namespace Engine {

// How one kind of asset (one C++ type) is made from its address. `load` returns the asset, or
// null (or throws, with the reason as the message) when it cannot be made. It runs on a worker
// thread and must then touch no engine object; a kind that builds objects (templates) sets
// `mainThread`, and its load runs on the main thread when the load is delivered.
template <class T>
struct AssetLoader {
  std::function<std::shared_ptr<const T>(const std::string& address)> load;
  bool mainThread = false;
};

}  // namespace Engine
