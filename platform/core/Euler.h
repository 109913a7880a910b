#pragma once
// The one place that knows the rotation conventions: Euler angles in degrees, each in 0..360,
// applied z first, then x, then y (roll, pitch, yaw); +y is up and +z is forward.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace bh {

inline constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
inline constexpr glm::vec3 kForward{0.0f, 0.0f, 1.0f};
inline constexpr glm::vec3 kRight{1.0f, 0.0f, 0.0f};

// Rotation that applies roll (z), then pitch (x), then yaw (y), all in degrees.
glm::quat quatFromEuler(const glm::vec3& degrees);

// Inverse of quatFromEuler; each angle comes back normalised into [0, 360).
glm::vec3 eulerFromQuat(const glm::quat& rotation);

// Wraps an angle in degrees into [0, 360): a heading.
float wrapDegrees360(float degrees);
// Wraps an angle in degrees into [-180, 180): the shorter way round between two directions.
float wrapDegrees180(float degrees);
// Drops whole turns beyond ±360 degrees, then clamps into [min, max]: a look angle held within
// limits such as -40..40, which a drag may push a turn past.
float clampAngle(float degrees, float min, float max);

}  // namespace bh
