#pragma once

// The products the local billing stand-in sells: every row of the purchase table at its US
// price, as a store console would list them. Only the desktop and headless builds call it;
// tests put in the products they need.
class StandInStoreCatalogue {
 public:
  static void Fill();
};
