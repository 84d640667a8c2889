#include "app/shell/laterservices.h"

#include "app/db/tests/testfiles.h"
#include "app/engines/devicemanager.h"
#include "app/shell/tests/shelltesthelpers.h"
#include "platform/window/clipboard.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using shelltest::ScopedEnvironment;

// The five exchange formats are registered in their order under their names.
TEST(LaterServices, ClipboardFormatsRegisterFiveNamesInOrder) {
    const ClipboardFormats formats;
    const char* const expected[] = {"RZV Game", "PGN Game", "FEN Position", "Rich Text Format",
                                    "HTML Format"};
    for (int i = 0; i < ClipboardFormats::FormatCount; ++i) {
        const unsigned id = formats.GetFormat(static_cast<ClipboardFormats::Format>(i));
        ASSERT_NE(id, 0u) << expected[i];
        char name[64] = {};
        plat::GetClipboardFormatName(id, name, sizeof name);
        EXPECT_STREQ(name, expected[i]);
        if (i > 0)
            EXPECT_NE(id, formats.GetFormat(static_cast<ClipboardFormats::Format>(i - 1)));
    }
    EXPECT_EQ(formats.GetGameFormat(), formats.GetFormat(ClipboardFormats::NativeGame));
}

// The picture of a name is its bitmap in the resources' "bitmaps" folder, else its JPEG;
// an empty name or a missing file gives none and shows nothing; neither does a file that is no
// picture.
TEST(LaterServices, PicturesAreFoundAsBitmapThenJpeg) {
    ScratchDir resources;
    std::filesystem::create_directories(resources.Path("bitmaps"));
    for (const char* file : {"bitmaps/Both.bmp", "bitmaps/Both.jpg", "bitmaps/Photo.jpg"})
        std::ofstream(resources.Path(file)) << "x";
    ScopedEnvironment folder("ARDENIX_RESOURCES", resources.Path("").c_str());
    struct Case {
        const char* name;
        std::string file;
    };
    const std::vector<Case> cases = {
        {"Both", "Both.bmp"}, {"Photo", "Photo.jpg"}, {"Missing", ""}, {"", ""}};
    for (const Case& c : cases) {
        EXPECT_EQ(FindPictureFile(SString(c.name)).filename().string(), c.file) << c.name;
        EXPECT_FALSE(ShowPicture(nullptr, SString(c.name))) << c.name;
        EXPECT_FALSE(IsPictureShown()) << c.name;
    }
}

// A picture that loads shows in the picture window, a modeless dialog; a second picture goes
// into the same window, and closing it ends it.
TEST(LaterServices, ThePictureShowsInOneWindowUntilItIsClosed) {
    ScratchDir resources;
    std::filesystem::create_directories(resources.Path("bitmaps"));
    std::filesystem::create_directory_symlink(std::filesystem::path(ARDENIX_SOURCE_DIR) /
                                                  "resources" / "dialogs",
                                              resources.Path("dialogs"));
    for (const char* name : {"Start", "Other"})
        ASSERT_EQ(std::system(("convert -size 40x30 xc:red 'BMP3:" +
                               resources.Path(std::string("bitmaps/") + name + ".bmp") + "'")
                                  .c_str()),
                  0);
    ScopedEnvironment folder("ARDENIX_RESOURCES", resources.Path("").c_str());
    ASSERT_TRUE(ShowPicture(nullptr, SString("Start")));
    ASSERT_TRUE(IsPictureShown());
    EXPECT_TRUE(ShowPicture(nullptr, SString("Other"))) << "the shown window takes it";
    ClosePicture();
    EXPECT_FALSE(IsPictureShown());
    ClosePicture();
}

// The device manager is made on the first use and kept: the devices the device dialog started
// are there when it opens again.
TEST(LaterServices, TheDeviceManagerIsMadeOnceAndKept) {
    ExternalDeviceManager devices;
    ChessEngine64::DeviceManager& first = devices.GetDeviceManager();
    EXPECT_EQ(&devices.GetDeviceManager(), &first);
    EXPECT_EQ(first.GetDeviceCount(), 0);
}

} // namespace
