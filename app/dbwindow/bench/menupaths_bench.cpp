// The database window's File > Append Games of a PGN file and File > Create Text File of the
// database to PGN, through the functions those menu commands reach, beside scid's import and
// export of the same file in the same run. Append Games: a new native database held open by the
// database manager and shown in a game list, the file chosen in the file box (the chooser's
// answer set by the benchmark) and opened as a database for the first time (its game index
// made), the games copied under the manager's operation and progress, then the list refilled.
// Create Text File: Edit > Select All in the list, then the PGN export of the selection under
// its progress display (the sheet that names the file is left out: the benchmark names it).
// The file is the real one of 145,716 games where the setting ARDENIX_BOOK_PGN names it
// (Debian's gnuchess-book source, book_1.02.pgn), else the repository's 5,000 real games.
// Each round runs ours and then scid (tkscid as a child process, timed inside its interpreter
// so that its start-up is left out); the figures are the rounds' medians and the median of the
// rounds' ratios (scid's seconds over ours). Goals: Append Games at least 1.5x, Create Text
// File at least 1.2x scid. Ours also reports the peak resident memory above the base of each.
#include "app/core/feedback/feedbackmanager.h"
#include "app/db/database/database.h"
#include "app/db/database/gameroot.h"
#include "app/db/database/rzgdatabase.h"
#include "app/db/files/filestatus.h"
#include "app/db/manager/databasefilechoice.h"
#include "app/db/manager/dbmanager.h"
#include "app/db/manager/quarndbmanager.h"
#include "app/dbwindow/dblistfuncs.h"
#include "app/dbwindow/gamelistwindow.h"
#include "app/dbwindow/selectedgamearr.h"
#include "app/pgn/bench/scidimportpeer.h"
#include "app/pgn/pgndatabase.h"
#include "app/settings/textfileparams.h"
#include "framework/window/zwinit.h"
#include "platform/window/window.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <malloc.h>

// Named: the benchmarks of this folder build as one unit.
namespace menupathsbench {

namespace fs = std::filesystem;

// Rounds of ours beside scid.
constexpr int kRounds = 3;

fs::path Folder() {
    return fs::temp_directory_path() / "ardenix_menupaths_bench";
}

// The PGN file appended: the real file where the setting names it, else a copy of the
// repository's 5,000 real games in the benchmark's folder (the PGN database writes its game
// index beside the file).
fs::path PgnFile() {
    const char* setting = std::getenv("ARDENIX_BOOK_PGN");
    if (setting != nullptr && fs::is_regular_file(setting))
        return setting;
    const fs::path copy = Folder() / "book5000.pgn";
    std::error_code failed;
    fs::create_directories(Folder(), failed);
    fs::copy_file(fs::path(ARDENIX_DBWINDOW_BENCH_DATA) / "gnuchess-book_book_1.02_first5000.pgn",
                  copy, fs::copy_options::overwrite_existing, failed);
    return failed ? fs::path() : copy;
}

// The index file the PGN database keeps beside the file: removed before each append, as for a
// file the user appends for the first time.
fs::path PgnIndex(const fs::path& pgn) {
    fs::path index = pgn;
    return index.replace_extension(".pgi");
}

// A field of /proc/self/status ("VmRSS", "VmHWM") in megabytes.
double StatusMegabytes(const std::string& name) {
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);)
        if (line.starts_with(name + ":"))
            return std::stod(line.substr(name.size() + 1)) / 1024.0;
    return 0;
}

// The resident memory now, the high-water mark set back to it.
double ResetPeak() {
    ::malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
    return StatusMegabytes("VmRSS");
}

double Median(std::vector<double> values) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

double Since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// What the program has running while a database window is open: the window library with a
// shown host window, the feedback manager, the database manager that opens PGN files too,
// and the folders the file box starts in.
struct ProgramParts {
    ProgramParts() {
        ZWInit();
        RegisterPgnDatabaseKind();
        feedback = std::make_unique<FeedBackManager>();
        host = std::make_unique<Window>(static_cast<CWnd*>(nullptr), 0, WinKindTool);
        host->ChangeOutputSizePixel(Size(1000, 800));
        host->Show();
        fs::create_directories(Folder() / "root");
        SetGameRoot(DirEntry(SString(((Folder() / "root").string() + "/").c_str())));
        BindDatabaseChoiceFolders(&lastOpen, &lastOpenDB, &lastArc, &lastNew);
    }
    std::unique_ptr<FeedBackManager> feedback;
    std::unique_ptr<Window> host;
    QuarnDBManager manager;
    DirEntry lastOpen;
    DirEntry lastOpenDB;
    DirEntry lastArc;
    DirEntry lastNew;
};

// Lives as long as the process, as the Qt application does.
ProgramParts& Program() {
    static ProgramParts* parts = new ProgramParts;
    return *parts;
}

// Ours in one round: the seconds and the peak memory above the base of both commands, and the
// games each handled.
struct OurRound {
    bool done = false;
    double appendSeconds = 0;
    double appendMegabytes = 0;
    int appended = 0;
    double exportSeconds = 0;
    double exportMegabytes = 0;
    int exported = 0;
};

// The database settings the manager writes beside a file it opened ("book.ini"): removed after
// the round when the file had none before, so that the user's folder keeps only its own files.
fs::path PgnSettings(const fs::path& pgn) {
    fs::path settings = pgn;
    return settings.replace_extension(".ini");
}

OurRound RunOurs(const fs::path& pgn) {
    OurRound round;
    const bool hadSettings = fs::exists(PgnSettings(pgn));
    ProgramParts& program = Program();
    const fs::path folder = Folder() / "native";
    fs::remove_all(folder);
    fs::create_directories(folder);
    const SString path((folder / "Appended.rzh").string().c_str());
    // File > New Database: the new database opens in its window.
    { RzgDatabase create(path, true, false); }
    Database* target = program.manager.OpenDatabase(path);
    if (target == nullptr)
        return round;
    auto list = std::make_unique<GameListWindow>(program.host.get(), target,
                                                 Font(SString("DejaVu Sans"), 12));
    list->CreateFuncs();
    list->SetPosSizePixel(Point(0, 0), Size(1000, 800));
    list->Show();
    // File > Append Games, the file chosen in the file box.
    DatabaseFileChoice::SetAnswerer([&pgn](int, const DirEntry&, DirEntry& chosen) {
        chosen = DirEntry(SString(pgn.string().c_str()));
        return true;
    });
    fs::remove(PgnIndex(pgn));
    double base = ResetPeak();
    auto start = std::chrono::steady_clock::now();
    const int answer = program.manager.ImportFromChosenDatabase(nullptr, target);
    list->ResetContent();
    list->UpdateView(1);
    round.appendSeconds = Since(start);
    round.appendMegabytes = StatusMegabytes("VmHWM") - base;
    round.appended = target->GetGameCount();
    DatabaseFileChoice::SetAnswerer(nullptr);
    if (answer == EC_OK) {
        // Edit > Select All, then File > Create Text File as PGN.
        TextFileParams params;
        params.FormatStatus = TextFormatPgn;
        params.FileName = DirEntry(SString((Folder() / "Exported.pgn").string().c_str()));
        base = ResetPeak();
        start = std::chrono::steady_clock::now();
        list->SelectAllLines();
        const std::unique_ptr<SelectedGameArr> games = list->GetSelectedGames();
        bool cancelled = false;
        const bool written =
            games && list->GetFuncs()->WriteTextFile(params, *games, &cancelled) && !cancelled;
        round.exportSeconds = Since(start);
        round.exportMegabytes = StatusMegabytes("VmHWM") - base;
        round.exported = games ? games->GetCount() : 0;
        round.done = written;
    }
    list.reset();
    program.manager.CloseDatabase(target);
    fs::remove(Folder() / "Exported.pgn");
    fs::remove_all(folder);
    if (!hadSettings)
        fs::remove(PgnSettings(pgn));
    return round;
}

void BM_AppendGamesAndCreateTextFileBesideScid(benchmark::State& state) {
    if (!fs::exists(scidpeer::kScid)) {
        state.SkipWithError("scid (/usr/games/tkscid) is not installed");
        return;
    }
    const fs::path pgn = PgnFile();
    if (pgn.empty()) {
        state.SkipWithError("the PGN file is missing");
        return;
    }
    std::vector<double> ourAppend, ourExport, scidImport, scidExport, appendRatio, exportRatio;
    double appendMegabytes = 0;
    double exportMegabytes = 0;
    int games = 0;
    for (auto _ : state) {
        const OurRound ours = RunOurs(pgn);
        if (!ours.done || ours.appended != ours.exported) {
            state.SkipWithError("Append Games or Create Text File failed");
            return;
        }
        const fs::path scidFolder = Folder() / "scid";
        fs::remove_all(scidFolder);
        fs::create_directories(scidFolder);
        scidpeer::ScidFigures scid;
        if (!scidpeer::RunScidImportExport(scidFolder, pgn, scid)) {
            state.SkipWithError("scid failed");
            return;
        }
        fs::remove_all(scidFolder);
        if (scid.games != ours.appended) {
            state.SkipWithError("scid and ours count different games");
            return;
        }
        state.SetIterationTime(ours.appendSeconds + ours.exportSeconds);
        ourAppend.push_back(ours.appendSeconds);
        ourExport.push_back(ours.exportSeconds);
        scidImport.push_back(scid.importSeconds);
        scidExport.push_back(scid.exportSeconds);
        appendRatio.push_back(scid.importSeconds / ours.appendSeconds);
        exportRatio.push_back(scid.exportSeconds / ours.exportSeconds);
        appendMegabytes = std::max(appendMegabytes, ours.appendMegabytes);
        exportMegabytes = std::max(exportMegabytes, ours.exportMegabytes);
        games = ours.appended;
    }
    state.counters["games"] = games;
    state.counters["append_s"] = Median(ourAppend);
    state.counters["scid_import_s"] = Median(scidImport);
    state.counters["append_ratio"] = Median(appendRatio);
    state.counters["append_peak_above_base_mb"] = appendMegabytes;
    state.counters["textfile_s"] = Median(ourExport);
    state.counters["scid_export_s"] = Median(scidExport);
    state.counters["textfile_ratio"] = Median(exportRatio);
    state.counters["textfile_peak_above_base_mb"] = exportMegabytes;
}
BENCHMARK(BM_AppendGamesAndCreateTextFileBesideScid)
    ->UseManualTime()
    ->Iterations(kRounds)
    ->Unit(benchmark::kSecond);

// The benchmark's folder goes once the rounds have run.
void BM_RemoveMenuPathFiles(benchmark::State& state) {
    for (auto _ : state)
        fs::remove_all(Folder());
}
BENCHMARK(BM_RemoveMenuPathFiles)->Iterations(1);

} // namespace menupathsbench
