#pragma once
// What the window tests of the perspective board share: a 640 x 480 board on a host window
// with the default view settings, the program's resources and message catalog, a recording
// user-interface service and a feedback manager (the wait cursor goes through them), positions,
// pixel reads of the board's image, shadow counts and screenshots.
#include "app/boards/board3d/d3boardwin.h"
#include "app/boards/board3d/d3setting.h"
#include "app/boards/board3d/screengeometry.h"
#include "app/chess/classicalposition.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/texts/messagecatalog.h"
#include "framework/base/direntry.h"
#include "framework/draw/virtualdevice.h"
#include "framework/window/tests/controlfixture.h"
#include "platform/system/uiservice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

namespace board3dtest {

// Square names as in "e2" (a1 = 0, h8 = 63).
inline int Sq(const char* name) {
    return (name[0] - 'a') * 8 + (name[1] - '1');
}

inline Board StartingPieces() {
    ClassicalPosition position;
    position.SetStartPosition();
    return position.GetBoard();
}

// A board with the given pieces, e.g. {{"e1", 1}, {"e8", 9}}.
inline Board PiecesOf(std::initializer_list<std::pair<const char*, int>> pieces) {
    Board board;
    for (const auto& [square, code] : pieces)
        board.squares[Sq(square)] = static_cast<std::uint8_t>(code);
    return board;
}

class D3BoardTest : public HostWindowTest {
protected:
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 480;

    D3BoardTest() : HostWindowTest(Size(kWidth, kHeight), true) {}
    void SetUp() override {
        HostWindowTest::SetUp();
        setenv("ARDENIX_RESOURCES", ARDENIX_RESOURCE_FOLDER, 1);
        SetProgramMessageManager(&messages);
        previousUi = plat::SetUiService(&ui);
        D3Setting::Global().SetDefaults();
        board = std::make_unique<D3BoardWin>(host.get(), nullptr, Size(kWidth, kHeight), 2);
        board->ApplySettings(D3Setting::Global());
    }
    void TearDown() override {
        board.reset();
        D3Setting::Global().SetDefaults();
        plat::SetUiService(previousUi);
        SetProgramMessageManager(nullptr);
        unsetenv("ARDENIX_RESOURCES");
        HostWindowTest::TearDown();
    }

    D3Setting& Settings() { return D3Setting::Global(); }
    Color PixelAt(const Point& p) { return board->GetImage().GetPixel(p); }
    Bitmap Picture() { return board->GetImage().GetBitmap(Point(0, 0), Size(kWidth, kHeight)); }
    // How many pixels of two pictures of the board differ.
    int DifferentPixels(const Bitmap& a, const Bitmap& b) {
        VirtualDevice first(board->GetImage());
        VirtualDevice second(board->GetImage());
        first.SetOutputSize(Size(kWidth, kHeight), false);
        second.SetOutputSize(Size(kWidth, kHeight), false);
        first.DrawBitmap(Point(0, 0), a.GetHBitmap());
        second.DrawBitmap(Point(0, 0), b.GetHBitmap());
        int count = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                count += first.GetPixel(Point(x, y)) != second.GetPixel(Point(x, y));
        return count;
    }
    bool SamePicture(const Bitmap& a, const Bitmap& b) { return DifferentPixels(a, b) == 0; }
    // Pixels of the squares that only a shadow gives: every channel darkened to the shadow
    // grey or below. The lit squares are all brighter; the frame's dark side and the pieces
    // (whose faces turned from the light go black) are left out.
    int ShadowPixels() {
        std::vector<CPolygon> squares;
        for (int square = 0; square < 64; ++square)
            squares.push_back(board->SquarePolygon(square));
        int count = 0;
        for (int y = 0; y < kHeight; y += 2) {
            for (int x = 0; x < kWidth; x += 2) {
                const Point at(x, y);
                if (std::any_of(
                        board->Pieces().begin(), board->Pieces().end(),
                        [&at](const D3Solid* piece) { return piece->screenRect.IsInside(at); }))
                    continue;
                const Color c = PixelAt(at);
                if (std::max({c.Get8BitRed(), c.Get8BitGreen(), c.Get8BitBlue()}) >
                    D3BoardWin::kShadowGrey)
                    continue;
                count += std::any_of(squares.begin(), squares.end(), [x, y](const CPolygon& p) {
                    return PointInPolygon(p, Point(x, y));
                });
            }
        }
        return count;
    }
    // The screen point of a square's centre.
    Point CentreOf(int square) {
        const double a = Settings().SqSize;
        std::int32_t x = 0;
        std::int32_t y = 0;
        Settings().Project({a * (7 - square % 8) - 3.5 * a, a * (square / 8) - 3.5 * a, 0}, x, y);
        return Point(x, y);
    }
    void Save(const char* name) {
        const std::filesystem::path shots(ARDENIX_SCREENSHOTS);
        std::filesystem::create_directories(shots);
        EXPECT_EQ(Picture().Save(DirEntry(SString((shots / name).string().c_str()))), ERR_NONE);
    }

    ProgramMessageManager messages{0};
    plat::RecordingUiService ui;
    plat::UiService* previousUi = nullptr;
    FeedBackManager feedback;
    std::unique_ptr<D3BoardWin> board;
};

} // namespace board3dtest
