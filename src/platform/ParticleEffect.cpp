// Particle bursts.
#include "platform/ParticleEffect.h"

#include <cmath>

#include "platform/DrawList.h"
#include "platform/DrawSystem.h"
#include "platform/Engine.h"
#include "platform/ScreenMapping.h"

namespace gg {

// Runs a burst as a small state machine: Play only arms it, the next Update calls Emit to create
// the particles and then moves them, and Stop or the end of the duration clears them. All
// particles share one clock, elapsed_, which both Update and AppendDrawing compare with lifetimes.
// Drawing changes no state.
void ParticleEffect::OnEnable() {
  if (playOnEnable) Play();
}

void ParticleEffect::Play() {
  elapsed_ = 0;
  playing_ = true;
  emitPending_ = true;
  particles_.clear();
}

void ParticleEffect::Emit() {
  emitPending_ = false;
  rng_.Seed(engine() ? DrawSystem::Of(*engine()).NextEffectSeed() : 1);
  particles_.clear();
  const int n = count > 0 ? count : 0;
  particles_.reserve(size_t(n));
  for (int i = 0; i < n; ++i) {
    const float angle = rng_.Range(0.0f, 6.2831853f);
    const float speed = startSpeed * rng_.Range(0.4f, 1.0f);
    Particle p;
    p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
    // With the default duration of 0.6 a life falls between 0.36 and 0.6 seconds, so no particle
    // outlives the burst.
    p.life = duration * rng_.Range(0.6f, 1.0f);
    p.size = startSize * rng_.Range(0.7f, 1.2f);
    particles_.push_back(p);
  }
}

void ParticleEffect::Stop() {
  playing_ = false;
  emitPending_ = false;
  particles_.clear();
}

int ParticleEffect::aliveCount() const {
  int n = 0;
  for (const Particle& p : particles_) n += elapsed_ < p.life;
  return n;
}

void ParticleEffect::Update() {
  if (!playing_) return;
  if (emitPending_) Emit();
  const float dt = engine()->time().deltaTime;
  elapsed_ += dt;
  for (Particle& p : particles_) {
    // Velocity changes before the offset, so gravity already acts in a particle's first step.
    p.velocity.y -= gravity * dt;
    p.offset += p.velocity * dt;
  }
  if (elapsed_ < duration) return;
  if (loop) {
    // The clock restarts with the new particles; otherwise they would count as expired at once.
    elapsed_ = 0;
    Emit();
    return;
  }
  Stop();
  if (deactivateWhenDone) gameObject()->SetActive(false);
}

void ParticleEffect::AppendDrawing(const ScreenMapping& world, DrawList& out) const {
  if (!playing_ || startColor.a <= 0) return;
  const Vec2 at = transform()->position().xy();
  for (const Particle& p : particles_) {
    if (elapsed_ >= p.life) continue;
    // Halfway through its life a particle has t = 0.5: 80% of its size and half its alpha.
    const float t = elapsed_ / p.life;
    const float size = p.size * (1 - 0.4f * t);
    DrawPicture d;
    if (!PlacePicture(world, at + p.offset, {size, 0}, {0, size}, d)) continue;
    d.picture = picture;
    d.color = startColor;
    d.color.a *= 1 - t;
    out.commands.emplace_back(std::move(d));
  }
}

}  // namespace gg
