// Reading the campaign's chapters.
#include "screens/CampaignChapters.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/AtomicFile.h"
#include "platform/JsonReader.h"
#include "platform/Log.h"

namespace gg {

namespace {

// The chapters of a parsed campaign, or a reason it has none.
bool ReadChapterList(const nlohmann::json& root, std::vector<std::string>* names, std::map<long, int>* chapterOf,
                     std::string* why) {
  // The type checks stand first in the chain because root["chapters"] is only meaningful on an
  // object that has that key. Each failure uses a comma expression: it sets *why, then yields
  // false.
  if (!root.is_object() || !root.contains("chapters") || !root["chapters"].is_array())
    return (*why = "it has no \"chapters\" list", false);
  const nlohmann::json& chapters = root["chapters"];
  for (size_t c = 0; c < chapters.size(); ++c) {
    const nlohmann::json& ch = chapters[c];
    // Counted from one for the message, while the stored index counts from zero: c = 1 reads
    // "chapter 2".
    const std::string at = "chapter " + std::to_string(c + 1);
    if (!ch.is_object() || !ch.contains("name") || !ch["name"].is_string() || ch["name"].get<std::string>().empty())
      return (*why = at + " has no name", false);
    if (!ch.contains("levels") || !ch["levels"].is_array()) return (*why = at + " has no \"levels\" list", false);
    for (const nlohmann::json& n : ch["levels"]) {
      // A number written as 3.0 is parsed as a float, so it is refused too; dump() puts the
      // offending value into the message.
      if (!n.is_number_integer()) return (*why = at + " lists a level that is not a whole number: " + n.dump(), false);
      const long number = n.get<long>();
      // A level may be listed once in the whole campaign. A repeat within one chapter is caught
      // here as well, and the message then names that chapter twice.
      if (chapterOf->count(number))
        return (*why = "level " + std::to_string(number) + " is listed in chapter " +
                       std::to_string((*chapterOf)[number] + 1) + " and in " + at,
                false);
      (*chapterOf)[number] = int(c);
    }
    // Pushed once per chapter, so a name's place in the list equals the index stored in chapterOf.
    // An empty "levels" list is accepted and still gives a chapter.
    names->push_back(ch["name"].get<std::string>());
  }
  return true;
}

}  // namespace

// Fills a local object and moves it into *out only when everything was read, so a failure halfway
// through the list leaves no partial chapters behind.
bool CampaignChapters::Parse(std::string_view text, CampaignChapters* out, std::string* why) {
  nlohmann::json root;
  std::string parseError;
  if (!JsonReader::Parse(text, &root, &parseError)) return (*why = "it is not valid JSON (" + parseError + ")", false);
  CampaignChapters read;
  if (!ReadChapterList(root, &read.names_, &read.chapterOf_, why)) return false;
  *out = std::move(read);
  return true;
}

CampaignChapters CampaignChapters::Read(const std::filesystem::path& file, Log& log) {
  const std::string asOneList = "; the level select shows the levels as one list";
  const std::optional<std::string> text = ReadWholeFile(file);
  if (!text) {
    log.Error("Campaign file " + file.string() + " cannot be read" + asOneList);
    return {};
  }
  CampaignChapters read;
  std::string why;
  if (!Parse(*text, &read, &why)) {
    log.Error("Campaign file " + file.string() + " is broken: " + why + asOneList);
    return {};
  }
  return read;
}

int CampaignChapters::ChapterOf(long number) const {
  auto it = chapterOf_.find(number);
  return it == chapterOf_.end() ? -1 : it->second;
}

}  // namespace gg
