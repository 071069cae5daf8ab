#pragma once
// Floor sources: which floor template the streamer places next, and the world's
// speed limit. The base hands out calm floors; WorldLoader alternates easy floors
// with medium or hard ones by checkpoint progress (endless); LevelWorldLoader
// draws a level's floors from a generator seeded by the level.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/math/Random.h"

namespace Quillrun {

using FloorList = std::vector<engine::Ref<engine::GameObject>>;

class LandLoader : public engine::Script {
public:
    static inline engine::Ref<LandLoader> instance;
    static inline engine::Event<float> OnSetNewSpeedLimit;
    static inline float speedLimit = 70;

    FloorList testFloors;
    FloorList introFloors;
    engine::Ref<engine::GameObject> bufferFloor;
    float worldSpeedLimit = 70;

    virtual engine::GameObject* GetNextFloor();
    // The vehicle's road while one is ridden, else the calm floor.
    engine::GameObject* GetPeaceBlock();

    void VisitFields(engine::FieldVisitor& v);

protected:
    void Awake() override;
    void OnEnable() override;
    // A uniform pick with the engine's generator; an empty list gives null and
    // is logged once per loader.
    engine::GameObject* PickUniform(const FloorList& list, const char* listName);
    engine::GameObject* PickWith(const FloorList& list, const char* listName, engine::SeededRandom& random);
    void LogEmptyOnce(const char* listName);

private:
    std::vector<const char*> _loggedEmpty;
};

class WorldLoader : public LandLoader {
public:
    FloorList easyFloors;
    FloorList mediumFloors;
    FloorList hardFloors;
    bool _wasLastFloorEasy = false;
    bool _wasLastFloorMed = false;

    engine::GameObject* GetNextFloor() override;
    void VisitFields(engine::FieldVisitor& v);
};

class LevelWorldLoader : public LandLoader {
public:
    static inline int officialLandCount = 0;
    FloorList levelFloors;

    static float levelDistance();
    // The speed limit of a level: 50 + level * 0.5, within [50, 80].
    static float SpeedLimitForLevel(int level);
    engine::GameObject* GetNextFloor() override;
    void VisitFields(engine::FieldVisitor& v);

protected:
    void Awake() override;
    void OnEnable() override;
};

} // namespace Quillrun
