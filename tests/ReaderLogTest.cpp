// A reader's messages on their way to the log: the first few pass, the rest are counted in
// one closing line, whatever the input holds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ReaderLog.h"

namespace gg {
namespace {

TEST(ReaderLog, TheFirstMessagesPassAndTheRestAreSummarisedInOneLine) {
  struct Case {
    const char* what;
    // Ten messages pass unchanged. In the last case a to j fill those ten, so the second j and k
    // are only counted, and since k differs the closing line drops "like it".
    std::vector<std::string> messages;
    std::size_t written;
    // Null when nothing is written, which keeps lines.back() from running on an empty vector.
    const char* closing;  // the last line written
  } cases[] = {
      {"nothing to say", {}, 0, nullptr},
      {"as many as are shown", std::vector<std::string>(10, "bad"), 10, "bad"},
      {"one identical more", std::vector<std::string>(11, "bad"), 11, "reader: ... and 1 more like it"},
      {"different ones past the shown", {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "j", "k"}, 11,
       "reader: ... and 2 more"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> lines;
    {
      // Finish() is not called here, so the closing line has to come from the log's destruction at
      // the end of this inner scope, before the checks.
      ReaderLog log("reader", [&](const std::string& m) { lines.push_back(m); });
      for (const std::string& m : c.messages) log.Report(m);
    }
    ASSERT_EQ(lines.size(), c.written) << c.what;
    if (c.closing) {
      EXPECT_EQ(lines.back(), c.closing) << c.what;
    }
  }
}

TEST(ReaderLog, FinishingStartsAfreshAndLargeCountsAreGrouped) {
  std::vector<std::string> lines;
  ReaderLog log("Preference \"Solved\"", [&](const std::string& m) { lines.push_back(m); });
  // Ten of the 3,000,000 pass, leaving 2,999,990 for the closing line.
  for (int i = 0; i < 3000000; ++i) log.Report("'' is no level index; skipped");
  log.Finish();
  ASSERT_EQ(lines.size(), 11u);
  EXPECT_EQ(lines.back(), "Preference \"Solved\": ... and 2,999,990 more like it");
  // Nothing is held back this time, so the second Finish() must add no line after "again".
  log.Report("again");
  log.Finish();
  EXPECT_EQ(lines.back(), "again") << "a finished reader passes messages again";
  EXPECT_EQ(ReaderLog::Grouped(0), "0");
  EXPECT_EQ(ReaderLog::Grouped(999), "999");
  EXPECT_EQ(ReaderLog::Grouped(1000), "1,000");
  // The largest 64-bit value, whose 20 digits leave a leading group of two.
  EXPECT_EQ(ReaderLog::Grouped(18446744073709551615ull), "18,446,744,073,709,551,615");
}

}  // namespace
}  // namespace gg
