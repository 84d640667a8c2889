/*
 * Turns clock events into hand angles and draws the wall clock from them. SetClockState stores the
 * angles in radians, HandPlaces combines them with the fixed places, and both Render and
 * RenderEffectPass draw from that one list, so a shadow falls from the same pose as the hand.
 * Until the first event all angles are zero. The wheels are drawn by Render alone.
 */
#include "app/game/d3clocks/d3frameturkclock.h"

#include "app/game/direct3d/dxruntime.h"
#include "framework/base/sstring.h"

#include <numbers>
#include <string>

namespace {

constexpr double kTurkTwoPi = 2 * std::numbers::pi;
constexpr float kTurkFacing = -float(std::numbers::pi / 2);

// The five wheels' places in the room.
constexpr float kWheelPlaces[5][3] = {{33.0234f, -22.408f, -5.8955f},
                                      {33.4081f, -18.8483f, 4.8086f},
                                      {32, -18.0653f, -7.0292f},
                                      {34.42f, -24.355f, 5.219f},
                                      {34.2006f, -29.039f, -2.32f}};

plat::gl::Material BlackMaterial() {
    plat::gl::Material material;
    material.diffuse = {0, 0, 0, 1};
    return material;
}

} // namespace

plat::gl::Result D3FrameTurkClock::InitDeviceObjects() {
    BeginLoading();
    // The files count from one: wheels[0] loads "wheel1.x" and wheels[4] loads "wheel5.x".
    for (std::size_t n = 0; n < wheels.size(); ++n)
        LoadPart(wheels[n], "wheel" + std::to_string(n + 1) + ".x");
    LoadPart(minuteHand, "minute.x");
    LoadPart(hourHand, "hour.x");
    LoadPart(leftHand, "Left.x");
    LoadPart(rightHand, "Right.x");
    return 0;
}

plat::gl::Result D3FrameTurkClock::DeleteDeviceObjects() {
    for (D3Object& wheel : wheels)
        wheel.Destroy();
    for (D3Object* hand : {&hourHand, &minuteHand, &leftHand, &rightHand})
        hand->Destroy();
    return 0;
}

// The local time is read on every event, before the flags are looked at, so an event without a
// time still moves the wall hands and the wheels.
void D3FrameTurkClock::SetClockState(const D3ClockEvent& event) {
    PackedTime now;
    if (localTime)
        now = localTime();
    else
        now.SetNow();
    // The remainder folds the day onto a twelve-hour dial: 15 becomes 3 and midnight 0.
    const double m = now.GetMinutes(), h = now.GetHours() % 12, s = now.GetSeconds();
    minuteAngle = m / 60 * kTurkTwoPi;
    // The hour hand creeps with the minutes: at 15:45 it is (45 + 3 * 60) / 720 = 0.3125 of a
    // turn.
    hourAngle = (m + h * 60) / 720 * kTurkTwoPi;
    wheelAngles.fill(s / 60 * kTurkTwoPi);
    if ((event.flags & D3ClockEvent::kCarriesTime) == 0)
        return;
    double& side = (event.flags & D3ClockEvent::kFirstClock) ? leftAngle : rightAngle;
    // No time is tested before the split, since ClockTimeParts::Of drops the sign and would read
    // -1 as zero.
    if (event.time == -1) {
        side = 0.1;
        return;
    }
    const ClockTimeParts parts = ClockTimeParts::Of(event.time);
    // One turn is an hour and the hours are left out, so 0:15:00 and 1:15:00 both give -900 / 3600
    // of a turn, a quarter turn back.
    side = -(60.0 * parts.minutes + parts.seconds) / 3600 * kTurkTwoPi;
}

// The entries point at this clock's own meshes and copy the angles of the moment, so the list is
// built anew for each drawing.
std::array<D3FrameTurkClock::HandPlace, 4> D3FrameTurkClock::HandPlaces() {
    return {{{&minuteHand, -26.2f, 7.2f, 0, -float(minuteAngle)},
             {&hourHand, -26.3f, 7.1f, 0, float(hourAngle)},
             {&leftHand, -26.2f, 8.2f, -1.5f, -float(leftAngle)},
             {&rightHand, -26.2f, 8.2f, 1.4f, -float(rightAngle)}}};
}

plat::gl::Result D3FrameTurkClock::Render(ClockRenderRecord record) {
    DXRuntime* runtime = GetDXRuntime();
    if (!device || !runtime)
        return 0;
    device->SetMaterial(BlackMaterial());
    runtime->SetTextureStageMode(8);
    for (const HandPlace& place : HandPlaces())
        DrawPart(*place.hand, record.world, place.x, place.y, place.z, 0, kTurkFacing, place.roll);
    // DrawPart left the last hand's transform on the device; this puts the clock's own back, also
    // for the exit without wheels.
    runtime->SetTransform(plat::gl::kWorld, record.world);
    if (record.skipExtras)
        return 0;
    runtime->SetTextureStageMode(6);
    // A wheel's angle goes in as pitch, so it turns about its x axis, once a minute.
    for (std::size_t n = 0; n < wheels.size(); ++n)
        DrawPart(wheels[n], record.world, kWheelPlaces[n][0], kWheelPlaces[n][1],
                 kWheelPlaces[n][2], float(wheelAngles[n]), 0, 0);
    return 0;
}

std::int32_t D3FrameTurkClock::RenderEffectPass(const ClockEffectRecord& record) {
    DXRuntime* runtime = GetDXRuntime();
    if (!record.effect || !runtime)
        return 0;
    runtime->SetEffect(record.effect);
    runtime->SetEffectTechnique(SString(record.shadowPass ? "RenderShadow" : "RenderSceneDiffuse"));
    // Begin fills in the number of passes the technique has.
    std::uint32_t passes = 0;
    record.effect->Begin(passes);
    for (std::uint32_t pass = 0; pass < passes; ++pass) {
        record.effect->BeginPass(pass);
        runtime->SetEffectVector(SString("g_vMaterial"), {0, 0, 0, 0});
        runtime->SetEffectSecondTexture(SString("g_txCube"), nullptr);
        for (const HandPlace& place : HandPlaces()) {
            if (!place.hand->GetMesh())
                continue;
            plat::gl::Matrix placed;
            PlacePart(placed, record.world, place.x, place.y, place.z, 0, kTurkFacing, place.roll);
            runtime->SetEffectMatrix(SString("g_mWorldView"), placed * record.view);
            // The matrix changes while the pass is already open, and the effect passes such a
            // change to the device only on this commit; without it a hand would be drawn with
            // stale values.
            runtime->CommitEffectChanges();
            place.hand->DrawSubset(0);
        }
        record.effect->EndPass();
    }
    record.effect->End();
    return 0;
}
