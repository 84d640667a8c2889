// The enumeration of the graphics system's adapters: the full-screen modes at and past their
// limits, the depth/stencil formats at the bit limits, and the present intervals of windowed
// and full-screen combinations.
#include "app/game/direct3d/deviceenumeration.h"

#include "platform/gl/recordingdevice.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace {

class DeviceEnumerationTest : public testing::Test {
protected:
    // Enumerates a system of one adapter as the script has it.
    void Enumerate() {
        system = std::make_unique<plat::gl::RecordingSystem>(script, log);
        enumeration.direct3D = system.get();
        enumeration.confirm = [](const plat::gl::DeviceCapsRecord&, std::uint32_t, std::uint32_t,
                                 std::uint32_t) { return true; };
        ASSERT_EQ(enumeration.Enumerate(), plat::gl::kOk);
        ASSERT_EQ(enumeration.adapters.size(), 1u);
    }
    // The combination of the hardware device on the desktop format, windowed or not.
    const DeviceCombination& Combination(bool windowed) {
        for (const auto& device : enumeration.adapters[0]->devices)
            for (const auto& combination : device->combinations)
                if (device->deviceType == plat::gl::kHal && combination->windowed == windowed &&
                    combination->backBufferFormat == plat::gl::kX8R8G8B8)
                    return *combination;
        ADD_FAILURE() << "no combination";
        static const DeviceCombination none;
        return none;
    }
    static std::vector<std::uint32_t> Items(const DXArrayList<std::uint32_t>& list) {
        std::vector<std::uint32_t> items;
        for (std::uint32_t item : list)
            items.push_back(item);
        return items;
    }

    plat::gl::SystemScript script;
    std::shared_ptr<plat::gl::CallLog> log = std::make_shared<plat::gl::CallLog>();
    std::unique_ptr<plat::gl::RecordingSystem> system;
    DeviceEnumeration enumeration;
};

// The depth/stencil formats the device takes, each bit limit at the limit and one past it.
TEST_F(DeviceEnumerationTest, DepthStencilFormatsMeetTheBitLimitsAtTheLimit) {
    struct Case {
        const char* name;
        std::uint32_t depthBits, stencilBits;
        std::vector<std::uint32_t> formats;
    };
    const Case cases[] = {
        {"16 depth bits",
         16,
         0,
         {plat::gl::kD16, plat::gl::kD24X8, plat::gl::kD24S8, plat::gl::kD24X4S4, plat::gl::kD32}},
        {"17 depth bits",
         17,
         0,
         {plat::gl::kD24X8, plat::gl::kD24S8, plat::gl::kD24X4S4, plat::gl::kD32}},
        {"4 stencil bits", 15, 4, {plat::gl::kD24S8, plat::gl::kD24X4S4}},
        {"5 stencil bits", 15, 5, {plat::gl::kD24S8}},
    };
    script.adapters[0].depthFormats = {plat::gl::kD16,   plat::gl::kD15S1,   plat::gl::kD24X8,
                                       plat::gl::kD24S8, plat::gl::kD24X4S4, plat::gl::kD32};
    for (const Case& c : cases) {
        enumeration = DeviceEnumeration();
        enumeration.minDepthBits = c.depthBits;
        enumeration.minStencilBits = c.stencilBits;
        Enumerate();
        EXPECT_EQ(Items(Combination(false).depthStencilFormats), c.formats) << c.name;
        EXPECT_EQ(Items(Combination(true).depthStencilFormats), c.formats) << c.name;
    }
}

// Immediate and one-frame presenting always; every other frame and slower only full-screen
// and only when the device offers them.
TEST_F(DeviceEnumerationTest, PresentIntervalsOfWindowedAndFullScreenCombinations) {
    script.adapters[0].caps.presentationIntervals = 0x80000000u | 1 | 2 | 4 | 8;
    Enumerate();
    EXPECT_EQ(Items(Combination(false).presentIntervals),
              (std::vector<std::uint32_t>{0x80000000u, 0, 1, 2, 4, 8}));
    EXPECT_EQ(Items(Combination(true).presentIntervals),
              (std::vector<std::uint32_t>{0x80000000u, 0, 1}));
    script.adapters[0].caps.presentationIntervals = 1;
    enumeration = DeviceEnumeration();
    Enumerate();
    EXPECT_EQ(Items(Combination(false).presentIntervals), (std::vector<std::uint32_t>{0, 1}));
    EXPECT_EQ(Items(Combination(true).presentIntervals), (std::vector<std::uint32_t>{0, 1}));
}

// Full-screen modes from 640 by 480 up, in order of size.
TEST_F(DeviceEnumerationTest, FullScreenModesStartAtTheSmallestSize) {
    script.adapters[0].modes = {{800, 600, 60, plat::gl::kX8R8G8B8},
                                {639, 480, 60, plat::gl::kX8R8G8B8},
                                {640, 479, 60, plat::gl::kX8R8G8B8},
                                {640, 480, 60, plat::gl::kX8R8G8B8}};
    Enumerate();
    std::vector<std::pair<std::uint32_t, std::uint32_t>> sizes;
    for (const plat::gl::DisplayMode& mode : enumeration.adapters[0]->displayModes)
        sizes.emplace_back(mode.width, mode.height);
    EXPECT_EQ(sizes,
              (std::vector<std::pair<std::uint32_t, std::uint32_t>>{{640, 480}, {800, 600}}));
}

} // namespace
