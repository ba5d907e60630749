// A house ad file (content/ads/*.json).
#include <cstdlib>
#include <string>

#include "FuzzInput.h"
#include "platform/ads/HouseAdLibrary.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  gg::HouseAd ad;
  std::string error;
  if (!gg::HouseAdLibrary::Parse("fuzz", std::string(gg::fuzz::AsText(data, size)), &ad, &error) && error.empty())
    std::abort();  // a refusal always says why
  return 0;
}
