#pragma once
// What the product play tests share: the program's messages with recorded message boxes, a
// board window that records what it is asked, and the settings and objects a game environment
// reads of its kernel.
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/texts/messagecatalog.h"
#include "app/play/quarn/backgroundmusic.h"
#include "app/play/quarn/chatter.h"
#include "app/play/quarn/quarnboardview.h"
#include "app/play/quarn/quarngameenv.h"
#include "app/play/quarn/quarnplaysettings.h"
#include "common/testing/testfolders.h"
#include "framework/base/sstring.h"
#include "platform/system/uiservice.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace quarntest {

// A board window with a switchable character, animation speed and orientation.
class RecordingBoardView : public QuarnBoardView {
public:
    bool HasCharacter() const override { return character; }
    bool IsDirectXBoard() const override { return character; }
    void SetBoardText(const SString& text) override { texts.push_back(text.GetStr()); }
    std::int16_t GetAnimationSpeed() const override { return speed; }
    void SetAnimationSpeed(std::int16_t value) override { speed = value; }
    bool HasBoardSounds() const override { return withSounds; }
    void PlayNewGameSound(int a, int b, int c, int d, int e, int f) override {
        sounds.push_back("PlayNewGameSound " + std::to_string(a) + std::to_string(b) +
                         std::to_string(c) + std::to_string(d) + std::to_string(e) +
                         std::to_string(f));
    }
    void SetListenerPosition(int x, int y, int z) override {
        sounds.push_back("SetListenerPosition " + std::to_string(x) + std::to_string(y) +
                         std::to_string(z));
    }
    bool IsFlipped() const override { return flipped; }
    void SetFlipped(bool value) override { flipped = value; }

    bool character = false;
    bool withSounds = true;
    bool flipped = false;
    std::int16_t speed = 7;
    std::vector<std::string> texts;
    std::vector<std::string> sounds;
};

// The program's messages and recorded message boxes for one test.
class MessagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("ARDENIX_RESOURCES", ardenix_testing::SourcePath("resources"), 1);
        SetProgramMessageManager(&messages);
        previousUi = plat::SetUiService(&ui);
    }
    void TearDown() override {
        plat::SetUiService(previousUi);
        SetProgramMessageManager(nullptr);
        unsetenv("ARDENIX_RESOURCES");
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
};

} // namespace quarntest

#include "app/chess/gamecursor.h"
#include "app/chess/rzgame.h"
#include "app/chess/tests/chesstesthelpers.h"
#include "app/db/manager/dbmanager.h"
#include "app/engines/localenginemanager.h"
#include "app/game/clock/clockticksource.h"
#include "app/game/kernel/nowindowgamekernelwinlink.h"
#include "app/play/quarn/playquarngamekernel.h"
#include "app/play/quarn/playquarngamekernelgamewinlink.h"
#include "app/play/tests/playkerneltesthelpers.h"

#include <memory>
#include <sstream>

namespace quarntest {

// A product link without window: its own engine manager, and no panes.
class WindowlessQuarnLink : public PlayQuarnGameKernelGameWinLink {
public:
    LocalEngineManager* GetEngineManager() override { return &engines; }

private:
    LocalEngineManager engines;
};

// A product kernel without window on a hand-driven clock, with a played-games database in a
// scratch folder.
class QuarnKernelTest : public MessagesTest {
protected:
    void SetUp() override {
        MessagesTest::SetUp();
        auto owned = std::make_unique<playtest::ScratchDatabaseManager>();
        manager = owned.get();
        manager->path = dir.Path("Played.rzh");
        SetDBManager(std::move(owned));
        kernel = std::make_unique<PlayQuarnGameKernel>(new RZGame, true, &link, ticks);
        kernel->savedGameFolder = DirEntry(SString(dir.Path("").c_str()));
    }
    void TearDown() override {
        kernel.reset();
        SetDBManager(nullptr);
        MessagesTest::TearDown();
    }
    // Plays the moves as the user enters them; false when one is refused.
    bool UserPlays(const std::string& moves) {
        std::istringstream stream(moves);
        for (std::string text; stream >> text;) {
            const int before = kernel->GetCurrentPly();
            kernel->PlayMove(playtest::MoveOf(text), GameCursor::kModeOverwrite);
            if (kernel->GetCurrentPly() != before + 1)
                return false;
        }
        return true;
    }
    // Plays the move as the engine's.
    bool EnginePlays(const std::string& move) {
        return kernel->EnterProgramMove(playtest::MoveOf(move), GameCursor::kModeOverwrite);
    }

    playtest::ScratchDatabaseManager* manager = nullptr;
    ScratchDir dir;
    NoWindowGameKernelWinLink link;
    ManualClockTickSource ticks;
    std::unique_ptr<PlayQuarnGameKernel> kernel;
};

} // namespace quarntest
