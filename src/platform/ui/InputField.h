// A one-line text entry. A press on it focuses it (the event system's selection); while
// focused it takes the frame's typed text, Backspace removes the last character, Return ends
// the edit and Escape ends it restoring the text it had when focused. A press anywhere else
// also ends the edit. onValueChanged follows every change of the text, onEndEdit the end of
// an edit (with the final text).
//
// Characters are filtered by contentType (IntegerNumber: digits, and a leading '-';
// DecimalNumber: also one '.') and capped at characterLimit code points (0: no limit), for
// typing and SetText alike. The text is shown through `textComponent`; `placeholder` shows
// only while the text is empty. A blinking caret is drawn after the text while focused.
#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/DrawList.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIEvent.h"
#include "platform/ui/UIEventHandler.h"

namespace gg {

class InputField : public ComponentT<InputField>, public UIEventHandler {
 public:
  enum class ContentType { Standard, IntegerNumber, DecimalNumber };

  Ref<Text> textComponent;
  Ref<Graphic> placeholder;
  int characterLimit = 0;
  ContentType contentType = ContentType::Standard;
  bool interactable = true;
  Color caretColor{0.196f, 0.196f, 0.196f, 1};
  float caretWidth = 2;        // units
  float caretBlinkRate = 0.85f;  // blinks per second; 0 steady
  UIEvent<const std::string&> onValueChanged;
  UIEvent<const std::string&> onEndEdit;

  const std::string& text() const { return text_; }
  void SetText(std::string value);
  void SetTextWithoutNotify(std::string value);
  bool isFocused() const { return focused_; }
  bool IsInteractable() const;
  void ActivateInputField();
  void DeactivateInputField();

  // Focus changes made by the event system's selection.
  void OnSelect();
  void OnDeselect();

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void LateUpdate() override;
  void RemapRefs(RefRemapper& map) override;

  bool HandlesUIEvent(UIEventType type) const override;
  void OnUIEvent(UIEventType type, const PointerEventData& data) override;

  // The caret, clipped as the field is; drawn by the UISystem after the field's subtree.
  void AppendCaret(const UIDrawContext& fieldContext, DrawList& out) const;

 private:
  std::string Filter(const std::string& value) const;
  bool Accepts(const std::string& current, uint32_t ch) const;
  void UpdateLabel();
  void EndEdit();

  std::string text_;
  std::string original_;
  bool focused_ = false;
  double focusTime_ = 0;
};

}  // namespace gg
