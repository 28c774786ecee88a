#pragma once
#include <functional>

namespace Sdk {

// The in-app review flow: ask for a review ticket, then launch the flow with it; the flow's end
// says nothing of whether the player rated (the platform never tells). Both answers arrive
// through the main-thread queue, next frame. The stand-in's ticket request succeeds unless a
// test makes it fail; it counts the flows launched.
class ReviewFlow {
 public:
  struct Ticket {
    int Id = 0;
  };
  using TicketCallback = std::function<void(bool ok, Ticket ticket)>;

  static ReviewFlow& Get();

  void RequestReview(TicketCallback callback);
  // A ticket is good for one launch; a used or unknown one ends the flow at once all the same.
  void LaunchReview(Ticket ticket, std::function<void()> done);

  int LaunchCount() const { return launches_; }
  void SetRequestFails(bool fails) { fails_ = fails; }
  void Reset();

 private:
  bool fails_ = false;
  int lastTicket_ = 0;
  int openTicket_ = 0;
  int launches_ = 0;
};

}  // namespace Sdk
