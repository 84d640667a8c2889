// The engine-assistance analysis from the product database window's command, in the running
// application with the program's bindings: the selected games are graded into the target the
// user names and the log beside it ends with the summary; Cancel in the settings leaves no
// target and no log. The play window takes no commands while the settings are asked; the run's
// title shows in the message bar.
#include "app/analysis/cheating/cheatinganalysissettings.h"
#include "app/chess/rzgame.h"
#include "app/db/database/rzgdatabase.h"
#include "app/db/manager/databasefilechoice.h"
#include "app/db/manager/dbmanager.h"
#include "app/db/tests/testfiles.h"
#include "app/engines/configuredengine.h"
#include "app/gamewindow/gamewin/databasecheatinganalysis.h"
#include "app/pgn/filepgn.h"
#include "app/shell/cmessagebar.h"
#include "app/shell/frames/gameframewnd.h"
#include "app/shell/frames/laterframes.h"
#include "app/shell/frames/laterframewnd.h"
#include "app/shell/frames/quarndblistframewnd.h"
#include "app/shell/quarnwinmgr.h"
#include "app/shell/tests/programrun.h"
#include "app/shell/tests/shelltesthelpers.h"
#include "platform/system/uiservice.h"
#include "platform/window/window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The command of the window's Analysis menu.
constexpr plat::WPARAM kCheatingCommandId = 40420;

// A plain game frame stands in for the play frame: the play library lies above this one.
class StandInPlayFrame : public CGameFrameWnd {
public:
    StandInPlayFrame() : CGameFrameWnd(SString("Play")) {}
};

PlayFrameKind StandInPlayFrames() {
    PlayFrameKind kind;
    kind.open = [](const SString& title) -> CGameFrameWnd* {
        return OpenNewFrame<StandInPlayFrame>(title);
    };
    kind.isPlayFrame = [](const RZFrameWnd* frame) {
        return dynamic_cast<const StandInPlayFrame*>(frame) != nullptr;
    };
    kind.playWindow = [](const CGameFrameWnd* frame) { return frame->GetGameWin(); };
    return kind;
}

class CheatingCommandRun : public ::testing::Test {
protected:
    CheatingCommandRun()
        : config_("XDG_CONFIG_HOME", (folders.root / "config").c_str()),
          data_("XDG_DATA_HOME", (folders.root / "data").c_str()),
          runtime_("XDG_RUNTIME_DIR", (folders.root / "run").c_str()),
          bus_("DBUS_SESSION_BUS_ADDRESS", nullptr) {
        previousUi_ = plat::SetUiService(&ui);
        savedPlayFrames_ = GetPlayFrameKind();
        SetPlayFrameKind(StandInPlayFrames());
        savedHooks_ = GetProductAnalysisHooks();
        InstallDatabaseCheatingAnalysis();
        QuarnDBListFrameWnd::SetLobbyStaff(true);
        std::ofstream(scratch.Path("Fake.uci"))
            << "[ENGINE]\nName=Fake\nFilename=" << ARDENIX_FAKE_UCI_ENGINE << "\n";
        DatabaseFileChoice::SetAnswerer([this](int, const DirEntry&, DirEntry& chosen) {
            chosen = DirEntry(scratch.SPath("Graded.rzh"));
            return true;
        });
    }
    ~CheatingCommandRun() override {
        DatabaseFileChoice::SetAnswerer(nullptr);
        CheatingAnalysisSettings::SetDialog(nullptr);
        QuarnDBListFrameWnd::SetLobbyStaff(false);
        GetProductAnalysisHooks() = savedHooks_;
        SetPlayFrameKind(savedPlayFrames_);
        plat::SetUiService(previousUi_);
    }

    // The settings dialog answers OK with the test engine, or Cancel; it notes the display
    // flags of the play window it runs over.
    void DialogAnswers(bool ok) {
        CheatingAnalysisSettings::SetDialog([this, ok](CheatingAnalysisSettings& settings) {
            auto* frames = dynamic_cast<QuarnWinMgr*>(GetFrameWinMgr());
            CGameFrameWnd* play = frames ? frames->FindLastPlayFrame() : nullptr;
            flagsWhileAsked.push_back(
                play && play->GetGameWin() ? play->GetGameWin()->GetDisplayFlags() : 0xBADu);
            if (!ok)
                return false;
            ChessEngine64::EngineSpec& engine = settings.GetEngineSpec();
            engine.Path = SString(ARDENIX_FAKE_UCI_ENGINE);
            engine.Ini = scratch.SPath("Fake.uci");
            engine.Title = SString("Fake");
            engine.Name = SString("Fake");
            engine.HashKB = 1024;
            settings.LoadEngine();
            return true;
        });
    }
    // The timed openings in a native database.
    SString MakeSource() {
        std::ifstream file(
            ardenix_testing::SourcePath("testdata/pgn/gnuchess-book_timed_openings.pgn"),
            std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        FilePgn pgn;
        pgn.OpenText(text.str());
        const SString path = scratch.SPath("Timed.rzh");
        RzgDatabase source(path, true, false);
        for (int n = 1; n <= 3; ++n) {
            RZGame game;
            EXPECT_EQ(pgn.ReadGame(n, game), 0);
            source.AppendGame(&game);
        }
        return path;
    }
    // Runs the script with the database open in a product database window, its games
    // selected.
    void Run(const SString& path, const std::function<void(QuarnDBListFrameWnd&)>& script) {
        shelltest::ScriptedApp app([&](shelltest::ScriptedApp& self) {
            auto* frames = dynamic_cast<QuarnWinMgr*>(GetFrameWinMgr());
            ASSERT_NE(frames, nullptr);
            Database* database = GetDBManager()->OpenDatabase(path);
            ASSERT_NE(database, nullptr);
            auto* frame = dynamic_cast<QuarnDBListFrameWnd*>(frames->OpenDBListFrame(database));
            GetDBManager()->CloseDatabase(database);
            ASSERT_NE(frame, nullptr);
            frames->FrameActivated(frame);
            frame->GetGameList()->SelectAll();
            script(*frame);
            plat::PostMessage(self.GetMainFrameHandle(), plat::WM_CLOSE, 0, 0);
        });
        char name[] = "Ardenix11";
        char* argv[] = {name, nullptr};
        EXPECT_EQ(app.Main(1, argv), 0);
    }
    std::vector<std::string> LogLines() const {
        std::ifstream file(scratch.Path("Graded.txt"));
        std::vector<std::string> lines;
        for (std::string line; std::getline(file, line);)
            lines.push_back(line.substr(0, line.find('\r')));
        return lines;
    }
    int TargetGames() const {
        RzgDatabase target(scratch.SPath("Graded.rzh"), false, false);
        return target.GetGameCount();
    }

    shelltest::ProgramFolders folders;
    ScratchDir scratch;
    plat::RecordingUiService ui;
    std::vector<std::uint32_t> flagsWhileAsked;

private:
    shelltest::ScopedEnvironment config_;
    shelltest::ScopedEnvironment data_;
    shelltest::ScopedEnvironment runtime_;
    shelltest::ScopedEnvironment bus_;
    plat::UiService* previousUi_ = nullptr;
    ProductAnalysisHooks savedHooks_;
    PlayFrameKind savedPlayFrames_;
};

TEST_F(CheatingCommandRun, TheSelectedGamesAreGradedIntoTheTargetWithTheLog) {
    const SString path = MakeSource();
    Run(path, [&](QuarnDBListFrameWnd& frame) {
        // Cancel: no target, no log, the play window's commands back.
        DialogAnswers(false);
        plat::SendMessage(frame.GetHwnd(), plat::WM_COMMAND, kCheatingCommandId, 0);
        EXPECT_FALSE(std::filesystem::exists(scratch.Path("Graded.rzh")));
        EXPECT_FALSE(std::filesystem::exists(scratch.Path("Graded.txt")));

        DialogAnswers(true);
        plat::SendMessage(frame.GetHwnd(), plat::WM_COMMAND, kCheatingCommandId, 0);
        auto* frames = dynamic_cast<QuarnWinMgr*>(GetFrameWinMgr());
        CGameFrameWnd* play = frames->FindLastPlayFrame();
        ASSERT_NE(play, nullptr);
        ASSERT_NE(play->GetGameWin(), nullptr);
        EXPECT_EQ(play->GetGameWin()->GetDisplayFlags(), 0xFFFFFFFFu);
        // The run's title stays in the message bar of the frame that was active.
        RZFrameWnd* active = frames->GetActiveFrame();
        ASSERT_NE(active, nullptr);
        ASSERT_NE(active->GetMessageBar(), nullptr);
        EXPECT_STREQ(active->GetMessageBar()->GetMessage(), "Cheating Analysis");
    });
    EXPECT_EQ(flagsWhileAsked, (std::vector<std::uint32_t>{0u, 0u}));
    EXPECT_EQ(TargetGames(), 3);
    const std::vector<std::string> lines = LogLines();
    ASSERT_GE(lines.size(), 8u);
    EXPECT_EQ(lines[0], "Cheating Analysis: Engine = Fake Speed=0");
    EXPECT_EQ(lines[2].rfind("Analysing Game #1 of about 3, ", 0), 0u) << lines[2];
    const auto summary = std::find(lines.begin(), lines.end(), "Summary:");
    ASSERT_NE(summary, lines.end());
    // The four players, Adams in all three games, one line each.
    EXPECT_EQ(lines.end() - summary, 1 + 4 + 2);
    EXPECT_EQ(summary[1].rfind("Adams", 0), 0u) << "sorted by name: " << summary[1];
    EXPECT_EQ(lines.back().rfind("Finished: ", 0), 0u);
}

} // namespace
