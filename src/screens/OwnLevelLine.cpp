// The "Playing your own level" line and its Clear button.
#include "screens/OwnLevelLine.h"

#include "board/GridManager.h"
#include "frame/ArtColors.h"
#include "platform/Engine.h"
#include "platform/Prefs.h"
#include "platform/RefRemapper.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIFactory.h"
#include "play/GeneratedPlay.h"
#include "play/PlayContext.h"
#include "screens/MenuManager.h"

namespace gg {

namespace {

// Keeps a notice strip and its Clear button in step with the game once per frame. The flag onBoard
// picks the source: the menu's strip follows the stored key, the board's strip follows the loaded
// grid. The builder sets the flag and the references, and from then on Update decides visibility
// and wording. Clear drops a ready link or else deletes the key, and the board's strip then leaves
// for the menu.
constexpr const char* kOverrideKey = "dataMap";
constexpr Color kBox{0.165f, 0.106f, 0.176f, 0.82f};

}  // namespace

bool OwnLevelLine::Applies() const {
  if (onBoard) {
    const GridManager* grid = GridManager::Instance();
    const GeneratedPlay* generated = GeneratedPlay::Instance();
    // Any mode but Campaign suppresses the line even when the grid reports an own level; having no
    // GeneratedPlay instance counts as Campaign.
    const bool generatedLevel = generated && generated->mode() != GeneratedPlay::Mode::Campaign;
    return grid && grid->isOwnLevel() && !generatedLevel;
  }
  return !engine()->prefs().GetString(kOverrideKey, "").empty();
}

PlayContext* OwnLevelLine::LinkedBoard() const {
  if (!onBoard) return nullptr;
  const MenuManager* menu = MenuManager::Instance();
  PlayContext* play = menu ? menu->play.get() : nullptr;
  return play && play->levelLink() == PlayContext::LinkState::Ready ? play : nullptr;
}

void OwnLevelLine::Clear() {
  Engine& e = *engine();
  // With a link on the board the stored key is left alone, so the menu's line still shows
  // afterwards if a level is stored there.
  if (PlayContext* linked = LinkedBoard()) {
    linked->DropLink();
  } else {
    e.prefs().DeleteKey(kOverrideKey);
    e.log().Info("The stored level \"dataMap\" was cleared: the stages play as shipped");
  }
  if (onBoard)
    if (MenuManager* menu = MenuManager::Instance()) menu->BackToMenu();
}

void OwnLevelLine::RemapRefs(RefRemapper& m) {
  m(content);
  m(words);
}

void OwnLevelLine::Update() {
  GameObject* c = content.get();
  if (!c) return;
  const bool show = Applies();
  if (c->activeSelf() != show) c->SetActive(show);
  if (Text* t = show ? words.get() : nullptr) {
    const char* says = LinkedBoard() ? kLinkText : kText;
    if (t->text != says) t->text = says;
  }
}

OwnLevelLine* BuildOwnLevelLine(Engine& engine, GameObject* parent, bool onBoard, const UIPlace& place) {
  // The component lives on the holder while Update switches just the box inside it, so a hidden
  // line can still find out that it applies again.
  GameObject* holder = MakeRect(parent, "OwnLevel", place)->gameObject();
  auto* line = holder->AddComponent<OwnLevelLine>();
  line->onBoard = onBoard;
  Image* box = MakeImage(holder, "Box", Sprite{}, UIPlace::Fill(), kBox);
  box->raycastTarget = false;
  GameObject* b = box->gameObject();
  // The inset of 180 keeps the words clear of the button, which takes 150 plus its margin of 12,
  // so 162 in all.
  Text* text = MakeText(b, "Text", OwnLevelLine::kText, 40, UIPlace::Fill({16, 180, 6, 6}), TextAlign::Left,
                        Color::White());
  text->resizeTextForBestFit = true;
  text->resizeTextMinSize = 20;
  text->resizeTextMaxSize = 34;
  OutlineLabel(text, kInk, 2);
  Button* clear = MakeButton(b, "clear", UISprite(engine, "button_red"), "Clear", 36,
                             UIPlace::At({1, 0.5f}, {150, 84}, {-12, 0}).WithPivot({1, 0.5f}));
  if (Text* label = clear->gameObject()->GetComponentInChildren<Text>(true)) {
    label->color = Color::White();
    OutlineLabel(label, kInk, 3);
  }
  Ref<OwnLevelLine> self = line;
  clear->onClick.AddPersistentListener([self] {
    if (OwnLevelLine* l = self.get()) l->Clear();
  });
  line->content = b;
  line->words = text;
  b->SetActive(line->Applies());
  return line;
}

}  // namespace gg
