// Decoding of level cell codes.
#include "frame/CellCode.h"

namespace gg {

const char* CellCode::KindName(CellKind kind) {
  switch (kind) {
    case CellKind::Hole: return "hole";
    case CellKind::Obstacle: return "obstacle";
    case CellKind::Enemy: return "enemy";
    case CellKind::Plain: return "plain";
    case CellKind::HeroSpawn: return "hero spawn";
    case CellKind::Citizen: return "citizen";
  }
  // Reached only by a value cast from outside the six kinds; each listed kind has already returned
  // its name above.
  return "?";
}

}  // namespace gg
