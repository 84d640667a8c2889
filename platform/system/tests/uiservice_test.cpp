#include "platform/system/uiservice.h"

#include <gtest/gtest.h>

namespace {

struct DefaultCase {
    plat::UINT type;
    int answer;
};

} // namespace

TEST(UiService, DefaultAnswerIsTheDefaultButton) {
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
        EXPECT_EQ(console.MessageBox(nullptr, "text", "caption", c.type), c.answer);
    }
}

TEST(UiService, RecorderAnswersFromItsScriptThenTheDefault) {
    plat::RecordingUiService recorder;
    recorder.ScriptAnswers({plat::IDNO});
    EXPECT_EQ(recorder.MessageBox(nullptr, "Restart?", "Q", plat::MB_YESNO), plat::IDNO);
    EXPECT_EQ(recorder.MessageBox(nullptr, "Again?", "Q", plat::MB_YESNO), plat::IDYES);
    ASSERT_EQ(recorder.boxes.size(), 2u);
    EXPECT_EQ(recorder.boxes[0].text, "Restart?");
    EXPECT_EQ(recorder.boxes[0].answer, plat::IDNO);
    EXPECT_EQ(recorder.boxes[1].answer, plat::IDYES);

    std::string path;
    EXPECT_FALSE(recorder.ChooseFile(nullptr, true, {}, path));
    recorder.ScriptChoice("/tmp/a.pgn", 0x00FF00);
    EXPECT_TRUE(recorder.ChooseFile(nullptr, true, {{"Games", "*.pgn"}}, path));
    EXPECT_EQ(path, "/tmp/a.pgn");
    std::uint32_t color = 0;
    EXPECT_TRUE(recorder.ChooseColor(nullptr, color));
    EXPECT_EQ(color, 0x00FF00u);
}

TEST(UiService, ProgressDisplayKeepsWhatItShowsAndReportsCancel) {
    plat::RecordingUiService recorder;
    int cancels = 0;
    const plat::ProgressId id = recorder.CreateProgress(nullptr, 25083, 2, [&] { ++cancels; });
    ASSERT_NE(recorder.GetProgress(id), nullptr);
    EXPECT_FALSE(recorder.GetProgress(id)->visible);
    recorder.ShowProgress(id, true);
    recorder.SetProgressCaption(id, "Saving");
    recorder.SetProgressText(id, 1106, "3. games");
    recorder.SetProgressCloseAllowed(id, true);
    recorder.SetProgressRange(id, 1, 500);
    recorder.SetProgressPosition(id, 1, 120);
    recorder.SetProgressPosition(id, 7, 1); // no such bar
    const plat::ProgressState& state = *recorder.GetProgress(id);
    EXPECT_TRUE(state.visible);
    EXPECT_EQ(state.bars, 2);
    EXPECT_EQ(state.caption, "Saving");
    EXPECT_EQ(state.texts.at(1106), "3. games");
    EXPECT_TRUE(state.closeAllowed);
    EXPECT_EQ(state.range[1], 500);
    EXPECT_EQ(state.position[1], 120);
    recorder.PressProgressCancel(id);
    EXPECT_EQ(cancels, 1);
    recorder.DestroyProgress(id);
    EXPECT_EQ(recorder.GetProgress(id), nullptr);
}

TEST(UiService, InstalledServiceServesUntilReplaced) {
    plat::RecordingUiService recorder;
    plat::UiService* previous = plat::SetUiService(&recorder);
    EXPECT_EQ(&plat::GetUiService(), &recorder);
    plat::GetUiService().MessageBox(nullptr, "hello", "", plat::MB_OK);
    EXPECT_EQ(recorder.boxes.size(), 1u);
    EXPECT_EQ(plat::SetUiService(nullptr), &recorder);
    EXPECT_EQ(&plat::GetUiService(), previous);
}
