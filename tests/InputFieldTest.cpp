// Text entry through real input frames: focus, typing, filtering, limits and ending an edit.
#include <gtest/gtest.h>

#include "UITestFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIFactory.h"
#include "platform/ui/UISystem.h"

namespace gg {
namespace {

// Drives one text field with simulated input frames and records what it reports. A tap gives it
// focus, Type sends characters and keys in a single frame, and the two listeners append to changes
// and ends, which the tests compare with the field's text. The field is 400 wide and centred on x
// 540, so onField lands in its middle.
struct InputFieldTest : UITestFixture {
  InputField* field = nullptr;
  std::vector<std::string> changes, ends;
  const Vec2 onField{540, 960};

  void SetUp() override {
    UITestFixture::SetUp();
    GameObject* canvas = MakeCanvas(engine, "UI");
    field = MakeInputField(canvas, "inputWidth", Sprite{}, "Width", 40, UIPlace::Center({400, 80}));
    field->onValueChanged.AddListener([this](const std::string& t) { changes.push_back(t); });
    field->onEndEdit.AddListener([this](const std::string& t) { ends.push_back(t); });
  }
  void Type(const std::string& text, std::vector<std::string> keys = {}) {
    InputFrame in;
    in.textInput = text;
    in.keysDown = std::move(keys);
    Step(in);
  }
};

TEST_F(InputFieldTest, TypingGoesToTheFocusedFieldOnly) {
  Type("12");
  EXPECT_EQ(field->text(), "") << "not focused yet";
  Tap(onField);
  ASSERT_TRUE(field->isFocused());
  Type("ab");
  Type("c");
  Type("", {"backspace"});
  EXPECT_EQ(field->text(), "ab");
  // Changes are reported once per frame of typing, not once per character: "ab" is one entry, and
  // the backspace adds one more.
  EXPECT_EQ(changes, (std::vector<std::string>{"ab", "abc", "ab"}));
  EXPECT_EQ(field->textComponent->text, "ab");
  EXPECT_FALSE(field->placeholder->enabled()) << "the placeholder shows only while empty";

  // Text and return share a frame. The letter must go in before the key ends the edit, or ends
  // would hold "ab".
  Type("d", {"return"});
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ends, (std::vector<std::string>{"abd"}));
  Type("zz");
  EXPECT_EQ(field->text(), "abd");
}

TEST_F(InputFieldTest, ContentTypeAndLimitFilterTypedAndSetText) {
  field->contentType = InputField::ContentType::IntegerNumber;
  field->characterLimit = 3;
  Tap(onField);
  // The minus and the 1 pass, a is dropped, and 2 fills the third place; the point and the 3 are
  // then refused.
  Type("-1a2.3");
  EXPECT_EQ(field->text(), "-12") << "digits, a leading minus, three characters";
  Type("", {"backspace"});
  // The text is "-1" with room for one more character, so only the content type can refuse this
  // minus.
  Type("-");
  EXPECT_EQ(field->text(), "-1") << "the minus is refused past the start";

  field->SetText("x42y9");
  EXPECT_EQ(field->text(), "429");
  field->contentType = InputField::ContentType::Standard;
  // A limit of 0 means no limit, so all eleven characters stay, accented ones included.
  field->characterLimit = 0;
  field->SetText("héllo wörld");
  EXPECT_EQ(field->text(), "héllo wörld");
}

TEST_F(InputFieldTest, PressingElsewhereOrEscapeEndsTheEdit) {
  Button* generate = MakeButton(engine.Find("UI"), "btnGenerate", Sprite{}, "Go", 30, UIPlace::At({0.5f, 0}, {200, 100}));
  std::string seen;
  generate->onClick.AddListener([&] { seen = field->text(); });
  Tap(onField);
  Type("15");
  // One tap does two things in order: the press ends the edit, then the click runs the listener,
  // which must already find "15".
  Tap(RectOf(generate->gameObject())->ScreenCenter());
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ends, (std::vector<std::string>{"15"}));
  EXPECT_EQ(seen, "15") << "the button reads the edited text";

  Tap(onField);
  // This edit starts from "15", so escape has to drop only what was typed since the second tap.
  Type("0");
  Type("", {"escape"});
  EXPECT_EQ(field->text(), "15") << "escape restores the text from before the edit";
  EXPECT_EQ(ends.back(), "15");

  Tap(onField);
  Tap({10, 10});
  EXPECT_FALSE(field->isFocused()) << "a press on nothing clears the selection";
  EXPECT_EQ(UISystem::Find(engine)->selected(), nullptr);
}

TEST_F(InputFieldTest, FocusedFieldDrawsACaretAfterItsText) {
  Tap(onField);
  field->SetText("42");
  DrawList list;
  engine.BuildDrawList(list);
  ASSERT_FALSE(list.commands.empty());
  // The caret has to be the very last command, drawn over the text; get_if gives null if another
  // kind of command ends the list.
  const auto* caret = std::get_if<DrawRect>(&list.commands.back());
  ASSERT_NE(caret, nullptr);
  EXPECT_GT(caret->cx, 540 - 200 + 10) << "right of the text's left edge";
  EXPECT_LT(caret->cx, 540);
}

}  // namespace
}  // namespace gg
