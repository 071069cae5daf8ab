/*
 * Runs the obstacles and decorations of a floor as small scripts that work independently of one
 * another. The plane and the missile compare their place with the player's and move once it is
 * close enough; the bomb, the breakable things and the props wait for physics contacts instead. A
 * popped bomb and a thing hit by the player pass through a short routine before they are
 * destroyed, with flags that keep the ending from starting twice. Props are generated once at
 * Start, while the wobble is worked out from the clock in each frame and keeps no state.
 */
#include "run/hazards/Hazards.h"

#include <cmath>
#include <string>

#include "engine/audio/SoundManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/motion/Tweens.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "run/core/RunLayers.h"
#include "run/player/PlayerController.h"
#include "services/game/GameManager.h"

ENGINE_REGISTER_TYPE(Quillrun::Plane, "Quillrun.Plane", engine::Script)
ENGINE_REGISTER_TYPE(Quillrun::SimpleMissile, "SimpleMissile", engine::Script)
ENGINE_REGISTER_TYPE(Quillrun::Laser, "Laser", engine::Script)
ENGINE_REGISTER_TYPE(Quillrun::Bomb, "Bomb", engine::Script)
ENGINE_REGISTER_TYPE(Quillrun::Destructible, "Destructible", engine::Script, ENGINE_METHOD(Explode))
ENGINE_REGISTER_TYPE(Quillrun::Destroyable, "Destroyable", engine::Script)
ENGINE_REGISTER_TYPE(Quillrun::DestroyOnContact, "DestroyOnContact", engine::Script)
ENGINE_REGISTER_TYPE(Quillrun::Prop, "Prop", engine::Script)
ENGINE_REGISTER_TYPE(Quillrun::PropGenerator, "PropGenerator", engine::Script)
ENGINE_REGISTER_TYPE(Quillrun::JiggleOnHit, "JiggleOnHit", engine::Script)
ENGINE_REGISTER_TYPE(Quillrun::NoiseMover, "NoiseMover", engine::Script)

namespace Quillrun {

// --- plane ---------------------------------------------------------------------------

void Plane::Start() {
    // playerTF is static, so one plane's search serves the others. If no player is found, it stays
    // empty and FixedUpdate does nothing.
    if (!playerTF) {
        if (engine::GameObject* p = engine::GameObject::FindWithTag("Player")) playerTF = p->transform();
    }
}

void Plane::FixedUpdate() {
    if (Tolvane::GameManager::isGamePaused) return;
    engine::Transform* player = playerTF.Get();
    if (!player) return;
    // The distance is tested at each step and counts in all directions, so a plane left more than
    // _showDistance behind stops again. At speed 30, a step of 0.02 seconds moves it 0.6 units.
    if ((player->position() - transform()->position()).magnitude() < _showDistance) {
        transform()->Translate({-speed * engine::Time::deltaTime(), 0, 0});
    }
}

void Plane::VisitFields(engine::FieldVisitor& v) {
    v.Field("_showDistance", _showDistance);
    v.Field("speed", speed);
}

// --- missile -------------------------------------------------------------------------

void SimpleMissile::OnEnable() { transform()->SetPosition(transform()->position() + engine::Vector3(distance, 0, 0)); }

// OnEnable has already pushed the missile distance to the right, so it launches as the player
// passes the spot where it was placed. With distance 100, one placed at x = 200 waits at 300,
// starts once the player is beyond 200 and, under an unscaled, unrotated parent, flies to 100.
void SimpleMissile::Update() {
    engine::Transform* player = PlayerController::tf.Get();
    if (!player) return;
    if (distance > transform()->position().x - player->position().x) {
        engine::Tweens::MoveLocalX(gameObject(), transform()->localPosition().x - 2 * distance, duration);
        // This removes the script, not the object: the tween is started once and the missile flies
        // on without further checks.
        engine::Destroy(this);
    }
}

void SimpleMissile::VisitFields(engine::FieldVisitor& v) {
    v.Field("distance", distance);
    v.Field("duration", duration);
}

// --- laser ---------------------------------------------------------------------------

engine::Routine Laser::Blink() {
    // One cycle lasts 1.5 seconds, beginning with the beam on. The reference is read again at each
    // switch, and an empty one is passed over while the timing goes on.
    for (;;) {
        if (engine::GameObject* beam = laser.Get()) beam->SetActive(true);
        co_await engine::WaitForSeconds(0.5f);
        if (engine::GameObject* beam = laser.Get()) beam->SetActive(false);
        co_await engine::WaitForSeconds(1);
    }
}

void Laser::VisitFields(engine::FieldVisitor& v) { v.Field("laser", laser); }

// --- bomb ----------------------------------------------------------------------------

void Bomb::OnTriggerExit2D(engine::Collider2D* other) {
    // A character with several colliders leaves the trigger several times; the first exit starts
    // the pop and the others stop here.
    if (!other || _popping) return;
    // A tag that merely contains "Player" counts too, unlike the exact comparisons in Destructible
    // and JiggleOnHit.
    if (other->gameObject()->tag.find("Player") == std::string::npos) return;
    _popping = true;
    StartRoutine(Pop());
}

engine::Routine Bomb::Pop() {
    // The bomb grows in a single step, by 0.1 in x and y, and holds that size for the 0.1 seconds
    // until it is destroyed.
    transform()->SetLocalScale(transform()->localScale() + engine::Vector3(0.1f, 0.1f, 0));
    // Shown as it grows: by the time it goes, the character has carried the view on and
    // the bomb stands off its left edge.
    if (const engine::GameObject* fx = _popEffect.Get()) {
        engine::Instantiate(fx, transform()->position(), transform()->rotation());
    }
    co_await engine::WaitForSeconds(0.1f);
    engine::Destroy(gameObject());
}

// --- breaking things ----------------------------------------------------------------------

void Destructible::OnCollision(const engine::Collision2D& collision) {
    engine::GameObject* other = collision.collider ? collision.collider->gameObject() : collision.gameObject;
    if (!other) return;
    // A "PropDestroyer" breaks the thing at once, even while the delay after a player's hit is
    // running. The player's first hit starts that delay, and _hit keeps further touches from
    // starting more routines or scale tweens.
    if (other->CompareTag("PropDestroyer")) {
        Explode();
    } else if (other->CompareTag("Player") && !_hit) {
        _hit = true;
        engine::Tweens::Scale(gameObject(), transform()->localScale() * 0.95f, 0.1f)
            .SetLoop(engine::LoopType::PingPong, 1);
        StartRoutine(ExplodeLater());
    }
}

void Destructible::OnTrigger(engine::Collider2D* other) {
    if (other && other->gameObject()->CompareTag("PropDestroyer")) Explode();
}

engine::Routine Destructible::ExplodeLater() {
    co_await engine::WaitForSeconds(PLAYER_HIT_DELAY);
    Explode();
}

void Destructible::Explode() {
    // Contacts and the delayed routine can both lead here; the flag is set before anything is
    // made, so the effect and the sound come once.
    if (_exploded) return;
    _exploded = true;
    if (const engine::GameObject* fx = _explosionParticle.Get()) {
        engine::Instantiate(fx, transform()->position(), transform()->rotation());
    }
    engine::SoundManager::PlaySfxFromGroup("explosion");
    engine::Destroy(gameObject());
}

void Destructible::VisitFields(engine::FieldVisitor& v) { v.Field("_explosionParticle", _explosionParticle); }

void DestroyOnContact::OnTriggerExit2D(engine::Collider2D* other) {
    if (!other) return;
    engine::GameObject* o = other->gameObject();
    // The object is destroyed as it leaves the trigger, not as it enters. The name needs "enemy"
    // somewhere in it and the case matters: "enemy_2" matches, "Enemy" does not.
    if (o->name.find("enemy") != std::string::npos) engine::Destroy(o);
}

// --- props ---------------------------------------------------------------------------

// Only the character kicks props: its colliders are the only ones on its layer but the
// missed-coin detector, which never touches a floor's props.
void Prop::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!other || other->gameObject()->layer() != RunLayers::CHARACTER) return;
    if (other->gameObject()->name == "CoinMissedDetector") return;
    auto* body = GetComponent<engine::Rigidbody2D>();
    if (!body) return;
    // A kinematic body does not respond to forces, so it has to be made dynamic before the
    // impulse. The speed gained depends on mass: 9 units per second for mass 1, 3 for mass 3.
    body->SetIsKinematic(false);
    body->AddForce({0, 9}, engine::ForceMode2D::Impulse);
}

void PropGenerator::Start() {
    // A generator of its own: the floors the world picks stay the seed's.
    engine::SeededRandom random(engine::Random::CosmeticSeed());
    // The upper bound is exclusive, as the index picked from props also requires, so 0, 1 or 2
    // props are tried. An empty slot uses up its turn and leaves one fewer.
    const int n = random.Next(0, 3);
    for (int i = 0; i < n && !props.empty(); ++i) {
        // The offset is spread evenly from minX to maxX: with 0 and 0.4, a draw of 0.5 gives 0.2.
        const float dx = minX + static_cast<float>(random.NextDouble()) * (maxX - minX);
        const engine::GameObject* t = props[static_cast<std::size_t>(random.Next(0, static_cast<int>(props.size())))].Get();
        if (!t) continue;
        engine::GameObject* made = engine::Instantiate(t, transform()->position() + engine::Vector3(dx, 0, 0),
                                                       engine::Quaternion::identity());
        if (!made) continue;
        // The scale is set before the generator becomes the parent; set afterwards, the 2 would be
        // relative to the generator's own scale.
        made->transform()->SetLocalScale({2, 2, 2});
        made->transform()->SetParent(transform(), true);
    }
}

void PropGenerator::VisitFields(engine::FieldVisitor& v) {
    v.Field("minX", minX);
    v.Field("maxX", maxX);
    v.Field("props", props);
}

void JiggleOnHit::OnCollisionEnter2D(const engine::Collision2D& collision) {
    engine::GameObject* other = collision.collider ? collision.collider->gameObject() : collision.gameObject;
    if (!other || other->tag != "Player") return;
    const float now = engine::Time::time();
    // Hits within 0.1 seconds of the last counted one are ignored: after a hit at 5.0 the next
    // must come later than 5.1. This keeps a burst of contacts from squashing the object
    // repeatedly.
    if (nextHitTime >= now) return;
    nextHitTime = now + 0.1f;
    // A tween still running would go on writing the scale against the new one, so it is stopped
    // before the squash.
    engine::Tweens::Cancel(gameObject());
    const engine::Vector3 s = transform()->localScale();
    // The squash to 65 percent is immediate; the tween then springs back over 0.5 seconds,
    // unaffected by a slowed or stopped time scale.
    transform()->SetLocalScale(s * 0.65f);
    engine::Tweens::Scale(gameObject(), s, 0.5f)
        .SetEase(engine::Ease::EaseOutElastic)
        .SetIgnoreTimeScale()
        .SetDelay(0.01f);
}

// --- wobble --------------------------------------------------------------------------

namespace {
// Classic 2D gradient noise in [0, 1] over a fixed permutation, so a wobble is the same
// on every run and platform.
float Fade(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }
// The mask wraps the index into the table, for sums past its end (256 becomes 0) and for negative
// cells (-1 becomes 255).
int Perm(int i) {
    static const unsigned char P[256] = {
        151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103, 30,  69,  142,
        8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,  197, 62,  94,  252, 219, 203,
        117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174, 20,  125, 136, 171, 168, 68,  175, 74,  165,
        71,  134, 139, 48,  27,  166, 77,  146, 158, 231, 83,  111, 229, 122, 60,  211, 133, 230, 220, 105, 92,  41,
        55,  46,  245, 40,  244, 102, 143, 54,  65,  25,  63,  161, 1,   216, 80,  73,  209, 76,  132, 187, 208, 89,
        18,  169, 200, 196, 135, 130, 116, 188, 159, 86,  164, 100, 109, 198, 173, 186, 3,   64,  52,  217, 226, 250,
        124, 123, 5,   202, 38,  147, 118, 126, 255, 82,  85,  212, 207, 206, 59,  227, 47,  16,  58,  17,  182, 189,
        28,  42,  223, 183, 170, 213, 119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101, 155, 167, 43,  172, 9,
        129, 22,  39,  253, 19,  98,  108, 110, 79,  113, 224, 232, 178, 185, 112, 104, 218, 246, 97,  228, 251, 34,
        242, 193, 238, 210, 144, 12,  191, 179, 162, 241, 81,  51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,
        181, 199, 106, 157, 184, 84,  204, 176, 115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,  222, 114,
        67,  29,  24,  72,  243, 141, 128, 195, 78,  66,  215, 61,  156, 180};
    return P[i & 255];
}
// The low two bits of the hash choose one of four diagonal gradients, and the result is its dot
// product with the offset from that corner.
float Grad(int hash, float x, float y) {
    switch (hash & 3) {
    case 0: return x + y;
    case 1: return -x + y;
    case 2: return x - y;
    default: return -x - y;
    }
}
float Perlin01(float x, float y) {
    // Rounding goes down, not towards zero, so the fraction stays in the cell for negative input
    // too: -0.25 lies in cell -1 at 0.75.
    const int xi = static_cast<int>(std::floor(x));
    const int yi = static_cast<int>(std::floor(y));
    const float xf = x - static_cast<float>(xi);
    const float yf = y - static_cast<float>(yi);
    const float u = Fade(xf);
    const float v = Fade(yf);
    // The four corners of the cell are hashed, the first letter standing for the x side and the
    // second for the y side. Neighbouring cells get the same hash for a shared corner, so the
    // noise has no seams.
    const int aa = Perm(Perm(xi) + yi), ab = Perm(Perm(xi) + yi + 1);
    const int ba = Perm(Perm(xi + 1) + yi), bb = Perm(Perm(xi + 1) + yi + 1);
    const float x1 = engine::Mathf::Lerp(Grad(aa, xf, yf), Grad(ba, xf - 1, yf), u);
    const float x2 = engine::Mathf::Lerp(Grad(ab, xf, yf - 1), Grad(bb, xf - 1, yf - 1), u);
    // The blend is moved from -1..1 to 0..1. At whole coordinates the offset to the deciding
    // corner is zero, which gives exactly 0.5.
    return engine::Mathf::Clamp01((engine::Mathf::Lerp(x1, x2, v) + 1) * 0.5f);
}
} // namespace

void NoiseMover::Update() {
    const float t = engine::Time::time() * noiseSpeed;
    // The two axes walk the noise along different lines, so x and y do not move in step. Whenever
    // t is a whole number both samples are 0.5 and the wobble is zero.
    const engine::Vector3 wobble(engine::Mathf::Lerp(-1, 1, Perlin01(t, 0)), engine::Mathf::Lerp(-1, 1, Perlin01(0, t)),
                                 0);
    // The local position is replaced, not added to, so offset is the resting place and any
    // position set elsewhere is lost at the next Update.
    transform()->SetLocalPosition(offset + wobble * noiseMagnitude);
}

void NoiseMover::VisitFields(engine::FieldVisitor& v) {
    v.Field("offset", offset);
    v.Field("noiseMagnitude", noiseMagnitude);
    v.Field("noiseSpeed", noiseSpeed);
}

} // namespace Quillrun
