#pragma once
// What the contact hooks receive. Seen from the receiving collider: `collider` and
// `rigidbody` are the other side's, `otherCollider` and `otherRigidbody` the
// receiver's own, and every normal points from the other collider toward the receiver
// (up for a box resting on flat ground). Pointers are valid for the call only.
#include <vector>

#include "engine/math/Vector2.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class GameObject;
class Transform;

struct ContactPoint2D {
    Vector2 point;      // world position, game units
    Vector2 normal;     // unit, from the other collider toward the receiver
    float separation{}; // negative while overlapping, game units
    Collider2D* collider = nullptr;
    Collider2D* otherCollider = nullptr;
    Rigidbody2D* rigidbody = nullptr;
    Rigidbody2D* otherRigidbody = nullptr;
};

struct Collision2D {
    Collider2D* collider = nullptr;      // the other side's collider (null once it is gone)
    Collider2D* otherCollider = nullptr; // the receiver's collider
    Rigidbody2D* rigidbody = nullptr;    // the other side's body, if any
    Rigidbody2D* otherRigidbody = nullptr;
    // The other side's body object when it has a body, else its collider's object.
    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;
    // Velocity of the other side relative to the receiver, game units per second.
    Vector2 relativeVelocity;
    std::vector<ContactPoint2D> contacts; // empty in exit hooks

    int contactCount() const { return static_cast<int>(contacts.size()); }
    // Zero record when out of range.
    ContactPoint2D GetContact(int index) const {
        return index >= 0 && index < contactCount() ? contacts[static_cast<std::size_t>(index)] : ContactPoint2D{};
    }
};

} // namespace engine
