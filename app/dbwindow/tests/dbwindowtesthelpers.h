#pragma once
// What the database-window tests share: the window library started with a shown host
// window, a feedback manager and an event bus, a native database of generated games in a
// scratch folder, and keys sent to a window as platform messages.
#include "app/core/events/appeventbus.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/texts/messagecatalog.h"
#include "app/db/database/importparameters.h"
#include "app/db/database/rzgdatabase.h"
#include "app/db/tests/rzgdatabase_testgames.h"
#include "app/db/tests/testfiles.h"
#include "app/pgn/pgndatabase.h"
#include "framework/window/window.h"
#include "framework/window/zwinit.h"
#include "platform/window/imagecodec.h"
#include "platform/window/window.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

// Imports every game of the real-game fixture (testdata/pgn) into a new native database at the
// path; the number of games imported.
inline int ImportFixture(const char* fixture, const SString& path) {
    const std::string source = std::string(ARDENIX_SOURCE_DIR) + "/testdata/pgn/" + fixture;
    PgnDatabase pgn(SString(source.c_str()), false, false);
    RzgDatabase native(path, true, false);
    ImportParameters params;
    int last = pgn.GetGameCount();
    if (last <= 0 || native.ImportRange(&pgn, 1, &last, &params) != 0)
        return 0;
    return native.GetGameCount();
}

class DBWindowTest : public ::testing::Test {
protected:
    // Games of the test database: game n is generated from seed n with 12 plies.
    static constexpr int kGames = 40;

    void SetUp() override {
        // The program's texts, so that titles, tabs and buttons read as in the program.
        setenv("ARDENIX_RESOURCES", ARDENIX_RESOURCE_FOLDER, 1);
        messages = std::make_unique<ProgramMessageManager>(0);
        SetProgramMessageManager(messages.get());
        ZWInit();
        feedback = std::make_unique<FeedBackManager>();
        host = std::make_unique<Window>(static_cast<CWnd*>(nullptr), 0, WinKindTool);
        host->ChangeOutputSizePixel(Size(900, 420));
        host->Show();
        path = scratch.SPath("Games list.rzh");
        {
            RzgDatabase writer(path, true, false);
            for (int n = 1; n <= kGames; ++n) {
                RZGame game = rzgtest::MakeGame(static_cast<unsigned>(n), 12);
                writer.AppendGame(&game);
            }
        }
        database = std::make_unique<RzgDatabase>(path, false, false);
        Pump();
    }
    void TearDown() override {
        host.reset();
        Pump();
        database.reset();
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
    // Sends the key to the window as a key press.
    static void Press(Window& window, unsigned key) {
        plat::SendMessage(window.GetHWND(), plat::WM_KEYDOWN, key, 0);
    }
    // Writes the window's picture to screenshots/<name> of the build folder.
    static void SaveScreenshot(Window& window, const std::string& name) {
        std::filesystem::create_directories(ARDENIX_SCREENSHOTS);
        const std::string file = std::string(ARDENIX_SCREENSHOTS) + "/" + name;
        ASSERT_TRUE(plat::SaveWindowImage(window.GetHWND(), file));
    }

    std::unique_ptr<ProgramMessageManager> messages;
    AppEventBus bus;
    ScratchDir scratch;
    SString path;
    std::unique_ptr<RzgDatabase> database;
    std::unique_ptr<FeedBackManager> feedback;
    std::unique_ptr<Window> host;
};
