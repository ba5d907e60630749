// Classification of an object's interface components.
#include "platform/ui/UIParts.h"

#include "platform/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Mask.h"
#include "platform/ui/Outline.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Shadow.h"

namespace gg {

// Sorts an object's components into typed lists and single slots, and repeats the work only when
// the component ids differ from key_ in number, value or order. A component lands in at most one
// place, chosen by the first cast that fits, so the order of the else-if chain decides for a type
// that matches several. The single slots keep the first component that reaches them.
void UIParts::Update(const GameObject& object) {
  const auto& comps = object.components();
  // Comparing the sizes first keeps key_[i] in range in the loop.
  bool same = comps.size() == key_.size();
  for (size_t i = 0; same && i < comps.size(); ++i) same = comps[i]->id() == key_[i];
  if (same) return;

  *this = UIParts{};
  // The reset above emptied key_ too, so it is refilled together with the lists.
  key_.reserve(comps.size());
  for (const auto& owned : comps) {
    Component* c = owned.get();
    key_.push_back(c->id());
    if (auto* g = dynamic_cast<Graphic*>(c)) graphics.push_back(g);
    else if (auto* cg = dynamic_cast<CanvasGroup*>(c)) groups.push_back(cg);
    else if (auto* lg = dynamic_cast<LayoutGroup*>(c)) layoutGroups.push_back(lg);
    else if (auto* f = dynamic_cast<ContentSizeFitter*>(c)) fitters.push_back(f);
    else if (auto* e = dynamic_cast<LayoutElement*>(c)) layoutElements.push_back(e);
    else if (auto* cv = dynamic_cast<Canvas*>(c)) canvas = canvas ? canvas : cv;
    else if (auto* m = dynamic_cast<Mask*>(c)) mask = mask ? mask : m;
    else if (auto* s = dynamic_cast<Shadow*>(c)) shadow = shadow ? shadow : s;
    else if (auto* o = dynamic_cast<Outline*>(c)) outline = outline ? outline : o;
    else if (auto* in = dynamic_cast<InputField*>(c)) inputField = inputField ? inputField : in;
    else if (auto* sr = dynamic_cast<ScrollRect*>(c)) scrollRect = scrollRect ? scrollRect : sr;
  }
}

}  // namespace gg
