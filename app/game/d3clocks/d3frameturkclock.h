#pragma once
// D3FrameTurkClock: the wall clock of the Turk's room: its hour and minute hands and five
// wheels follow the local time, its left and right hands the two players' times. Its meshes
// come from the clock folder "Turk".
#include "app/core/dates/packeddate.h"
#include "app/game/d3clocks/d3frameclock.h"

#include <array>
#include <functional>

class D3FrameTurkClock : public D3FrameClock {
public:
    explicit D3FrameTurkClock(D3Scene* scene = nullptr) : D3FrameClock(scene) {}

    plat::gl::Result InitDeviceObjects() override;
    plat::gl::Result RestoreDeviceObjects() override { return 0; }
    plat::gl::Result InvalidateDeviceObjects() override { return 0; }
    plat::gl::Result DeleteDeviceObjects() override;
    plat::gl::Result Render(ClockRenderRecord record) override;
    void SetClockState(const D3ClockEvent& event) override;
    // The hands through the effect: black, subset 0 of each hand; 0.
    std::int32_t RenderEffectPass(const ClockEffectRecord& record);

    // Where the local time comes from (until set: the system's clock).
    void SetLocalTimeSource(std::function<PackedTime()> source) { localTime = std::move(source); }

    double GetMinuteAngle() const { return minuteAngle; }
    double GetHourAngle() const { return hourAngle; }
    double GetLeftAngle() const { return leftAngle; }
    double GetRightAngle() const { return rightAngle; }
    double GetWheelAngle(int wheel) const { return wheelAngles[std::size_t(wheel % 5)]; }

protected:
    const char* FolderName() const override { return "Turk"; }

private:
    struct HandPlace {
        D3Object* hand;
        float x, y, z, roll;
    };
    std::array<HandPlace, 4> HandPlaces();

    std::array<D3Object, 5> wheels;
    D3Object hourHand, minuteHand, leftHand, rightHand;
    double leftAngle = 0, rightAngle = 0, hourAngle = 0, minuteAngle = 0;
    std::array<double, 5> wheelAngles{};
    std::function<PackedTime()> localTime;
};
