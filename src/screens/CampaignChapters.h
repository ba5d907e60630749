// The campaign's chapters as the level select shows them: content/campaign.json names each
// chapter and the level files (by their numbers) it holds. A missing or broken campaign file
// is reported naming the file and gives no chapters; the level select then shows its levels
// as one list.
#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace gg {

class Log;

class CampaignChapters {
 public:
  // Reads the campaign file; what is wrong with it is reported on `log`.
  static CampaignChapters Read(const std::filesystem::path& file, Log& log);
  // The chapters of a campaign text (read through JsonReader); false with *why saying what is
  // wrong with it ("it has no "chapters" list", "chapter 2 has no name", ...), *out untouched.
  static bool Parse(std::string_view text, CampaignChapters* out, std::string* why);

  bool empty() const { return names_.empty(); }
  const std::vector<std::string>& names() const { return names_; }
  // The chapter index of the level file numbered `number`, or -1 when no chapter lists it.
  int ChapterOf(long number) const;

 private:
  std::vector<std::string> names_;
  std::map<long, int> chapterOf_;
};

}  // namespace gg
