#pragma once
// The one scale between game units and the metres the physics solver works in.
// Every length, speed, force and gravity crosses it; masses do not (a body's mass is
// the same number on both sides), so torques and inertias cross it squared.
//
// The solver caps a body's travel at 2 m per step. At 20 units per metre and the
// default 0.02 s step that cap sits at 2,000 units/s, twice the game's fastest bodies
// (1,000 units/s), while a one-unit shape is still 0.05 m, ten times the solver's
// contact slop. See docs/architecture.md.
namespace engine {

inline constexpr float PHYSICS_UNITS_PER_METRE = 20.0f;
inline constexpr float PHYSICS_METRES_PER_UNIT = 1.0f / PHYSICS_UNITS_PER_METRE;

} // namespace engine
