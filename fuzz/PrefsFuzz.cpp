// The preferences file: loaded as found, then written back with one change and loaded
// again. Whatever the game wrote it must read back without complaint and with the same
// values.
#include <cstdlib>
#include <string>

#include "FuzzInput.h"
#include "platform/Prefs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  namespace fs = std::filesystem;
  const fs::path folder = gg::fuzz::ScratchFolder() / "prefs";
  std::error_code ec;
  fs::remove_all(folder, ec);
  fs::create_directories(folder);
  const fs::path file = folder / "prefs.json";
  gg::fuzz::WriteBytes(file, gg::fuzz::AsText(data, size));

  int reported = 0;
  gg::Prefs first(file, [&](const std::string&) { ++reported; });
  first.SetInt("FuzzCounter", 7);
  const int level = first.GetInt("Level", -1);
  const std::string login = first.GetString("LastLogin", "none");

  gg::Prefs second(file, [](const std::string& message) {
    // Values of other types are reported again on each load by design; anything else means
    // the game could not read what it wrote itself.
    if (message.find("ignored") == std::string::npos) std::abort();
  });
  if (second.GetInt("FuzzCounter") != 7 || second.GetInt("Level", -1) != level ||
      second.GetString("LastLogin", "none") != login)
    std::abort();
  return 0;
}
