#pragma once
// Wall clocks of the device: UTC now, the local zone's offset from UTC, the
// trusted clock (device time corrected by an offset a server may set) and a
// millisecond tick counter. The device source is injectable so tests run on a
// fake "now"; the local zone always comes from the C library (TZ and tzset).
#include <chrono>
#include <cstdint>
#include <memory>

namespace engine {

// 100-nanosecond ticks, the resolution of every wall-clock value here.
using Ticks100ns = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
using UtcTime = std::chrono::time_point<std::chrono::system_clock, Ticks100ns>;

// Where the device's wall time and tick counter come from.
class IDeviceClock {
public:
    virtual ~IDeviceClock() = default;
    virtual UtcTime UtcNow() const = 0;
    // Milliseconds of a counter that never runs backwards.
    virtual std::int64_t TickCount() const = 0;
};

// The system clock and a steady counter.
class SystemDeviceClock final : public IDeviceClock {
public:
    UtcTime UtcNow() const override;
    std::int64_t TickCount() const override;
};

// A clock that stands still until told otherwise (tests, scripted runs).
class FakeDeviceClock final : public IDeviceClock {
public:
    explicit FakeDeviceClock(UtcTime now = UtcTime{}) : now_(now) {}
    UtcTime UtcNow() const override { return now_; }
    std::int64_t TickCount() const override { return tickCount_; }
    void Set(UtcTime now) { now_ = now; }
    // Moves both the wall time and the tick counter.
    void Advance(Ticks100ns by) {
        now_ += by;
        tickCount_ += std::chrono::duration_cast<std::chrono::milliseconds>(by).count();
    }

private:
    UtcTime now_;
    std::int64_t tickCount_ = 0;
};

class Clocks {
public:
    // --- device ---------------------------------------------------------------------
    static UtcTime DeviceUtcNow();
    // The local zone's offset from UTC at an instant, by the system's zone rules.
    static std::chrono::seconds LocalOffsetAt(UtcTime instant);
    static std::int64_t TickCount();

    // --- trusted clock ----------------------------------------------------------------
    // Device time plus the trusted offset (zero until a server sets it).
    static UtcTime TrustedUtcNow();
    static Ticks100ns trustedOffset();
    static void SetTrustedOffset(Ticks100ns offset);
    // Takes a server's reading of UTC now: the offset becomes server less device.
    static void SetServerUtcNow(UtcTime serverNow);

    // --- injection --------------------------------------------------------------------
    // Null restores the system clock. The trusted offset is kept.
    static void SetDeviceClock(std::shared_ptr<IDeviceClock> clock);
    static IDeviceClock& deviceClock();
    // System clock and a zero trusted offset.
    static void Reset();
};

} // namespace engine
