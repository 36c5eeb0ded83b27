#pragma once

#include <cstdint>

namespace foundation {

// The device's time. Steady time drives timers and the display link; the calendar time is what
// NSDate would answer. The client uses the real clock; tests install a ManualClock.
class Clock {
public:
    virtual ~Clock() = default;
    // Seconds on a steady time line, never going back.
    virtual double steadySeconds() const = 0;
    // Seconds since 1970-01-01 UTC, as NSDate gives them.
    virtual double secondsSince1970() const = 0;

    static Clock& current();
    // Installs the clock every stand-in reads; nullptr puts the real clock back.
    static void install(Clock* clock);
};

class RealClock final : public Clock {
public:
    double steadySeconds() const override;
    double secondsSince1970() const override;
};

// A clock that moves only when a test moves it.
class ManualClock final : public Clock {
public:
    explicit ManualClock(double secondsSince1970 = 1'700'000'000.0) : calendarAtZero_(secondsSince1970) {}
    double steadySeconds() const override { return steady_; }
    double secondsSince1970() const override { return calendarAtZero_ + steady_; }
    void advance(double seconds) { steady_ += seconds; }
    // Moves to an exact point on the steady line (never back), so that a timer due at t sees
    // exactly t and not t less a rounding step.
    void advanceTo(double steadySeconds) {
        if (steadySeconds > steady_) {
            steady_ = steadySeconds;
        }
    }

private:
    double calendarAtZero_;
    double steady_ = 0.0;
};

}  // namespace foundation
