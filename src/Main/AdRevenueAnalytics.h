#pragma once
#include <string>

#include "Main/AdEventHandler.h"

// Joins the ad event handler's revenue hook to the analytics service: every ad revenue report
// becomes one analytics event of the handler's name, its parameters as they come (the revenue
// as a number, the rest as texts). The analytics service takes only these reports; the play
// events go to the attribution service. Main thread only.
class AdRevenueAnalytics {
 public:
  // Sets the hook (again after AdEventHandler::ResetHooks).
  static void Install();
  static void Send(const std::string& name, const AdEventHandler::OrderedParameters& parameters);
};
