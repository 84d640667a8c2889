// The links inside the plain text items of a native database: media of deleted texts,
// retargeting after a text was replaced, the self-check of all texts, and the translation of
// a text's links when it is imported into another database.
#include "app/db/database/rzgdatabase.h"

#include "app/core/files/direntrylist.h"
#include "app/db/database/importparameters.h"
#include "app/db/database/rzglinkdatabase.h"
#include "app/db/tests/rzgdatabase_itemtests.h"
#include "app/db/tests/testfiles.h"
#include "app/editor/ctextformatinfo.h"
#include "app/editor/editorlinkmanager.h"
#include "app/editor/htmlgenerator.h"
#include "app/editor/htmllinkparser.h"
#include "app/editor/htmloutput.h"
#include "app/editor/rztextitem.h"
#include "app/editor/tablelink.h"
#include "app/editor/tests/formatbuilder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using namespace formattest;
using itemtest::AppendFixtureGames;
using itemtest::GameFixture;

namespace {

// The date keeps the year above nine low bits, which are zero here: 2000 << 9 is 1024000. The link
// records below name the same tournament with the plain year 2000.
const RZTournament kOpen(SString("Open"), SString("Bern"), 2000u << 9);

// A text item of the tournament with the title and the format part in language 0.
RZTextItem Text(const char* title, const SString& format,
                const SString& chars = SString("\x04\x04\x04\x04\x04\x04")) {
    // The default text is six characters of code 4, each standing for a link. The second argument
    // of Record is the position of its character counted from 1, so records at positions 1 to 6
    // each have one.
    RZTextItem text;
    text.SetTitle(SString(title), 0);
    text.SetText(chars, 0);
    text.SetFormat(format, 0);
    text.header.tournament = kOpen;
    return text;
}

// The text is taken by value because AppendTextItem wants a pointer it may write through. New
// items go to the end, so the count after the append is the number of the new text.
int Append(RzgDatabase& db, RZTextItem text) {
    EXPECT_EQ(db.AppendTextItem(&text), 0);
    return db.GetGameCount();
}

// Returns null when the item is not a plain text, and the item is then freed by its first owner.
std::unique_ptr<RZTextItem> LoadText(RzgDatabase& db, int n) {
    std::unique_ptr<RZBaseTextItem> item(db.LoadTextItem(n));
    auto* plain = dynamic_cast<RZTextItem*>(item.get());
    if (plain == nullptr)
        return nullptr;
    // Ownership moves only after the cast has succeeded. Without the release, both pointers would
    // delete the same object.
    item.release();
    return std::unique_ptr<RZTextItem>(plain);
}

Bytes MediaRecordOf(const char* name) {
    return MediaData(name, "");
}

// The tournament numbers of the table links of a version-300 format string, read by hand.
std::vector<std::int32_t> TableNumbers(const SString& format) {
    // The string begins with six bytes, of which bytes 2 and 3 hold the record count, low byte
    // first. Each record has six bytes of its own before its data: the type at 0 and the data size
    // at 4. Adding 6 + size leads to the next record.
    const Bytes bytes = ToBytes(format);
    std::vector<std::int32_t> numbers;
    std::size_t at = 6;
    for (int k = 0; k < (bytes[2] | (bytes[3] << 8)); ++k) {
        const int type = bytes[at] | (bytes[at + 1] << 8);
        const std::size_t size = bytes[at + 4] | (bytes[at + 5] << 8);
        // Type 4 is the table link, whose data starts with the tournament number, low byte first.
        // The top byte is shifted as unsigned, since a set high bit would overflow an int; four
        // bytes of 0xFF thus come out as -1.
        if (type == 4)
            numbers.push_back(std::int32_t(bytes[at + 6] | (bytes[at + 7] << 8) |
                                           (bytes[at + 8] << 16) |
                                           (std::uint32_t(bytes[at + 9]) << 24)));
        at += 6 + size;
    }
    return numbers;
}

std::int32_t TournamentIndex(RzgDatabase& db, const RZTournament& tournament) {
    // Starting at -1 keeps a failed lookup from looking like the first tournament.
    std::int32_t index = -1;
    EXPECT_EQ(db.libraries->FindItem(2, tournament, index), 0);
    return index;
}

} // namespace

TEST(RzgDatabaseTextLinks, DeletedTextListsTheMediaItsLinksOwnAsPlainNames) {
    ScratchDir dir;
    RzgDatabase db(dir.SPath("media.rzh"), true, false);
    // Two games come first, so the text to be deleted is item 3 and the one that stays is item 4.
    AppendFixtureGames(db, {GameFixture{}, GameFixture{}});
    GameHeader game;
    ASSERT_EQ(db.LoadHeader(1, &game), 0);
    // The records mix links that own media with others that do not, give one name twice at
    // position 2, and use names with folders in front, written with both kinds of slash.
    const int deleted = Append(db, Text("Gone", FormatBuilder()
                                                    .Record(26, 1, GameData(game, 1))
                                                    .Record(23, 2, MediaRecordOf("7"))
                                                    .Record(6, 2, MediaData("7", "", false))
                                                    .Record(21, 3, MediaRecordOf("8"))
                                                    .Record(22, 4, MediaRecordOf("../x.wav"))
                                                    .Record(23, 5, MediaRecordOf("/etc/passwd"))
                                                    .Record(33, 6, MediaRecordOf("a\\b.bmp"))
                                                    .Record(20, 6, MediaRecordOf("9"))
                                                    .BuildString()));
    Append(db, Text("Stays", FormatBuilder().Record(23, 1, MediaRecordOf("11")).BuildString()));
    GameHeader header;
    ASSERT_EQ(db.ReadHeader(deleted, &header), 0);
    // Four media flags are set, together 0x4070000. The comparison is exact, so the game link and
    // the record of type 20 must add no flag of their own.
    EXPECT_EQ(header.GetContentFlags(), 0x20000u | 0x10000u | 0x40000u | 0x4000000u);
    // This only marks the text. The item and its media list are dealt with in RemoveDeleted.
    ASSERT_EQ(db.SetDeleted(deleted, true), 0);

    DirEntryList media(20);
    int* kept = nullptr;
    int count = 0;
    ASSERT_EQ(db.RemoveDeleted(&kept, &count, &media), 0);
    // The kept list holds zero-based positions: item 3 is position 2, so 0, 1 and 3 remain. The
    // array is handed over to the caller, who frees it with delete[].
    EXPECT_EQ(std::vector<int>(kept, kept + count), (std::vector<int>{0, 1, 3}));
    delete[] kept;
    // Each name is cut to the part after its last slash or backslash, so "../x.wav" becomes
    // "x.wav", and it carries a tag for its kind of media. "7" is listed once although two records
    // name it, "9" is left out, and "11" belongs to the text that stays.
    const std::vector<std::pair<std::string, int>> expected = {
        {"7", 17}, {"8", 16}, {"x.wav", 18}, {"passwd", 17}, {"b.bmp", 38}};
    ASSERT_EQ(media.GetCount(), static_cast<int>(expected.size()));
    for (int i = 0; i < media.GetCount(); ++i) {
        EXPECT_EQ(std::string(media.GetAt(i).GetName().GetStr()), expected[std::size_t(i)].first);
        EXPECT_EQ(media.GetTag(i), expected[std::size_t(i)].second);
    }
}

TEST(RzgDatabaseTextLinks, ReplacedTextTitleIsFollowedByTheLinksOfTheOtherTexts) {
    ScratchDir dir;
    RzgDatabase db(dir.SPath("relink.rzh"), true, false);
    AppendFixtureGames(db, {GameFixture{}});
    const int target = Append(db, Text("Intro", FormatBuilder().BuildString(), SString("body")));
    // Only the first link names the replaced text. The second has its title but another
    // tournament, and the third has its tournament but another title, so a match on one half alone
    // would show up.
    const SString links = FormatBuilder()
                              .Record(25, 1, TextData("Intro", "Open", "Bern", 2000))
                              .Record(25, 2, TextData("Intro", "Closed", "Bern", 2000))
                              .Record(5, 3, TextData("Other", "Open", "Bern", 2000, false))
                              .BuildString();
    const int linking = Append(db, Text("Index", links));

    // A new body with the same titles leaves every link as it is.
    RZTextItem sameTitle = Text("Intro", FormatBuilder().BuildString(), SString("a longer body"));
    ASSERT_EQ(db.ReplaceText(target, &sameTitle, false), 0);
    // The body grew but the title did not change, so the format string of the linking text must
    // stay equal as a whole.
    EXPECT_EQ(LoadText(db, linking)->GetFormat(0), links);

    RZTextItem renamed = Text("Opening words", FormatBuilder().BuildString(), SString("body"));
    ASSERT_EQ(db.ReplaceText(target, &renamed, false), 0);
    // The linking text is loaded again because the new title is written to the database, not to an
    // object held here.
    const auto loaded = LoadText(db, linking);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(RecordStrings(loaded->GetFormat(0), 0, 2),
              (std::vector<std::string>{"Opening words", "Open"}));
    EXPECT_EQ(RecordStrings(loaded->GetFormat(0), 1, 2),
              (std::vector<std::string>{"Intro", "Closed"}));
    EXPECT_EQ(RecordStrings(loaded->GetFormat(0), 2, 1)[0], "Other");
    // The replacement keeps its item number, so links that use the number still lead to the text.
    EXPECT_EQ(std::unique_ptr<RZBaseTextItem>(db.LoadTextItem(target))->GetTitle(0),
              SString("Opening words"));
}

TEST(RzgDatabaseTextLinks, AdjustTextLinksReportsNoChangeForUnrelatedTexts) {
    ScratchDir dir;
    RzgDatabase db(dir.SPath("adjust.rzh"), true, false);
    const SString links =
        FormatBuilder().Record(25, 1, TextData("Intro", "Open", "Bern", 2000)).BuildString();
    const int linking = Append(db, Text("Index", links));
    // Neither text is stored in the database. They only describe the old and new target, and just
    // the links of stored texts are rewritten.
    RZTextItem oldText = Text("Elsewhere", SString());
    RZTextItem newText = Text("Moved", SString());
    // The result is 0 here, where nothing matches, and also below, where a link is rewritten. It
    // reports success, so only the stored format shows whether anything changed.
    EXPECT_EQ(db.AdjustTextLinks(&oldText, &newText), 0);
    EXPECT_EQ(LoadText(db, linking)->GetFormat(0), links);
    // The old title now equals the one in the link, with the same tournament, so the link must
    // take over the new title.
    oldText.SetTitle(SString("Intro"), 0);
    EXPECT_EQ(db.AdjustTextLinks(&oldText, &newText), 0);
    EXPECT_EQ(RecordStrings(LoadText(db, linking)->GetFormat(0), 0, 1)[0], "Moved");
}

TEST(RzgDatabaseTextLinks, CheckTextItemsRepairsLinksToTitlesThatGrew) {
    ScratchDir dir;
    RzgDatabase db(dir.SPath("check.rzh"), true, false);
    // The title contains "Intro" but is not equal to it. The check must accept a longer title of
    // the same tournament that includes the linked one.
    Append(db, Text("The Intro part", FormatBuilder().BuildString(), SString("body")));
    const SString links = FormatBuilder()
                              .Record(25, 1, TextData("Intro", "Open", "Bern", 2000))
                              .Record(25, 2, TextData("Missing", "Open", "Bern", 2000))
                              .BuildString();
    const int linking = Append(db, Text("Index", links));
    EXPECT_EQ(db.CheckTextItems(), 0);
    const auto loaded = LoadText(db, linking);
    EXPECT_EQ(RecordStrings(loaded->GetFormat(0), 0, 1)[0], "The Intro part");
    // No title contains "Missing", so this link has no repair and must be kept as it was, not
    // removed or bent to another text.
    EXPECT_EQ(RecordStrings(loaded->GetFormat(0), 1, 1)[0], "Missing");
}

TEST(RzgDatabaseTextLinks, ImportedTextLinksPointToTheItemsOfTheTarget) {
    ScratchDir dir;
    RzgDatabase source(dir.SPath("source.rzh"), true, false);
    GameFixture miller;
    miller.white = "Miller, Max";
    AppendFixtureGames(source, {GameFixture{}, miller});
    GameHeader linked;
    ASSERT_EQ(source.LoadHeader(2, &linked), 0);
    // The pictures of a database lie in a folder with its name and the extension bmp. 3.bmp is
    // inside it, while secret.bmp lies beside it, where "../secret" would lead.
    std::filesystem::create_directories(dir.Path("source.bmp"));
    WriteAll(dir.Path("source.bmp/3.bmp"), {3, 3, 3});
    WriteAll(dir.Path("secret.bmp"), {6, 6, 6});
    // The text becomes item 3 of the source. It links to game 2, to picture 3 through two records
    // at one position, to a name outside the folder, to itself, to an existing tournament, and to
    // tournament 77, which does not exist.
    Append(source, Text("Notes",
                        FormatBuilder()
                            .Record(26, 1, GameData(linked, 2))
                            .Record(23, 2, MediaRecordOf("3"))
                            .Record(6, 2, MediaData("3", "", false))
                            .Record(23, 3, MediaRecordOf("../secret"))
                            .Record(25, 4, TextData("Notes", "Open", "Bern", 2000))
                            .Record(4, 5, Long(TournamentIndex(source, linked.tournament)))
                            .Record(4, 6, Long(77))
                            .BuildString(),
                        SString("\x04\x04\x04\x04\x04\x04")));

    // Mode 1 copies the media files and renames the links, mode 0 drops the media links, and mode
    // 2 keeps the names without copying.
    for (int mode : {1, 0, 2}) {
        const std::string name = "target" + std::to_string(mode);
        RzgDatabase target(dir.SPath(name + ".rzh"), true, false);
        GameFixture other;
        other.white = "Other, Otto";
        other.event = "Cup";
        // Three games of another event fill the target first, so item numbers and tournament
        // indices differ from the source. A link copied unchanged would then point to the wrong
        // item.
        AppendFixtureGames(target, {other, other, other});
        ImportParameters params;
        params.mediaMode = static_cast<std::uint8_t>(mode);
        // Items 1 to 3 are imported behind the three present ones and become 4, 5 and 6, which
        // makes the text item 6.
        int last = 3;
        ASSERT_EQ(target.ImportGames(&source, 1, &last, &params), 0);
        ASSERT_EQ(target.GetGameCount(), 6);
        const auto text = LoadText(target, 6);
        ASSERT_NE(text, nullptr);

        RzgLinkDatabase links(target);
        std::vector<std::int32_t> games;
        text->CollectLinkedGames(games, links);
        // The link to source game 2 must now lead to item 5, which is 2 + 3.
        EXPECT_EQ(games, (std::vector<std::int32_t>{5})) << mode;
        EXPECT_EQ(links.FindText(SString("Notes"), const_cast<RZTournament&>(kOpen)), 6);
        const std::int32_t open = TournamentIndex(target, linked.tournament);
        // Guards the next check: if both databases used the same index, an untranslated table link
        // would pass as well.
        EXPECT_NE(open, TournamentIndex(source, linked.tournament));
        // The number 77 has no tournament in the source, so it becomes -1 instead of meeting some
        // tournament of the target by chance.
        EXPECT_EQ(TableNumbers(text->GetFormat(0)), (std::vector<std::int32_t>{open, -1})) << mode;

        const CTextFormatInfo info(text->GetFormat(0));
        SString file;
        std::size_t start = 0;
        GameHeader header;
        ASSERT_EQ(target.ReadHeader(6, &header), 0);
        // The picture is stored under the first free number, 0, and both records naming it follow.
        // It is copied once, so 1.bmp must not appear. The name outside the folder gets no file,
        // and its link stays with an empty name.
        if (mode == 1) {
            EXPECT_EQ(info.FindMediaLink(0, file, start, false), 1);
            EXPECT_EQ(file, SString("0"));
            EXPECT_EQ(info.FindMediaLink(1, file, start, false), 1);
            EXPECT_EQ(file, SString("0"));
            EXPECT_EQ(info.FindMediaLink(2, file, start, false), 1);
            EXPECT_EQ(file, SString(""));
            EXPECT_EQ(ReadAll(dir.Path(name + ".bmp/0.bmp")), (std::vector<std::uint8_t>{3, 3, 3}));
            EXPECT_FALSE(std::filesystem::exists(dir.Path(name + ".bmp/1.bmp")));
            EXPECT_EQ(header.GetContentFlags() & 0x4070000u, 0x20000u);
        } else if (mode == 2) {
            EXPECT_EQ(info.FindMediaLink(0, file, start, false), 1);
            EXPECT_EQ(file, SString("3"));
            EXPECT_FALSE(std::filesystem::exists(dir.Path(name + ".bmp/0.bmp")));
            EXPECT_EQ(header.GetContentFlags() & 0x4070000u, 0x20000u);
        } else {
            // The characters of the two media links, at positions 2 and 3, turn into spaces. The
            // length stays six, so the positions of the remaining links are still right, and the
            // media flags are cleared from the header.
            EXPECT_EQ(info.FindMediaLink(0, file, start, false), 0);
            EXPECT_EQ(text->GetText(0), SString("\x04  \x04\x04\x04"));
            EXPECT_EQ(header.GetContentFlags() & 0x4070000u, 0u);
        }
    }
}

namespace {
// The program's link manager as far as a followed table link needs: it records the tournament.
class TableRecordingLinks : public LinkManager {
public:
    // Installs itself for as long as it lives. The destructor leaves no manager installed rather
    // than the one before, so two of these must not overlap.
    TableRecordingLinks() { LinkManager::Install(this); }
    ~TableRecordingLinks() override { LinkManager::Install(nullptr); }
    // No link objects are made here; the test needs only the activation of links the caller has
    // already built.
    std::unique_ptr<AHyperLink> CreateLink(int, EditorLinkManager&, CBuffer&, bool, bool) override {
        return nullptr;
    }
    bool ActivateLink(AHyperLink& link, EditorLinkManager&) override {
        // Other kinds of link are accepted without being recorded, so opened lists table links
        // alone, in the order they were followed.
        if (auto* table = dynamic_cast<TableLink*>(&link))
            opened.push_back(table->GetTournamentNumber());
        return true;
    }
    std::vector<std::int32_t> opened;
};

// A page generator for a single link: no notes.
class LinkPageGenerator : public HtmlGenerator {
public:
    explicit LinkPageGenerator(const std::string& folder) : HtmlGenerator(folder, "page") {}
    void CollectNote(const TextFragment&) override {}
    bool WriteNotePage(const TextFragment&, const std::string&) override { return false; }
};
} // namespace

TEST(RzgDatabaseTextLinks, TableLinksFindLoadFollowAndWriteTheirTournament) {
    ScratchDir dir;
    RzgDatabase db(dir.SPath("tables.rzh"), true, false);
    AppendFixtureGames(db, {GameFixture{}});
    Append(db, Text("Report", FormatBuilder().BuildString(), SString("body")));
    const std::int32_t index = TournamentIndex(db, kOpen);
    ASSERT_GE(index, 0);

    RzgLinkDatabase links(db);
    EXPECT_EQ(links.FindTournament(kOpen), index);
    // Place and date agree and only the title differs, so the whole tournament has to match. -1 is
    // the answer when none does.
    EXPECT_EQ(links.FindTournament(RZTournament(SString("Closed"), SString("Bern"), 2000u << 9)),
              -1);
    RZTournament loaded;
    ASSERT_TRUE(links.LoadTournament(index, loaded));
    EXPECT_STREQ(loaded.GetTitle().GetStr(), "Open");
    EXPECT_STREQ(loaded.Place.GetStr(), "Bern");
    // Both a negative index and one past the end must be refused, since a table link can hold -1
    // after an import.
    EXPECT_FALSE(links.LoadTournament(-1, loaded));
    EXPECT_FALSE(links.LoadTournament(100000, loaded));

    // The owner gives the followed links their database, while the program object below receives
    // the activation. Being declared later, the latter is uninstalled first.
    EditorLinkManager owner(&links);
    TableRecordingLinks program;
    // The call carries title, place and plain year as text. They must be turned back into the
    // stored tournament, whose date holds the year shifted by nine bits.
    EXPECT_TRUE(FollowHtmlLinkCall(SString("javascript:RZLink(tag_table,Open,Bern,2000)"), owner,
                                   SString("."), nullptr));
    // A call for an unknown tournament fails before any activation, so opened still has a single
    // entry afterwards.
    EXPECT_FALSE(FollowHtmlLinkCall(SString("javascript:RZLink(tag_table,Closed,Bern,2000)"), owner,
                                    SString("."), nullptr));
    EXPECT_EQ(program.opened, (std::vector<std::int32_t>{index}));

    // The table link of a text is written as the link call that follows it back.
    TableLink table(index, SString("Open"));
    // The link knows just the index and the title. Bern and 2000 in the written call have to come
    // from the database behind the owner, so the owner is set before WriteHtml.
    table.SetOwner(&owner);
    LinkPageGenerator generator(dir.Path(""));
    HtmlStringOutput out;
    table.WriteHtml(out, generator);
    EXPECT_NE(out.GetText().find("RZLink(tag_table,Open,Bern,2000)"), std::string::npos)
        << out.GetText();
}
