// Camera framing of a board.
#include "board/BoardCamera.h"

#include "platform/Camera.h"
#include "platform/Engine.h"

namespace gg {

// Picks the larger of the sizes that the board's height and width ask for, centres the camera on
// the columns and lowers it; Frame applies this to a live camera.
BoardCamera::Framing BoardCamera::FrameFor(int width, int height, float aspect) {
  const int k = height - width == 1 ? 3 : 2;
  const float sizeByHeight = float(height + k) / 100.0f * 154.0f * 0.5f;
  const float sizeByWidth = aspect > 0 ? float(width + 1) / aspect * 0.5f : 0;
  Framing f;
  f.size = sizeByHeight >= sizeByWidth ? sizeByHeight : sizeByWidth;
  // Cells stand at x 0 to width - 1: 5 columns centre on 2, 6 on 2.5.
  f.x = width % 2 == 1 ? float(width / 2) : float(width / 2) - 0.5f;
  // For the orthographic camera the top of the screen stands `size` above its centre.
  const float top = f.size;
  f.y = -float(height) * 0.5f - (top / 100.0f * 56.0f * 0.5f - 0.5f);
  return f;
}

void BoardCamera::Frame(Engine& engine, GameObject* camObject, int width, int height) {
  Camera* cam = camObject ? camObject->GetComponent<Camera>() : nullptr;
  if (!cam) cam = engine.mainCamera();
  if (!cam) return;
  if (!camObject) camObject = cam->gameObject();
  Transform* t = camObject->transform();
  // Moved to y 0 first, because `top` below is read as a world height and must equal the distance
  // above the camera's centre.
  t->SetPosition({0, 0, -10});
  Framing f = FrameFor(width, height, cam->aspect());
  cam->orthographicSize = f.size;
  const float top = cam->ScreenToWorldPoint({float(engine.screenWidth()), float(engine.screenHeight()), 0}).y;
  t->SetPosition({f.x, -float(height) * 0.5f - (top / 100.0f * 56.0f * 0.5f - 0.5f), -10});
}

}  // namespace gg
