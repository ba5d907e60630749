// Scene set-up for sound: the SoundManager object with its music source and pooled-source
// template, and the two round settings buttons "music" and "sound" (icon and an On/Off
// label) for a top corner of the screen, wired to the manager.
//
//   BuildSoundSettings(engine, MakeCanvas(engine, "SoundCanvas", 3));
#pragma once

namespace gg {

class Engine;
class GameObject;
class SoundManager;

// The "SoundManager" object at the scene root: the manager, a child "BgMusic" (looping,
// starting silent with "m_lobby") and the effect-source template "AudioSource".
SoundManager* BuildSoundManager(Engine& engine);

// The manager (as above) and, under `canvasParent` (a canvas of its own when null), a box
// "SoundSettings" at the top-right corner holding the buttons "music" and "sound", each with
// children "Icon" and "Label". Returns the manager's object.
GameObject* BuildSoundSettings(Engine& engine, GameObject* canvasParent);

}  // namespace gg
