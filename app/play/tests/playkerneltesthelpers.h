#pragma once
// What the play-kernel tests share: a kernel on a hand-driven clock in front of the recorded
// message boxes, a real played-games database in a scratch folder, and the events broadcast.
#include "app/chess/gamecursor.h"
#include "app/chess/movenode.h"
#include "app/chess/position.h"
#include "app/chess/rzgame.h"
#include "app/chess/tests/chesstesthelpers.h"
#include "app/core/events/appevent.h"
#include "app/core/events/appeventbus.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/texts/messagecatalog.h"
#include "app/db/manager/dbmanager.h"
#include "app/db/tests/testfiles.h"
#include "app/game/clock/clockticksource.h"
#include "app/game/kernel/gamekernelwinlink.h"
#include "app/play/playgamekernel.h"
#include "app/play/tests/scriptedplaygameview.h"
#include "common/testing/testfolders.h"
#include "platform/system/uiservice.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace playtest {

// The move of a coordinate text such as "e2e4" or "e7e8q".
inline Move MoveOf(const std::string& text) {
    const int promotion =
        text.size() > 4 ? static_cast<int>(std::string(" kqnbrp").find(text[4])) : 0;
    return Move(chesstest::Square(text), chesstest::Square(text.substr(2)), promotion);
}

// A manager whose played-games database is a native database at a scratch path; without a
// path the database does not open.
class ScratchDatabaseManager : public DBManager {
public:
    Database* OpenStandardDatabase(int code, int variant) override {
        (void)variant;
        ++standardRequests;
        if (code != GameDocument::PlayGameKernel::kPlayedGamesDatabase || path.empty())
            return nullptr;
        return OpenDatabase(SString(path.c_str()), 0, 1);
    }
    std::string path;
    int standardRequests = 0;
};

// Records the kind, value and sender of every event on the bus.
class EventRecorder : public AppEventBusDevice {
public:
    struct Heard {
        std::int32_t kind;
        std::int32_t value;
        void* sender;
    };
    void OnAppEvent(AppEvent& event) override {
        heard.push_back({event.kind, event.value, event.broadcastData});
    }
    std::vector<Heard> heard;
};

// A play kernel with the program's messages, recorded message boxes and a played-games database
// in a scratch folder.
class PlayKernelTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("ARDENIX_RESOURCES", ardenix_testing::SourcePath("resources"), 1);
        SetProgramMessageManager(&messages);
        previousUi = plat::SetUiService(&ui);
        auto owned = std::make_unique<ScratchDatabaseManager>();
        manager = owned.get();
        manager->path = dir.Path("Played.rzh");
        SetDBManager(std::move(owned));
        kernel = std::make_unique<GameDocument::PlayGameKernel>(new RZGame, true, &link, ticks);
    }
    void TearDown() override {
        kernel.reset();
        SetDBManager(nullptr);
        plat::SetUiService(previousUi);
        SetProgramMessageManager(nullptr);
        unsetenv("ARDENIX_RESOURCES");
    }
    // Plays the moves as the user enters them; false when one is refused.
    bool UserPlays(const std::string& moves) {
        std::istringstream stream(moves);
        for (std::string text; stream >> text;) {
            const int before = kernel->GetCurrentPly();
            kernel->PlayMove(MoveOf(text), GameCursor::kModeOverwrite);
            if (kernel->GetCurrentPly() != before + 1)
                return false;
        }
        return true;
    }
    // The texts of the message boxes shown so far.
    std::vector<std::string> Shown() const {
        std::vector<std::string> texts;
        for (const plat::RecordedMessageBox& box : ui.boxes)
            texts.push_back(box.text);
        return texts;
    }
    static std::string Message(int id) { return GetMessageText(id).GetStr(); }

    ProgramMessageManager messages{0};
    plat::RecordingUiService ui;
    plat::UiService* previousUi = nullptr;
    FeedBackManager feedback;
    ScratchDatabaseManager* manager = nullptr;
    ScratchDir dir;
    GameKernelWinLink link;
    ManualClockTickSource ticks;
    // A view the tests give the kernel where they answer its questions.
    ScriptedPlayGameView playView;
    std::unique_ptr<GameDocument::PlayGameKernel> kernel;
};

} // namespace playtest
