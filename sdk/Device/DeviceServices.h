#pragma once
#include <string>
#include <vector>

namespace Sdk {

// The device's small services: its unique identifier, the clipboard, and opening an address
// outside the app (a web page, a mail link, the store page). The stand-in keeps a fixed id a
// test may change, holds the clipboard text and records every address opened.
class DeviceServices {
 public:
  static DeviceServices& Get();

  const std::string& DeviceUniqueIdentifier() const { return deviceId_; }
  void SetClipboard(const std::string& text) { clipboard_ = text; }
  const std::string& Clipboard() const { return clipboard_; }
  // False (nothing opened) for an empty address.
  bool OpenUrl(const std::string& url);
  const std::vector<std::string>& OpenedUrls() const { return opened_; }

  void SetDeviceUniqueIdentifier(const std::string& id) { deviceId_ = id; }
  void Reset();

 private:
  static constexpr const char* DefaultDeviceId = "0000-local-device";
  std::string deviceId_ = DefaultDeviceId;
  std::string clipboard_;
  std::vector<std::string> opened_;
};

}  // namespace Sdk
