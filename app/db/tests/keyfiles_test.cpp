// Creating and taking over key files: the supplied key names, a new key, the replace question,
// a cancelled choice that keeps the old key, and a take-over of the wrong kind of file.
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/texts/messagecatalog.h"
#include "app/db/keys/ckoio.h"
#include "app/db/manager/keyfiles.h"
#include "app/db/tests/englishtexts.h"
#include "app/db/tests/testfiles.h"
#include "platform/system/uiservice.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// The match is exact: a change of case, a folder in front or another extension each makes the name
// an ordinary one, so "big.cko" and "keys/Big.cko" are both refused.
TEST(IsSuppliedKeyFileName, OnlyTheExactNames) {
    const std::pair<const char*, bool> cases[] = {{"Big.cko", true},       {"Small.cko", true},
                                                  {"big.cko", false},      {"SMALL.CKO", false},
                                                  {"keys/Big.cko", false}, {"Big.ckn", false}};
    for (const auto& [name, supplied] : cases)
        EXPECT_EQ(IsSuppliedKeyFileName(SString(name)), supplied) << name;
}

// Records the path each file choice starts from.
class StartRecordingUi : public plat::RecordingUiService {
public:
    bool ChooseFile(plat::HWND owner, bool open, const std::vector<plat::FileFilter>& filters,
                    std::string& path) override {
        // The path is passed in and out: it arrives holding the starting folder, and the base call
        // may overwrite it with the scripted choice, so it has to be recorded first.
        starts.push_back(path);
        return plat::RecordingUiService::ChooseFile(owner, open, filters, path);
    }
    std::vector<std::string> starts;
};

// No database is ever created here. The key functions get only the path of games.rzh and derive
// the names of the key files beside it from that path.
class KeyFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The recording service goes in before the feedback manager is made and comes out after it
        // is destroyed, so the manager never outlives the service it was made under.
        previous = plat::SetUiService(&ui);
        feedback = std::make_unique<FeedBackManager>();
    }
    void TearDown() override {
        feedback.reset();
        plat::SetUiService(previous);
    }
    SString Db() const { return dir.SPath("games.rzh"); }
    // A main key that has classified five games.
    void MakeClassifiedKey(const SString& path) {
        FileCko key(path, 4);
        // The count of five is only a marker, as no games exist. A new key counts 0, so reading 5
        // later proves that the old key, or a copy of it, is in place.
        ASSERT_EQ(key.SetClassifiedCount(5), 0);
        // The key is shut down before the tests read the file's bytes or copy it, so that they see
        // what was written.
        key.Shutdown();
        // The position file belongs beside the key under the same base name: "other/source.rzh"
        // gives "other/source.cpo". A main key lacking it is not copied, so the take-over tests
        // depend on it.
        std::ofstream(DirEntry(path).GetPath().GetFull().GetStr() +
                      std::string(DirEntry(path).GetBase().GetStr()) + ".cpo")
            << std::string(34, '\0');
    }
    std::int32_t Classified() {
        FileCko key(Db(), 4);
        // Starting from -1 keeps a count that could not be read apart from the 0 of a new key.
        std::int32_t count = -1;
        key.GetClassifiedCount(&count);
        return count;
    }
    // A new key is first made under a "~newkey" name, such as games~newkey.cko, and none may
    // remain after a run, whether it succeeded or was given up. The scan covers the scratch folder
    // itself, not its subfolders.
    bool NoPendingFiles() const {
        for (const auto& file : fs::directory_iterator(dir.Path(".")))
            if (file.path().string().find("~newkey") != std::string::npos)
                return false;
        return true;
    }

    ScratchDir dir;
    StartRecordingUi ui;
    plat::UiService* previous = nullptr;
    std::unique_ptr<FeedBackManager> feedback;
    // The questions and choices show the program's English texts.
    EnglishTexts texts;
};

TEST_F(KeyFilesTest, ANewMainKeyMakesBothFiles) {
    // With no key in place there is nothing to replace, so this mode runs without a single
    // question.
    EXPECT_TRUE(CreateKeyFiles(Db(), 4, 0, kKeyModeNew));
    EXPECT_TRUE(fs::exists(dir.Path("games.cko")));
    EXPECT_TRUE(fs::exists(dir.Path("games.cpo")));
    EXPECT_TRUE(NoPendingFiles());
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(KeyFilesTest, ACancelledChoiceKeepsTheOldKey) {
    MakeClassifiedKey(Db());
    const auto before = ReadAll(dir.Path("games.cko"));
    // OK agrees to the replacement and Cancel then leaves the choice that follows. Agreeing alone
    // must not touch the old key, because the new one is not settled yet.
    ui.ScriptAnswers({plat::IDOK, plat::IDCANCEL});
    EXPECT_FALSE(CreateKeyFiles(Db(), 4, 0, kKeyModeAsk));
    ASSERT_EQ(ui.boxes.size(), 2u);
    EXPECT_EQ(ui.boxes[0].text, "Replace the existing key?");
    EXPECT_EQ(ui.boxes[1].text,
              "games.rzh: Choose the main key file\n\nTake over the key\nNew key");
    EXPECT_EQ(ReadAll(dir.Path("games.cko")), before);
    EXPECT_TRUE(fs::exists(dir.Path("games.cpo")));
    EXPECT_EQ(Classified(), 5);
    EXPECT_TRUE(NoPendingFiles());
}

// The choice between taking over a key and a new one names the kind of key: the main key, or a
// key file for every theme key.
TEST_F(KeyFilesTest, TheKeyChoiceNamesTheKindOfKey) {
    const std::pair<std::uint32_t, const char*> kinds[] = {
        {4, "games.rzh: Choose the main key file"},
        {0x200000, "games.rzh: Choose a key file"},
        {0x400000, "games.rzh: Choose a key file"},
        {0x800000, "games.rzh: Choose a key file"},
        {0x1000000, "games.rzh: Choose a key file"}};
    for (const auto& [bits, prompt] : kinds) {
        // The boxes are emptied for each kind so that the count of one holds on every pass. No key
        // exists and each pass is cancelled, so the replace question never comes before the
        // choice.
        ui.boxes.clear();
        ui.ScriptAnswers({plat::IDCANCEL});
        EXPECT_FALSE(CreateKeyFiles(Db(), bits, 0, kKeyModeAsk)) << bits;
        ASSERT_EQ(ui.boxes.size(), 1u) << bits;
        EXPECT_EQ(ui.boxes[0].text, std::string(prompt) + "\n\nTake over the key\nNew key") << bits;
    }
}

TEST_F(KeyFilesTest, RefusingTheReplaceQuestionChangesNothing) {
    MakeClassifiedKey(Db());
    const auto before = ReadAll(dir.Path("games.cko"));
    // Asking for a new key outright skips the choice between the two ways, but not the question
    // about the existing key.
    ui.ScriptAnswers({plat::IDCANCEL});
    EXPECT_FALSE(CreateKeyFiles(Db(), 4, 0, kKeyModeNew));
    EXPECT_EQ(ReadAll(dir.Path("games.cko")), before);
}

TEST_F(KeyFilesTest, ChoosingANewKeyReplacesTheOldOne) {
    MakeClassifiedKey(Db());
    // OK accepts the replacement and No picks "New key"; Yes would stand for taking over a key.
    // The count then drops from 5 to 0.
    ui.ScriptAnswers({plat::IDOK, plat::IDNO});
    EXPECT_TRUE(CreateKeyFiles(Db(), 4, 0, kKeyModeAsk));
    EXPECT_EQ(Classified(), 0);
    EXPECT_TRUE(fs::exists(dir.Path("games.cpo")));
    EXPECT_TRUE(NoPendingFiles());
}

// A new key left half made by an earlier run, and unreadable, never takes the old key's place.
TEST_F(KeyFilesTest, ADamagedLeftoverNewKeyKeepsTheOldKey) {
    MakeClassifiedKey(Db());
    const auto before = ReadAll(dir.Path("games.cko"));
    // These 64 bytes lie under the very name the new key is made under. The replacement is agreed
    // to below, so the failure comes from the leftover and not from an answer.
    std::ofstream(dir.Path("games~newkey.cko")) << std::string(64, 'x');
    ui.ScriptAnswers({plat::IDOK});
    EXPECT_FALSE(CreateKeyFiles(Db(), 4, 0, kKeyModeNew));
    EXPECT_EQ(ReadAll(dir.Path("games.cko")), before);
    EXPECT_EQ(Classified(), 5);
}

TEST_F(KeyFilesTest, TakingOverCopiesTheChosenKeyOrRefusesAnotherKind) {
    fs::create_directories(dir.Path("other"));
    MakeClassifiedKey(dir.SPath("other/source.rzh"));
    std::ofstream(dir.Path("other/wrong.ck2")) << "x";
    // Kind 4 takes a .cko file, while .ck2 belongs to the theme key 0x800000. The choice is
    // refused with one message before any games.cko appears.
    ui.ScriptChoice(dir.Path("other/wrong.ck2"));
    EXPECT_FALSE(CreateKeyFiles(Db(), 4, 0, kKeyModeTakeOver));
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, std::string(GetMessageText(2987).GetStr()));
    EXPECT_FALSE(fs::exists(dir.Path("games.cko")));

    // The earlier refusal leaves nothing behind that hinders a second try. The marker count of 5
    // travels with the copied bytes.
    ui.ScriptChoice(dir.Path("other/source.cko"));
    EXPECT_TRUE(CreateKeyFiles(Db(), 4, 0, kKeyModeTakeOver));
    EXPECT_EQ(ReadAll(dir.Path("games.cko")), ReadAll(dir.Path("other/source.cko")));
    EXPECT_TRUE(fs::exists(dir.Path("games.cpo")));
    EXPECT_EQ(Classified(), 5);
    EXPECT_TRUE(NoPendingFiles());
}

TEST_F(KeyFilesTest, TakingOverStartsInTheBoundFolderAndStoresTheChosenOne) {
    fs::create_directories(dir.Path("other"));
    MakeClassifiedKey(dir.SPath("other/source.rzh"));
    DirEntry lastCopy(dir.SPath("start/"));
    // The binding is a pointer to this local entry, which a take-over reads for its starting
    // folder and updates after a successful choice. It must be unbound before the entry goes out
    // of scope.
    BindKeyCopyFolder(&lastCopy);
    // An empty choice stands for a cancelled file dialog.
    ui.ScriptChoice("");
    EXPECT_FALSE(CreateKeyFiles(Db(), 4, 0, kKeyModeTakeOver));
    EXPECT_EQ(lastCopy.GetFull(), dir.SPath("start/")) << "a cancelled choice keeps the folder";

    ui.ScriptChoice(dir.Path("other/source.cko"));
    EXPECT_TRUE(CreateKeyFiles(Db(), 4, 0, kKeyModeTakeOver));
    BindKeyCopyFolder(nullptr);
    ASSERT_EQ(ui.starts.size(), 2u);
    // Both dialogs start in the same folder, since the first was cancelled and the second stored
    // "other/" only after its file was chosen.
    EXPECT_EQ(ui.starts[0], dir.Path("start/"));
    EXPECT_EQ(ui.starts[1], dir.Path("start/"));
    EXPECT_EQ(lastCopy.GetFull(), dir.SPath("other/"));

    ui.ScriptChoice("");
    EXPECT_FALSE(CreateKeyFiles(Db(), 4, 0, kKeyModeTakeOver));
    EXPECT_EQ(ui.starts.back(), dir.Path("")) << "unbound: the database's folder";
}

// Each theme key is made under its own extension, without the main key's files; the theme's
// mask file stays as it is.
class KeyFilesKindTest : public KeyFilesTest {};

TEST_F(KeyFilesKindTest, ANewThemeKeyMakesItsOwnFileOnly) {
    // The known content shows afterwards that making the theme key games.ckn neither rewrote nor
    // removed the mask file next to it.
    std::ofstream(dir.Path("games.cpn")) << "masks";
    const std::pair<std::uint32_t, const char*> kinds[] = {{0x200000, "games.ckn"},
                                                           {0x400000, "games.ck1"},
                                                           {0x800000, "games.ck2"},
                                                           {0x1000000, "games.ck3"}};
    // The keys pile up in one folder, yet no replace question appears: each kind looks only for a
    // file with its own extension.
    for (const auto& [bits, name] : kinds) {
        EXPECT_TRUE(CreateKeyFiles(Db(), bits, 0, kKeyModeNew)) << name;
        EXPECT_TRUE(fs::exists(dir.Path(name))) << name;
    }
    EXPECT_FALSE(fs::exists(dir.Path("games.cko")));
    EXPECT_FALSE(fs::exists(dir.Path("games.cpo")));
    std::ifstream masks(dir.Path("games.cpn"));
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(masks), {}), "masks");
    EXPECT_TRUE(NoPendingFiles());
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(KeyFilesKindTest, TakingOverAThemeKeyCopiesTheKeyFileAlone) {
    fs::create_directories(dir.Path("other"));
    std::ofstream(dir.Path("other/themes.ckn")) << std::string(160, 'k');
    ui.ScriptChoice(dir.Path("other/themes.ckn"));
    // The source has no mask file beside it, and the take-over neither fails for that nor makes
    // one.
    EXPECT_TRUE(CreateKeyFiles(Db(), 0x200000, 0, kKeyModeTakeOver));
    EXPECT_EQ(ReadAll(dir.Path("games.ckn")), ReadAll(dir.Path("other/themes.ckn")));
    EXPECT_FALSE(fs::exists(dir.Path("games.cpn")));
    EXPECT_TRUE(NoPendingFiles());
    EXPECT_TRUE(ui.boxes.empty());
}

// A main key without its position file cannot classify and is not copied; a theme key has no
// such file and is.
TEST_F(KeyFilesKindTest, CopyingAKeyWithoutCompanionTakesOnlyAThemeKey) {
    fs::create_directories(dir.Path("other"));
    std::ofstream(dir.Path("other/source.cko")) << std::string(160, 'o');
    std::ofstream(dir.Path("other/source.ckn")) << std::string(160, 'n');
    // The source is named by its database path, and the kind picks the extension: 4 leads to
    // source.cko, 0x200000 to source.ckn. The refusal shows no message and leaves no partial
    // games.cko.
    EXPECT_FALSE(CopyKeyFiles(Db(), dir.SPath("other/source.rzh"), 4, 0));
    EXPECT_FALSE(fs::exists(dir.Path("games.cko")));
    EXPECT_TRUE(CopyKeyFiles(Db(), dir.SPath("other/source.rzh"), 0x200000, 0));
    EXPECT_EQ(ReadAll(dir.Path("games.ckn")), ReadAll(dir.Path("other/source.ckn")));
    EXPECT_FALSE(fs::exists(dir.Path("games.cpn")));
    EXPECT_TRUE(ui.boxes.empty());
}

// The choice of the keys to classify: without an answerer every offered key is taken; an
// answerer's choice is cut to the offered keys, and its cancel chooses none.
TEST(KeyKindChoiceTest, TheAnswerChoosesAmongTheOfferedKeys) {
    // The answerer is shared by all choices, so it is cleared before the first case and again at
    // the end, to keep it from reaching other tests.
    KeyKindChoice::SetAnswerer({});
    KeyKindChoice unanswered(0x200004);
    EXPECT_TRUE(unanswered.DoModal());
    EXPECT_EQ(unanswered.GetChosen(), 0x200004u);

    KeyKindChoice::SetAnswerer([](std::uint64_t, std::uint64_t& chosen) {
        // Only bits that were offered survive: 0x400004 cut to 0x200004 leaves 4, as 0x400000 was
        // not on offer.
        chosen = 0x400004;
        return true;
    });
    KeyKindChoice answered(0x200004);
    EXPECT_TRUE(answered.DoModal());
    EXPECT_EQ(answered.GetChosen(), 4u);

    KeyKindChoice::SetAnswerer([](std::uint64_t, std::uint64_t&) { return false; });
    KeyKindChoice cancelled(0x200004);
    EXPECT_FALSE(cancelled.DoModal());
    KeyKindChoice::SetAnswerer({});
}

} // namespace
