// The database window's File > Append Games and File > Create Text File as a user meets them in
// the running program on a real X display (Xvfb with openbox), beside scid's import and export of
// the same file in the same run. The program starts with a database window (the play frame's
// File > Open Database of the Fischer games); each round makes a new native database there
// (File > New Database), then times:
// - Append Games: from the menu item's click to the first look at the screen that shows the
//   list's rows, once the window manager's list shows the window's title counting every game of
//   the file with the file box and the copy's progress box gone (the title's moment is reported
//   beside it); the time the file box waited for the harness's typing is left out.
// - Create Text File: Edit > Select All, then from the Create Text File item's click to the
//   first look that shows the box saying the export is done with the written file no longer
//   growing, the sheet's wait for the typed file name left out; the file is checked to hold
//   every game.
// scid (tkscid as a child process, timed inside its interpreter as the other benchmarks of the
// import time it, so its start-up and window are left out) imports and exports the same file in
// each round, before or after ours by turns. The file is the real one of 145,716 games where the
// setting ARDENIX_BOOK_PGN names it (Debian's gnuchess-book source, book_1.02.pgn), else the
// repository's 5,000 real games. Figures: the rounds' medians of ours and scid and the median of
// the rounds' ratios (scid's seconds over ours), each round written to standard error with what
// the window manager showed between the answer and the end. Goals: Append Games at least 1.5x,
// Create Text File at least 1.2x scid.
#include "app/pgn/bench/scidimportpeer.h"
#include "desktop/bench/databasewindowdriver.h"
#include "desktop/harness/virtualdisplay.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kRounds = 5;
// The database the program starts its database window with, from the desktop paths' data.
constexpr const char* kStartDatabase = "Fischer games";
// The name the PGN file has in the program's home.
constexpr const char* kPgnName = "Book.pgn";

desktop::VirtualDisplay& Display() {
    static desktop::VirtualDisplay display;
    return display;
}

// The program to start: ARDENIX_BENCH_PROGRAM when set (another build of it, so that two builds
// can be measured in one series), else the one built beside the benchmark.
std::string ProgramToStart() {
    const char* other = std::getenv("ARDENIX_BENCH_PROGRAM");
    return other && *other ? other : ARDENIX_PROGRAM;
}

// The PGN file: the real file where the setting names it, else the repository's 5,000 games.
fs::path PgnFile() {
    const char* setting = std::getenv("ARDENIX_BOOK_PGN");
    if (setting != nullptr && fs::is_regular_file(setting))
        return setting;
    return fs::path(ARDENIX_SOURCE_DIR) / "testdata" / "pgn" /
           "gnuchess-book_book_1.02_first5000.pgn";
}

// The games of a PGN file: the lines that open a game's tags.
int GamesIn(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    int games = 0;
    for (std::string line; std::getline(in, line);)
        games += line.starts_with("[Event ");
    return games;
}

double Median(std::vector<double> values) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The figures of both commands over the rounds.
struct Series {
    std::vector<double> append, appendBox, appendAfterAnswer, appendFree, restingQuestion,
        listAfterTitle, appendCpu, scidImport, scidImportCpu, appendRatio;
    std::vector<double> textFile, textFileBox, textFileAfterAnswer, textFileCpu, scidExport,
        scidExportCpu, textFileRatio;
};

// What the window manager showed after the box's answer, in seconds from it: each title
// with its coming and going.
void WriteShown(const char* command, const desktop::CommandRun& run) {
    std::fprintf(stderr, "    %s shown after the answer:", command);
    for (const desktop::ShownTitle& title : run.shown) {
        const double came = std::chrono::duration<double>(title.came - run.answered).count();
        const double went = std::chrono::duration<double>(title.went - run.answered).count();
        if (went > 0)
            std::fprintf(stderr, " [%.3f-%.3f \"%s\"]", std::max(came, 0.0), went,
                         title.title.c_str());
    }
    std::fprintf(stderr, "\n");
}

void BM_AppendGamesAndCreateTextFileFromTheMenusBesideScid(benchmark::State& state) {
    if (!Display().Ready()) {
        state.SkipWithError(Display().Problem().c_str());
        return;
    }
    if (!fs::exists(scidpeer::kScid)) {
        state.SkipWithError("scid (/usr/games/tkscid) is not installed");
        return;
    }
    const fs::path source = PgnFile();
    const int games = GamesIn(source);
    if (games == 0) {
        state.SkipWithError("the PGN file is missing");
        return;
    }
    const fs::path shots = fs::path(ARDENIX_SCREENSHOTS) / "desktop-bench";
    fs::create_directories(shots);
    // The program's home stands where a user's does, among a few folders: the file boxes list
    // the folders beside each folder of the path they show, which below the temporary folder
    // the tests fill are thousands and cost the boxes tenths of a second.
    const fs::path homes = fs::path(ARDENIX_BUILD_DIR) / "desktop-bench-homes";
    fs::create_directories(homes);
    ::setenv("TMPDIR", homes.c_str(), 1);
    desktop::DatabaseWindowDriver program(ProgramToStart(), shots);
    // The file stands in the home under a name of its own (a link: the real file is not
    // copied), where the program writes its game index and settings beside it.
    const fs::path pgn = program.Home() / kPgnName;
    fs::create_symlink(fs::absolute(source), pgn);
    for (const auto& entry : fs::directory_iterator(ARDENIX_TEST_DATA))
        if (entry.path().stem() == kStartDatabase)
            fs::copy_file(entry.path(), program.Home() / entry.path().filename());
    std::string problem;
    if (!program.OpenDatabaseWindow(kStartDatabase, problem)) {
        state.SkipWithError(problem.c_str());
        return;
    }
    const fs::path scidFolder = homes / "scid";
    Series series;
    int round = 0;
    for (auto _ : state) {
        ++round;
        if (!program.NewDatabase(program.Home() / ("Round " + std::to_string(round)), problem)) {
            state.SkipWithError(problem.c_str());
            return;
        }
        // The file is appended as for the first time: its game index is made again.
        fs::remove(fs::path(pgn).replace_extension(".pgi"));
        scidpeer::ScidFigures scid;
        const auto runScid = [&] {
            fs::remove_all(scidFolder);
            fs::create_directories(scidFolder);
            const bool ran = scidpeer::RunScidImportExport(scidFolder, source, scid);
            fs::remove_all(scidFolder);
            return ran && scid.games == games;
        };
        // Scid goes first in every other round, so that neither side always meets the file in
        // the cache the other left.
        if (round % 2 == 0 && !runScid()) {
            state.SkipWithError("scid failed or counted other games");
            return;
        }
        const desktop::CommandRun append = program.AppendGames(pgn, games);
        if (!append.done) {
            state.SkipWithError(append.problem.c_str());
            return;
        }
        const fs::path exported = program.Home() / "Exported.pgn";
        const desktop::CommandRun textFile = program.CreateTextFile(exported);
        if (!textFile.done) {
            state.SkipWithError(textFile.problem.c_str());
            return;
        }
        const int written = GamesIn(exported);
        fs::remove(exported);
        if (written != games) {
            state.SkipWithError("Create Text File did not write every game");
            return;
        }
        if (round % 2 == 1 && !runScid()) {
            state.SkipWithError("scid failed or counted other games");
            return;
        }
        state.SetIterationTime(append.ProgramSeconds() + textFile.ProgramSeconds());
        series.append.push_back(append.ProgramSeconds());
        series.appendBox.push_back(append.BoxSeconds());
        series.appendAfterAnswer.push_back(append.AfterAnswerSeconds());
        series.appendFree.push_back(append.FreeAfterEndSeconds());
        series.restingQuestion.push_back(append.restingQuestionSeconds);
        series.listAfterTitle.push_back(append.ListAfterTitleSeconds());
        series.appendCpu.push_back(append.cpuSeconds);
        series.scidImport.push_back(scid.importSeconds);
        series.scidImportCpu.push_back(scid.importCpu);
        series.appendRatio.push_back(scid.importSeconds / append.ProgramSeconds());
        series.textFile.push_back(textFile.ProgramSeconds());
        series.textFileBox.push_back(textFile.BoxSeconds());
        series.textFileAfterAnswer.push_back(textFile.AfterAnswerSeconds());
        series.textFileCpu.push_back(textFile.cpuSeconds);
        series.scidExport.push_back(scid.exportSeconds);
        series.scidExportCpu.push_back(scid.exportCpu);
        series.textFileRatio.push_back(scid.exportSeconds / textFile.ProgramSeconds());
        std::fprintf(stderr,
                     "round %d: Append Games %.3f s (file box %.3f, after the answer %.3f, "
                     "processor %.2f, list %.3f after the title, tree answers %.3f later, %.3f at "
                     "rest), scid %.3f s (processor %.2f), "
                     "%.2fx; Create Text File %.3f s (sheet %.3f, after the answer %.3f, "
                     "processor %.2f), scid %.3f s (processor %.2f), %.2fx\n",
                     round, append.ProgramSeconds(), append.BoxSeconds(),
                     append.AfterAnswerSeconds(), append.cpuSeconds, append.ListAfterTitleSeconds(),
                     append.FreeAfterEndSeconds(), append.restingQuestionSeconds,
                     scid.importSeconds, scid.importCpu, series.appendRatio.back(),
                     textFile.ProgramSeconds(), textFile.BoxSeconds(),
                     textFile.AfterAnswerSeconds(), textFile.cpuSeconds, scid.exportSeconds,
                     scid.exportCpu, series.textFileRatio.back());
        WriteShown("Append Games", append);
        WriteShown("Create Text File", textFile);
    }
    if (program.CrashSignal() != 0) {
        state.SkipWithError("the program crashed");
        return;
    }
    state.counters["games"] = games;
    state.counters["append_s"] = Median(series.append);
    state.counters["append_file_box_s"] = Median(series.appendBox);
    state.counters["append_after_answer_s"] = Median(series.appendAfterAnswer);
    state.counters["append_tree_answers_after_s"] = Median(series.appendFree);
    state.counters["tree_question_at_rest_s"] = Median(series.restingQuestion);
    state.counters["append_list_after_title_s"] = Median(series.listAfterTitle);
    state.counters["append_processor_s"] = Median(series.appendCpu);
    state.counters["scid_import_s"] = Median(series.scidImport);
    state.counters["scid_import_processor_s"] = Median(series.scidImportCpu);
    state.counters["append_ratio"] = Median(series.appendRatio);
    state.counters["textfile_s"] = Median(series.textFile);
    state.counters["textfile_sheet_s"] = Median(series.textFileBox);
    state.counters["textfile_after_answer_s"] = Median(series.textFileAfterAnswer);
    state.counters["textfile_processor_s"] = Median(series.textFileCpu);
    state.counters["scid_export_s"] = Median(series.scidExport);
    state.counters["scid_export_processor_s"] = Median(series.scidExportCpu);
    state.counters["textfile_ratio"] = Median(series.textFileRatio);
}
BENCHMARK(BM_AppendGamesAndCreateTextFileFromTheMenusBesideScid)
    ->UseManualTime()
    ->Iterations(kRounds)
    ->Unit(benchmark::kSecond);

} // namespace
