// The run-time object: loading the device library once, the texture cache, the grey colours
// and the sound system made on demand.
#include "app/game/direct3d/mediafiles.h"
#include "app/game/direct3d/tests/direct3dfixture.h"
#include "platform/sound/tests/wavesink.h"
#include "platform/system/tests/scratchfolder.h"

#include <cstdlib>
#include <filesystem>

namespace {

using DXRuntimeTest = Direct3DTest;

// A missing library does not make EnsureLoaded fail: both calls return true, and only the null
// Direct3D() tells a caller that there are no 3-D graphics. Code that needs the device therefore
// has to check the pointer and not the result.
TEST_F(DXRuntimeTest, AMissingLibraryIsReportedAtTheFirstEnsureLoadedOnly) {
    DXRuntime& dx = MakeRuntime(false);
    EXPECT_TRUE(dx.EnsureLoaded());
    EXPECT_TRUE(dx.EnsureLoaded());
    EXPECT_EQ(dx.Direct3D(), nullptr);
    EXPECT_EQ(deviceLoads, 1) << "never tried again in the run";
    EXPECT_EQ(ui.boxes.size(), 1u) << "message 3213 once";
    EXPECT_NE(dx.GetDebugText().find("not installed"), std::string::npos);
}

TEST_F(DXRuntimeTest, APresentLibraryGivesTheGraphicsSystemSilently) {
    DXRuntime& dx = MakeRuntime(true);
    EXPECT_TRUE(dx.EnsureLoaded());
    EXPECT_EQ(dx.Direct3D(), system);
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(DXRuntimeTest, TheRealLibraryIsOpenedByItsName) {
    // Mesa reads this variable when it picks its driver, so it is set before the library is
    // opened.
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    DXRuntime dx;
    SetDXRuntime(&dx);
    EXPECT_TRUE(dx.EnsureLoaded());
    // EnsureLoaded is true either way, so the pointer decides whether this machine can run the
    // rest.
    if (!dx.Direct3D())
        GTEST_SKIP() << dx.GetDebugText();
    EXPECT_EQ(dx.Direct3D()->GetAdapterCount(), 1u);
    SetDXRuntime(nullptr);
}

TEST_F(DXRuntimeTest, ATextureIsLoadedOnceAndAFailedOneIsTriedAgain) {
    DXRuntime& dx = MakeRuntime();
    MakeDevice(dx);
    const ScratchFolder scratch("ardenix-media-");
    const std::filesystem::path folder = scratch.path;
    std::filesystem::create_directories(folder);
    // The first load has to find nothing, so that the later success proves a failure is not
    // remembered.
    std::filesystem::remove(folder / "late.png");
    SetMediaFolders({folder});
    // A marker that is only compared and never dereferenced; starting from null, a call that wrote
    // null could not be told from one that wrote nothing.
    plat::gl::Texture* untouched = reinterpret_cast<plat::gl::Texture*>(0x1);
    EXPECT_EQ(dx.LoadTextureCached(SString(""), untouched), 0);
    EXPECT_EQ(untouched, reinterpret_cast<plat::gl::Texture*>(0x1)) << "empty name: left alone";

    plat::gl::Texture* texture = nullptr;
    EXPECT_LT(dx.LoadTextureCached(SString("late.png"), texture), 0);
    EXPECT_EQ(texture, nullptr);
    ASSERT_EQ(
        std::system(("convert -size 4x2 xc:red '" + (folder / "late.png").string() + "'").c_str()),
        0);
    EXPECT_EQ(dx.LoadTextureCached(SString("late.png"), texture), 0) << "tried again";
    ASSERT_NE(texture, nullptr);
    plat::gl::Texture* again = nullptr;
    // The pointer starts as null, so its equality with the first one shows that the cache filled
    // it in. The single CreateTexture covers all three loads by this name: the failed one made
    // none and the last one reused the second's.
    EXPECT_EQ(dx.LoadTextureCached(SString("late.png"), again), 0);
    EXPECT_EQ(again, texture);
    EXPECT_EQ(log->Count("CreateTexture"), 1);
    // The cache owns the texture: two pointers were handed out, yet there is one release, and
    // neither pointer may be used afterwards.
    dx.ReleaseTextureCache();
    EXPECT_EQ(log->Count("Release texture"), 1);
    SetMediaFolders({});
}

TEST_F(DXRuntimeTest, GreyIsTheByteInEachColourAndNoAlpha) {
    // The byte is repeated in red, green and blue, so 0x80 becomes 0x808080; the top byte stays 0,
    // and a caller that needs an opaque colour has to add the alpha itself.
    EXPECT_EQ(DXRuntime::MakeGrey(0x80), 0x808080u);
    EXPECT_EQ(DXRuntime::MakeGrey(0xFF), 0xFFFFFFu);
    EXPECT_EQ(DXRuntime::MakeGrey(0), 0u);
}

// The runtime remembers the attempt and not only its result. Three creates give one load, because
// the release between them finds no system and leaves the attempt marked as made.
TEST_F(DXRuntimeTest, TheSoundSystemIsMadeOnceUntilItIsReleased) {
    soundPresent = false;
    DXRuntime& dx = MakeRuntime();
    dx.CreateDirectSound();
    dx.CreateDirectSound();
    EXPECT_EQ(soundLoads, 1) << "a failed attempt is not repeated until a release";
    dx.ReleaseDirectSound();
    dx.CreateDirectSound();
    EXPECT_EQ(soundLoads, 1) << "a release without a system changes nothing";
}

TEST_F(DXRuntimeTest, ASecondSoundSystemComesOnlyAfterTheRelease) {
    soundtest::WaveSink sink;
    soundPresent = true;
    DXRuntime& dx = MakeRuntime();
    dx.CreateDirectSound();
    if (!dx.DirectSound())
        GTEST_SKIP() << "no sound output";
    plat::SoundSystem* first = dx.DirectSound();
    dx.CreateDirectSound();
    EXPECT_EQ(dx.DirectSound(), first);
    EXPECT_EQ(soundLoads, 1);
    dx.ReleaseDirectSound();
    EXPECT_EQ(dx.DirectSound(), nullptr);
    dx.CreateDirectSound();
    // The new pointer is not compared with the first, since the allocator may hand out the same
    // address again; the load count of 2 is what proves a second system.
    EXPECT_NE(dx.DirectSound(), nullptr);
    EXPECT_EQ(soundLoads, 2);
}

TEST_F(DXRuntimeTest, TransparencyAntialiasingWritesItsTwoCodesAndOffWritesZero) {
    DXRuntime& dx = MakeRuntime();
    MakeDevice(dx);
    dx.SetTransparencyAntialias(true);
    dx.SetTransparencyAntialias(false);
    dx.SetMultisampleAntialias(true);
    // The whole log is compared, so order counts too: switching on writes state 181 twice,
    // switching off writes it once with 0, and multisampling has its own state, 161.
    EXPECT_EQ(log->Text(), "SetRenderState 181 1129272385\n"
                           "SetRenderState 181 1094800211\n"
                           "SetRenderState 181 0\n"
                           "SetRenderState 161 1\n");
}

} // namespace
