/*
 * Issues review tickets and counts the launches made with them. One ticket is open at a time: a
 * new successful request replaces the one a launch has to match.
 */
#include "Review/ReviewFlow.h"

#include <utility>

#include "AdNetwork/MainThreadQueue.h"

namespace Sdk {

ReviewFlow& ReviewFlow::Get() {
  static ReviewFlow flow;
  // First reached from the main thread: from then on the answers queue for it.
  static const bool queued = (MainThreadQueue::Install(), true);
  (void)queued;
  return flow;
}

void ReviewFlow::RequestReview(TicketCallback callback) {
  if (!callback) return;
  const bool ok = !fails_;
  Ticket ticket;
  if (ok) {
    ticket.Id = ++lastTicket_;
    openTicket_ = ticket.Id;
  }
  MainThreadQueue::Post([callback = std::move(callback), ok, ticket] { callback(ok, ticket); });
}

void ReviewFlow::LaunchReview(Ticket ticket, std::function<void()> done) {
  // A failed request hands out Id 0, and 0 is also what openTicket_ holds when nothing is open, so
  // zero has to be ruled out before the comparison.
  if (ticket.Id != 0 && ticket.Id == openTicket_) {
    ++launches_;
    openTicket_ = 0;
  }
  if (done) MainThreadQueue::Post(std::move(done));
}

// lastTicket_ keeps counting across a reset, so a ticket handed out before it cannot match one
// issued afterwards.
void ReviewFlow::Reset() {
  fails_ = false;
  openTicket_ = 0;
  launches_ = 0;
}

}  // namespace Sdk
