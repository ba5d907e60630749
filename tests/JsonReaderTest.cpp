// The one JSON reader: whole bytes, bounded nesting, the grammar's own errors passed on.
#include "platform/JsonReader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/Settings.h"

namespace gg {
namespace {

// Feeds hostile and ordinary text to the JSON reader, directly and through Settings, and checks
// what is refused and with which message. Nested builds the depth cases by alternating arrays and
// objects around a core, then closing them in reverse: depth 3 gives [{"k":[1]}]. Refusals must
// leave the output and the settings unchanged.
std::string Nested(int depth, const std::string& inner = "1") {
  std::string s;
  for (int i = 0; i < depth; ++i) s += i % 2 ? "{\"k\":" : "[";
  s += inner;
  for (int i = depth - 1; i >= 0; --i) s += i % 2 ? "}" : "]";
  return s;
}

TEST(JsonReaderTest, RefusesWhatTheGrammarAloneWouldLetThrough) {
  struct Case {
    std::string text;
    const char* error;  // nullptr: accepted
  };
  // Byte positions count from 0. Two levels of Nested take 1 + 5 bytes, so 64 levels fill bytes 0
  // to 191 and the 65th opens at 192. The strings with a NUL pass their length explicitly, because
  // construction from a plain literal would stop at that byte.
  const Case cases[] = {
      {Nested(JsonReader::kMaxDepth), nullptr},
      {Nested(JsonReader::kMaxDepth + 1), "deeper than 64 levels at byte 192"},
      {std::string(1000000, '['), "deeper than 64 levels"},  // never reaches the grammar
      {"[\"" + std::string(100, '[') + "\"]", nullptr},       // brackets inside a string do not nest
      {"[\"\\\"" + std::string(100, '{') + "\"]", nullptr},   // nor after an escaped quote
      {std::string("[[0,1,-3]]\0garbage", 18), "NUL byte at byte 10"},
      {std::string("{\"Level\":7}\0", 12), "NUL byte at byte 11"},
      {"[1] x", "parse_error"},
      {"]]]", "parse_error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 80));
    // A marker value shows whether a refused parse wrote to the output.
    nlohmann::json out = "untouched";
    std::string error;
    const bool ok = JsonReader::Parse(c.text, &out, &error);
    if (!c.error) {
      EXPECT_TRUE(ok) << error;
      EXPECT_NE(out, "untouched");
      EXPECT_EQ(nlohmann::json::parse(out.dump()), out);
    } else {
      EXPECT_FALSE(ok);
      EXPECT_EQ(out, "untouched");
      EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
  }
}

TEST(JsonReaderTest, SettingsRefuseDeepValuesFromFilesAndOverrides) {
  Settings settings;
  std::string error;
  // Too much depth must be an error in its own right: falling back to a string, as for plain words
  // below, would store the brackets as a value.
  EXPECT_FALSE(settings.MergeOverride("analytics.dependencyStatus=" + std::string(100000, '['), &error));
  EXPECT_NE(error.find("analytics.dependencyStatus"), std::string::npos) << error;
  EXPECT_NE(error.find("deeper than 64"), std::string::npos) << error;
  EXPECT_FALSE(settings.Has("analytics.dependencyStatus"));
  // Text that is not JSON still reads as a string.
  ASSERT_TRUE(settings.MergeOverride("name=plain words", &error));
  EXPECT_EQ(settings.GetString("name"), "plain words");

  // The process id keeps test runs going on at the same time from sharing a file.
  const auto file = std::filesystem::temp_directory_path() /
                    ("gg-settings-deep-" + std::to_string(::getpid()) + ".json");
  {
    // The stream lives in its own block so that it is flushed and closed before MergeFile reads
    // the file.
    std::ofstream out(file, std::ios::binary);
    out << "{\"x\":" << std::string(1000000, '[') << "}";
  }
  EXPECT_FALSE(settings.MergeFile(file, &error));
  EXPECT_NE(error.find(file.string()), std::string::npos) << error;
  EXPECT_NE(error.find("deeper than 64"), std::string::npos) << error;
  std::filesystem::remove(file);
}

}  // namespace
}  // namespace gg
