#pragma once
// D3FrameAnaClock: the analogue two-dial chess clock. Each side's dial has an hour, a minute
// and a second hand and a flag that the minute hand lifts in the last minutes before the hour;
// the button of the side whose clock ticks is down. Its meshes and sphere maps come from the
// clock folder "Analogue".
#include "app/game/d3clocks/d3frameclock.h"

class D3FrameAnaClock : public D3FrameClock {
public:
    explicit D3FrameAnaClock(D3Scene* scene = nullptr) : D3FrameClock(scene) {}

    plat::gl::Result InitDeviceObjects() override;
    plat::gl::Result RestoreDeviceObjects() override;
    plat::gl::Result InvalidateDeviceObjects() override;
    plat::gl::Result DeleteDeviceObjects() override;
    plat::gl::Result Render(ClockRenderRecord record) override;
    void SetClockState(const D3ClockEvent& event) override;

    double GetSecondAngle(bool white) const { return white ? whiteSecondAngle : blackSecondAngle; }
    double GetMinuteAngle(bool white) const { return white ? whiteMinuteAngle : blackMinuteAngle; }
    double GetHourAngle(bool white) const { return white ? whiteHourAngle : blackHourAngle; }
    double GetButtonLift(bool white) const { return white ? whiteButtonLift : blackButtonLift; }
    double GetFlagAngle(bool white) const { return white ? whiteFlagAngle : blackFlagAngle; }
    const D3Object& GetBody() const { return body; }

protected:
    const char* FolderName() const override { return "Analogue"; }

private:
    // The parts in loading order.
    D3Object* Parts(std::size_t index);

    D3Object body, hourHand, minuteHand, secondHand, flag, glass, button, ring;
    double whiteSecondAngle = 0, blackSecondAngle = 0;
    double whiteMinuteAngle = 0, blackMinuteAngle = 0;
    double whiteHourAngle = 0, blackHourAngle = 0;
    double whiteButtonLift = 0, blackButtonLift = 0;
    double whiteFlagAngle = 0, blackFlagAngle = 0;
    std::unique_ptr<plat::gl::Texture> sphereMap, glassSphereMap, ringSphereMap;
};
