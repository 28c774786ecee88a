// Feeds arbitrary texts to the run snapshot's reader (the deciphered text of its entry). A text
// that reads as a run must write and read again to the same run.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string_view>

#include <nlohmann/json.hpp>

#include "Game/GameChapterData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  GameChapterData run;
  try {
    run = nlohmann::ordered_json::parse(text).get<GameChapterData>();
  } catch (const std::exception&) {
    return 0;  // refused, as the loader must
  }
  try {
    nlohmann::ordered_json written = run;
    GameChapterData again = nlohmann::ordered_json::parse(written.dump()).get<GameChapterData>();
    if (!(again == run)) std::abort();
  } catch (const std::exception&) {
    std::abort();  // a run that was read could not be written and read back
  }
  return 0;
}
