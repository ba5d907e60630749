// The cell codes of a level text, decoded in this one place: what kind of cell a code is,
// whether it has a tile and whether units stand and lines pass there, and which unit it
// names. The level reader, the board, the units, the rules model and the editor all ask
// here; nothing else spells out the numbers.
//
//   code  -1     a hole: no tile
//         -2     an obstacle tile
//         < -2   an enemy: the code is its unit ID
//          0     a plain walkable tile
//      1..1000   a hero spawn cell: the code is the hero's unit ID
//       > 1000   a citizen: its unit ID is code - 1000
#pragma once

namespace gg {

enum class CellKind {
  Hole,
  Obstacle,
  Enemy,
  Plain,
  HeroSpawn,
  Citizen,
};

class CellCode {
 public:
  static constexpr int kHole = -1;
  static constexpr int kObstacle = -2;
  static constexpr int kPlain = 0;
  static constexpr int kLastHero = 1000;      // hero spawn codes run 1..kLastHero
  static constexpr int kCitizenBase = 1000;   // a citizen's code is kCitizenBase + its ID

  static constexpr CellKind KindOf(int code) {
    if (code == kHole) return CellKind::Hole;
    if (code == kObstacle) return CellKind::Obstacle;
    if (code < kObstacle) return CellKind::Enemy;
    if (code == kPlain) return CellKind::Plain;
    if (code <= kLastHero) return CellKind::HeroSpawn;
    return CellKind::Citizen;
  }
  // "hole", "obstacle", "enemy", "plain", "hero spawn", "citizen".
  static const char* KindName(CellKind kind);

  // Every kind but a hole has a tile.
  static constexpr bool HasTile(CellKind kind) { return kind != CellKind::Hole; }
  // Units stand on the tile and lines of cells pass it (an obstacle's tile is not walkable).
  static constexpr bool Walkable(CellKind kind) { return HasTile(kind) && kind != CellKind::Obstacle; }
  // The code names a unit: an enemy, a citizen, or the hero of a spawn cell.
  static constexpr bool NamesUnit(CellKind kind) {
    return kind == CellKind::Enemy || kind == CellKind::HeroSpawn || kind == CellKind::Citizen;
  }
  // The unit named stands on the board from the start (an enemy, a citizen) rather than
  // being deployed by the player (a spawn cell's hero).
  static constexpr bool StandsUnit(CellKind kind) { return kind == CellKind::Enemy || kind == CellKind::Citizen; }
  // The ID, among its faction's, of the unit a code names (meaningful when NamesUnit).
  static constexpr int UnitId(int code) { return KindOf(code) == CellKind::Citizen ? code - kCitizenBase : code; }
  // The code of a cell naming the unit `id` of `kind` (Enemy, HeroSpawn or Citizen); the
  // result may decode to another kind when the ID is out of that kind's range.
  static constexpr int CodeFor(CellKind kind, int id) { return kind == CellKind::Citizen ? kCitizenBase + id : id; }
};

}  // namespace gg
