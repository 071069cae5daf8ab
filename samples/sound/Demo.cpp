/*
 * Runs six key-driven effects from one Update, with PlayNext choosing the sound for each of them.
 * Game over, power-up, coin and explosion each keep a playing flag and a delay; their step runs
 * before their key is read, so an effect is not advanced in the frame that starts it, and a press
 * during playback is ignored. The player is moved in each frame whether or not a key is down.
 * Lasers are separate objects, tracked in a list until they are destroyed.
 */
#include "samples/sound/Demo.h"

#include <algorithm>
#include <cstddef>

#include "engine/core/Time.h"
#include "engine/data/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/math/Quaternion.h"

ENGINE_REGISTER_TYPE(Demo, "Demo", engine::Script)

using engine::KeyCode;
using engine::Vector3;

namespace {
constexpr float GAME_OVER_TIME = 2.0f;
// With the default multiplier of 25 the rise ends after 9 / 25 = 0.36 s, and the fall limit is
// reached after (9 + 12) / 25 = 0.84 s.
constexpr float GAME_OVER_HOP = 9.0f;
constexpr float GAME_OVER_FALL_LIMIT = -12.0f;
constexpr float GAME_OVER_TURN = 15.0f; // degrees per second
constexpr float POWER_UP_TIME = 0.75f;
constexpr float COIN_FRAME_TIME = 0.05f;
constexpr float EXPLOSION_FRAME_TIME = 0.1f;
// With the default multiplier of 15 a jump rises for about 0.33 s, to a height of roughly 0.83.
constexpr float JUMP_SPEED = 5.0f;
constexpr float JUMP_LIFT = 0.01f;
constexpr float PLAYER_FALL_LIMIT = -3.0f;
constexpr float LASER_SPEED = 12.0f;

// Writes exactly 0, which matters because UpdatePlayer compares the height with 0.0f by equality
// to tell whether the player stands on the floor.
Vector3 AtHeightZero(Vector3 p) { return {p.x, 0.0f, p.z}; }
} // namespace

// playerGravity, gameOverGravity and laserGameObjects are left out: they are running state and
// start from their defaults in the class.
void Demo::VisitFields(engine::FieldVisitor& v) {
    v.Field("audioSource", audioSource);
    v.Field("jumpSounds", jumpSounds);
    v.Field("playerSprites", playerSprites);
    v.Field("player", player);
    v.Field("playerSpriteRenderer", playerSpriteRenderer);
    v.Field("gravityMulti", gravityMulti);
    v.Field("jumpSoundIndex", jumpSoundIndex);
    v.Field("explosionSounds", explosionSounds);
    v.Field("explosionSprites", explosionSprites);
    v.Field("explosionSpriteRenderer", explosionSpriteRenderer);
    v.Field("explosionSpriteIndex", explosionSpriteIndex);
    v.Field("explosionSoundIndex", explosionSoundIndex);
    v.Field("aniExplosion", aniExplosion);
    v.Field("aniExplosionDelay", aniExplosionDelay);
    v.Field("coinSounds", coinSounds);
    v.Field("coinSprites", coinSprites);
    v.Field("coinSpriteRenderer", coinSpriteRenderer);
    v.Field("coinSpriteIndex", coinSpriteIndex);
    v.Field("coinSoundIndex", coinSoundIndex);
    v.Field("aniCoin", aniCoin);
    v.Field("aniCoinDelay", aniCoinDelay);
    v.Field("powerUpSounds", powerUpSounds);
    v.Field("powerUpSprites", powerUpSprites);
    v.Field("powerUpSpriteRenderer", powerUpSpriteRenderer);
    v.Field("powerUpSoundIndex", powerUpSoundIndex);
    v.Field("aniPowerUp", aniPowerUp);
    v.Field("aniPowerUpDelay", aniPowerUpDelay);
    v.Field("gameOverSounds", gameOverSounds);
    v.Field("gameOverSprites", gameOverSprites);
    v.Field("gameOverSpriteRenderer", gameOverSpriteRenderer);
    v.Field("gameOverGo", gameOverGo);
    v.Field("aniGameOver", aniGameOver);
    v.Field("aniGameOverDelay", aniGameOverDelay);
    v.Field("gameOverGravityMulti", gameOverGravityMulti);
    v.Field("gameOverSoundIndex", gameOverSoundIndex);
    v.Field("laserSounds", laserSounds);
    v.Field("laserPrefab", laserPrefab);
    v.Field("laserSpawnPosition", laserSpawnPosition);
    v.Field("laserSoundIndex", laserSoundIndex);
}

void Demo::PlayNext(const Clips& clips, int& index) {
    // Also keeps the remainder below from dividing by zero.
    if (clips.empty()) return;
    // A signed count is needed for negative indices, since % keeps the sign of the left side: with
    // 3 clips, -1 becomes 2 and 7 becomes 1.
    const int count = static_cast<int>(clips.size());
    // A starting value outside the list (scene data) is brought into it first.
    index = ((index % count) + count) % count;
    engine::AudioSource* source = audioSource.Get();
    engine::AudioClip* clip = clips[static_cast<std::size_t>(index)].Get();
    if (source && clip) source->PlayOneShot(clip);
    // Moves on even when the source or the clip is missing, so an empty slot does not hold up the
    // rotation.
    index = (index + 1) % count;
}

void Demo::Show(const engine::Ref<engine::SpriteRenderer>& renderer, const Sprites& sprites, int index) {
    engine::SpriteRenderer* r = renderer.Get();
    if (!r) return;
    const bool inside = index >= 0 && index < static_cast<int>(sprites.size());
    // Outside the list an empty reference is assigned, which clears the old sprite; callers use -1
    // for this on purpose.
    r->sprite = inside ? sprites[static_cast<std::size_t>(index)] : engine::Ref<engine::Sprite>();
}

void Demo::Update() {
    const float dt = engine::Time::deltaTime();
    UpdateGameOver(dt);
    UpdatePowerUp(dt);
    UpdateCoin(dt);
    UpdateExplosion(dt);
    UpdatePlayer(dt);
    UpdateLasers(dt);
    // Comes after UpdateLasers, so a new laser is first checked in the next frame. Checked at
    // once, before it has been drawn, it could count as not visible and be destroyed.
    if (engine::Input::GetKeyDown(KeyCode::Alpha4)) LaunchLaser();
}

void Demo::UpdateGameOver(float dt) {
    if (aniGameOver) {
        // The speed changes before the position does, and falling stops getting faster at the
        // limit.
        gameOverGravity = std::max(gameOverGravity - gameOverGravityMulti * dt, GAME_OVER_FALL_LIMIT);
        engine::GameObject* go = gameOverGo.Get();
        if (go) {
            engine::Transform* t = go->transform();
            t->SetPosition(t->position() + Vector3::up() * gameOverGravity * dt);
            // Over the 2 s of the animation this adds up to about 30 degrees.
            t->Rotate(Vector3::forward(), GAME_OVER_TURN * dt, engine::Space::World);
        }
        aniGameOverDelay -= dt;
        if (aniGameOverDelay < 0.0f) {
            Show(gameOverSpriteRenderer, gameOverSprites, 0);
            if (go) {
                engine::Transform* t = go->transform();
                // By now the object is roughly 15 units below its start with the default values,
                // so it is put back at height 0 with its turn undone; x and z are kept.
                t->SetPositionAndRotation(AtHeightZero(t->position()), engine::Quaternion::identity());
            }
            aniGameOver = false;
        }
    }
    // Read after the step above, so a press in the very frame an animation ends already starts the
    // next one.
    if (engine::Input::GetKeyDown(KeyCode::Alpha3) && !aniGameOver) {
        Show(gameOverSpriteRenderer, gameOverSprites, 1);
        aniGameOverDelay = GAME_OVER_TIME;
        gameOverGravity = GAME_OVER_HOP;
        aniGameOver = true;
        PlayNext(gameOverSounds, gameOverSoundIndex);
    }
}

// Not a frame animation: sprite 1 is held for 0.75 s, then sprite 0 returns.
void Demo::UpdatePowerUp(float dt) {
    if (aniPowerUp) {
        aniPowerUpDelay -= dt;
        if (aniPowerUpDelay < 0.0f) {
            Show(powerUpSpriteRenderer, powerUpSprites, 0);
            aniPowerUp = false;
        }
    }
    if (engine::Input::GetKeyDown(KeyCode::Alpha2) && !aniPowerUp) {
        aniPowerUp = true;
        Show(powerUpSpriteRenderer, powerUpSprites, 1);
        aniPowerUpDelay = POWER_UP_TIME;
        PlayNext(powerUpSounds, powerUpSoundIndex);
    }
}

void Demo::StepFrames(bool& playing, float& delay, int& index, float frameTime, const Sprites& frames,
                      const engine::Ref<engine::SpriteRenderer>& renderer, int endFrame, float dt) {
    // Callers start an animation with index -1, so the first step shows frame 0. With 3 frames the
    // steps give 0, 1, 2, and the fourth reaches 3 and ends it.
    if (!playing) return;
    delay -= dt;
    if (delay >= 0.0f) return;
    // Time beyond the delay is dropped and one call advances one frame at most, so a long dt slows
    // the animation down and skips no frames.
    delay = frameTime;
    ++index;
    // An empty list ends on the first step, and Show then clears the sprite.
    if (index >= static_cast<int>(frames.size())) {
        playing = false;
        Show(renderer, frames, endFrame);
    } else {
        Show(renderer, frames, index);
    }
}

void Demo::UpdateCoin(float dt) {
    StepFrames(aniCoin, aniCoinDelay, coinSpriteIndex, COIN_FRAME_TIME, coinSprites, coinSpriteRenderer, 0, dt);
    // The delay is not reset: the first frame comes when what is left of it runs out.
    if (engine::Input::GetKeyDown(KeyCode::Alpha5) && !aniCoin) {
        coinSpriteIndex = -1;
        aniCoin = true;
        PlayNext(coinSounds, coinSoundIndex);
    }
}

void Demo::UpdateExplosion(float dt) {
    // Past the last frame the explosion shows no sprite.
    StepFrames(aniExplosion, aniExplosionDelay, explosionSpriteIndex, EXPLOSION_FRAME_TIME, explosionSprites,
               explosionSpriteRenderer, -1, dt);
    if (engine::Input::GetKeyDown(KeyCode::Alpha6) && !aniExplosion) {
        // StepFrames raises the index before showing, so -1 makes frame 0 the first one seen.
        explosionSpriteIndex = -1;
        aniExplosion = true;
        PlayNext(explosionSounds, explosionSoundIndex);
    }
}

void Demo::UpdatePlayer(float dt) {
    // Runs on the floor too, where the speed settles at -3 and the snap below holds the player at
    // 0. The limit also keeps the speed from growing while standing.
    playerGravity = std::max(playerGravity - gravityMulti * dt, PLAYER_FALL_LIMIT);
    engine::GameObject* go = player.Get();
    if (!go) return;
    engine::Transform* t = go->transform();
    // Uses the height before this frame's move, so the air sprite appears one frame after
    // take-off.
    Show(playerSpriteRenderer, playerSprites, t->position().y == 0.0f ? 0 : 1);
    // GetKey and not GetKeyDown: holding the key jumps again after each landing.
    if (engine::Input::GetKey(KeyCode::Alpha1) && t->position().y == 0.0f) {
        // The small lift takes the player off the floor even when dt is 0; otherwise a held key
        // would start the jump and its sound again in the next frame.
        t->SetPosition(t->position() + Vector3::up() * JUMP_LIFT);
        PlayNext(jumpSounds, jumpSoundIndex);
        playerGravity = JUMP_SPEED;
    }
    const Vector3 next = t->position() + Vector3::up() * playerGravity * dt;
    // From height 0.02 at speed -3 and dt 0.016 the next height would be -0.028, so the player
    // lands at exactly 0.
    t->SetPosition(next.y < 0.0f ? AtHeightZero(t->position()) : next);
}

void Demo::UpdateLasers(float dt) {
    // Drops the references to lasers that are gone, so the loop below can use Get() without a
    // check.
    std::erase_if(laserGameObjects, [](const engine::Ref<engine::GameObject>& laser) { return !laser.Get(); });
    // Read each frame and shared by all lasers, so turning the spawn point also bends the path of
    // those in flight.
    const Vector3 up = laserSpawnPosition.Get() ? laserSpawnPosition.Get()->up() : Vector3::up();
    for (const auto& ref : laserGameObjects) {
        engine::GameObject* laser = ref.Get();
        engine::Renderer* r = laser->GetComponentInChildren<engine::Renderer>();
        if (r && r->isVisible()) {
            laser->transform()->SetPosition(laser->transform()->position() + up * LASER_SPEED * dt);
        } else {
            // Also taken for a laser without a renderer. The reference stays in the list, which
            // must not change during the loop, and a later erase_if removes it once Get() gives
            // null.
            engine::Destroy(laser);
        }
    }
}

void Demo::LaunchLaser() {
    engine::Transform* spawn = laserSpawnPosition.Get();
    if (laserPrefab.Get() && spawn) {
        if (engine::GameObject* laser = engine::Instantiate(laserPrefab.Get(), spawn->position(), spawn->rotation())) {
            laserGameObjects.emplace_back(laser);
        }
    }
    // Outside the check: the sound plays even when no laser could be made.
    PlayNext(laserSounds, laserSoundIndex);
}
