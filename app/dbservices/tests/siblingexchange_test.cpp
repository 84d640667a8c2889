// Handing work to sibling programs: the look-up of the newest sibling in the version file, the
// spellings of the name lists, the check of the program file before it starts, and the
// exchange files written, read back and deleted, with a recording program as the sibling.
#include "app/dbservices/siblingexchange.h"

#include "app/chess/gamecursor.h"
#include "app/chess/rzgame.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/db/tests/rzgdatabase_testgames.h"
#include "app/db/tests/testfiles.h"
#include "common/testing/generouswait.h"
#include "platform/system/uiservice.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <thread>

namespace {

namespace fs = std::filesystem;

// One group of a version file. A null major, minor or beta leaves that key out, which is how
// incomplete releases are made; a beta value marks the group as a beta.
struct Registration {
    const char* group;
    const char* family;
    const char* major;
    const char* minor;
    const char* beta;
    const char* program; // a file name in the scratch folder; null: not made
};

// Gives each test its own runtime folder, version files, trusted folder and message recorder. The
// environment and the global settings changed here outlive the object, so TearDown has to put them
// back.
class SiblingExchangeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The recording service replaces the real one, so messages end up in ui.boxes, where tests
        // can count them.
        previous = plat::SetUiService(&ui);
        feedback = std::make_unique<FeedBackManager>();
        oldRuntime = std::getenv("XDG_RUNTIME_DIR") ? std::getenv("XDG_RUNTIME_DIR") : "";
        fs::create_directories(dir.Path("run"));
        fs::permissions(dir.Path("run"), fs::perms::owner_all);
        // The exchange folder is created below this one, so the tests leave the user's real
        // runtime folder alone.
        setenv("XDG_RUNTIME_DIR", dir.Path("run").c_str(), 1);
        // A started sibling inherits the environment and finds here the file it writes its
        // arguments to.
        setenv("ARDENIX_SIBLING_RECORD", dir.Path("record.txt").c_str(), 1);
        SiblingSetup setup;
        // The index is the "copy" that the look-ups take: 0 reads first.ini and 1 reads
        // second.ini. Neither file exists until a test writes it.
        setup.versionFiles[0] = DirEntry(dir.SPath("first.ini"));
        setup.versionFiles[1] = DirEntry(dir.SPath("second.ini"));
        setup.trustedFolders = {dir.Path("trusted")};
        setup.closeSelf = [this] { ++closed; };
        SetSiblingSetup(setup);
        fs::create_directories(dir.Path("trusted"));
    }
    void TearDown() override {
        // The setup in use holds a lambda that points to this fixture, so it is replaced before
        // the fixture is destroyed.
        SetSiblingSetup(SiblingSetup{});
        setenv("XDG_RUNTIME_DIR", oldRuntime.c_str(), 1);
        unsetenv("ARDENIX_SIBLING_RECORD");
        feedback.reset();
        plat::SetUiService(previous);
    }
    // A copy of the recording program in the trusted folder with the mode.
    std::string Recorder(const std::string& name, fs::perms mode = fs::perms(0755)) {
        const std::string path = dir.Path("trusted/" + name);
        fs::copy_file(ARDENIX_SIBLING_RECORDER, path, fs::copy_options::overwrite_existing);
        // Setting the mode explicitly gives exactly the bits asked for, whatever the umask, which
        // matters for 0775 and 0757.
        fs::permissions(path, mode);
        return path;
    }
    // Replaces the whole file on each call. The programs of the rows are created here, but the one
    // named by latestProgram is left to the caller.
    void Register(const char* file, const std::vector<Registration>& rows,
                  const char* latest = nullptr, const char* latestProgram = nullptr) {
        std::ofstream ini(dir.Path(file));
        if (latest != nullptr)
            ini << "[" << latest << "]\nAppName=" << dir.Path(latestProgram)
                << "\nMajor=99\nMinor=0\n";
        for (const Registration& row : rows) {
            ini << "[" << row.group << "]\nFamily=" << row.family << "\n";
            if (row.major)
                ini << "Major=" << row.major << "\n";
            if (row.minor)
                ini << "Minor=" << row.minor << "\n";
            if (row.beta)
                ini << "Beta=" << row.beta << "\n";
            if (row.program) {
                ini << "AppName=" << dir.Path(row.program) << "\n";
                // The file gets no execute permission; the look-up tests need it only to exist.
                std::ofstream(dir.Path(row.program)) << "#!/bin/sh\n";
            }
        }
    }
    // The recorder's lines, waited for up to the ceiling of the tests' waits.
    std::string Recorded() const {
        // The sibling runs as a process of its own, so its record can appear after the start call
        // has returned. If it does not appear in time, the text is empty and the caller's
        // comparison fails.
        const auto end = std::chrono::steady_clock::now() + ardenix_testing::kGenerousWait;
        while (!fs::exists(dir.Path("record.txt")) && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(dir.Path("record.txt"));
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::string Newest(int family, int copy = 0) {
        return FindNewestSibling(family, copy).GetStr();
    }
    std::string ExchangeIni() const {
        return dir.Path("run/ardenix-exchange/Ardenix-Exchange.init");
    }

    ScratchDir dir;
    plat::RecordingUiService ui;
    plat::UiService* previous = nullptr;
    std::unique_ptr<FeedBackManager> feedback;
    std::string oldRuntime;
    int closed = 0;
};

TEST_F(SiblingExchangeTest, TheNewestReleaseWithAnExistingProgramIsFound) {
    // Two groups have higher versions but do not count: 12 is a beta and 13 has no minor number.
    // Case in the family name makes no difference, and "Ardenix DB" stands for the same family, so
    // db11 and db11b tie at 11.0 and the first one wins.
    Register("first.ini",
             {{"Ardenix Database 10", "Ardenix Database", "10", "0", nullptr, "db10"},
              {"Ardenix Database 11", "ardenix database", "11", "0", nullptr, "db11"},
              {"Ardenix Database 12", "Ardenix Database", "12", "0", "3", "db12"},
              {"Ardenix Database 11b", "Ardenix DB", "11", "0", nullptr, "db11b"},
              {"Ardenix Database 13", "Ardenix Database", "13", nullptr, nullptr, "db13"},
              {"Ardenix 14", "Ardenix", "14", "0", nullptr, "play14"}});
    EXPECT_EQ(Newest(sibling_family::kDatabase), dir.Path("db11")) << "equal versions: first";
    EXPECT_EQ(Newest(sibling_family::kPlaying), dir.Path("play14"));
    // Once a program file is gone its group no longer counts, although it is still in the version
    // file. The search falls back to db11b and then to db10, while db12 and db13 stay excluded
    // with their files present.
    fs::remove(dir.Path("db11"));
    EXPECT_EQ(Newest(sibling_family::kDatabase), dir.Path("db11b"));
    fs::remove(dir.Path("db11b"));
    EXPECT_EQ(Newest(sibling_family::kDatabase), dir.Path("db10"));
    // Copy 1 reads second.ini, which has not been written yet.
    EXPECT_EQ(Newest(sibling_family::kDatabase, 1), "") << "no second copy";

    // The family's newest group wins in the first copy only.
    Register("first.ini", {{"Ardenix Database 10", "Ardenix Database", "10", "0", nullptr, "db10"}},
             "Latest Ardenix Database", "latest");
    std::ofstream(dir.Path("latest")) << "";
    EXPECT_EQ(Newest(sibling_family::kDatabase), dir.Path("latest"));
    // Both files now have the same content, yet copy 1 returns db10: in the second file the
    // "Latest" group is passed over despite its Major of 99.
    fs::copy_file(dir.Path("first.ini"), dir.Path("second.ini"));
    EXPECT_EQ(Newest(sibling_family::kDatabase, 1), dir.Path("db10"));
}

TEST_F(SiblingExchangeTest, AProgramIsFoundByItsGroupOrItsFolder) {
    // Two forms of registration: the first group gives only a folder, the second the full path of
    // the program.
    std::ofstream(dir.Path("second.ini"))
        << "[Old 8]\nPath=" << dir.Path("old") << "\n[New 9]\nAppName=" << dir.Path("new9") << "\n";
    fs::create_directories(dir.Path("old"));
    std::ofstream(dir.Path("old/Old8")) << "";
    std::ofstream(dir.Path("new9")) << "";
    // With a Path key, the program name is joined to the folder, here "old" and "Old8".
    EXPECT_EQ(std::string(FindSiblingByName(SString("Old 8"), SString("Old8"), 1).GetStr()),
              dir.Path("old/Old8"));
    // With an AppName key, that path is the result and the given name "x" plays no part.
    EXPECT_EQ(std::string(FindSiblingByName(SString("New 9"), SString("x"), 1).GetStr()),
              dir.Path("new9"));
    // The group and its folder exist but the program does not, so the result is empty. In the next
    // line copy 0 finds nothing, as first.ini was never written.
    EXPECT_EQ(FindSiblingByName(SString("Old 8"), SString("Missing"), 1).Len(), 0u);
    EXPECT_EQ(FindSiblingByName(SString("Old 8"), SString("Old8"), 0).Len(), 0u);
}

TEST(SiblingGroupSpellings, NameListVariantsInOrder) {
    const auto texts = [](const char* group) {
        std::vector<std::string> out;
        for (const SString& s : SiblingGroupSpellings(SString(group)))
            out.push_back(s.GetStr());
        return out;
    };
    // The name as given comes first, then without spaces, then both again without the ".0", and
    // last the full name with "Deep" in front, spaced and unspaced.
    EXPECT_EQ(texts("Word 9.0"), (std::vector<std::string>{"Word 9.0", "Word9.0", "Word 9", "Word9",
                                                           "Deep Word 9.0", "DeepWord9.0"}));
    // Names with "Ardenix" get no "Deep" variants, whether they already begin with "Deep" or not.
    EXPECT_EQ(texts("Ardenix Database 9"),
              (std::vector<std::string>{"Ardenix Database 9", "ArdenixDatabase9"}));
    EXPECT_EQ(texts("Deep Ardenix"), (std::vector<std::string>{"Deep Ardenix", "DeepArdenix"}));
    // A single word is the same with and without spaces, and it is listed once.
    EXPECT_EQ(texts("Solo"), (std::vector<std::string>{"Solo", "Deep Solo", "DeepSolo"}));
}

TEST_F(SiblingExchangeTest, OnlyATrustedExecutableIsStartedAndThenThisProgramCloses) {
    fs::create_directories(dir.Path("trusted/folder"));
    fs::create_directories(dir.Path("elsewhere"));
    // The same recorder that is accepted below, but placed outside the trusted folder.
    fs::copy_file(ARDENIX_SIBLING_RECORDER, dir.Path("elsewhere/rec"));
    struct Case {
        const char* name;
        std::string program;
    };
    const Case refused[] = {
        {"writable by the group", Recorder("group", fs::perms(0775))},
        {"writable by others", Recorder("others", fs::perms(0757))},
        {"not executable", Recorder("plain", fs::perms(0644))},
        {"a folder", dir.Path("trusted/folder")},
        {"outside the trusted folders", dir.Path("elsewhere/rec")},
        {"missing", dir.Path("trusted/none")},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.name);
        // Cleared in each round, so a size of 1 means that this very case showed exactly one
        // message.
        ui.boxes.clear();
        EXPECT_FALSE(StartSiblingProgram(paste_kind::kGame, SString(c.program.c_str())));
        EXPECT_EQ(ui.boxes.size(), 1u);
    }
    // None of the six refusals may close this program or leave a record of a started sibling.
    EXPECT_EQ(closed, 0);
    EXPECT_FALSE(fs::exists(dir.Path("record.txt")));

    ui.boxes.clear();
    // With the default mode 0755 inside the trusted folder the recorder starts. The kind of paste
    // becomes its only argument, and this program is closed once.
    EXPECT_TRUE(StartSiblingProgram(paste_kind::kDatabase, SString(Recorder("good").c_str())));
    EXPECT_EQ(Recorded(), "-PasteDatabase\n");
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(SiblingExchangeTest, ADatabaseTravelsToTheNewestSiblingAndIsReadOnce) {
    // No sibling registered: nothing starts and this program goes on.
    EXPECT_FALSE(SendDatabaseToTarvex(SString("/games/club.rzh"), 7));
    EXPECT_EQ(closed, 0);
    struct stat info {};
    // The folder is made even though no sibling was found. The mask drops the file type bits, so
    // only the permissions are compared.
    ASSERT_EQ(stat(dir.Path("run/ardenix-exchange").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    Recorder("ArdenixDatabase11");
    // Written by hand because Register would overwrite the recorder with its own small script.
    std::ofstream(dir.Path("first.ini"))
        << "[Ardenix Database 11]\nFamily=Ardenix Database\nMajor=11\nMinor=0\nAppName="
        << dir.Path("trusted/ArdenixDatabase11") << "\n";
    // The result is false here as well as without a sibling, so the count in "closed" is what
    // tells the two cases apart.
    EXPECT_FALSE(SendDatabaseToTarvex(SString("/games/club.rzh"), 7)) << "this program closes";
    EXPECT_EQ(Recorded(), "-PasteDatabase\n");
    EXPECT_EQ(closed, 1);

    SString path;
    // Starts at a value the exchange does not use, so 7 and later 0 must have been written by the
    // receiver.
    int number = -1;
    EXPECT_TRUE(ReceiveDatabaseExchange(path, number));
    EXPECT_EQ(path, SString("/games/club.rzh"));
    EXPECT_EQ(number, 7);
    EXPECT_FALSE(fs::exists(ExchangeIni())) << "the receiver deletes the file";
    // With no file left the call still succeeds, but it empties the path and sets the number to 0.
    // ReceiveGameExchange differs and returns false when there is nothing to read.
    EXPECT_TRUE(ReceiveDatabaseExchange(path, number));
    EXPECT_EQ(path.Len(), 0u);
    EXPECT_EQ(number, 0);
}

TEST_F(SiblingExchangeTest, AGameTravelsWithItsMoveAndNumber) {
    RZGame game = rzgtest::MakeGame(3, 20);
    game.header.gameNumber = 12;
    GameCursor cursor(&game);
    cursor.GotoPly(9);
    // Taken at ply 9 before the exchange, to compare with the position at which the receiving
    // cursor ends up.
    const int moveIndex = cursor.GetTreeIndex();
    ASSERT_TRUE(WriteGameExchange(cursor, SString("/games/club.rzh")));

    RZGame received;
    GameCursor target(&received);
    SString path;
    ASSERT_TRUE(ReceiveGameExchange(target, path));
    EXPECT_EQ(path, SString("/games/club.rzh"));
    EXPECT_EQ(received.header.gameNumber, 12);
    EXPECT_EQ(target.GetTreeIndex(), moveIndex);
    // Both cursors go to the end, so equal plies show that the whole game arrived and not just the
    // moves up to ply 9.
    target.GotoEnd();
    cursor.GotoEnd();
    EXPECT_EQ(target.GetPly(), cursor.GetPly());
    EXPECT_TRUE(fs::is_empty(dir.Path("run/ardenix-exchange"))) << "every exchange file deleted";

    // A game without a number hands no database; nothing left to receive afterwards.
    game.header.gameNumber = 0;
    ASSERT_TRUE(WriteGameExchange(cursor, SString("/games/club.rzh")));
    {
        // Read straight from disk before the receive call, which deletes the file.
        std::ifstream in(ExchangeIni());
        std::stringstream text;
        text << in.rdbuf();
        EXPECT_EQ(text.str().find("Database"), std::string::npos) << text.str();
        EXPECT_NE(text.str().find("GameNumber=0\n"), std::string::npos) << text.str();
    }
    // Still holds the path from the first exchange, which must not be taken for one handed over
    // now.
    path = SString();
    EXPECT_TRUE(ReceiveGameExchange(target, path));
    EXPECT_EQ(path.Len(), 0u);
    EXPECT_FALSE(ReceiveGameExchange(target, path));
}

TEST_F(SiblingExchangeTest, ALinkInPlaceOfTheExchangeFileIsNotFollowed) {
    // A first write creates the exchange folder, into which the link is then placed under the name
    // of the exchange file.
    ASSERT_TRUE(WriteDatabaseExchange(SString("/a.rzh"), 1));
    fs::remove(ExchangeIni());
    std::ofstream(dir.Path("victim")) << "keep";
    fs::create_symlink(dir.Path("victim"), ExchangeIni());
    // The write has to fail and not go through the link; the unchanged text of the target confirms
    // it.
    EXPECT_FALSE(WriteDatabaseExchange(SString("/b.rzh"), 2));
    std::ifstream in(dir.Path("victim"));
    std::string text;
    std::getline(in, text);
    EXPECT_EQ(text, "keep");

    // A folder that others may enter is not used.
    fs::remove(ExchangeIni());
    fs::permissions(dir.Path("run/ardenix-exchange"), fs::perms(0755));
    EXPECT_EQ(GetExchangeFolder().GetFull().Len(), 0u);
    EXPECT_FALSE(WriteDatabaseExchange(SString("/b.rzh"), 2));
}

} // namespace
