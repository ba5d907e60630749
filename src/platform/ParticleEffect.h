// A small burst of sparks: when played, `count` particles leave the object's position in
// random directions at up to `startSpeed`, fall with `gravity`, shrink and fade out over at
// most `duration` seconds of game time. Plays every time it becomes live (when
// `playOnEnable`); once the burst is over its object switches itself off when
// `deactivateWhenDone` (how pooled effects return to their pool), or it starts again when
// `loop`. Particles are drawn as the picture `picture`, tinted by `startColor`.
//
// Each burst draws its own random numbers from a per-engine effect seed, so effects never
// shift the game's random sequence.
#pragma once
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/Random.h"
#include "platform/WorldRenderer.h"

namespace gg {

class ParticleEffect : public ComponentT<ParticleEffect, WorldRenderer> {
 public:
  Color startColor;
  int count = 12;
  float duration = 0.6f;   // seconds; the longest a particle lives
  float startSpeed = 2;    // world units per second
  float startSize = 0.25f; // world units
  float gravity = 0;       // world units per second squared, downward
  bool playOnEnable = true;
  bool deactivateWhenDone = true;
  bool loop = false;
  std::string picture = "fx_spark";

  ParticleEffect() { sortingLayerName = "Effect"; }

  // Starts a burst; its particles leave at the next Update, so settings made right after
  // adding the component (which already plays it) still apply.
  void Play();
  // Ends the burst at once; the object stays as it is.
  void Stop();
  bool isPlaying() const { return playing_; }
  // Particles still alive in the current burst.
  int aliveCount() const;

  void OnEnable() override;
  void Update() override;
  void AppendDrawing(const ScreenMapping& world, DrawList& out) const override;

 private:
  struct Particle {
    Vec2 offset, velocity;
    float life = 0, size = 0;
  };
  void Emit();

  std::vector<Particle> particles_;
  float elapsed_ = 0;
  bool playing_ = false;
  bool emitPending_ = false;
  Random rng_;
};

}  // namespace gg
