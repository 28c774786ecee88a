#include "Framework/IAP/StandInStoreCatalogue.h"

#include <cmath>
#include <fmt/format.h>

#include "Billing/BillingStore.h"
#include "Entities/PurchaseEntities.h"
#include "Framework/Excel/EntityUtils.h"

void StandInStoreCatalogue::Fill() {
  auto& store = Sdk::BillingStore::Get();
  // Read on its own: the store is set up before any scene, and so before the table cache.
  const auto table = EntityUtils::LoadTable<PurchaseEntities>();
  if (!table) return;
  for (const PurchaseEntity& row : table->Data) {
    Sdk::BillingStore::Product product;
    product.ProductId = row.ProductId;
    product.Title = row.Name;
    product.PriceMicros = std::llround(static_cast<double>(row.USPrice) * 1'000'000.0);
    product.LocalizedPrice = fmt::format("${:.2f}", static_cast<double>(product.PriceMicros) / 1'000'000.0);
    product.IsoCurrencyCode = "USD";
    store.AddProduct(product);
  }
}
