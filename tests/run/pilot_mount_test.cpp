// Whole runs on "Main" with a chosen or trialled mount: the run starts on that mount's own
// ride, and the free plank leaves the run on foot.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "progression/equippables/EquippableManager.h"
#include "progression/trials/EquippableTrialManager.h"
#include "run/collection/DataAppliers.h"
#include "run/player/PlayerController.h"
#include "run/powerups/Vehicle.h"
#include "tests/support/RunPilot.h"

namespace {

using Quillrun::PlayerController;
using Quillrun::Vehicle;
using Quillrun::VehicleType;
using Quillrun::testing::PilotOptions;
using Quillrun::testing::RunPilot;

constexpr int FRAMES_PER_SECOND = 60;

BaseEquippableData* Mount(int id) {
    return EquippableManager::QueryDatabase(EquippableType::Mount,
                                            [id](const BaseEquippableData& d) { return d.id == id; });
}

struct MountCase {
    const char* name;
    int selected;          // the mount chosen in the collection
    int trialled;          // the mount on a one-run trial, -1 for none
    bool rides;            // false: the run is on foot, as with no mount at all
    VehicleType rideType;  // the buff icon the ride shows
};

const MountCase MOUNTS[] = {
    {"the free plank", 0, -1, false, VehicleType::None},
    {"the scooter", 1, -1, true, VehicleType::Bike},
    {"the bike", 2, -1, true, VehicleType::Bike},
    {"the rocket", 3, -1, true, VehicleType::Jet},
    {"the rocket on trial", 0, 3, true, VehicleType::Jet},
};

} // namespace

TEST(PilotMount, TheRunStartsOnTheChosenOrTrialledMountsOwnRide) {
    for (const MountCase& c : MOUNTS) {
        SCOPED_TRACE(c.name);
        PilotOptions options;
        options.draw = false;
        options.beforeLoad = [c] {
            BaseEquippableData* chosen = Mount(c.selected);
            ASSERT_NE(chosen, nullptr);
            if (!chosen->isOwned()) chosen->Unlock();
            chosen->SetSelected();
            if (c.trialled >= 0) EquippableTrialManager::TrialEquippable(Mount(c.trialled));
        };
        RunPilot pilot(options);
        ASSERT_TRUE(pilot.RunUntil([&] { return pilot.runStarted(); }, 10 * FRAMES_PER_SECOND));
        // Mounting waits half a second after the play press.
        for (int i = 0; i < FRAMES_PER_SECOND; ++i) pilot.Frame();

        const PlayerController* player = PlayerController::instance.Get();
        ASSERT_NE(player, nullptr);
        const engine::Transform* rideAt = player->transform()->Find("Mount/Ride");
        ASSERT_NE(rideAt, nullptr);
        engine::GameObject* ride = rideAt->gameObject();
        const auto* applier = ride->GetComponent<Quillrun::MountDataApplier>();
        ASSERT_NE(applier, nullptr);
        const int active = c.trialled >= 0 ? c.trialled : c.selected;
        ASSERT_NE(applier->currentData(), nullptr);
        EXPECT_EQ(applier->currentData()->id, active) << "the run's mount is the active record";
        // The power-up bike never stands in for a chosen or trialled mount.
        const engine::Transform* bike = player->transform()->Find("BikePowerUp");
        ASSERT_NE(bike, nullptr);
        EXPECT_FALSE(bike->gameObject()->activeSelf()) << "the bike";

        engine::GameObject* model = applier->prefabInstance();
        ASSERT_NE(model, nullptr);
        if (!c.rides) {
            EXPECT_FALSE(player->hasVehicle());
            EXPECT_FALSE(model->activeInHierarchy()) << "nothing of a mount without a ride shows in the run";
            continue;
        }
        ASSERT_TRUE(player->hasVehicle());
        const Vehicle* vehicle = player->vehicle.Get();
        EXPECT_EQ(vehicle->gameObject(), model) << "ridden: the mount's own model";
        EXPECT_EQ(vehicle->vehicleType, c.rideType);
        EXPECT_TRUE(model->activeInHierarchy());
        EXPECT_EQ(model->transform()->parent()->gameObject(), ride);
        EXPECT_EQ(ride->transform()->parent()->parent(), player->transform()) << "the ride moves with the character";
    }
}
