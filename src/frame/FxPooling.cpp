// Effect pool lookups.
#include "frame/FxPooling.h"

#include "platform/Engine.h"

namespace gg {

GameObject* FxPooling::GetFx(const GameObject* tpl, Vec2 pos, float rotation) {
  if (!tpl) return nullptr;
  auto& list = poolFx[tpl->id()];
  for (ObjRef& ref : list) {
    GameObject* o = ref.get();
    if (!o || o->activeSelf()) continue;
    o->transform()->SetPosition({pos.x, pos.y, 0});
    o->transform()->SetRotation(rotation);
    o->SetActive(true);
    return o;
  }
  GameObject* o = engine()->Instantiate(tpl, {pos.x, pos.y, 0}, rotation, nullptr);
  if (o) list.push_back(o);
  return o;
}

size_t FxPooling::InstanceCount(const GameObject* tpl) const {
  auto it = poolFx.find(tpl->id());
  return it == poolFx.end() ? 0 : it->second.size();
}

}  // namespace gg
