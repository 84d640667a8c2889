#pragma once
// What the notation pane tests share: the window library started with a shown host window,
// games read from PGN files, a kernel on a game, and screenshots written into the build.
#include "app/chess/gamecursor.h"
#include "app/chess/rzgame.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/texts/messagecatalog.h"
#include "app/game/kernel/gamekernelwinlink.h"
#include "app/game/kernel/minigamekernel.h"
#include "app/pgn/filepgn.h"
#include "app/toolkit/lists/linewindow.h"
#include "app/toolkit/lists/listwindow.h"
#include "framework/window/window.h"
#include "framework/window/zwinit.h"
#include "platform/window/imagecodec.h"
#include "platform/window/window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

class PaneTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("ARDENIX_RESOURCES", ARDENIX_RESOURCE_FOLDER, 1);
        messages = std::make_unique<ProgramMessageManager>(0);
        SetProgramMessageManager(messages.get());
        ZWInit();
        feedback = std::make_unique<FeedBackManager>();
        host = std::make_unique<Window>(static_cast<CWnd*>(nullptr), 0, WinKindTool);
        host->ChangeOutputSizePixel(Size(640, 480));
        host->Show();
        Pump();
    }
    void TearDown() override {
        host.reset();
        Pump();
        feedback.reset();
        ZWExit();
        SetProgramMessageManager(nullptr);
        messages.reset();
        unsetenv("ARDENIX_RESOURCES");
    }
    static void Pump() {
        plat::MSG msg;
        while (plat::PeekMessage(&msg, nullptr, 0, 0, plat::PM_REMOVE))
            plat::DispatchMessage(&msg);
    }
    // The first game of a PGN file of the tests' data.
    static std::unique_ptr<RZGame> GameFromFile(const std::string& name) {
        std::ifstream file(std::string(ARDENIX_TEST_DATA) + "/" + name, std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        FilePgn pgn;
        pgn.OpenText(text.str());
        auto game = std::make_unique<RZGame>();
        EXPECT_EQ(pgn.ReadGame(1, *game), 0);
        return game;
    }
    // A kernel of its own copy of the game, with a view link that shows nothing.
    std::unique_ptr<GameDocument::MiniGameKernel> KernelOf(const RZGame& game) {
        return std::make_unique<GameDocument::MiniGameKernel>(new RZGame(game), true, &link);
    }
    static void SaveScreenshot(Window& window, const char* name) {
        std::filesystem::create_directories(ARDENIX_SCREENSHOTS);
        const std::string path = std::string(ARDENIX_SCREENSHOTS) + "/" + name;
        ASSERT_TRUE(plat::SaveWindowImage(window.GetHWND(), path));
        EXPECT_GT(std::filesystem::file_size(path), 0u);
    }
    // The colour of a pixel of a window's backing image.
    static plat::COLORREF Pixel(Window& window, int x, int y) {
        const plat::HDC dc = plat::GetDC(window.GetHWND());
        const plat::COLORREF colour = plat::GetPixel(dc, x, y);
        plat::ReleaseDC(window.GetHWND(), dc);
        return colour;
    }

    // The rows of a list's body below its last line that show anything but the background of
    // the first of them, the row where the painting stopped.
    static int DrawnRowsBelowTheLines(ListWindow& list) {
        const int first = list.GetLineCount() - list.GetTopLine();
        const int height = list.GetLineHeight();
        const plat::HWND body = list.GetBody()->GetHWND();
        const int bottom = list.GetBody()->GetOutputSizePixel().Height();
        const plat::HDC dc = plat::GetDC(body);
        const plat::COLORREF background = plat::GetPixel(dc, 1, first * height + 1);
        int drawn = 0;
        for (int row = first + 1; row < list.GetVisibleRows(); ++row) {
            bool any = false;
            for (int y = row * height; y < std::min((row + 1) * height, bottom) && !any; ++y)
                for (int x = 0; x < list.GetBodyWidth() && !any; ++x)
                    any = plat::GetPixel(dc, x, y) != background;
            drawn += any ? 1 : 0;
        }
        plat::ReleaseDC(body, dc);
        return drawn;
    }

    std::unique_ptr<ProgramMessageManager> messages;
    std::unique_ptr<FeedBackManager> feedback;
    std::unique_ptr<Window> host;
    GameKernelWinLink link;
};
