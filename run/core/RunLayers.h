#pragma once
// The collision layers the run's code relies on (named in build.json).
namespace Quillrun::RunLayers {
inline constexpr int GROUND = 0;
inline constexpr int TOSSED = 2; // the character's colliders while it is tossed
inline constexpr int CHARACTER = 8; // the character and the missed-coin detector
inline constexpr int STROKES = 9;
inline constexpr int DEATH_ZONE = 10;
inline constexpr int ATTRACTION = 11; // fields that pull coins and gems
inline constexpr int HAZARDS = 12;
inline constexpr int PICKUPS = 13;
inline constexpr int DEBRIS = 14; // a lost vehicle's pieces
inline constexpr int PROP_SEEKER = 15; // the prop destroyer's circle, meeting hazards only
} // namespace Quillrun::RunLayers
