// Feeds arbitrary texts to the packed table loader, as the deciphered text of a table resource.
// The first byte picks the table (of every table the game declares), the rest is the text. The
// rows of a text that loads, packed again (when the packer, which is stricter, takes them),
// must load to the same rows.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string>

#include "Entities/EntityTables.h"
#include "Framework/Common/BuildSettings.h"
#include "Framework/Excel/TablePacking.h"
#include "Framework/Utils/DebugUtils.h"

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  if (!BuildSettings::LoadFromFile(CLAWRUN_SETTINGS_FILE)) std::abort();
  DebugUtils::SetSink(nullptr);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const auto& tables = EntityTables::All();
  const EntityTableInfo& table = tables[data[0] % tables.size()];
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  EntityColumns::Json readable;
  try {
    readable = table.readableFromPacked(text);
  } catch (const std::exception&) {
    return 0;  // refused, as the loader must
  }
  if (readable.is_null()) return 0;
  const TablePackResult packed = TablePacking::Pack(table, readable.dump(), table.name + ".json");
  if (!packed.Ok()) return 0;
  EntityColumns::Json again;
  try {
    again = table.readableFromPacked(packed.plainText);
  } catch (const std::exception&) {
    std::abort();  // the packer wrote a text the loader refuses
  }
  if (again != readable) std::abort();
  return 0;
}
