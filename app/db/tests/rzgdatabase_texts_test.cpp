// Deleted items and the text items of a native database: compaction lists, appending,
// replacing in place, finding a tournament's text.
#include "app/db/database/rzgdatabase.h"

#include "app/chess/rzgame.h"
#include "app/core/files/direntrylist.h"
#include "app/core/log/programlog.h"
#include "app/db/members/filerzg.h"
#include "app/db/tests/rzgdatabase_itemtests.h"
#include "app/db/tests/testfiles.h"
#include "app/editor/rztextitem.h"
#include "app/html/rzhtmltextitem.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using itemtest::AppendFixtureGames;
using itemtest::GameFixture;

namespace {

// Takes over the array that RemoveDeleted allocates: its entries are copied into a vector and the
// array is released with delete[]. A nonzero result fails the test without ending it. The entries
// count from 0 while item numbers count from 1, so item 3 shows up as 2.
std::vector<int> Kept(RzgDatabase& db, DirEntryList* media = nullptr) {
    int* list = nullptr;
    int count = -1;
    EXPECT_EQ(db.RemoveDeleted(&list, &count, media), 0);
    std::vector<int> kept(list, list + count);
    delete[] list;
    return kept;
}

// Title and body go into language 0, the one BodyOf reads back. The tournament must stay "Open"
// 2000, because TournamentTextIsFoundByTitle looks its text up under exactly that tournament.
RZTextItem PlainText(const char* title, const std::string& body) {
    RZTextItem text;
    text.SetTitle(SString(title), 0);
    text.SetText(SString(body.c_str()), 0);
    text.header.tournament = RZTournament(SString("Open"), 2000);
    return text;
}

// The body text of language 0 of item n.
std::string BodyOf(RzgDatabase& db, int n) {
    std::unique_ptr<RZBaseTextItem> item(db.LoadTextItem(n));
    return item ? std::string(item->GetText(0).GetStr()) : std::string("<none>");
}

const std::vector<GameFixture> kTextGames(4, GameFixture{});

// Keeps the text of every entry of the program's log while it lives.
class CompactionLogCapture : public LinkHdl {
public:
    // The listener is attached before the log becomes the global one, so no entry can reach the
    // log while nobody is collecting.
    CompactionLogCapture() {
        log.SetListener(Link(this, static_cast<Link::Function>(&CompactionLogCapture::OnEntry)));
        ProgramLog::SetGlobal(&log);
    }
    // The global pointer has to go before the member log is destroyed, or later entries would be
    // written to a dead object. It is set to null and not to an earlier log, so two captures must
    // not overlap.
    ~CompactionLogCapture() { ProgramLog::SetGlobal(nullptr); }
    // Link passes the entry as an untyped pointer; the cast relies on ProgramLog handing its
    // listener a LogEntry. The text is copied, so it stays readable after the entry is gone.
    long OnEntry(void* entry) {
        texts.push_back(static_cast<LogEntry*>(entry)->text.GetStr());
        return 0;
    }
    ProgramLog log;
    std::vector<std::string> texts;
};

} // namespace

TEST(RzgDatabaseTexts, KeptListWithoutDeletedItemsHoldsEveryItem) {
    ScratchDir dir;
    RzgDatabase db(dir.SPath("all.rzh"), true, false);
    AppendFixtureGames(db, kTextGames);
    DirEntryList media(10);
    EXPECT_EQ(Kept(db, &media), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(media.GetCount(), 0);
}

TEST(RzgDatabaseTexts, DeletedItemsAreLeftOutAndADamagedOneDoesNotEndTheList) {
    ScratchDir dir;
    RzgDatabase db(dir.SPath("del.rzh"), true, false);
    AppendFixtureGames(db, kTextGames);
    // Item 2 is dropped as deleted and item 3 as damaged, which are entries 1 and 2 of the list.
    // Entry 3 still has to follow, giving {0, 3}.
    ASSERT_EQ(db.SetDeleted(2, true), 0);
    GameHeader header;
    ASSERT_EQ(db.ReadHeader(3, &header), 0);
    // Four fixture games come nowhere near 99999 players, so this index points at no stored player
    // and makes the header a damaged one.
    header.SetWhitePlayerIndex(99999);
    ASSERT_EQ(db.WriteHeaderRecordOnly(3, &header), 0);
    EXPECT_EQ(Kept(db), (std::vector<int>{0, 3}));
}

TEST(RzgDatabaseTexts, DeletedGameListsItsMediaFilesAsPlainNames) {
    ScratchDir dir;
    RzgDatabase db(dir.SPath("media.rzh"), true, false);
    RZGame game = itemtest::MakeFixtureGame(GameFixture{});
    // The name carries folders on purpose: only its last part, "passwd", may come out in the media
    // list. The 17 given here returns as the entry's tag.
    game.body.mainLine.nodes[1].GetAnnotations()->SetMediaText(SString("..\\..\\etc\\passwd"), 17);
    ASSERT_EQ(db.AppendGame(&game), 0);
    // A second game leaves something to keep: once item 1 is deleted, the list is {1}, which is
    // item 2.
    AppendFixtureGames(db, {GameFixture{}});
    ASSERT_EQ(db.SetDeleted(1, true), 0);
    DirEntryList media(10);
    EXPECT_EQ(Kept(db, &media), (std::vector<int>{1}));
    ASSERT_EQ(media.GetCount(), 1);
    EXPECT_STREQ(media.GetAt(0).GetFull().GetStr(), "passwd");
    EXPECT_EQ(media.GetTag(0), 17);
}

TEST(RzgDatabaseTexts, AppendTextItemTakesPlainAndHtmlTextsOnly) {
    ScratchDir dir;
    RzgDatabase db(dir.SPath("append.rzh"), true, false);
    RZTextItem plain = PlainText("Plain", "plain body");
    EXPECT_EQ(db.AppendTextItem(&plain), 0);
    RZHtmlTextItem html;
    html.SetTitle(SString("Page"), 0);
    html.SetText(SString("<p>page</p>"), 0);
    EXPECT_EQ(db.AppendTextItem(&html), 0);
    RZBaseTextItem other;
    // An item that is neither a plain nor an HTML text is refused with 1 and stores nothing, so
    // the game count below stays at 2.
    EXPECT_EQ(db.AppendTextItem(&other), 1);
    EXPECT_EQ(db.GetGameCount(), 2);
    EXPECT_EQ(db.GetItemKind(1), 3);
    EXPECT_EQ(BodyOf(db, 1), "plain body");
    EXPECT_EQ(BodyOf(db, 2), "<p>page</p>");
    // Appending also writes the new item number back into the caller's object.
    EXPECT_EQ(html.GetItemNumber(), 2);
    // The stored headers tell the HTML text from the plain one.
    GameHeader header;
    ASSERT_EQ(db.LoadHeader(1, &header), 0);
    EXPECT_FALSE(db.IsHtmlText(&header));
    ASSERT_EQ(db.LoadHeader(2, &header), 0);
    EXPECT_TRUE(db.IsHtmlText(&header));
}

// Loading an item gives the object its record holds: a game, a plain or an HTML text; an
// item that is not there gives none.
TEST(RzgDatabaseTexts, LoadItemGivesTheObjectOfTheRecordsKind) {
    ScratchDir dir;
    RzgDatabase db(dir.SPath("items.rzh"), true, false);
    AppendFixtureGames(db, std::vector<GameFixture>(1, GameFixture{}));
    RZTextItem plain = PlainText("Plain", "plain body");
    ASSERT_EQ(db.AppendTextItem(&plain), 0);
    RZHtmlTextItem html;
    html.SetText(SString("<p>page</p>"), 0);
    ASSERT_EQ(db.AppendTextItem(&html), 0);
    const std::unique_ptr<RZItem> game(db.LoadItem(1));
    const std::unique_ptr<RZItem> text(db.LoadItem(2));
    const std::unique_ptr<RZItem> page(db.LoadItem(3));
    EXPECT_NE(dynamic_cast<RZGame*>(game.get()), nullptr);
    // This has to be an ASSERT, since the static_cast on the next line is only valid once the type
    // is confirmed.
    ASSERT_NE(dynamic_cast<RZTextItem*>(text.get()), nullptr);
    EXPECT_EQ(std::string(static_cast<RZTextItem*>(text.get())->GetText(0).GetStr()), "plain body");
    EXPECT_NE(dynamic_cast<RZHtmlTextItem*>(page.get()), nullptr);
    EXPECT_EQ(std::unique_ptr<RZItem>(db.LoadItem(4)), nullptr);
}

TEST(RzgDatabaseTexts, ReplacingAMiddleTextWithALongerOneLeavesTheLaterItemsInPlace) {
    ScratchDir dir;
    RzgDatabase db(dir.SPath("grow.rzh"), true, false);
    RZTextItem first = PlainText("First", "short");
    ASSERT_EQ(db.AppendPlainText(&first), 0);
    // The game lies between the two texts, so its position and its body bytes would both show it
    // if the growing text pushed later items along or overwrote them.
    AppendFixtureGames(db, {GameFixture{}});
    RZTextItem third = PlainText("Third", "third body");
    ASSERT_EQ(db.AppendPlainText(&third), 0);
    RZGame before;
    ASSERT_EQ(db.LoadGame(2, &before, 0), 0);
    GameHeader gameBefore;
    ASSERT_EQ(db.ReadHeader(2, &gameBefore), 0);
    // Taken before the replacement, because the longer text is expected to start exactly where the
    // data ended until then.
    const std::int64_t end = db.gameFile->GetEndOfData();
    const std::string longer(3000, 'x');
    RZTextItem replacement = PlainText("First", longer);
    EXPECT_EQ(db.ReplaceText(1, &replacement, false), 0);
    EXPECT_EQ(BodyOf(db, 1), longer);
    EXPECT_EQ(BodyOf(db, 3), "third body");
    RZGame after;
    ASSERT_EQ(db.LoadGame(2, &after, 0), 0);
    EXPECT_EQ(rzgtest::BodyBytes(after), rzgtest::BodyBytes(before));
    GameHeader gameAfter;
    ASSERT_EQ(db.ReadHeader(2, &gameAfter), 0);
    EXPECT_EQ(gameAfter.GetGamePosition(), gameBefore.GetGamePosition());
    GameHeader text;
    ASSERT_EQ(db.ReadHeader(1, &text), 0);
    EXPECT_EQ(text.GetGamePosition(), end);
}

TEST(RzgDatabaseTexts, ReplacingWithAShorterTextMovesNoOtherItemAndWastesTheOldBytes) {
    ScratchDir dir;
    RzgDatabase db(dir.SPath("shrink.rzh"), true, false);
    RZTextItem first = PlainText("First", std::string(500, 'a'));
    ASSERT_EQ(db.AppendPlainText(&first), 0);
    RZTextItem second = PlainText("Second", "second");
    ASSERT_EQ(db.AppendPlainText(&second), 0);
    GameHeader before;
    ASSERT_EQ(db.ReadHeader(2, &before), 0);
    GameHeader old;
    ASSERT_EQ(db.ReadHeader(1, &old), 0);
    // The old record's length must be read now: after the replacement the header points to the new
    // record, and the old position is no longer found through it.
    const std::int64_t oldLength = db.gameFile->ReadRecordLength(old.GetGamePosition());
    const std::int64_t wasted = db.gameFile->GetWastedBytes();
    const std::int64_t end = db.gameFile->GetEndOfData();
    RZTextItem shorter = PlainText("First", "tiny");
    EXPECT_EQ(db.ReplaceTextItem(1, &shorter, false), 0);
    GameHeader after;
    ASSERT_EQ(db.ReadHeader(2, &after), 0);
    EXPECT_EQ(after.GetGamePosition(), before.GetGamePosition());
    GameHeader text;
    ASSERT_EQ(db.ReadHeader(1, &text), 0);
    // Even a text that would fit in the old place is written at the end of the data. The old
    // record stays behind, and its whole length is added to the wasted bytes.
    EXPECT_EQ(text.GetGamePosition(), end);
    EXPECT_EQ(db.gameFile->GetWastedBytes(), wasted + oldLength);
    EXPECT_EQ(BodyOf(db, 1), "tiny");
    EXPECT_EQ(BodyOf(db, 2), "second");
    // An item number beyond the last appends.
    RZTextItem extra = PlainText("Extra", "extra");
    // With two items stored, number 9 names none of them, so the text becomes item 3.
    EXPECT_EQ(db.ReplaceText(9, &extra, false), 0);
    EXPECT_EQ(db.GetGameCount(), 3);
}

TEST(RzgDatabaseTexts, TournamentTextIsFoundByTitle) {
    ScratchDir dir;
    RzgDatabase db(dir.SPath("find.rzh"), true, false);
    AppendFixtureGames(db, {GameFixture{}});
    RZTextItem report = PlainText("Round report", "text");
    ASSERT_EQ(db.AppendPlainText(&report), 0);
    RZTournament open(SString("Open"), 2000);
    // The fixture game is item 1, so the report is item 2. Part of the title is enough for a
    // match, as the next search shows.
    EXPECT_EQ(db.FindTournamentText(SString("Round report"), &open), 2);
    EXPECT_EQ(db.FindTournamentText(SString("report"), &open), 2);
    // The two failures differ: a known tournament without a matching title gives -1, while a
    // tournament the database doesn't hold gives 0.
    EXPECT_EQ(db.FindTournamentText(SString("Missing"), &open), -1);
    RZTournament unknown(SString("Elsewhere"), 1970);
    EXPECT_EQ(db.FindTournamentText(SString("Round report"), &unknown), 0);
}

TEST(RzgDatabaseTexts, TextsDifferByAnyOfTheSevenTitles) {
    RZTextItem a = PlainText("Same", "x");
    RZTextItem b = PlainText("Same", "y");
    ScratchDir dir;
    RzgDatabase db(dir.SPath("titles.rzh"), true, false);
    // The bodies "x" and "y" differ, yet the texts count as equal: only titles matter here.
    EXPECT_FALSE(db.TextsDiffer(&a, &b));
    // Languages count from 0, so 6 is the seventh title, the last one compared.
    b.SetTitle(SString("Anders"), 6);
    EXPECT_TRUE(db.TextsDiffer(&a, &b));
    // Title 6 is emptied again first, so that the eighth title, index 7, is the only difference
    // left; it is not compared.
    b.SetTitle(SString(), 6);
    b.SetTitle(SString("Only in eight"), 7);
    EXPECT_FALSE(db.TextsDiffer(&a, &b));
}

// The program's log counts the damaged items a compaction list left out, and says nothing when
// there were none.
TEST(RzgDatabaseTexts, TheLogCountsTheDamagedItemsLeftOutOnly) {
    ScratchDir dir;
    RzgDatabase db(dir.SPath("log.rzh"), true, false);
    AppendFixtureGames(db, kTextGames);
    ASSERT_EQ(db.SetDeleted(2, true), 0);
    {
        // The inner block ends this capture before the next one starts, since its destructor
        // clears the global log. Item 2 is deleted but not damaged, so nothing may be logged.
        CompactionLogCapture capture;
        EXPECT_EQ(Kept(db), (std::vector<int>{0, 2, 3}));
        EXPECT_TRUE(capture.texts.empty());
    }
    GameHeader header;
    ASSERT_EQ(db.ReadHeader(3, &header), 0);
    header.SetWhitePlayerIndex(99999);
    ASSERT_EQ(db.WriteHeaderRecordOnly(3, &header), 0);
    CompactionLogCapture capture;
    EXPECT_EQ(Kept(db), (std::vector<int>{0, 3}));
    // Two items are left out now, but the count is 1: the deleted item 2 is not included, only the
    // damaged item 3.
    EXPECT_EQ(capture.texts, std::vector<std::string>{"RemoveDeleted: damaged items left out: 1"});
}

// An HTML text without media files gets no media entry.
TEST(RzgDatabaseTexts, AnHtmlTextWithoutFilesHasNoMediaEntry) {
    ScratchDir dir;
    RzgDatabase db(dir.SPath("page.rzh"), true, false);
    RZHtmlTextItem html;
    html.SetTitle(SString("Page"), 0);
    html.SetText(SString("<p>no pictures</p>"), 0);
    // Makes sure the text really has no files, as the -1 expected below would otherwise prove
    // nothing.
    ASSERT_EQ(html.GetMediaFileCount(), 0);
    ASSERT_EQ(db.AppendTextItem(&html), 0);
    GameHeader header;
    ASSERT_EQ(db.ReadHeader(1, &header), 0);
    // The missing media entry shows as -1 both in the stored header and in the object that was
    // appended.
    EXPECT_EQ(header.GetTextMediaIndex(), -1);
    EXPECT_EQ(html.GetMediaPosition(), -1);
}
