// How the game's parts reach one another. A manager's Instance() or an interface found among
// the loaded scenes may be absent: its scene is not up yet or has gone, or nothing in the
// scene implements it. Every such lookup goes through Found (or FindCollaborator), so a
// collaborator that is not there is logged as an error naming it ("UnitManager == null"),
// once per run, instead of passing in silence: a part that was never joined shows in the
// first run that needs it.
//
//   if (UnitManager* units = Found(e, UnitManager::Instance())) units->DeleteUnits();
//   if (SoundManager* s = Found(e, sound.get())) s->PlaySound("m_bgm", true, false);
//
// Lookups that only ask whether something exists (so as to make it) do not go through here.
#pragma once
#include <typeinfo>

#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/Log.h"

namespace gg {

template <class T>
T* Found(Engine& engine, T* found) {
  if (!found) engine.log().ErrorOnce(ShortTypeName(typeid(T)) + " == null");
  return found;
}

// The first live T in the loaded scenes, logged when there is none.
template <class T>
T* FindCollaborator(Engine& engine) {
  return Found(engine, engine.FindObjectOfType<T>());
}

}  // namespace gg
