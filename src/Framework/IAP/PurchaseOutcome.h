#pragma once

// How a purchase in flight ended, for whatever waits on it (the waiting screen hides on every one).
enum class PurchaseOutcome {
  Success,    // the store confirmed it and the game granted it
  Cancelled,  // the player backed out
  Failed,     // the store refused it, or the game could not grant it
  TimedOut,   // the store did not answer in time; a late confirmation is still granted
};
