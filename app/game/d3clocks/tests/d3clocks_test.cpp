// The 3-D clocks: the analogue dials' hour, minute and flag angles from a time, the buttons of
// the ticking side, the wall clock's hands from the local time, the clocks' meshes from the
// build's clock folders, and damaged or missing folders that leave the clock incomplete while
// it still draws what it has.
#include "app/game/d3clocks/d3frameanaclock.h"
#include "app/game/d3clocks/d3framedgtclock.h"
#include "app/game/d3clocks/d3frameturkclock.h"
#include "app/game/d3scene/tests/scenefixture.h"

#include <cmath>
#include <fstream>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;

// The flag kFirstClock marks the time as White's; the ticking side is set apart from it and is
// White unless given.
D3ClockEvent TimeEvent(bool white, std::int32_t time, std::int32_t side = 0) {
    D3ClockEvent event;
    event.flags = D3ClockEvent::kCarriesTime | (white ? D3ClockEvent::kFirstClock : 0);
    event.time = time;
    event.side = side;
    return event;
}

// The decimal time value hhmmsshh.
constexpr std::int32_t Hms(int h, int m, int s) {
    // The hundredths stay zero: Hms(0, 15, 0) is 150000 and Hms(12, 34, 56) is 12345600.
    return h * 1000000 + m * 10000 + s * 100;
}

// One time with the angles, in radians, that the dial showing it must have.
struct DialCase {
    const char* name;
    std::int32_t time;
    double hour, minute, flag;
};

class AnalogueDialTest : public testing::TestWithParam<DialCase> {};

TEST_P(AnalogueDialTest, TheTimeTurnsTheHandsAndTheFlag) {
    // Each case runs once for either colour on a fresh clock, so a mix-up of the two dials shows.
    for (const bool white : {true, false}) {
        D3FrameAnaClock clock;
        // The other dial gets 2:10:00 first, so there is a known pose that the second event could
        // disturb: 600 of 3600 seconds, or a sixth of a turn on its minute hand.
        clock.SetClockState(TimeEvent(!white, Hms(2, 10, 0)));
        clock.SetClockState(TimeEvent(white, GetParam().time));
        EXPECT_NEAR(clock.GetHourAngle(white), GetParam().hour, 1e-9) << white;
        EXPECT_NEAR(clock.GetMinuteAngle(white), GetParam().minute, 1e-9) << white;
        EXPECT_NEAR(clock.GetFlagAngle(white), GetParam().flag, 1e-9) << white;
        // The other dial keeps its hands; its flag falls.
        EXPECT_NEAR(clock.GetMinuteAngle(!white), 600.0 / 3600 * 2 * kPi, 1e-9) << "other dial";
        EXPECT_EQ(clock.GetFlagAngle(!white), 0);
    }
}

const double kThreeMinutes = 180.0 / 3600 * 2 * kPi;
// The hour hand makes a turn in 43200 seconds and the minute hand in 3600. For 1:30:00 that is
// 5400 / 43200, an eighth of a turn or pi / 4, and 1800 / 3600, half a turn or pi. For 2:00:00 it
// is a sixth of a turn and zero. A time of -1 expects fixed angles instead.
INSTANTIATE_TEST_SUITE_P(
    Times, AnalogueDialTest,
    testing::Values(DialCase{"HourAndAHalf", Hms(1, 30, 0), kPi / 4, kPi, 0},
                    DialCase{"ThreeMinutes", Hms(0, 3, 0), 180.0 / 43200 * 2 * kPi, kThreeMinutes,
                             180.0 / 250 - std::atan(3 + 3 * std::cos(kThreeMinutes) /
                                                             (-3 * std::sin(kThreeMinutes)))},
                    DialCase{"OnTheHourTheFlagStandsAtAQuarter", Hms(2, 0, 0), kPi / 3, 0, kPi / 2},
                    DialCase{"AtSixMinutesTheHandHasLeftTheFlag", Hms(0, 6, 0),
                             360.0 / 43200 * 2 * kPi, 360.0 / 3600 * 2 * kPi, 0},
                    DialCase{"NoTime", -1, 0, 0.1, 0.1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AnalogueClock, TheTickingSidesButtonIsDownAndAStopLevelsBoth) {
    D3FrameAnaClock clock;
    // The event has no kCarriesTime flag, so what is checked here comes from the tick alone.
    D3ClockEvent tick;
    tick.side = 0;
    clock.SetClockState(tick);
    // The second identical event shows that ticks add up while the button stays at the same lift.
    clock.SetClockState(tick);
    EXPECT_EQ(clock.GetSecondAngle(true), -2.0) << "a radian a tick";
    EXPECT_DOUBLE_EQ(clock.GetButtonLift(true), 0.1);
    EXPECT_DOUBLE_EQ(clock.GetButtonLift(false), -0.1);
    // Now Black's clock ticks: his second hand starts from zero, and White's button changes from
    // 0.1 to -0.1.
    tick.side = 1;
    clock.SetClockState(tick);
    EXPECT_EQ(clock.GetSecondAngle(false), -1.0);
    EXPECT_DOUBLE_EQ(clock.GetButtonLift(true), -0.1);
    // The side is still Black's, so an unchanged second hand must come from the stop and not from
    // a change of side.
    tick.stopped = true;
    clock.SetClockState(tick);
    EXPECT_EQ(clock.GetButtonLift(true), 0);
    EXPECT_EQ(clock.GetButtonLift(false), 0);
    EXPECT_EQ(clock.GetSecondAngle(false), -1.0) << "a stop does not tick";
}

TEST(TurkClock, TheWallClockShowsTheLocalTimeAndTheHandsThePlayersTimes) {
    D3FrameTurkClock clock;
    // A fixed source makes the result independent of the system's clock. The time 15:45:30 gives
    // 45 / 60 of a turn for the minute hand, 225 / 720 for the hour hand and 30 / 60 for every
    // wheel.
    clock.SetLocalTimeSource([] {
        PackedTime now;
        now.SetFields(15, 45, 30, 0);
        return now;
    });
    // White's quarter hour goes to the left hand as -900 / 3600 of a turn.
    clock.SetClockState(TimeEvent(true, Hms(0, 15, 0)));
    EXPECT_NEAR(clock.GetMinuteAngle(), 1.5 * kPi, 1e-9);
    EXPECT_NEAR(clock.GetHourAngle(), 0.625 * kPi, 1e-9);
    for (int wheel = 0; wheel < 5; ++wheel)
        EXPECT_NEAR(clock.GetWheelAngle(wheel), kPi, 1e-9) << wheel;
    EXPECT_NEAR(clock.GetLeftAngle(), -0.5 * kPi, 1e-9) << "a quarter hour on White's side";
    // Exact comparison works here because the event was White's and the right hand still has its
    // initial zero.
    EXPECT_EQ(clock.GetRightAngle(), 0);
    // The event lacks kFirstClock, so the marker for no time goes to the right hand.
    clock.SetClockState(TimeEvent(false, -1));
    EXPECT_DOUBLE_EQ(clock.GetRightAngle(), 0.1);
}

TEST(ClockTimeParts, TheDecimalValueSplitsIntoHoursMinutesAndSeconds) {
    // The negative value checks that the sign is dropped before the digits are split.
    const ClockTimeParts parts = ClockTimeParts::Of(-Hms(12, 34, 56));
    EXPECT_EQ(parts.hours, 12);
    EXPECT_EQ(parts.minutes, 34);
    EXPECT_EQ(parts.seconds, 56);
}

// The clocks on the recording device with the build's clock folders, or with damaged ones.
class ClockMeshTest : public SceneTest {
protected:
    // The device and the root have to be set before InitDeviceObjects, because loading reads both.
    // The results are not checked here; a test asks IsComplete when it needs whole clocks.
    template <typename Clock> void Init(Clock& clock, const std::filesystem::path& root) {
        clock.SetDevice(device.get());
        clock.SetDataRoot(root);
        clock.InitDeviceObjects();
        clock.RestoreDeviceObjects();
    }
};

TEST_F(ClockMeshTest, TheBuildsClocksLoadWholeAndDraw) {
    D3FrameAnaClock analogue;
    // The macro names the "3d" folder itself, while the data root is the folder that holds it,
    // hence the parent path.
    Init(analogue, std::filesystem::path(ARDENIX_3D_FOLDER).parent_path());
    EXPECT_TRUE(analogue.IsComplete());
    // Clearing the log after loading leaves just the calls made by the drawing to be counted.
    log->Clear();
    analogue.Render({});
    EXPECT_GE(log->Count("DrawSceneTriangles"), 12)
        << "nine hands and the body, two buttons, the ring and the glass";
    D3FrameDgtClock digital;
    Init(digital, std::filesystem::path(ARDENIX_3D_FOLDER).parent_path());
    EXPECT_TRUE(digital.IsComplete());
    // The digital clock's Render names subsets 0 to 6, and DrawBodySubsets passes over missing
    // ones in silence, so a body with fewer would lose parts unnoticed.
    EXPECT_GE(digital.GetBody().GetSubsetCount(), 7u);
    D3FrameTurkClock wall;
    Init(wall, std::filesystem::path(ARDENIX_3D_FOLDER).parent_path());
    EXPECT_TRUE(wall.IsComplete());
    analogue.DeleteDeviceObjects();
    digital.DeleteDeviceObjects();
}

// The wall clock draws its four hands and, unless asked to skip them, its five wheels; through
// the shadow map's effect its four hands in each pass.
TEST_F(ClockMeshTest, TheWallClockDrawsItsHandsAndWheels) {
    D3FrameTurkClock wall;
    Init(wall, std::filesystem::path(ARDENIX_3D_FOLDER).parent_path());
    // An assertion that ends the test, since the counts below mean nothing if a hand or wheel is
    // missing.
    ASSERT_TRUE(wall.IsComplete());
    log->Clear();
    EXPECT_EQ(wall.Render({}), 0);
    const int whole = log->Count("DrawSceneTriangles");
    log->Clear();
    ClockRenderRecord handsOnly;
    // The same clock drawn without its wheels gives the hands' share of the draw calls, and the
    // difference from the whole gives the wheels' share.
    handsOnly.skipExtras = true;
    EXPECT_EQ(wall.Render(handsOnly), 0);
    const int hands = log->Count("DrawSceneTriangles");
    EXPECT_GE(hands, 4) << "the four hands";
    EXPECT_GE(whole - hands, 5) << "the five wheels";
    std::unique_ptr<plat::gl::Effect> effect;
    // The effect's pointer goes into the record below, so the test cannot go on without it.
    ASSERT_EQ(device->CreateEffect("scene", effect), 0);
    log->Clear();
    ClockEffectRecord record;
    record.effect = effect.get();
    EXPECT_EQ(wall.RenderEffectPass(record), 0);
    EXPECT_EQ(log->Count("Effect.BeginPass"), 1);
    // The effect path draws subset 0 of each hand, so equal counts also show that no wheel was
    // drawn in the single pass.
    EXPECT_EQ(log->Count("DrawSceneTriangles"), hands) << "the hands through the effect";
    log->Clear();
    // A default record has a null effect, and RenderEffectPass returns before it touches the
    // runtime, which leaves the log empty.
    EXPECT_EQ(wall.RenderEffectPass({}), 0);
    EXPECT_EQ(log->Text(), "") << "no effect, nothing drawn";
    wall.DeleteDeviceObjects();
}

// The digital clock's display drawn bumped under the environment map in the scene's bump
// format: the plain bump operation for V8U8, the one with luminance for the others, none
// without a format; the third stage is off again afterwards.
TEST_F(ClockMeshTest, TheDigitalDisplayIsBumpedInTheScenesBumpFormat) {
    // The last format stands for any that is neither zero nor V8U8; Render gives all of those the
    // operation with luminance.
    const struct {
        std::uint32_t format;
        const char* operation;
    } cases[] = {{0, nullptr},
                 {D3Object::kV8U8, "SetTextureStageState 1 1 22"},
                 {62, "SetTextureStageState 1 1 23"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        D3FrameDgtClock digital;
        // A new clock in each round keeps one format's state out of the next.
        Init(digital, std::filesystem::path(ARDENIX_3D_FOLDER).parent_path());
        digital.SetBumpFormat(c.format);
        log->Clear();
        EXPECT_EQ(digital.Render({}), 0);
        const std::string text = log->Text();
        // Adding up both operations catches a wrong one as well as a doubled one: the sum is 0
        // without a format and 1 with one.
        EXPECT_EQ(log->Count("SetTextureStageState 1 1 22") +
                      log->Count("SetTextureStageState 1 1 23"),
                  c.operation ? 1 : 0);
        if (c.operation) {
            EXPECT_NE(text.find(c.operation), std::string::npos);
            // The value is logged as the bits of a float: 0x40800000 is 4.0.
            EXPECT_NE(text.find("SetTextureStageState 1 22 0x40800000"), std::string::npos)
                << "luminance scale 4";
            EXPECT_NE(text.rfind("SetTextureStageState 2 1 1"), std::string::npos)
                << "the third stage off after the display";
        }
        digital.DeleteDeviceObjects();
    }
}

TEST_F(ClockMeshTest, AMissingOrDamagedClockFolderLeavesTheClockIncompleteButDrawing) {
    D3FrameAnaClock missing;
    // At this point the test's own folder has no clock below it, so GetClockFolder finds nothing
    // and every mesh fails.
    Init(missing, folder);
    EXPECT_FALSE(missing.IsComplete());
    EXPECT_TRUE(missing.GetClockFolder().empty());
    EXPECT_EQ(missing.Render({}), 0) << "nothing to draw, no failure";

    const std::filesystem::path damaged = folder / "3d/Clock/Analogue";
    // The damaged folder mixes three states: two intact meshes, one broken file, and the remaining
    // files absent.
    std::filesystem::create_directories(damaged);
    for (const char* name : {"body.x", "hour.x"})
        std::filesystem::copy_file(
            std::filesystem::path(ARDENIX_3D_FOLDER) / "Clock/Analogue" / name, damaged / name);
    // The header is well formed but the mesh announces 99999 vertices and breaks off within the
    // first, so it is the reading of the data that must fail, not the search for the file.
    std::ofstream(damaged / "minute.x") << "xof 0303txt 0032\r\nMesh { 99999; 1.0;";
    D3FrameAnaClock partial;
    Init(partial, folder);
    EXPECT_FALSE(partial.IsComplete());
    // One failed mesh clears the completeness flag without undoing the others.
    EXPECT_NE(partial.GetBody().GetMesh(), nullptr) << "what is there still loads";
    log->Clear();
    EXPECT_EQ(partial.Render({}), 0);
    EXPECT_GE(log->Count("DrawSceneTriangles"), 3) << "the body and the two hour hands";
}

} // namespace
