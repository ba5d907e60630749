// The level editor's runner commands.
#include "runner/EditorCommands.h"

#include <algorithm>
#include <string>

#include "editor/MapGenerate.h"
#include "frame/Collaborator.h"
#include "platform/Engine.h"
#include "platform/ScriptRunner.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/UISystem.h"
#include "runner/RunnerControls.h"

namespace gg {

namespace {

using Args = ScriptRunner::Args;

// Lets a script work the level editor as a player would. Typing, palette and paint commands check
// their arguments, find the control through the current MapGenerate, get a point on it from
// UncoveredCenter and send input there through the ScriptRunner. A command that cannot go on
// returns false with the reason in `error`. Painting leaves the button down, so one stroke spans
// several commands until a release ends it.
MapGenerate* Editor(std::string* error) {
  MapGenerate* editor = MapGenerate::Instance();
  if (!editor) *error = "there is no level editor in this scene (open it with --scene LevelEditor)";
  return editor;
}

bool Type(ScriptRunner& r, const Args& a, std::string* error) {
  if (a.empty()) return (*error = "expects a field (width, height or name) and the text", false);
  MapGenerate* editor = Editor(error);
  if (!editor) return false;
  InputField* field = a[0] == "width" ? editor->_inputWidth.get()
                      : a[0] == "height" ? editor->_inputHeight.get()
                      : a[0] == "name"   ? editor->_inputName.get()
                                         : nullptr;
  // Checked apart from the null test below, because a null `field` can also mean a known name
  // whose input the editor does not have.
  if (a[0] != "width" && a[0] != "height" && a[0] != "name")
    return (*error = "unknown field '" + a[0] + "' (width, height or name)", false);
  if (!field || !field->gameObject()->activeInHierarchy()) return (*error = "the " + a[0] + " field is not shown", false);
  std::string text;
  // Joins the words after the field name with single spaces: "name", "My", "level" gives "My
  // level". With no words the text stays empty and the field is only cleared.
  for (size_t i = 1; i < a.size(); ++i) text += (i > 1 ? " " : "") + a[i];

  Vec2 at;
  if (!UncoveredCenter(r, field->gameObject(), "the " + a[0] + " field", &at, error)) return false;
  r.Press(at);
  r.Release();
  // Stops before any key is sent, since without the focus the keys would not edit this field.
  if (!field->isFocused()) return (*error = "the " + a[0] + " field did not take the focus", false);
  // The length is read once, so the number of Backspaces does not depend on when the field's text
  // changes.
  for (size_t n = TextMetrics::Length(field->text()); n > 0; --n) r.Key("backspace");
  if (!text.empty()) r.Text(text);
  r.Key("return");
  return true;
}

// The scroll view the palette picture sits in, if any.
ScrollRect* ScrollOf(GameObject* picture) {
  ScrollRect* scroll = nullptr;
  // Starts at the parent and stops at the nearest ScrollRect; the result is null when no ancestor
  // has one.
  for (GameObject* o = picture->parent(); o && !scroll; o = o->parent()) scroll = o->GetComponent<ScrollRect>();
  return scroll;
}

bool Palette(ScriptRunner& r, const Args& a, std::string* error) {
  int code = 0;
  const bool noCell = a.size() == 1 && a[0] == MapGenerate::kNoCell;
  if (a.size() != 1 || (!noCell && !ScriptRunner::ParseInt(a[0], &code)))
    return (*error = std::string("expects a cell code or ") + MapGenerate::kNoCell, false);
  // The parsed number is printed anew, so the button is looked up by its plain decimal name
  // however the argument was spelled.
  const std::string name = noCell ? a[0] : std::to_string(code);
  MapGenerate* editor = Editor(error);
  if (!editor) return false;
  GameObject* palette = editor->buttonManager.get();
  GameObject* picture = nullptr;
  if (palette)
    for (Button* b : palette->GetComponentsInChildren<Button>())
      if (b->gameObject()->name() == name) {
        picture = b->gameObject();
        break;
      }
  if (!picture) return (*error = "the palette has no picture for code " + a[0], false);
  // Must come before UncoveredCenter: scrolling moves the picture, so a point taken earlier would
  // miss it.
  ScrollIntoView(r, ScrollOf(picture), picture->GetComponent<RectTransform>());
  Vec2 at;
  if (!UncoveredCenter(r, picture, "the palette picture " + a[0], &at, error)) return false;
  r.Press(at);
  r.Release();
  return true;
}

bool Paint(ScriptRunner& r, const Args& a, std::string* error) {
  int c = 0, row = 0;
  if (a.size() != 2 || !ScriptRunner::ParseInt(a[0], &c) || !ScriptRunner::ParseInt(a[1], &row))
    return (*error = "expects a column and a row", false);
  MapGenerate* editor = Editor(error);
  if (!editor) return false;
  Image* cell = editor->Cell(c, row);
  if (!cell)
    return (*error = "cell " + a[0] + " " + a[1] + " is off the " + std::to_string(editor->width) + "x" +
                     std::to_string(editor->height) + " grid",
            false);
  Vec2 at;
  if (!UncoveredCenter(r, cell->gameObject(), "cell " + a[0] + " " + a[1], &at, error)) return false;
  // The held button is the only stroke state: the first cell presses, later ones drag, and nothing
  // here releases.
  if (r.buttonHeld()) r.Move(at);
  else r.Press(at);
  return true;
}

bool PaintEnd(ScriptRunner& r, const Args& a, std::string* error) {
  if (!a.empty()) return (*error = "expects no arguments", false);
  if (!r.buttonHeld()) return (*error = "no paint stroke is in progress", false);
  r.Release();
  return true;
}

}  // namespace

void RegisterEditorCommands(ScriptRunner& runner) {
  runner.Register("type", Type);
  runner.Register("palette", Palette);
  runner.Register("paint", Paint);
  runner.Register("paint-end", PaintEnd);
}

}  // namespace gg
