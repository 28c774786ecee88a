#include "Device/DeviceServices.h"

namespace Sdk {

DeviceServices& DeviceServices::Get() {
  static DeviceServices services;
  return services;
}

bool DeviceServices::OpenUrl(const std::string& url) {
  if (url.empty()) return false;
  opened_.push_back(url);
  return true;
}

void DeviceServices::Reset() {
  deviceId_ = DefaultDeviceId;
  clipboard_.clear();
  opened_.clear();
}

}  // namespace Sdk
