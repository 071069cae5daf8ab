#pragma once
// Demo: the sound demo's scene component. The number keys 1 to 6 play the jump,
// power-up, game-over, laser, coin and explosion sounds, each with its small sprite
// animation; every press plays the next clip of its kind. All its work happens in
// Update, in a fixed order (animations first, then the keys that start them).
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundManager.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldVisitor.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

class Demo : public engine::Script {
public:
    using Clips = std::vector<engine::Ref<engine::AudioClip>>;
    using Sprites = std::vector<engine::Ref<engine::Sprite>>;

    engine::Ref<engine::AudioSource> audioSource;

    // Jump (key 1, held): sprite 0 on the floor, 1 in the air.
    Clips jumpSounds;
    Sprites playerSprites;
    engine::Ref<engine::GameObject> player;
    engine::Ref<engine::SpriteRenderer> playerSpriteRenderer;
    float playerGravity = 0.0f; // upward speed
    float gravityMulti = 15.0f;
    int jumpSoundIndex = 0;

    // Explosion (key 6): frames, then no sprite.
    Clips explosionSounds;
    Sprites explosionSprites;
    engine::Ref<engine::SpriteRenderer> explosionSpriteRenderer;
    int explosionSpriteIndex = 0;
    int explosionSoundIndex = 0;
    bool aniExplosion = false;
    float aniExplosionDelay = 0.0f;

    // Coin (key 5): frames, ending on frame 0 (the resting sprite).
    Clips coinSounds;
    Sprites coinSprites;
    engine::Ref<engine::SpriteRenderer> coinSpriteRenderer;
    int coinSpriteIndex = 0;
    int coinSoundIndex = 0;
    bool aniCoin = false;
    float aniCoinDelay = 0.0f;

    // Power-up (key 2): 0 resting, 1 active.
    Clips powerUpSounds;
    Sprites powerUpSprites;
    engine::Ref<engine::SpriteRenderer> powerUpSpriteRenderer;
    int powerUpSoundIndex = 0;
    bool aniPowerUp = false;
    float aniPowerUpDelay = 0.0f;

    // Game over (key 3): 0 resting, 1 active; the object hops up, tumbles and falls back.
    Clips gameOverSounds;
    Sprites gameOverSprites;
    engine::Ref<engine::SpriteRenderer> gameOverSpriteRenderer;
    engine::Ref<engine::GameObject> gameOverGo;
    bool aniGameOver = false;
    float aniGameOverDelay = 0.0f;
    float gameOverGravity = 0.0f; // upward speed
    float gameOverGravityMulti = 25.0f;
    int gameOverSoundIndex = 0;

    // Laser (key 4): a copy of the template rises from the spawn point until it leaves the view.
    Clips laserSounds;
    engine::Ref<engine::GameObject> laserPrefab;
    engine::Ref<engine::Transform> laserSpawnPosition;
    int laserSoundIndex = 0;
    std::vector<engine::Ref<engine::GameObject>> laserGameObjects; // in flight

    void VisitFields(engine::FieldVisitor& v);

protected:
    void Update() override;

private:
    // Plays the clip at `index` once on the source and moves the index on, wrapping by the
    // list's own size; an empty list plays nothing.
    void PlayNext(const Clips& clips, int& index);
    // Shows sprites[index] on the renderer, or no sprite when index lies outside the list.
    static void Show(const engine::Ref<engine::SpriteRenderer>& renderer, const Sprites& sprites, int index);

    // One step of a frame animation: when the delay runs out, the next frame; past the
    // last, the animation ends on `endFrame` (-1: no sprite).
    static void StepFrames(bool& playing, float& delay, int& index, float frameTime, const Sprites& frames,
                           const engine::Ref<engine::SpriteRenderer>& renderer, int endFrame, float dt);
    void UpdateGameOver(float dt);
    void UpdatePowerUp(float dt);
    void UpdateCoin(float dt);
    void UpdateExplosion(float dt);
    void UpdatePlayer(float dt);
    void UpdateLasers(float dt);
    void LaunchLaser();
};
