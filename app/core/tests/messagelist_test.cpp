// Message lists with their protocol file: 8-bit lines ended by CR LF, started afresh by each new
// protocol list and reopened (emptied) by a line after Finish; file-only lists never show a
// window; a window is told every line.
#include "app/core/feedback/messagelist.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Gives each test a temporary folder of its own. The protocol file itself is not created here, so
// any file a test reads back was written by its lists.
class ProtocolList : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "ardenix_protocol_XXXXXX").string();
        // mkdtemp overwrites the six X characters in the buffer with the name it chose, so dir and
        // path may only be built from pattern after this call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        path = DirEntry(SString((dir / "Protocol.txt").c_str()));
    }
    void TearDown() override {
        // The view maker outlives a single test. Without this reset a later test's lists would go
        // on making CountingView windows.
        SetMessageListViewMaker(nullptr);
        fs::remove_all(dir);
    }
    std::string Protocol() const {
        // Binary mode keeps CR LF as two characters for the comparisons. A file that can't be
        // opened reads as an empty string, just like an emptied one.
        std::ifstream in(dir / "Protocol.txt", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    fs::path dir;
    DirEntry path;
};

// Counts the windows made and what each showed.
struct CountingView : MessageListView {
    // The counts are static and carry over from test to test, so a test sets them back before it
    // relies on them.
    static inline int made = 0;
    static inline std::vector<std::string> shown;
    static MessageListView* Make(BasicMessageList&) {
        ++made;
        return new CountingView;
    }
    void Show() override {}
    void AddLine(const SString& text) override { shown.emplace_back(text.GetStr()); }
    // Needs a line added before, since back() on an empty vector is undefined.
    void ReplaceLastLine(const SString& text) override { shown.back() = text.GetStr(); }
    void ClearLines() override { shown.clear(); }
    void SetTitle(const SString&) override {}
    void BringToTop() override {}
    // The view made with new in Make deletes itself here or in Detach, so the pointer is dead
    // after either call.
    void Close() override { delete this; }
    void Detach() override { delete this; }
};

TEST_F(ProtocolList, LinesEndWithCrLfAndAppendingWritesALineOfItsOwn) {
    {
        MessageList list(path);
        list.Add(SString("Sorting \xE4 games"));
        list.AppendToLast(SString(" done"));
        list.AddEmptyLine();
        // In memory the appended text joins the last line, while the file, which only grows, gets
        // it as a line of its own.
        EXPECT_STREQ(list.GetTexts()[0].GetStr(), "Sorting \xE4 games done");
    }
    EXPECT_EQ(Protocol(), "Sorting \xE4 games\r\n done\r\n\r\n");
}

TEST_F(ProtocolList, ASecondProtocolListEmptiesTheFileAndALineAfterFinishStartsAgain) {
    MessageList first(path);
    first.AddAll({SString("one"), SString("two")});
    MessageList second(path);
    // Making the second list is enough to empty the file, even though the first list is still
    // alive.
    EXPECT_EQ(Protocol(), "");
    second.Add(SString("three"));
    second.Finish();
    const std::string finished = Protocol();
    EXPECT_EQ(finished.rfind("three\r\n", 0), 0u);
    EXPECT_EQ(finished.substr(finished.size() - 2), "\r\n");
    second.Add(SString("four")); // the closed file is created anew
    second.Close();
    EXPECT_EQ(Protocol(), "four\r\n");
}

TEST_F(ProtocolList, FileOnlyListsShowNoWindowButWriteEveryLine) {
    SetMessageListViewMaker(&CountingView::Make);
    CountingView::made = 0;
    CountingView::shown.clear();
    MessageList list(path);
    list.SetFileOnly(true);
    list.Add(SString("quiet"));
    list.AppendToLast(SString("ly"));
    EXPECT_EQ(CountingView::made, 0);
    EXPECT_FALSE(list.IsOpen());
    list.SetFileOnly(false);
    list.Add(SString("shown"));
    list.AppendToLast(SString(" too"));
    EXPECT_EQ(CountingView::made, 1);
    EXPECT_TRUE(list.IsOpen());
    // The window came only with the fourth call, so the quiet lines never reached it; the append
    // replaced "shown" instead of adding a second entry.
    EXPECT_EQ(CountingView::shown, std::vector<std::string>{"shown too"});
    list.Close();
    EXPECT_FALSE(list.IsOpen());
    EXPECT_EQ(Protocol(), "quiet\r\nly\r\nshown\r\n too\r\n");
}

TEST(BasicMessageListWindow, ComesBackOnTheNextLineAfterTheUserClosedIt) {
    SetMessageListViewMaker(&CountingView::Make);
    CountingView::made = 0;
    BasicMessageList list;
    EXPECT_TRUE(list.IsClosed());
    list.Add(SString("a"));
    EXPECT_FALSE(list.IsClosed());
    MessageListView* view = list.GetView();
    list.OnDialogClosed();
    // The test plays the user's closing: neither Close nor Detach has run, so the view has not
    // deleted itself and must be freed here.
    delete view;
    EXPECT_TRUE(list.IsClosed());
    EXPECT_FALSE(list.IsOpen());
    list.Add(SString("b"));
    EXPECT_EQ(CountingView::made, 2);
    EXPECT_FALSE(list.IsClosed());
    SetMessageListViewMaker(nullptr);
}

} // namespace
