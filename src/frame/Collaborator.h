// How the game's parts reach one another. Parts are handed their collaborators where a
// scene is put together (the play context's Wire(), the scene builders); a collaborator
// handed as a Ref reads as absent once its object has gone, and one that was never built is
// absent from the start. Every such use goes through Found (or FindCollaborator, for the
// runner's one lookup of the active play context), so a collaborator that is not there is
// logged as an error naming it ("UnitManager == null"), once per run, instead of passing in
// silence: a part that was never joined shows in the first run that needs it.
//
//   if (UnitManager* roster = Found(e, units.get())) roster->DeleteUnits();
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
