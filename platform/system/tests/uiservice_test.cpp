/*
 * Exercises the message box rules, the console and recording services, the progress displays and
 * the installed service. Two local subclasses open up what the services hide: one feeds paths to
 * the choosers, the other keeps the lines that would be printed. Most tests use a service object
 * of their own, so nothing carries over between them. The exception is the test of SetUiService,
 * which changes a process-wide pointer and has to reset it before its recorder goes out of scope.
 */
#include "platform/system/uiservice.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// A chooser that answers the given paths in turn, then cancels.
class ChoosingUiService : public plat::RecordingUiService {
public:
    explicit ChoosingUiService(std::vector<std::string> paths) : paths_(std::move(paths)) {}
    using plat::RecordingUiService::ChooseFile;
    // Replaces just the four-argument chooser. The five-argument one, which the using declaration
    // keeps visible beside this override, calls it once per round and adds the question about
    // replacing a file.
    bool ChooseFile(plat::HWND, bool, const std::vector<plat::FileFilter>&,
                    std::string& path) override {
        // Counted before the check for remaining paths, so a cancelled chooser counts as shown
        // too.
        ++shown;
        if (next_ >= paths_.size())
            return false;
        path = paths_[next_++];
        return true;
    }
    int shown = 0;

private:
    std::vector<std::string> paths_;
    std::size_t next_ = 0;
};

// The console service with the lines it would write to the standard error stream kept.
class ReportingConsoleService : public plat::ConsoleUiService {
public:
    std::vector<std::string> lines;

protected:
    // The base class hands each finished line to this hook, so the tests can compare whole lines
    // without capturing a stream.
    void Report(const std::string& line) override { lines.push_back(line); }
};

// One row for the tables of default answers and of refusals: the type bits passed in and the
// button id expected back.
struct DefaultCase {
    plat::UINT type;
    int answer;
};

} // namespace

TEST(UiService, DefaultAnswerIsTheDefaultButton) {
    // The default button number picks from the set's buttons in order. Yes, No, Cancel with the
    // third as default gives Cancel, while Retry, Cancel has nothing at that place and falls back
    // to its first button, Retry.
    const DefaultCase cases[] = {
        {plat::MB_OK, plat::IDOK},
        {plat::MB_OKCANCEL | plat::MB_DEFBUTTON2, plat::IDCANCEL},
        {plat::MB_YESNO | plat::MB_ICONQUESTION, plat::IDYES},
        {plat::MB_YESNO | plat::MB_DEFBUTTON2, plat::IDNO},
        {plat::MB_YESNOCANCEL | plat::MB_DEFBUTTON3, plat::IDCANCEL},
        {plat::MB_ABORTRETRYIGNORE | plat::MB_DEFBUTTON2, plat::IDRETRY},
        {plat::MB_RETRYCANCEL | plat::MB_DEFBUTTON3, plat::IDRETRY}, // no third button
    };
    plat::ConsoleUiService console;
    for (const auto& c : cases) {
        EXPECT_EQ(plat::MessageBoxDefaultAnswer(c.type), c.answer) << c.type;
        // The console must give the same answer as the free function, as it has nobody to ask.
        EXPECT_EQ(console.MessageBox(nullptr, "text", "caption", c.type), c.answer);
    }
}

// The refusal takes no step whatever the default button is: each button set with its first
// button as the default, and its last.
TEST(UiService, RefusalIsTheAnswerThatTakesNoStep) {
    // Cancel is the refusal where the set has it. Yes/No has none and gives No, Abort/Retry/Ignore
    // gives Abort, and a lone OK leaves no other answer.
    const DefaultCase cases[] = {
        {plat::MB_OK, plat::IDOK},
        {plat::MB_OKCANCEL, plat::IDCANCEL},
        {plat::MB_OKCANCEL | plat::MB_DEFBUTTON2, plat::IDCANCEL},
        {plat::MB_YESNO | plat::MB_ICONQUESTION, plat::IDNO},
        {plat::MB_YESNO | plat::MB_DEFBUTTON2, plat::IDNO},
        {plat::MB_YESNOCANCEL, plat::IDCANCEL},
        {plat::MB_YESNOCANCEL | plat::MB_DEFBUTTON3, plat::IDCANCEL},
        {plat::MB_ABORTRETRYIGNORE, plat::IDABORT},
        {plat::MB_ABORTRETRYIGNORE | plat::MB_DEFBUTTON3, plat::IDABORT},
        {plat::MB_RETRYCANCEL, plat::IDCANCEL},
        {plat::MB_RETRYCANCEL | plat::MB_DEFBUTTON2, plat::IDCANCEL},
    };
    for (const auto& c : cases)
        EXPECT_EQ(plat::MessageBoxRefusal(c.type), c.answer) << c.type;
}

TEST(UiService, RecorderAnswersFromItsScriptThenTheDefault) {
    plat::RecordingUiService recorder;
    // One scripted answer for two boxes: the first takes No, the second finds the script used up
    // and gets Yes, the default of its type.
    recorder.ScriptAnswers({plat::IDNO});
    EXPECT_EQ(recorder.MessageBox(nullptr, "Restart?", "Q", plat::MB_YESNO), plat::IDNO);
    EXPECT_EQ(recorder.MessageBox(nullptr, "Again?", "Q", plat::MB_YESNO), plat::IDYES);
    ASSERT_EQ(recorder.boxes.size(), 2u);
    EXPECT_EQ(recorder.boxes[0].text, "Restart?");
    EXPECT_EQ(recorder.boxes[0].answer, plat::IDNO);
    EXPECT_EQ(recorder.boxes[1].answer, plat::IDYES);

    std::string path;
    // No choice is scripted yet, so this chooser cancels. ScriptChoice then sets path and colour
    // together, and both kinds of chooser succeed from there on.
    EXPECT_FALSE(recorder.ChooseFile(nullptr, true, {}, path));
    recorder.ScriptChoice("/tmp/a.pgn", 0x00FF00);
    EXPECT_TRUE(recorder.ChooseFile(nullptr, true, {{"Games", "*.pgn"}}, path));
    EXPECT_EQ(path, "/tmp/a.pgn");
    std::uint32_t color = 0;
    EXPECT_TRUE(recorder.ChooseColor(nullptr, color));
    EXPECT_EQ(color, 0x00FF00u);
}

// Without windows every box answers its default button and every chooser is cancelled, each
// with a line that tells what was asked; nothing chosen is changed.
TEST(UiService, TheConsoleAnswersTheDefaultAndCancelsEveryChooser) {
    ReportingConsoleService console;
    // The second button of Yes, No, Cancel is the default here, which is why the first kept line
    // ends in "-> No".
    EXPECT_EQ(console.MessageBox(nullptr, "Save the game?", "Ardenix",
                                 plat::MB_YESNOCANCEL | plat::MB_DEFBUTTON2),
              plat::IDNO);
    // Path and colour are filled beforehand, so a cancelled chooser that wrote to them would be
    // noticed.
    std::string path = "/home/ann/game.pgn";
    EXPECT_FALSE(console.ChooseFile(nullptr, true, {}, path));
    EXPECT_FALSE(console.ChooseFile(nullptr, false, {}, path));
    EXPECT_FALSE(console.ChooseFolder(nullptr, "Database folder", path));
    EXPECT_EQ(path, "/home/ann/game.pgn");
    std::uint32_t color = 0x123456;
    EXPECT_FALSE(console.ChooseColor(nullptr, color));
    EXPECT_EQ(color, 0x123456u);
    // The whole list is compared, so the order, the wording and the count of one line per call all
    // matter.
    EXPECT_EQ(console.lines, (std::vector<std::string>{
                                 "[Ardenix] Save the game? -> No", "[Open file] -> Cancel",
                                 "[Save file] -> Cancel", "[Database folder] folder -> Cancel",
                                 "[Colour] -> Cancel"}));

    // The recorder cancels its choosers too until it has a scripted choice.
    plat::RecordingUiService recorder;
    EXPECT_FALSE(recorder.ChooseColor(nullptr, color));
    EXPECT_FALSE(recorder.ChooseFolder(nullptr, "Database folder", path));
    EXPECT_EQ(color, 0x123456u);
    EXPECT_EQ(path, "/home/ann/game.pgn");
}

TEST(UiService, ProgressDisplayKeepsWhatItShowsAndReportsCancel) {
    plat::RecordingUiService recorder;
    int cancels = 0;
    // The callback holds a reference to the local counter, so the counter is declared before it
    // and outlives its use.
    const plat::ProgressId id = recorder.CreateProgress(nullptr, 25083, 2, [&] { ++cancels; });
    // An assertion rather than an expectation, because the next line dereferences the pointer.
    ASSERT_NE(recorder.GetProgress(id), nullptr);
    EXPECT_FALSE(recorder.GetProgress(id)->visible);
    recorder.ShowProgress(id, true);
    recorder.SetProgressCaption(id, "Saving");
    recorder.SetProgressText(id, 1106, "3. games");
    recorder.SetProgressCloseAllowed(id, true);
    recorder.SetProgressRange(id, 0, 40);
    recorder.SetProgressPosition(id, 0, 4);
    recorder.SetProgressRange(id, 1, 500);
    recorder.SetProgressPosition(id, 1, 120);
    // No such bars: below the first and beyond the second.
    for (const int bar : {-1, 2, 7}) {
        // These calls must be dropped without touching the stored vectors. The comparison with
        // {40, 500} and {4, 120} below would show a stray 9.
        recorder.SetProgressRange(id, bar, 9);
        recorder.SetProgressPosition(id, bar, 9);
    }
    // Refers to the state kept inside the recorder, so it may be read only until DestroyProgress
    // removes that entry.
    const plat::ProgressState& state = *recorder.GetProgress(id);
    EXPECT_TRUE(state.visible);
    EXPECT_EQ(state.bars, 2);
    EXPECT_EQ(state.caption, "Saving");
    EXPECT_EQ(state.texts.at(1106), "3. games");
    EXPECT_TRUE(state.closeAllowed);
    EXPECT_EQ(state.range, (std::vector<std::int64_t>{40, 500}));
    EXPECT_EQ(state.position, (std::vector<std::int64_t>{4, 120}));
    // The callback runs within this call, so the counter can be read straight after it.
    recorder.PressProgressCancel(id);
    EXPECT_EQ(cancels, 1);
    recorder.DestroyProgress(id);
    EXPECT_EQ(recorder.GetProgress(id), nullptr);
}

TEST(UiService, InstalledServiceServesUntilReplaced) {
    plat::RecordingUiService recorder;
    // With nothing installed before, this returns the default service, the same object that
    // GetUiService gives once the recorder is taken out again.
    plat::UiService* previous = plat::SetUiService(&recorder);
    EXPECT_EQ(&plat::GetUiService(), &recorder);
    plat::GetUiService().MessageBox(nullptr, "hello", "", plat::MB_OK);
    EXPECT_EQ(recorder.boxes.size(), 1u);
    // Null takes the recorder out while it is still alive. The installed pointer would otherwise
    // outlast the local object.
    EXPECT_EQ(plat::SetUiService(nullptr), &recorder);
    EXPECT_EQ(&plat::GetUiService(), previous);
}

TEST(UiService, ASaveThatWouldReplaceAFileAsksFirst) {
    // The process id in the name keeps test processes running side by side out of each other's
    // folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("uiservice-replace-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const std::string existing = (folder / "recorded game.mkv").string();
    // This name is never created on disk, so choosing it raises no question.
    const std::string fresh = (folder / "new game.mkv").string();
    std::ofstream(existing) << "kept";
    // What the user does and what must follow: the scripted answers, whether a path is chosen, and
    // how many questions and choosers appear. The path is compared only when one is chosen, so it
    // has no effect in the cancelled rows.
    struct Case {
        const char* name;
        bool open;
        bool ask;
        std::vector<int> answers;
        bool chosen;
        std::string path;
        int questions;
        int choosers;
    };
    for (const Case& c : {
             // In NoChoosesAgain the first chooser gives the existing file, No leads to a second
             // chooser, and that one gives the new name, which needs no question: one question,
             // two choosers. In DefaultCancels the script is empty, so the box answers its
             // default, Cancel.
             Case{"ReplaceAnswered", false, true, {plat::IDYES}, true, existing, 1, 1},
             Case{"NoChoosesAgain", false, true, {plat::IDNO}, true, fresh, 1, 2},
             Case{"CancelEnds", false, true, {plat::IDCANCEL}, false, existing, 1, 1},
             Case{"DefaultCancels", false, true, {}, false, existing, 1, 1},
             Case{"NotAsked", false, false, {}, true, existing, 0, 1},
             Case{"OpeningNeverAsks", true, true, {}, true, existing, 0, 1},
         }) {
        ChoosingUiService service({existing, fresh});
        service.ScriptAnswers(c.answers);
        std::string path;
        EXPECT_EQ(service.ChooseFile(nullptr, c.open, {}, path, c.ask), c.chosen) << c.name;
        if (c.chosen)
            EXPECT_EQ(path, c.path) << c.name;
        ASSERT_EQ(service.boxes.size(), static_cast<std::size_t>(c.questions)) << c.name;
        EXPECT_EQ(service.shown, c.choosers) << c.name;
        if (c.questions > 0) {
            EXPECT_NE(service.boxes[0].text.find("\"recorded game.mkv\" already exists"),
                      std::string::npos)
                << c.name << ": " << service.boxes[0].text;
            // The low four bits hold the button set. Masking keeps the icon and default button
            // bits out of the comparison.
            EXPECT_EQ(service.boxes[0].type & 0xF, plat::MB_YESNOCANCEL) << c.name;
        }
    }
    // A chooser closed without a choice ends the choice at once.
    ChoosingUiService cancelled({});
    // Starts as the existing file, so going on to the replace check after a cancelled chooser
    // would raise a question and fail the test.
    std::string path = existing;
    EXPECT_FALSE(cancelled.ChooseFile(nullptr, false, {}, path, true));
    EXPECT_EQ(cancelled.shown, 1);
    EXPECT_TRUE(cancelled.boxes.empty());
    std::filesystem::remove_all(folder);
}
