#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <typeindex>

namespace Engine {

// One requester's claim on an addressable asset (see AssetStore). Copies of a handle share the
// claim, so Release once from any copy is enough and a second Release does nothing. While the
// load runs, Asset() is null; after a failure or a release it stays null.
class AssetTicket {
 public:
  AssetTicket(std::type_index kind, std::string address, std::uint64_t entry)
      : kind_(kind), address_(std::move(address)), entry_(entry) {}

  const std::string& Address() const { return address_; }
  bool IsDone() const { return done_; }
  bool IsReleased() const { return released_; }
  std::shared_ptr<const void> Asset() const;
  void Release();

 private:
  friend class AssetStore;
  std::type_index kind_;
  std::string address_;
  std::uint64_t entry_;  // the load it claims; a reload after a release is another entry
  bool done_ = false;
  bool released_ = false;
};

template <class T>
class AssetHandle {
 public:
  AssetHandle() = default;
  explicit AssetHandle(std::shared_ptr<AssetTicket> ticket) : ticket_(std::move(ticket)) {}

  // False for a default-made handle, which claims nothing.
  bool IsValid() const { return ticket_ != nullptr; }
  // True once the load succeeded or failed.
  bool IsDone() const { return ticket_ && ticket_->IsDone(); }
  std::shared_ptr<const T> Asset() const {
    return ticket_ ? std::static_pointer_cast<const T>(ticket_->Asset()) : nullptr;
  }
  const std::string& Address() const {
    static const std::string none;
    return ticket_ ? ticket_->Address() : none;
  }
  // Gives the claim back: the store drops the asset when its last claim goes, and a callback
  // of a load still running is not called for a released handle.
  void Release() {
    if (ticket_) ticket_->Release();
  }

 private:
  std::shared_ptr<AssetTicket> ticket_;
};

}  // namespace Engine
