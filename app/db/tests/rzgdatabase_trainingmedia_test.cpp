// The audio files of training questions carried from one native database into another: by
// copy mode, after a failed copy, with stored names that try to leave the audio folder, and
// through an import of games.
#include "app/db/database/rzgdatabase.h"

#include "app/chess/moveannoblock.h"
#include "app/chess/trainingitem.h"
#include "app/db/database/importparameters.h"
#include "app/db/members/filerzh.h"
#include "app/db/tests/rzgdatabase_testgames.h"
#include "app/db/tests/testfiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// A move question naming the given audio files: the question's file in language 0, the
// second hint's in language 3, and the reply of its one answer in language 1.
MoveInputItem QuestionNaming(const char* question, const char* hint, const char* reply) {
    MoveInputItem item;
    item.SetText(1, 0, 0, SString("Find the best move"));
    item.SetMediaName(0, 1, SString(question));
    item.SetMediaName(3, 4, SString(hint));
    item.AddAnswer(CompactMove(12, 28, 0, 0));
    item.SetAnswerPoints(0, 5);
    item.SetLinkedFile(1, 0, SString(reply));
    return item;
}

// A block holding the question as a question read from storage holds it: as its payload.
void SetStoredQuestion(MoveAnnoBlock& block, const TrainingItem& item) {
    Bytes payload;
    WriteOptionalItem(&item, payload);
    block.SetTraining(std::make_unique<StoredAnnoObject>(payload));
}

// The question the block holds now.
std::unique_ptr<TrainingItemHolder> QuestionOf(const MoveAnnoBlock& block) {
    auto holder = std::make_unique<TrainingItemHolder>();
    if (const AnnoObject* held = block.GetTraining())
        holder->Read(held->ToPayload());
    return holder;
}

struct Names {
    std::string question, hint, reply;
};

Names NamesOf(const MoveAnnoBlock& block) {
    const auto holder = QuestionOf(block);
    const TrainingItem* item = holder->GetItem();
    if (item == nullptr)
        return {"<none>", "<none>", "<none>"};
    return {item->GetMediaName(0, 1).GetStr(), item->GetMediaName(3, 4).GetStr(),
            item->GetLinkedFiles(1).at(0).GetStr()};
}

// Two native databases in a scratch folder, the source with audio files "q", "h" and "r".
class TrainingMediaTest : public ::testing::Test {
protected:
    TrainingMediaTest()
        : source(dir.SPath("lessons.rzh"), true, false),
          target(dir.SPath("copy.rzh"), true, false) {
        std::filesystem::create_directories(dir.Path("lessons.wav"));
        WriteAll(dir.Path("lessons.wav/q.wav"), {1});
        WriteAll(dir.Path("lessons.wav/h.wav"), {2, 2});
        WriteAll(dir.Path("lessons.wav/r.wav"), {3, 3, 3});
    }

    std::uint32_t AudioCounter() { return target.headerFile->GetFileHeader().audioCounter; }

    ScratchDir dir;
    RzgDatabase source;
    RzgDatabase target;
};

TEST_F(TrainingMediaTest, KeepModeLeavesTheQuestionAlone) {
    MoveAnnoBlock block;
    SetStoredQuestion(block, QuestionNaming("q", "h", "r"));
    const Bytes before = block.GetTraining()->ToPayload();
    EXPECT_TRUE(target.CopyTrainingMedia(&source, 2, &block));
    EXPECT_EQ(block.GetTraining()->ToPayload(), before);
    EXPECT_FALSE(std::filesystem::exists(dir.Path("copy.wav/0.wav")));
}

TEST_F(TrainingMediaTest, CopyModeCopiesEveryNameAsAudio) {
    MoveAnnoBlock block;
    SetStoredQuestion(block, QuestionNaming("q", "h", "r"));
    EXPECT_TRUE(target.CopyTrainingMedia(&source, 1, &block));
    const Names names = NamesOf(block);
    // Language 0 first (its question file), then language 1 (the reply), then language 3.
    EXPECT_EQ(names.question, "0");
    EXPECT_EQ(names.reply, "1");
    EXPECT_EQ(names.hint, "2");
    EXPECT_EQ(ReadAll(dir.Path("copy.wav/0.wav")), (Bytes{1}));
    EXPECT_EQ(ReadAll(dir.Path("copy.wav/1.wav")), (Bytes{3, 3, 3}));
    EXPECT_EQ(ReadAll(dir.Path("copy.wav/2.wav")), (Bytes{2, 2}));
    EXPECT_EQ(AudioCounter(), 3u);
    // The rest of the question is untouched.
    const auto holder = QuestionOf(block);
    EXPECT_TRUE(holder->GetItem()->GetText(1, 0, 0) == "Find the best move");
    EXPECT_EQ(holder->GetItem()->maxPoints, 5);
}

TEST_F(TrainingMediaTest, NamesAfterAFailedCopyAreCleared) {
    MoveAnnoBlock block;
    SetStoredQuestion(block, QuestionNaming("q", "h", "missing"));
    EXPECT_FALSE(target.CopyTrainingMedia(&source, 1, &block));
    const Names names = NamesOf(block);
    EXPECT_EQ(names.question, "0");
    EXPECT_EQ(names.reply, "");
    EXPECT_EQ(names.hint, ""); // not tried once a copy failed
    EXPECT_EQ(AudioCounter(), 1u);
    EXPECT_FALSE(std::filesystem::exists(dir.Path("copy.wav/1.wav")));
}

TEST_F(TrainingMediaTest, DropModeClearsEveryName) {
    MoveAnnoBlock block;
    SetStoredQuestion(block, QuestionNaming("q", "h", "r"));
    EXPECT_TRUE(target.CopyTrainingMedia(&source, 0, &block));
    const Names names = NamesOf(block);
    EXPECT_EQ(names.question, "");
    EXPECT_EQ(names.hint, "");
    EXPECT_EQ(names.reply, "");
    EXPECT_EQ(AudioCounter(), 0u);
    EXPECT_TRUE(QuestionOf(block)->GetItem()->GetText(1, 0, 0) == "Find the best move");
}

TEST_F(TrainingMediaTest, BlocksWithoutAQuestionStayAsTheyAre) {
    MoveAnnoBlock none;
    EXPECT_TRUE(target.CopyTrainingMedia(&source, 1, &none));
    EXPECT_FALSE(none.HasTraining());
    MoveAnnoBlock empty;
    empty.SetTraining(std::make_unique<StoredAnnoObject>(Bytes{0, 0}));
    EXPECT_TRUE(target.CopyTrainingMedia(&source, 0, &empty));
    EXPECT_EQ(empty.GetTraining()->ToPayload(), (Bytes{0, 0}));
}

TEST_F(TrainingMediaTest, NamesLeavingTheAudioFolderReachNoOutsideFile) {
    // Bait files where the raw names would lead from the source's audio folder.
    WriteAll(dir.Path("x.wav.wav"), {6, 6});
    std::filesystem::create_directories(dir.Path("lessons.wav/a"));
    WriteAll(dir.Path("lessons.wav/a/b.wav.wav"), {6, 6});
    for (const char* hostile :
         {"../x.wav", "/etc/passwd", "a\\b.wav", "..", "lessons.wav/../../x.wav"}) {
        MoveAnnoBlock block;
        SetStoredQuestion(block, QuestionNaming(hostile, "", ""));
        EXPECT_FALSE(target.CopyTrainingMedia(&source, 1, &block)) << hostile;
        EXPECT_EQ(NamesOf(block).question, "") << hostile;
    }
    EXPECT_EQ(AudioCounter(), 0u);
    EXPECT_FALSE(std::filesystem::exists(dir.Path("copy.wav/0.wav")));
}

TEST_F(TrainingMediaTest, QuestionHeldAsItemIsHandledToo) {
    MoveAnnoBlock block;
    block.SetTraining(std::make_unique<TrainingItemHolder>(
        std::make_unique<MoveInputItem>(QuestionNaming("r", "", ""))));
    EXPECT_TRUE(target.CopyTrainingMedia(&source, 1, &block));
    EXPECT_EQ(NamesOf(block).question, "0");
    EXPECT_EQ(ReadAll(dir.Path("copy.wav/0.wav")), (Bytes{3, 3, 3}));
}

TEST_F(TrainingMediaTest, ImportCarriesTheQuestionsAudioFiles) {
    RZGame game = rzgtest::MakeGame(11, 10, false);
    MoveAnnoBlock* annotations = game.body.mainLine.nodes[3].GetAnnotations();
    annotations->SetTraining(std::make_unique<TrainingItemHolder>(
        std::make_unique<MoveInputItem>(QuestionNaming("q", "h", "r"))));
    // A spoken comment on the same move marks the game as one with media files.
    annotations->SetMediaText(SString("h"), 16);
    ASSERT_EQ(source.AppendGame(&game), 0);

    for (int mode : {1, 0}) {
        RzgDatabase into(dir.SPath(("import" + std::to_string(mode) + ".rzh").c_str()), true,
                         false);
        ImportParameters params;
        params.mediaMode = static_cast<std::uint8_t>(mode);
        int last = 1;
        ASSERT_EQ(into.ImportRange(&source, 1, &last, &params), 0) << mode;
        RZGame loaded;
        ASSERT_EQ(into.LoadGame(1, &loaded, 0), 0) << mode;
        const MoveAnnoBlock* block = loaded.body.mainLine.nodes[3].annotations;
        ASSERT_NE(block, nullptr) << mode;
        const Names names = NamesOf(*block);
        const std::string folder = "import" + std::to_string(mode) + ".wav/";
        if (mode == 1) {
            // The spoken comment is copied first (file 0), then the question's three files.
            EXPECT_EQ(ReadAll(dir.Path(folder + names.question + ".wav")), (Bytes{1}));
            EXPECT_EQ(ReadAll(dir.Path(folder + names.hint + ".wav")), (Bytes{2, 2}));
            EXPECT_EQ(ReadAll(dir.Path(folder + names.reply + ".wav")), (Bytes{3, 3, 3}));
            EXPECT_EQ(into.headerFile->GetFileHeader().audioCounter, 4u);
        } else {
            EXPECT_EQ(names.question, "");
            EXPECT_EQ(names.hint, "");
            EXPECT_EQ(names.reply, "");
            EXPECT_FALSE(std::filesystem::exists(dir.Path(folder)));
        }
    }
}

} // namespace
