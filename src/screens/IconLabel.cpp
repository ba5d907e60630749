// An icon above a button's label.
#include "screens/IconLabel.h"

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIFactory.h"

namespace gg {

// The label's band is twice its font size and the centred icon rises by half of it: font 40 gives
// a band of 80 and a lift of 40.
void PlaceIconOverLabel(Engine& engine, Button& button, const char* icon, float iconSize, int labelFont) {
  GameObject* o = button.gameObject();
  const float band = float(labelFont) * 2;
  MakeImage(o, "Icon", UISprite(engine, icon), UIPlace::Center({iconSize, iconSize}, {0, band * 0.5f}))->raycastTarget =
      false;
  // A button without a text gets the icon alone.
  if (Text* t = o->GetComponentInChildren<Text>(true)) {
    UIPlace::BottomBand(band, band * 0.2f).ApplyTo(*t->rectTransform());
    t->fontSize = labelFont;
  }
}

}  // namespace gg
