/*
 * Chooses the template the floor streamer lays next. The loader enabled last becomes the shared
 * instance and announces its speed limit, and GetNextFloor is virtual, so the streamer needs no
 * knowledge of which kind is active. In the derived loaders a call can move the alternation flags
 * or the land count on, so ask once per floor laid and never just to look ahead.
 */
#include "run/world/LandLoader.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/math/Mathf.h"
#include "run/checkpoints/CheckpointManager.h"
#include "run/player/PlayerController.h"
#include "run/level/LevelManager.h"
#include "run/world/DistanceManager.h"

ENGINE_REGISTER_TYPE(Quillrun::LandLoader, "Quillrun.LandLoader", engine::Script)
ENGINE_REGISTER_TYPE(Quillrun::WorldLoader, "Quillrun.WorldLoader", Quillrun::LandLoader)
ENGINE_REGISTER_TYPE(Quillrun::LevelWorldLoader, "Quillrun.LevelWorldLoader", Quillrun::LandLoader)

namespace Quillrun {

void LandLoader::Awake() { instance = this; }

void LandLoader::OnEnable() {
    // Set here as well as in Awake, so a loader switched on again later takes over from another.
    instance = this;
    // Stored before the event is raised, so a listener that reads the static sees the new limit.
    speedLimit = worldSpeedLimit;
    OnSetNewSpeedLimit.Raise(speedLimit);
}

engine::GameObject* LandLoader::GetNextFloor() { return GetPeaceBlock(); }

engine::GameObject* LandLoader::GetPeaceBlock() {
    PlayerController* player = PlayerController::instance.Get();
    // Only the first intro floor serves as the vehicle's road; with no intro floors a rider gets
    // the calm floor too.
    if (player && player->hasVehicle() && !introFloors.empty()) return introFloors.front().Get();
    if (!bufferFloor) LogEmptyOnce("bufferFloor");
    return bufferFloor.Get();
}

void LandLoader::LogEmptyOnce(const char* listName) {
    // Pointers are stored and compared, not text, so a name must outlive the loader, as the string
    // literals passed in this code do.
    if (std::find(_loggedEmpty.begin(), _loggedEmpty.end(), listName) == _loggedEmpty.end()) {
        _loggedEmpty.push_back(listName);
        engine::Log::Warning("[{0}] : GetNextFloor - no floor in {1}", name, listName);
    }
}

engine::GameObject* LandLoader::PickUniform(const FloorList& list, const char* listName) {
    if (list.empty()) {
        LogEmptyOnce(listName);
        return nullptr;
    }
    return list[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(list.size())))].Get();
}

engine::GameObject* LandLoader::PickWith(const FloorList& list, const char* listName, engine::SeededRandom& random) {
    if (list.empty()) {
        LogEmptyOnce(listName);
        return nullptr;
    }
    return list[static_cast<std::size_t>(random.Next(0, static_cast<int>(list.size())))].Get();
}

void LandLoader::VisitFields(engine::FieldVisitor& v) {
    v.Field("testFloors", testFloors);
    v.Field("introFloors", introFloors);
    v.Field("bufferFloor", bufferFloor);
    v.Field("worldSpeedLimit", worldSpeedLimit);
}

engine::GameObject* WorldLoader::GetNextFloor() {
    // Test floors, when present, replace the whole selection, and the alternation flags stay
    // untouched.
    if (!testFloors.empty()) return PickUniform(testFloors, "testFloors");
    const int d = DistanceManager::inGameDistance;
    if (d < 100) return PickUniform(introFloors, "introFloors");
    if (!CheckpointManager::lastCheckpointReached) {
        const float p = CheckpointManager::progressPerc;
        // Below 10 every floor is easy. From 10 on, easy floors alternate with harder ones: at 30
        // the order is easy, medium, easy, medium, and from 60 hard takes the place of medium.
        if (p < 10 || !_wasLastFloorEasy) {
            _wasLastFloorEasy = true;
            return PickUniform(easyFloors, "easyFloors");
        }
        _wasLastFloorEasy = false;
        return p < 60 ? PickUniform(mediumFloors, "mediumFloors") : PickUniform(hardFloors, "hardFloors");
    }
    // After the last checkpoint the two flags make a cycle of four: easy, medium, easy, hard. The
    // easy flag carries over from before, so the cycle opens with medium if the previous floor was
    // easy.
    if (!_wasLastFloorEasy) {
        _wasLastFloorEasy = true;
        return PickUniform(easyFloors, "easyFloors");
    }
    if (!_wasLastFloorMed) {
        _wasLastFloorEasy = false;
        _wasLastFloorMed = true;
        return PickUniform(mediumFloors, "mediumFloors");
    }
    _wasLastFloorEasy = false;
    _wasLastFloorMed = false;
    return PickUniform(hardFloors, "hardFloors");
}

void WorldLoader::VisitFields(engine::FieldVisitor& v) {
    LandLoader::VisitFields(v);
    v.Field("easyFloors", easyFloors);
    v.Field("mediumFloors", mediumFloors);
    v.Field("hardFloors", hardFloors);
}

// Level 10 is 2500 units long.
float LevelWorldLoader::levelDistance() { return static_cast<float>(LevelManager::currentLevel()) * 100.0f + 1500.0f; }

float LevelWorldLoader::SpeedLimitForLevel(int level) {
    // Level 10 gives 55; the cap of 80 is reached at level 60.
    return engine::Mathf::Clamp(50.0f + static_cast<float>(level) * 0.5f, 50.0f, 80.0f);
}

void LevelWorldLoader::Awake() {
    LandLoader::Awake();
    // The count is static and feeds the seed in GetNextFloor, so without this reset a replayed
    // level would lay different floors.
    officialLandCount = 0;
}

void LevelWorldLoader::OnEnable() {
    // Must come before the base call, which publishes worldSpeedLimit. It replaces any value the
    // field was loaded with.
    worldSpeedLimit = SpeedLimitForLevel(LevelManager::currentLevel());
    LandLoader::OnEnable();
}

engine::GameObject* LevelWorldLoader::GetNextFloor() {
    // Counts every request, intro and test floors included, so the first call sees 1.
    officialLandCount += 1;
    if (!testFloors.empty()) return PickUniform(testFloors, "testFloors");
    const float d = static_cast<float>(DistanceManager::inGameDistance);
    if (d < 300) return PickUniform(introFloors, "introFloors");
    // At level 10 calm floors begin past 2150, leaving the end of the level clear of drawn ones.
    if (d > levelDistance() - 350) {
        if (!bufferFloor) LogEmptyOnce("bufferFloor");
        return bufferFloor.Get();
    }
    // A generator of the level's own: the same level lays the same floors, and
    // the engine's shared sequence is left alone.
    engine::SeededRandom random(officialLandCount + LevelManager::currentLevel() * 100);
    // The fifth request of level 3 uses seed 305. Changing the size or order of levelFloors
    // changes the floors of existing levels.
    return PickWith(levelFloors, "levelFloors", random);
}

void LevelWorldLoader::VisitFields(engine::FieldVisitor& v) {
    LandLoader::VisitFields(v);
    v.Field("levelFloors", levelFloors);
}

} // namespace Quillrun
