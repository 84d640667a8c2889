// The options sheet's cost: the sheet opened offscreen with all its pages, each page visited
// and Apply pressed (goal: under 150 ms), beside the search mask dialog of the database
// window opened in the same run.
#include "app/core/events/appeventbus.h"
#include "app/core/texts/messagecatalog.h"
#include "app/db/search/gamesearchmask.h"
#include "app/dbwindow/search/csearchmask.h"
#include "app/looks/boardsettings/boardparams.h"
#include "app/optionssheet/optionssheet.h"
#include "app/settings/appparams.h"
#include "app/settings/chessparams.h"
#include "app/settings/clipboardparams.h"
#include "app/settings/enginesearchparams.h"
#include "app/settings/frameparams.h"
#include "app/settings/layoutparams.h"
#include "app/settings/playingparams.h"
#include "app/settings/trainingparams.h"
#include "app/shell/standinglobals.h"
#include "framework/base/zwbasedata.h"
#include "platform/controls/buttoncontrol.h"
#include "platform/dialogs/propertysheet.h"
#include "platform/window/guiapp.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

// The settings sets of one run and the resources the dialogs read.
struct OptionsBenchSettings {
    // Runs before the dialogs are made. The last argument of setenv is 1, so a value inherited
    // from the shell is overwritten and a run reads the resources of the source tree.
    OptionsBenchSettings() {
        plat::EnsureGuiApplication();
        setenv("ARDENIX_RESOURCES", (std::string(ARDENIX_SOURCE_DIR) + "/resources").c_str(), 1);
        // The manager is registered by address and is a member of this object, so the destructor
        // takes the registration back before the member dies. A second object alive at the same
        // time would lose its texts when the first one goes.
        SetProgramMessageManager(&messages);
    }
    ~OptionsBenchSettings() { SetProgramMessageManager(nullptr); }
    // The settings carry pointers to members of this object (tunes, frame, transcription, board),
    // so it must outlive the sheet that is built from them.
    OptionsSettings Settings() {
        OptionsSettings settings{app,
                                 chess,
                                 playing,
                                 engineSearch,
                                 layout,
                                 {board, serverBoard, nullptr, &tunes, true},
                                 training,
                                 clipboard,
                                 [](TrainingKind, DirEntry&) { return false; },
                                 &frame,
                                 {&transcription, [] {}},
                                 nullptr,
                                 {},
                                 &board,
                                 {}};
        settings.backgrounds.windows = {SString("Oak"), SString("Slate")};
        settings.backgrounds.boards = {SString("Marble"), SString("Felt")};
        // The process id is part of the name, so two runs at the same time do not share a file:
        // process 4711 gets ardenix-optionsbench-4711-Tarvesk.ini.
        settings.tablebaseFile =
            SString((std::filesystem::temp_directory_path() /
                     ("ardenix-optionsbench-" + std::to_string(getpid()) + "-Tarvesk.ini"))
                        .c_str());
        return settings;
    }

    ProgramMessageManager messages{0};
    AppEventBus bus;
    AppParams app;
    ChessParams chess;
    PlayingParams playing;
    EngineSearchParams engineSearch;
    QuarnLayoutParams layout;
    BoardParams board{SString("Board")};
    BoardParams serverBoard{SString("ServerBoard")};
    NameTunePlayer tunes;
    TrainingParams training;
    ClipboardParams clipboard;
    FrameParams frame;
    TranscriptData transcription;
};

// The settings are built once, outside the timed loop, so what Apply stores in one pass is what
// the next pass starts with. Opening, visiting, applying and closing are all timed.
void BM_OptionsSheetEveryPageAndApply(benchmark::State& state) {
    OptionsBenchSettings run;
    for (auto _ : state) {
        COptionsSheet sheet(nullptr, run.Settings());
        if (!sheet.Create(nullptr)) {
            state.SkipWithError("the sheet did not open");
            return;
        }
        // Each page is shown before Apply, because pages such as the clipboard and design pages
        // store nothing while they have no window.
        for (int page = 0; page < sheet.GetPageCount(); ++page)
            sheet.SetActivePage(page);
        // The command goes straight to the handler, packed as a click on the button would send it:
        // the control id with the notification code.
        sheet.OnCommand(plat::MAKEWPARAM(plat::ID_APPLY_NOW, plat::BN_CLICKED), 0);
        sheet.DestroyWindow();
    }
}
BENCHMARK(BM_OptionsSheetEveryPageAndApply)->Unit(benchmark::kMillisecond);

void BM_SearchMaskOpened(benchmark::State& state) {
    OptionsBenchSettings run;
    for (auto _ : state) {
        GameSearchMask mask;
        CSearchMask dialog(nullptr, mask, SString("Search"), false);
        if (!dialog.Create(CSearchMask::kTemplate, nullptr)) {
            // SkipWithError does not leave the loop by itself, hence the return.
            state.SkipWithError("the search mask did not open");
            return;
        }
        plat::DestroyWindow(dialog.m_hWnd);
    }
}
BENCHMARK(BM_SearchMaskOpened)->Unit(benchmark::kMillisecond);

} // namespace
