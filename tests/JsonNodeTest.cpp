// The JSON node tree: lookups that miss read as empty nodes, value conversions with
// fallbacks, and nodes that outlive the node they were taken from.
#include "platform/JsonNode.h"

#include <gtest/gtest.h>

#include <climits>

#include <nlohmann/json.hpp>

namespace gg {
namespace {

// Checks the JSON node wrapper from parsing to dumping. Parse or FromJson yields a root, indexing
// by number or key yields child nodes, and the As methods turn a node into a plain value or the
// caller's fallback. A failed lookup or parse gives an empty node, which can itself be indexed and
// converted, so callers may chain lookups and test only the end result.
TEST(JsonNodeTest, LevelArrayLookupsAndOutOfRangeIndices) {
  std::string error = "untouched";
  const JsonNode root = JsonNode::Parse("[[1, 2, 3], [4, 5, 6]]", &error);
  EXPECT_EQ(error, "untouched");
  ASSERT_TRUE(root.IsArray());
  EXPECT_EQ(root.Count(), 2u);
  EXPECT_EQ(root[0].Count(), 3u);
  EXPECT_EQ(root[1][2].AsInt(), 6);
  EXPECT_TRUE(root[1][2] == 6);
  EXPECT_FALSE(root[1][2] == 5);
  EXPECT_TRUE(root[2].IsEmpty());
  EXPECT_TRUE(root[0][3].IsEmpty());
  EXPECT_TRUE(root[5][0][1].IsEmpty());  // misses chain without failing
  EXPECT_EQ(root[5][0].AsInt(-1), -1);
  // An empty node equals no number, not even 0, so a missing cell cannot pass for a zero one.
  EXPECT_FALSE(root[5] == 0);
  EXPECT_TRUE(root["key"].IsEmpty());  // not an object
  EXPECT_EQ(root[1][2].Count(), 0u);
}

TEST(JsonNodeTest, ObjectLookupsKeysAndHas) {
  const JsonNode root = JsonNode::Parse(R"({"b": [1], "a": "x", "c": {"d": true}})");
  ASSERT_TRUE(root.IsObject());
  EXPECT_EQ(root.Count(), 3u);
  EXPECT_TRUE(root.Has("a"));
  EXPECT_FALSE(root.Has("z"));
  EXPECT_TRUE(root["z"].IsEmpty());
  EXPECT_TRUE(root["c"]["d"].AsBool());
  // Keys come back sorted, not in the document's order of b, a, c.
  EXPECT_EQ(root.Keys(), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_TRUE(root[0].IsEmpty());  // not an array
  EXPECT_TRUE(root["b"].Keys().empty());
  EXPECT_FALSE(root["b"].Has("a"));
}

TEST(JsonNodeTest, ConversionsFollowTheValueKind) {
  const JsonNode root = JsonNode::Parse(
      R"([7, -2.9, 2.0, "5", true, null, 1e20, -1e20, 4000000000, 2.5])");
  struct Case {
    size_t index;
    const char* type;
    // Integer describes how the number was written, not its value: 2.0 is not one though it equals
    // 2, while 4000000000 is one though it overflows an int.
    bool number, integer;
    int asInt;
    float asFloat;
    std::string asString;
  };
  // The array has ten elements, so index 10 reads past its end and stands for the empty node.
  // Values of -1 and "fb" are the fallbacks passed below and mean that the conversion was refused.
  const Case cases[] = {
      {0, "number", true, true, 7, 7.0f, "fb"},
      {1, "number", true, false, -2, -2.9f, "fb"},  // truncates toward zero
      {2, "number", true, false, 2, 2.0f, "fb"},
      {3, "string", false, false, -1, -1.0f, "5"},  // strings are not numbers
      {4, "boolean", false, false, -1, -1.0f, "fb"},
      {5, "null", false, false, -1, -1.0f, "fb"},
      {6, "number", true, false, INT_MAX, 1e20f, "fb"},  // saturates
      {7, "number", true, false, INT_MIN, -1e20f, "fb"},
      {8, "number", true, true, INT_MAX, 4e9f, "fb"},
      {9, "number", true, false, 2, 2.5f, "fb"},
      {10, "empty", false, false, -1, -1.0f, "fb"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    const JsonNode n = root[c.index];
    EXPECT_EQ(n.TypeName(), c.type);
    EXPECT_EQ(n.IsNumber(), c.number);
    EXPECT_EQ(n.IsInteger(), c.integer);
    // Out-of-range numbers must be clamped before the cast, since converting 1e20 straight to int
    // is undefined behaviour in C++.
    EXPECT_EQ(n.AsInt(-1), c.asInt);
    EXPECT_FLOAT_EQ(n.AsFloat(-1), c.asFloat);
    EXPECT_EQ(n.AsString("fb"), c.asString);
  }
  EXPECT_TRUE(root[2] == 2);   // 2.0 equals 2
  EXPECT_FALSE(root[9] == 2);  // 2.5 does not
  EXPECT_FALSE(root[3] == 5);
  EXPECT_TRUE(root[4].AsBool(false));
  // The fallback is returned here; 7 is not read as true. The line above passes false, so its true
  // can only come from the node.
  EXPECT_TRUE(root[0].AsBool(true));  // numbers are not booleans
}

TEST(JsonNodeTest, ParseFailuresGiveEmptyNodeAndTheParserMessage) {
  // In turn: no text, an array cut short, a missing value, text after the end, and an unknown
  // word.
  for (const char* text : {"", "[1, 2", "{\"a\": }", "[1] x", "nope"}) {
    SCOPED_TRACE(text);
    std::string error;
    const JsonNode n = JsonNode::Parse(text, &error);
    EXPECT_TRUE(n.IsEmpty());
    EXPECT_EQ(n.Raw(), nullptr);
    EXPECT_NE(error.find("[json.exception.parse_error."), std::string::npos) << error;
  }
  EXPECT_TRUE(JsonNode::Parse("[1").IsEmpty());  // error pointer is optional
}

TEST(JsonNodeTest, ChildNodesKeepTheDocumentAlive) {
  JsonNode row;
  {
    const JsonNode root = JsonNode::Parse("[[10, 20], [30]]");
    // The root dies at the closing brace, so the row must share ownership of the tree; a bare
    // pointer into it would dangle.
    row = root[0];
  }
  EXPECT_EQ(row.Count(), 2u);
  EXPECT_EQ(row[1].AsInt(), 20);
  EXPECT_EQ(row.Dump(), "[10,20]");
}

TEST(JsonNodeTest, FromJsonRawAndDump) {
  // In the library's brace lists a pair that starts with a string makes an object entry, while {1,
  // 2} makes an array.
  const JsonNode n = JsonNode::FromJson(nlohmann::json{{"k", {1, 2}}});
  ASSERT_NE(n.Raw(), nullptr);
  EXPECT_EQ(n["k"][1].AsInt(), 2);
  EXPECT_EQ(n.Dump(), R"({"k":[1,2]})");
  EXPECT_EQ(*n["k"].Raw(), nlohmann::json({1, 2}));
  // An empty node dumps as no text at all, which keeps it apart from a JSON null.
  EXPECT_EQ(JsonNode().Dump(), "");
  EXPECT_TRUE(JsonNode().IsEmpty());
  EXPECT_EQ(JsonNode().Count(), 0u);
}

}  // namespace
}  // namespace gg
