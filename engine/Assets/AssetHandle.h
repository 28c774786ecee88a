#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <typeindex>

#include "Core/ObjectId.h"

namespace Engine {

// One requester's claim on an addressable asset (see AssetStore). Copies of a handle share the
// claim, so Release once from any copy is enough and a second Release does nothing; when the
// last copy dies the claim goes with it, and a completion not yet delivered is dropped. While
// the load runs, Asset() is null; after a failure or a release it stays null.
class AssetTicket {
 public:
  AssetTicket(std::type_index kind, std::string address, std::uint64_t entry)
      : kind_(kind), address_(std::move(address)), entry_(entry) {}
  ~AssetTicket();
  AssetTicket(const AssetTicket&) = delete;
  AssetTicket& operator=(const AssetTicket&) = delete;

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
  ObjectId requester_;   // the object it was claimed on behalf of, or null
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
  // True once the claim was given back (by Release, or with the object it was claimed for).
  bool IsReleased() const { return ticket_ && ticket_->IsReleased(); }
  std::shared_ptr<const T> Asset() const {
    return ticket_ ? std::static_pointer_cast<const T>(ticket_->Asset()) : nullptr;
  }
  const std::string& Address() const {
    static const std::string none;
    return ticket_ ? ticket_->Address() : none;
  }
  // Gives the claim back: the store drops the asset when its last claim goes, and a callback
  // of a load still running is not called for a released handle. The last copy of a handle
  // does this when it dies.
  void Release() {
    if (ticket_) ticket_->Release();
  }

 private:
  std::shared_ptr<AssetTicket> ticket_;
};

}  // namespace Engine
