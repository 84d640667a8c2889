#pragma once
// The fixture of the 3D board's pictures on llvmpipe: the build's 3-D data folder, the
// program's run-time object, a recording user interface with its feedback, and the design the
// test makes current in a scenery set of its own; the pictures are saved to screenshots/ and
// compared pixel by pixel.
#include "app/boards/boarddx/d3designsettings.h"
#include "app/boards/boarddx/tests/builddatafolder.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/game/direct3d/dxruntime.h"
#include "framework/draw/bitmap.h"
#include "platform/system/uiservice.h"
#include "platform/window/gdiobject.h"
#include "platform/window/imagecodec.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

// A square by its file letter and rank number (a1 = 0, a2 = 1, h8 = 63).
constexpr int PictureSquare(char file, int rank) {
    return (file - 'a') * 8 + rank - 1;
}

class BoardPicturesTest : public testing::Test {
protected:
    void SetUp() override {
        previousUi = plat::SetUiService(&ui);
        boarddxtesting::UseBuildsDataFolder();
        SetDXRuntime(&runtime);
    }
    void TearDown() override {
        boarddxtesting::ForgetBuildsDataFolder();
        SetDXRuntime(nullptr);
        plat::SetUiService(previousUi);
    }
    // The design current from now on, with its environment mapping on or off.
    void UseDesign(const char* name, bool envMapping) {
        scenery.Designs().emplace(name, MaterialParams(SString(name)));
        scenery.Current = SString(name);
        MaterialParams::GetCurrent(scenery).EnvMapping = envMapping;
    }
    static void Save(const Bitmap& picture, const std::string& name) {
        const std::filesystem::path shots(ARDENIX_SCREENSHOTS);
        std::filesystem::create_directories(shots);
        EXPECT_TRUE(plat::SavePngFile(picture.GetHBitmap(), (shots / (name + ".png")).c_str()));
    }
    // How many of every fourth pixel of two 640 x 480 pictures, from the row firstRow down,
    // differ by more than the threshold in the sum of their channels.
    static int Changed(const Bitmap& a, const Bitmap& b, int threshold = 0, int firstRow = 0) {
        const auto sum = [](plat::COLORREF c) {
            return int(c & 0xFF) + int((c >> 8) & 0xFF) + int((c >> 16) & 0xFF);
        };
        int changed = 0;
        for (int y = firstRow; y < 480; y += 4)
            for (int x = 0; x < 640; x += 4) {
                const plat::COLORREF p = plat::GetBitmapPixel(a.GetHBitmap(), x, y);
                const plat::COLORREF q = plat::GetBitmapPixel(b.GetHBitmap(), x, y);
                changed += p != q && std::abs(sum(p) - sum(q)) > threshold;
            }
        return changed;
    }

    plat::RecordingUiService ui;
    plat::UiService* previousUi = nullptr;
    FeedBackManager feedback;
    DXRuntime runtime;
    D3SceneryParams scenery{SString("Board")};
    D3DesignSettings view{&scenery};
};
