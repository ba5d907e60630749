// The campaign file (content/campaign.json): its chapters, or a refusal that says why; an
// accepted campaign places each listed level in one chapter it names.
#include <cstdlib>
#include <string>

#include "FuzzInput.h"
#include "screens/CampaignChapters.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  gg::CampaignChapters chapters;
  std::string why;
  if (!gg::CampaignChapters::Parse(gg::fuzz::AsText(data, size), &chapters, &why)) {
    if (why.empty()) std::abort();  // a refusal always says why
    return 0;
  }
  for (long n = -2; n < 64; ++n) {
    const int c = chapters.ChapterOf(n);
    if (c < -1 || c >= int(chapters.names().size())) std::abort();
  }
  for (const std::string& name : chapters.names())
    if (name.empty()) std::abort();
  return 0;
}
