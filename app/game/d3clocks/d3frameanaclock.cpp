/*
 * Loads, poses and draws an analogue clock with two dials. InitDeviceObjects loads the meshes and
 * sphere maps, SetClockState turns clock events into hand, flag and button positions, and Render
 * draws the parts from those stored values. Nothing moves between events. The hands and flags of
 * the two dials share one mesh each, drawn once per side.
 */
#include "app/game/d3clocks/d3frameanaclock.h"

#include "app/game/d3scene/texturefile.h"
#include "app/game/direct3d/dxruntime.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
// The parts face the viewer turned by a quarter about y.
constexpr float kFacing = -float(std::numbers::pi / 2);
// The alpha blending of the glass: source and destination colour.
constexpr std::uint32_t kGlassSource = 3;
constexpr std::uint32_t kGlassDestination = 9;

constexpr const char* kAnalogueFiles[] = {"body.x",  "minute.x", "second.x", "hour.x",
                                          "glass.x", "flag.x",   "button.x", "ring.x"};

plat::gl::Material GreyMaterial(float grey) {
    plat::gl::Material material;
    material.diffuse = {grey, grey, grey, 1};
    material.ambient = {grey, grey, grey, 1};
    return material;
}

} // namespace

// The order must match kAnalogueFiles, because loading pairs the two by index; it differs from the
// order of the members. The index is not checked.
D3Object* D3FrameAnaClock::Parts(std::size_t index) {
    D3Object* parts[] = {&body, &minuteHand, &secondHand, &hourHand, &glass, &flag, &button, &ring};
    return parts[index];
}

plat::gl::Result D3FrameAnaClock::InitDeviceObjects() {
    BeginLoading();
    for (std::size_t k = 0; k < std::size(kAnalogueFiles); ++k)
        LoadPart(*Parts(k), kAnalogueFiles[k]);
    const std::filesystem::path folder = GetClockFolder();
    if (folder.empty())
        return 0;
    const struct {
        const char* name;
        std::unique_ptr<plat::gl::Texture>& texture;
    } maps[] = {{"Spheremap.bmp", sphereMap},
                {"SpheremapGlass.bmp", glassSphereMap},
                {"SpheremapRing.bmp", ringSphereMap}};
    // A map that fails to load is left null and the method still returns 0, so a missing image
    // does not stop the clock from loading.
    for (const auto& map : maps)
        if (device && LoadTextureFile(device, FindFileNoCase(folder, map.name), map.texture) != 0)
            map.texture.reset();
    return 0;
}

// Meshes and maps are created in InitDeviceObjects and released in DeleteDeviceObjects, which
// leaves nothing to do here or in InvalidateDeviceObjects.
plat::gl::Result D3FrameAnaClock::RestoreDeviceObjects() {
    return 0;
}

plat::gl::Result D3FrameAnaClock::InvalidateDeviceObjects() {
    return 0;
}

plat::gl::Result D3FrameAnaClock::DeleteDeviceObjects() {
    for (std::size_t k = 0; k < std::size(kAnalogueFiles); ++k)
        Parts(k)->Destroy();
    sphereMap.reset();
    glassSphereMap.reset();
    ringSphereMap.reset();
    return 0;
}

void D3FrameAnaClock::SetClockState(const D3ClockEvent& event) {
    if (event.stopped) {
        whiteButtonLift = blackButtonLift = 0;
    } else if (event.side == 0) {
        // The second hand advances one radian per running event, whatever time the event carries.
        // The running side's button gets the positive lift, which Render adds to its y position.
        whiteSecondAngle -= 1.0;
        whiteButtonLift = 0.1;
        blackButtonLift = -0.1;
    } else {
        blackSecondAngle -= 1.0;
        whiteButtonLift = -0.1;
        blackButtonLift = 0.1;
    }
    if ((event.flags & D3ClockEvent::kCarriesTime) == 0)
        return;
    const bool white = (event.flags & D3ClockEvent::kFirstClock) != 0;
    double& hour = white ? whiteHourAngle : blackHourAngle;
    double& minute = white ? whiteMinuteAngle : blackMinuteAngle;
    // An event carries the time of one clock only; the flag of the other clock is set back to 0
    // below.
    double& flagAngle = white ? whiteFlagAngle : blackFlagAngle;
    (white ? blackFlagAngle : whiteFlagAngle) = 0;
    if (event.time == -1) {
        hour = 0;
        minute = 0.1;
        flagAngle = 0.1;
        return;
    }
    const ClockTimeParts parts = ClockTimeParts::Of(event.time);
    const double within = 60.0 * parts.minutes + parts.seconds;
    const double total = 3600.0 * parts.hours + within;
    // Angles are in radians, with 12 hours (43200 s) to a turn of the hour hand and one hour to a
    // turn of the minute hand. 1:30:00 puts them at an eighth and a half turn.
    hour = total / 43200 * kTwoPi;
    minute = within / 3600 * kTwoPi;
    if (parts.minutes < 7) {
        // The minute hand lifts the flag in the last minutes before the hour (at 0 seconds the
        // division runs to minus infinity: the flag stands at a quarter turn).
        const double f = -3 * std::sin(minute);
        // f reaches -1.5 at 30 degrees, so the flag starts to lift at about five minutes although
        // times up to seven get this far. The angle grows from about 0.30 there to about 1.66 at
        // one minute.
        if (f >= -1.5 && f <= 0)
            flagAngle = within / 250 - std::atan(3 + 3 * std::cos(minute) / f);
    }
}

plat::gl::Result D3FrameAnaClock::Render(ClockRenderRecord record) {
    DXRuntime* runtime = GetDXRuntime();
    if (!device || !runtime)
        return 0;
    device->SetMaterial(GreyMaterial(0.8f));
    runtime->SetTextureStageMode(8);
    const plat::gl::Matrix& w = record.world;
    // White's copy of each hand and flag has the smaller z, Black's the larger. The last value is
    // the roll taken from SetClockState.
    const struct {
        D3Object& part;
        float x, y, z;
        double roll;
    } hands[] = {{secondHand, -15.9f, 2.5f, -1.6f, whiteSecondAngle},
                 {secondHand, -15.9f, 2.5f, 3.4f, blackSecondAngle},
                 {flag, -15.9f, 4.1f, -3.15f, whiteFlagAngle},
                 {flag, -15.9f, 4.1f, 1.95f, blackFlagAngle},
                 {minuteHand, -15.6f, 2.5f, 2.5f, blackMinuteAngle},
                 {minuteHand, -15.6f, 2.5f, -2.5f, whiteMinuteAngle},
                 {hourHand, -15.7f, 2.5f, 2.5f, blackHourAngle},
                 {hourHand, -15.7f, 2.5f, -2.5f, whiteHourAngle},
                 {body, -16.6f, -0.5f, 0, 0}};
    for (const auto& hand : hands)
        DrawPart(hand.part, w, hand.x, hand.y, hand.z, 0, kFacing, float(hand.roll));
    runtime->SetTextureStageMode(2, 2);
    // The sphere map stays bound until it is replaced, so each one is set just before the parts
    // that use it.
    runtime->SetTexture(1, sphereMap.get());
    DrawPart(button, w, -16.6f, float(whiteButtonLift) - 0.5f, 0, 0, kFacing, 0);
    DrawPart(button, w, -16.6f, float(blackButtonLift) - 0.5f, 9.05f, 0, kFacing, 0);
    runtime->SetTexture(1, ringSphereMap.get());
    DrawPart(ring, w, -16.6f, -0.5f, 0, 0, kFacing, 0);
    runtime->SetTexture(1, glassSphereMap.get());
    // The glass is blended with what is already in the picture, so it has to come after the hands
    // and the body. Blending is switched off again so that it does not affect later drawing.
    runtime->SetAlphaBlend(true, kGlassSource, kGlassDestination);
    DrawPart(glass, w, -16.6f, -0.5f, 0, 0, kFacing, 0);
    runtime->SetAlphaBlend(false, 0, 0);
    device->SetMaterial(GreyMaterial(0));
    return 0;
}
