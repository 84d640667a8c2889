// The director's recent texts file as another program or an older version may leave it: texts
// missing in the middle, empty, of another kind, more than ten, under another group, or only in
// the older text file. The reader keeps the texts up to the first that is not there.
#include "app/onlinewin/tournament/tournamentmanagerwin.h"
#include "app/settings/rzconfig.h"
#include "framework/base/direntry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// A new directory for every test, so no test sees texts that another one left.
class RecentChatsFile : public ::testing::Test {
protected:
    RecentChatsFile() {
        // mkdtemp writes the name it chose over the X's, so it needs the string's own writable
        // buffer.
        std::string pattern = (std::filesystem::temp_directory_path() / "chats-XXXXXX").string();
        root = mkdtemp(pattern.data());
    }
    ~RecentChatsFile() override {
        std::error_code ignored;
        // The overload with an error code reports a failure instead of throwing, which a
        // destructor must not do.
        std::filesystem::remove_all(root, ignored);
    }

    // Names the path and creates nothing, so a test can also read while there is no file.
    DirEntry File() const {
        return DirEntry(SString((root / TournamentManagerWin::kChatsFileName).string().c_str()));
    }
    // Writes the group with each key and text in the given order; "#" before a key writes it
    // as a number.
    void Write(const char* group, const std::vector<std::pair<std::string, std::string>>& keys) {
        RZConfig config(File());
        // Empties the group first, so that keys of an earlier call do not remain: MissingFirst
        // expects no text although the case before it wrote Chat0.
        config.ResetGroup(SString(group));
        for (const auto& [key, text] : keys) {
            if (key[0] == '#')
                config.WriteInt(SString(key.c_str() + 1), std::atoi(text.c_str()));
            else
                config.WriteString(SString(key.c_str()), SString(text.c_str()));
        }
        // Read opens the file anew, so the keys have to be on disk by then.
        config.Flush();
    }
    std::vector<std::string> Read() const {
        std::vector<std::string> texts;
        for (const SString& text : TournamentManagerWin::ReadRecentChats(File()))
            texts.emplace_back(text.GetStr());
        return texts;
    }

    std::filesystem::path root;
};

TEST_F(RecentChatsFile, TheTextsUpToTheFirstMissingEmptyOrOtherKindAreKept) {
    const struct {
        const char* name;
        std::vector<std::pair<std::string, std::string>> keys;
        std::vector<std::string> kept;
    } cases[] = {
        {"Sound", {{"Chat0", "Start"}, {"Chat1", "Report"}}, {"Start", "Report"}},
        {"MissingInTheMiddle", {{"Chat0", "Start"}, {"Chat2", "Late"}}, {"Start"}},
        {"MissingFirst", {{"Chat1", "Report"}, {"Chat2", "Late"}}, {}},
        {"EmptyInTheMiddle", {{"Chat0", "Start"}, {"Chat1", ""}, {"Chat2", "Late"}}, {"Start"}},
        {"ANumberInTheMiddle", {{"Chat0", "Start"}, {"#Chat1", "7"}, {"Chat2", "Late"}}, {"Start"}},
        {"OtherKeysBeside", {{"Chat0", "Start"}, {"Chat", "x"}, {"Chat00", "y"}}, {"Start"}},
        {"NoTexts", {}, {}},
    };
    // The cases run one after the other on the same file.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Write(TournamentManagerWin::kChatsGroup, c.keys);
        EXPECT_EQ(Read(), c.kept);
    }
}

TEST_F(RecentChatsFile, AtMostTenTextsAreRead) {
    const int limit = TournamentManagerWin::kMostRecentChats;
    // Nine, ten and eleven texts with the limit at ten. Of eleven, the first ten are kept and
    // "Text 10" is left out.
    for (const int count : {limit - 1, limit, limit + 1}) {
        SCOPED_TRACE(count);
        std::vector<std::pair<std::string, std::string>> keys;
        std::vector<std::string> kept;
        for (int n = 0; n < count; ++n) {
            keys.emplace_back("Chat" + std::to_string(n), "Text " + std::to_string(n));
            if (n < limit)
                kept.push_back("Text " + std::to_string(n));
        }
        Write(TournamentManagerWin::kChatsGroup, keys);
        EXPECT_EQ(Read(), kept);
    }
}

TEST_F(RecentChatsFile, TextsUnderAnotherGroupOrNoFileGiveNone) {
    // Has to come before the first Write, which creates the file.
    EXPECT_EQ(Read(), std::vector<std::string>{}) << "no file";
    Write("RecentChat", {{"Chat0", "Start"}});
    EXPECT_EQ(Read(), std::vector<std::string>{});
}

TEST_F(RecentChatsFile, TheOlderTextFileIsReadUntilTheBinaryOneHasTheGroup) {
    {
        // The inner block closes the stream, so the text is in the file before it is read.
        std::ofstream text(root / TournamentManagerWin::kChatsFileName);
        text << "[RecentChats]\nChat0=Please start\nChat1=Round two\nChat3=Gone\n";
    }
    // Chat2 is missing, so the reading stops there and Chat3 is not reached.
    EXPECT_EQ(Read(), (std::vector<std::string>{"Please start", "Round two"}));
    // Once the group is in the binary form the older texts are not mixed in: "Round two" does not
    // follow "Binary".
    Write(TournamentManagerWin::kChatsGroup, {{"Chat0", "Binary"}});
    EXPECT_EQ(Read(), std::vector<std::string>{"Binary"});
}

} // namespace
