/*
 * Serves device time and ticks through one replaceable clock object, and trusted time as the
 * device's UTC plus a stored offset. The zone lookup goes past that object to the C library. The
 * state is process-wide and has no lock, so a call that changes it must not overlap another.
 */
#include "engine/platform/Clocks.h"

#include <ctime>

namespace engine {

namespace {

struct ClockState {
    std::shared_ptr<IDeviceClock> device = std::make_shared<SystemDeviceClock>();
    Ticks100ns trustedOffset{0};
};

ClockState& State() {
    static ClockState state;
    return state;
}

} // namespace

UtcTime SystemDeviceClock::UtcNow() const {
    // The cast drops what is finer than 100 ns: 1,234 ns becomes 12 ticks.
    return std::chrono::time_point_cast<Ticks100ns>(std::chrono::system_clock::now());
}

std::int64_t SystemDeviceClock::TickCount() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

UtcTime Clocks::DeviceUtcNow() { return State().device->UtcNow(); }

std::chrono::seconds Clocks::LocalOffsetAt(UtcTime instant) {
    using namespace std::chrono;
    // Whole seconds toward minus infinity, so an instant just before a change
    // still gets the old offset.
    const std::time_t t = static_cast<std::time_t>(floor<seconds>(instant).time_since_epoch().count());
    std::tm local{};
    if (localtime_r(&t, &local) == nullptr) return seconds{0};
    // Seconds east of UTC with daylight saving included, so 3600 for UTC+1.
    return seconds{local.tm_gmtoff};
}

std::int64_t Clocks::TickCount() { return State().device->TickCount(); }

UtcTime Clocks::TrustedUtcNow() { return DeviceUtcNow() + State().trustedOffset; }

Ticks100ns Clocks::trustedOffset() { return State().trustedOffset; }

void Clocks::SetTrustedOffset(Ticks100ns offset) { State().trustedOffset = offset; }

// Server 12:00:05 against device 12:00:00 stores +5 s. Only the difference is kept, so a later
// jump of the device clock moves trusted time too.
void Clocks::SetServerUtcNow(UtcTime serverNow) { State().trustedOffset = serverNow - DeviceUtcNow(); }

void Clocks::SetDeviceClock(std::shared_ptr<IDeviceClock> clock) {
    State().device = clock ? std::move(clock) : std::make_shared<SystemDeviceClock>();
}

IDeviceClock& Clocks::deviceClock() { return *State().device; }

void Clocks::Reset() {
    State().device = std::make_shared<SystemDeviceClock>();
    State().trustedOffset = Ticks100ns{0};
}

} // namespace engine
