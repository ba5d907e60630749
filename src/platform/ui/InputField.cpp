// Text entry: filtering, typing, focus and the caret.
#include "platform/ui/InputField.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/RefRemapper.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/UISystem.h"

namespace gg {

// Holds the text and edits it from the frame's typed characters while focused_ is set. Typed and
// assigned text both pass through Accepts, and UpdateLabel carries the result to the text
// component and the placeholder. Focus goes through the UISystem's selection when there is one,
// and otherwise the field calls OnSelect and OnDeselect itself. AppendCaret draws from the same
// focus state and the label's own line layout.
bool InputField::IsInteractable() const {
  return interactable && CanvasGroup::GroupsAllowInteraction(gameObject());
}

// Judges one character against the text it would be appended to, so the answer depends on what was
// already kept. Control characters are refused for every content type.
bool InputField::Accepts(const std::string& current, uint32_t ch) const {
  if (ch < 0x20 || ch == 0x7F) return false;
  if (characterLimit > 0 && TextMetrics::Length(current) >= size_t(characterLimit)) return false;
  switch (contentType) {
    case ContentType::Standard:
      return true;
    case ContentType::IntegerNumber:
      return (ch >= '0' && ch <= '9') || (ch == '-' && current.empty());
    case ContentType::DecimalNumber:
      return (ch >= '0' && ch <= '9') || (ch == '-' && current.empty()) ||
             (ch == '.' && current.find('.') == std::string::npos);
  }
  return false;
}

// Rebuilds the text from empty, dropping what Accepts refuses: as DecimalNumber, "1.2.3" becomes
// "1.23".
std::string InputField::Filter(const std::string& value) const {
  std::string out;
  for (uint32_t ch : TextMetrics::CodePoints(value))
    if (Accepts(out, ch)) TextMetrics::Append(out, ch);
  return out;
}

void InputField::SetTextWithoutNotify(std::string value) {
  text_ = Filter(value);
  UpdateLabel();
}

void InputField::SetText(std::string value) {
  std::string filtered = Filter(value);
  // Compared after filtering, so a value that differs only in refused characters raises no event.
  if (filtered == text_) return;
  text_ = std::move(filtered);
  UpdateLabel();
  onValueChanged.Invoke(text_);
}

void InputField::UpdateLabel() {
  if (Text* t = textComponent.get()) t->text = text_;
  if (Graphic* p = placeholder.get()) {
    const bool show = text_.empty();
    if (p->enabled() != show) p->SetEnabled(show);
  }
}

void InputField::ActivateInputField() {
  if (UISystem* ui = engine() ? UISystem::Find(*engine()) : nullptr) ui->SetSelected(gameObject());
  else OnSelect();
}

void InputField::DeactivateInputField() {
  UISystem* ui = engine() ? UISystem::Find(*engine()) : nullptr;
  // The selection is cleared only if it is this field's, so ending this edit cannot take focus
  // from another object.
  if (ui && ui->selected() == gameObject()) ui->SetSelected(nullptr);
  else OnDeselect();
}

void InputField::OnSelect() {
  // Returning when already focused keeps original_ as the text from the start of the edit, which
  // Escape restores.
  if (focused_ || !isActiveAndEnabled() || !IsInteractable()) return;
  focused_ = true;
  original_ = text_;
  focusTime_ = engine()->time().unscaledTime;
}

void InputField::OnDeselect() { EndEdit(); }

void InputField::EndEdit() {
  if (!focused_) return;
  // Cleared before the event, so a handler that deactivates the field again does not raise
  // onEndEdit twice.
  focused_ = false;
  onEndEdit.Invoke(text_);
}

void InputField::OnEnable() { UpdateLabel(); }

void InputField::OnDisable() { DeactivateInputField(); }

void InputField::Update() {
  if (!focused_) return;
  const Input& in = engine()->input();
  if (in.GetKeyDown("escape")) {
    // The text is restored before the edit ends, so onEndEdit receives the original;
    // onValueChanged fires too if the text had changed.
    SetText(original_);
    DeactivateInputField();
    return;
  }
  // Edits gather in a copy, so several characters in one frame raise a single onValueChanged.
  std::string next = text_;
  bool submit = false;
  for (uint32_t ch : TextMetrics::CodePoints(in.inputString())) {
    if (ch == '\b') TextMetrics::RemoveLast(next);
    else if (ch == '\n' || ch == '\r') submit = true;
    else if (Accepts(next, ch)) TextMetrics::Append(next, ch);
  }
  if (in.GetKeyDown("backspace")) TextMetrics::RemoveLast(next);
  if (next != text_) {
    text_ = std::move(next);
    UpdateLabel();
    onValueChanged.Invoke(text_);
  }
  // Ends the edit only after the new text is stored, so onEndEdit includes characters typed in the
  // same frame as Return.
  if (submit || in.GetKeyDown("return")) DeactivateInputField();
}

// Writes the label again each frame, so text_ wins over anything else that changed the text
// component.
void InputField::LateUpdate() { UpdateLabel(); }

void InputField::RemapRefs(RefRemapper& map) {
  map(textComponent);
  map(placeholder);
}

bool InputField::HandlesUIEvent(UIEventType type) const {
  switch (type) {
    case UIEventType::PointerDown:
    case UIEventType::PointerUp:
    case UIEventType::PointerClick:
    case UIEventType::BeginDrag:
    case UIEventType::Drag:
    case UIEventType::EndDrag:
      return true;
    default:
      return false;
  }
}

void InputField::OnUIEvent(UIEventType type, const PointerEventData&) {
  if (type == UIEventType::PointerDown && IsInteractable()) ActivateInputField();
}

void InputField::AppendCaret(const UIDrawContext& field, DrawList& out) const {
  if (!focused_) return;
  if (caretBlinkRate > 0) {
    const double period = 1.0 / caretBlinkRate;
    const double t = std::fmod(engine()->time().unscaledTime - focusTime_, period);
    // The caret shows in the first half of each period, counted from the moment of focus: a rate
    // of 0.5 gives one second on and one off.
    if (t > period * 0.5) return;
  }
  Text* t = textComponent.get();
  if (!t || !t->isActiveAndEnabled()) return;
  RectTransform* rt = t->rectTransform();
  if (!rt) return;
  Rect box = rt->GetScreenRect();
  Vec2 scale = rt->ScreenScale();
  // A zero scale is replaced by 1 because the box is divided by it to get units.
  const float sy = std::fabs(scale.y) > 0 ? std::fabs(scale.y) : 1.0f;
  const float sx = std::fabs(scale.x) > 0 ? std::fabs(scale.x) : 1.0f;
  Vec2 units{box.width / sx, box.height / sy};
  const int size = t->FittedFontSize(units);
  std::vector<std::string> lines = t->Lines(units);
  const std::string last = lines.empty() ? std::string() : lines.back();
  const float lineW = TextMetrics::Width(last, float(size), t->bold) * sx;
  const float lineH = TextMetrics::LineHeight(float(size)) * sy;
  float x = box.x + lineW;
  // Centred text ends half a line width right of the middle, and right-aligned text ends at the
  // box edge.
  if (t->alignment == TextAlign::Center) x = box.center().x + lineW * 0.5f;
  else if (t->alignment == TextAlign::Right) x = box.xMax();
  // Empty text still counts as one line, so the caret has a place. The block is centred vertically
  // and the caret stands on its bottom line: 3 lines of 20 around a centre of 100 put it at 70.
  const float blockH = lineH * float(std::max<size_t>(1, lines.size()));
  const float bottom = box.center().y - blockH * 0.5f;
  Rect caret{x, bottom, caretWidth * sx, lineH};
  Rect d = field.ToDrawList(caret);
  DrawRect cmd;
  cmd.cx = d.x + d.width * 0.5f;
  cmd.cy = d.y + d.height * 0.5f;
  cmd.w = d.width;
  cmd.h = d.height;
  cmd.color = {caretColor.r, caretColor.g, caretColor.b, caretColor.a * field.alpha};
  if (field.ApplyClip(cmd, caret)) out.commands.emplace_back(std::move(cmd));
}

}  // namespace gg
