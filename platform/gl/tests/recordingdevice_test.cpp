// The recording device that the 3-D tests of the program draw on: a lost device presents
// nothing until it is reset, a new device starts in the states of Direct3D, and the scripted
// system answers only for its adapters and device types.
#include "platform/gl/recordingdevice.h"

#include <gtest/gtest.h>

namespace plat::gl {
namespace {

// Asks the system for a kHal device on adapter 0 with default parameters. EXPECT_EQ records a
// failure but does not stop, so the pointer can come back null; each caller therefore checks it
// with ASSERT_TRUE before using it.
std::unique_ptr<Device> MakeDevice(RecordingSystem& system) {
    std::unique_ptr<Device> device;
    EXPECT_EQ(system.CreateDevice(0, kHal, 0, 0x44, PresentParameters{}, device), kOk);
    return device;
}

TEST(RecordingDevice, ALostDevicePresentsNothingUntilItIsReset) {
    RecordingSystem system;
    auto device = MakeDevice(system);
    ASSERT_TRUE(device);
    // The lost state and the failing reset are scripted through the recording type. static_cast
    // does no run-time check, so this relies on RecordingSystem creating a RecordingDevice.
    auto& recording = static_cast<RecordingDevice&>(*device);
    EXPECT_EQ(device->Present(), kOk);
    recording.SetLostState(kDeviceLost);
    EXPECT_EQ(device->TestCooperativeLevel(), kDeviceLost);
    EXPECT_EQ(device->Present(), kDeviceLost);
    EXPECT_EQ(device->Reset(PresentParameters{}), kDeviceLost) << "not yet ready for a reset";
    // In this second state a reset is permitted, yet Present still answers kDeviceLost, not
    // kDeviceNotReset; only TestCooperativeLevel tells the two states apart.
    recording.SetLostState(kDeviceNotReset);
    EXPECT_EQ(device->Present(), kDeviceLost);
    // The scripted failure serves one reset: the next call returns kInvalidCall, and the one after
    // it, with the larger parameters, succeeds.
    recording.FailNextReset(kInvalidCall);
    EXPECT_EQ(device->Reset(PresentParameters{}), kInvalidCall);
    EXPECT_EQ(device->TestCooperativeLevel(), kDeviceNotReset) << "a failed reset changes nothing";
    PresentParameters larger;
    // This width is read back at the end, which shows that a successful reset takes over the
    // parameters it is given.
    larger.backBufferWidth = 320;
    EXPECT_EQ(device->Reset(larger), kOk);
    EXPECT_EQ(device->TestCooperativeLevel(), kOk);
    EXPECT_EQ(device->Present(), kOk);
    EXPECT_EQ(recording.GetPresentParameters().backBufferWidth, 320u);
}

TEST(RecordingDevice, ANewDeviceStartsInTheStatesOfDirect3D) {
    RecordingSystem system;
    auto device = MakeDevice(system);
    ASSERT_TRUE(device);
    std::uint32_t value = 0;
    for (std::uint32_t stage = 0; stage < 8; ++stage) {
        // The query is asserted because value is shared by all the queries: after a failed one,
        // the comparison would judge a number left from the query before.
        ASSERT_EQ(device->GetTextureStageState(stage, kColorOp, value), kOk);
        EXPECT_EQ(value, stage == 0 ? 4u : 1u) << "stage " << stage;
        ASSERT_EQ(device->GetTextureStageState(stage, kAlphaOp, value), kOk);
        EXPECT_EQ(value, stage == 0 ? 2u : 1u) << "stage " << stage;
    }
    ASSERT_EQ(device->GetRenderState(kCullMode, value), kOk);
    EXPECT_EQ(value, 3u);
    Matrix matrix = Matrix();
    ASSERT_EQ(device->GetTransform(256, matrix), kOk);
    EXPECT_TRUE(matrix == Matrix::Identity()) << "a transform never set is the identity";
    Matrix twice = Matrix::Identity();
    // One element differs from the identity, so reading the matrix back proves that SetTransform
    // stored it and that the identity was not simply answered again.
    twice.m[0][0] = 2;
    device->SetTransform(256, twice);
    ASSERT_EQ(device->GetTransform(256, matrix), kOk);
    EXPECT_TRUE(matrix == twice);
}

TEST(RecordingSystem, AnswersOnlyForItsAdaptersAndDeviceTypes) {
    SystemScript script;
    // Adapter 0 offers kHal alone, so kReference is the type it lacks. The 0 in the conflict list
    // is the multisample type that is refused below for kD16 but accepted for kA8R8G8B8.
    script.adapters[0].deviceTypes = {kHal};
    script.adapters[0].depthMultiSampleConflicts = {0};
    RecordingSystem system(script);
    // With a single adapter, index 1 is the first invalid one, and the calls below use it for
    // that.
    ASSERT_EQ(system.GetAdapterCount(), 1u);
    AdapterIdentifier identifier;
    DisplayMode mode;
    DeviceCapsRecord caps;
    EXPECT_EQ(system.GetAdapterIdentifier(0, identifier), kOk);
    EXPECT_EQ(system.GetAdapterIdentifier(1, identifier), kInvalidCall);
    EXPECT_EQ(system.EnumAdapterModes(0, kX8R8G8B8, 1, mode), kOk);
    EXPECT_EQ(mode.width, 1024u);
    // Modes count from 0: index 1 is still answered and index 2 is refused, so this format has two
    // modes.
    EXPECT_EQ(system.EnumAdapterModes(0, kX8R8G8B8, 2, mode), kInvalidCall);
    EXPECT_EQ(system.EnumAdapterModes(1, kX8R8G8B8, 0, mode), kInvalidCall);
    EXPECT_EQ(system.GetAdapterDisplayMode(0, mode), kOk);
    EXPECT_EQ(system.GetAdapterDisplayMode(1, mode), kInvalidCall);
    EXPECT_EQ(system.GetDeviceCaps(0, kHal, caps), kOk);
    EXPECT_EQ(caps.deviceType, kHal);
    // A valid adapter without the device type gives kNotAvailable, while an adapter that does not
    // exist gives kInvalidCall.
    EXPECT_EQ(system.GetDeviceCaps(0, kReference, caps), kNotAvailable);
    EXPECT_EQ(system.GetDeviceCaps(1, kHal, caps), kInvalidCall);
    std::uint32_t levels = 0;
    EXPECT_EQ(system.CheckDeviceMultiSampleType(0, kHal, kA8R8G8B8, true, 0, &levels), kOk);
    EXPECT_EQ(levels, 1u);
    EXPECT_EQ(system.CheckDeviceMultiSampleType(0, kHal, kD16, true, 0, &levels), kNotAvailable)
        << "refused together with a depth format";
    EXPECT_EQ(system.CheckDeviceMultiSampleType(0, kHal, kA8R8G8B8, true, 4, &levels),
              kNotAvailable);
    // The other arguments are those accepted above, so the adapter index alone causes this
    // refusal.
    EXPECT_EQ(system.CheckDeviceMultiSampleType(1, kHal, kA8R8G8B8, true, 0, &levels),
              kInvalidCall);
}

} // namespace
} // namespace plat::gl
