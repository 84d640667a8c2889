// The tag texts of a native database: a game's tags as read, named by an item of its header
// extension, stored in their member file and found again after reopening; the record's bytes
// as written down; a damaged or foreign file, a link of another database and a header without
// a free item.
#include "app/db/members/filerzk.h"

#include "app/chess/gameheader.h"
#include "app/chess/rzgame.h"
#include "app/db/database/rzgdatabase.h"
#include "app/db/tests/testfiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Kind = HeaderTagTexts::Kind;

HeaderTagTexts SomeTags() {
    HeaderTagTexts texts;
    texts.tags = {{"Event", "", Kind::kFromFields, 0},
                  {"Round", "3.2", Kind::kKept, 0x01020304},
                  {"Board", "4", Kind::kKept, HeaderTagTexts::Check("")},
                  {"WhiteFideId", "1503014", Kind::kExtra, 0}};
    return texts;
}

GameHeader GameHeaderWith(const HeaderTagTexts& texts) {
    GameHeader header;
    header.record.kindWord = HeaderRecord::KindGame;
    header.tagTexts = texts;
    return header;
}

std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The record layout, byte for byte: the tag count, then kind, name, value and, for a kept value,
// the fields' check, little-endian.
TEST(FileRzk, RecordBytesAreTheWrittenDownLayout) {
    HeaderTagTexts texts;
    texts.tags = {{"Ab", "", Kind::kFromFields, 0},
                  {"C", "xy", Kind::kKept, 0x11223344},
                  {"D", "z", Kind::kExtra, 0}};
    int leftOut = 0;
    const std::string bytes = FileRzk::RecordBytes(texts, leftOut);
    const std::string expected("\x03\x00"
                               "\x00\x02"
                               "Ab\x00\x00"
                               "\x01\x01"
                               "C\x02\x00xy\x44\x33\x22\x11"
                               "\x02\x01"
                               "D\x01\x00z",
                               25);
    EXPECT_EQ(bytes, expected);
    EXPECT_EQ(leftOut, 0);
    HeaderTagTexts back;
    ASSERT_TRUE(FileRzk::ReadRecord(bytes, back));
    EXPECT_EQ(back, texts);
}

// A record cut anywhere, or with bytes after its last tag or a kind the layout lacks, gives no
// tags at all: never a part of them.
TEST(FileRzk, ADamagedRecordGivesNoTags) {
    int leftOut = 0;
    const std::string bytes = FileRzk::RecordBytes(SomeTags(), leftOut);
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        HeaderTagTexts back;
        EXPECT_FALSE(FileRzk::ReadRecord(std::string_view(bytes).substr(0, length), back))
            << length;
        EXPECT_TRUE(back.tags.empty()) << length;
    }
    HeaderTagTexts back;
    EXPECT_FALSE(FileRzk::ReadRecord(bytes + "x", back));
    std::string wrongKind = bytes;
    wrongKind[2] = 3;
    EXPECT_FALSE(FileRzk::ReadRecord(wrongKind, back));
    EXPECT_TRUE(back.tags.empty());
}

// A tag longer than a record holds is left out and counted; the others are kept.
TEST(FileRzk, ATagLongerThanARecordHoldsIsLeftOutAndCounted) {
    HeaderTagTexts texts = SomeTags();
    texts.tags.push_back({"Long", std::string(0x10000, 'x'), Kind::kExtra, 0});
    texts.tags.push_back({std::string(256, 'n'), "v", Kind::kExtra, 0});
    int leftOut = 0;
    const std::string bytes = FileRzk::RecordBytes(texts, leftOut);
    EXPECT_EQ(leftOut, 2);
    HeaderTagTexts back;
    ASSERT_TRUE(FileRzk::ReadRecord(bytes, back));
    EXPECT_EQ(back, SomeTags());
}

// A tag whose name or value is as long as a record holds (255 and 65535 bytes) is kept.
TEST(FileRzk, TagsAsLongAsARecordHoldsAreKept) {
    HeaderTagTexts texts;
    texts.tags = {{std::string(255, 'n'), "v", Kind::kExtra, 0},
                  {"Long", std::string(0xFFFF, 'x'), Kind::kExtra, 0}};
    int leftOut = 0;
    const std::string bytes = FileRzk::RecordBytes(texts, leftOut);
    EXPECT_EQ(leftOut, 0);
    HeaderTagTexts back;
    ASSERT_TRUE(FileRzk::ReadRecord(bytes, back));
    EXPECT_EQ(back, texts);
}

// A record of no tags is its two count bytes, and reads back as no tags.
TEST(FileRzk, ARecordOfNoTagsIsItsCount) {
    int leftOut = 0;
    const std::string bytes = FileRzk::RecordBytes(HeaderTagTexts(), leftOut);
    EXPECT_EQ(bytes, std::string("\x00\x00", 2));
    HeaderTagTexts back = SomeTags();
    EXPECT_TRUE(FileRzk::ReadRecord(bytes, back));
    EXPECT_TRUE(back.tags.empty());
}

// A stored record whose length reaches past the file's end names no tags; the length of the
// bytes the file holds reads them.
TEST(FileRzk, AStoredLengthBeyondTheFileNamesNoTags) {
    ScratchDir dir;
    GameHeader header = GameHeaderWith(SomeTags());
    {
        FileRzk file(dir.SPath("games.rzh"));
        ASSERT_EQ(file.StoreTagTexts(header), 0);
        ASSERT_EQ(file.Flush(), EC_OK);
    }
    const std::string sound = FileBytes(dir.Path("games.rzk"));
    const std::uint32_t length = static_cast<std::uint32_t>(sound.size() - 8);
    for (const std::uint32_t stored : {length, length + 1}) {
        std::string bytes = sound;
        for (int i = 0; i < 4; ++i)
            bytes[4 + static_cast<std::size_t>(i)] = static_cast<char>((stored >> (8 * i)) & 0xFF);
        std::ofstream(dir.Path("games.rzk"), std::ios::binary) << bytes;
        GameHeader loaded;
        loaded.extension = header.extension;
        FileRzk file(dir.SPath("games.rzh"));
        file.LoadTagTexts(loaded);
        EXPECT_EQ(loaded.tagTexts.tags.empty(), stored != length) << stored;
    }
}

TEST(FileRzk, TagsComeBackAfterReopeningAndARecordIsNotWrittenTwice) {
    ScratchDir dir;
    GameHeader header = GameHeaderWith(SomeTags());
    {
        FileRzk file(dir.SPath("games.rzh"));
        EXPECT_EQ(file.StoreTagTexts(header), 0);
        EXPECT_TRUE(FileRzk::NamesRecord(header.extension));
        // The same tags again: the record the extension names is the one.
        EXPECT_EQ(file.StoreTagTexts(header), 0);
        EXPECT_EQ(file.Flush(), EC_OK);
    }
    const std::string bytes = FileBytes(dir.Path("games.rzk"));
    EXPECT_EQ(bytes.substr(0, 4), "RZK1");
    int leftOut = 0;
    EXPECT_EQ(bytes.size(), 4 + 4 + FileRzk::RecordBytes(SomeTags(), leftOut).size());
    EXPECT_EQ(header.extension.item1.code, static_cast<std::uint32_t>(FileRzk::kLinkCode));
    EXPECT_EQ(header.extension.item1.value1, 1u); // place 4: high half 0, plus one
    EXPECT_EQ(header.extension.item1.value2, 4u);
    GameHeader loaded;
    loaded.extension = header.extension;
    FileRzk file(dir.SPath("games.rzh"));
    file.LoadTagTexts(loaded);
    EXPECT_EQ(loaded.tagTexts, SomeTags());
}

// A link whose check does not match the record at its place (an extension copied from another
// database, a file replaced) names no tags; storing through it writes the tags anew.
TEST(FileRzk, ALinkOfAnotherFileNamesNoTags) {
    ScratchDir dir;
    GameHeader header = GameHeaderWith(SomeTags());
    {
        FileRzk other(dir.SPath("other.rzh"));
        other.StoreTagTexts(header);
        HeaderTagTexts different;
        different.tags = {{"X", "y", Kind::kExtra, 0}};
        GameHeader padding = GameHeaderWith(different);
        FileRzk own(dir.SPath("games.rzh"));
        own.StoreTagTexts(padding);
    }
    FileRzk own(dir.SPath("games.rzh"));
    GameHeader loaded;
    loaded.extension = header.extension;
    own.LoadTagTexts(loaded);
    EXPECT_TRUE(loaded.tagTexts.tags.empty());
    const ExtensionItem before = header.extension.item1;
    EXPECT_EQ(own.StoreTagTexts(header), 0);
    EXPECT_NE(header.extension.item1.value2, before.value2);
    loaded.extension = header.extension;
    own.LoadTagTexts(loaded);
    EXPECT_EQ(loaded.tagTexts, SomeTags());
}

// Where both items of the extension hold kept texts (a Round and an ECO of their own), no link
// has room: every value the tags alone hold is counted as not kept, and the items stay.
TEST(FileRzk, WithoutAFreeItemTheValuesAreCountedAsNotKept) {
    ScratchDir dir;
    GameHeader header = GameHeaderWith(SomeTags());
    header.extension.item1 = {1, 0x0102, 1, SString("1993")};
    header.extension.item2 = {1, 7, 2, SString("E04b")};
    FileRzk file(dir.SPath("games.rzh"));
    EXPECT_EQ(file.StoreTagTexts(header), 3);
    EXPECT_FALSE(FileRzk::NamesRecord(header.extension));
    EXPECT_STREQ(header.extension.item1.text.GetStr(), "1993");
    EXPECT_STREQ(header.extension.item2.text.GetStr(), "E04b");
}

// A header without tag texts drops its link; a file of another kind is neither read nor written.
TEST(FileRzk, AFileOfAnotherKindIsNeitherReadNorWritten) {
    ScratchDir dir;
    std::ofstream(dir.Path("games.rzk"), std::ios::binary) << "NOTRZK";
    GameHeader header = GameHeaderWith(SomeTags());
    FileRzk file(dir.SPath("games.rzh"));
    EXPECT_EQ(file.StoreTagTexts(header), 3);
    EXPECT_FALSE(FileRzk::NamesRecord(header.extension));
    EXPECT_EQ(FileBytes(dir.Path("games.rzk")), "NOTRZK");
    header.extension.item1 = {1, 4, static_cast<std::uint32_t>(FileRzk::kLinkCode), SString("x")};
    header.tagTexts.tags.clear();
    EXPECT_EQ(file.StoreTagTexts(header), 0);
    EXPECT_FALSE(FileRzk::NamesRecord(header.extension));
}

// Through the native database: a game with tag texts gets its member file, one without gets
// none, so that a database of such games keeps the files it had.
TEST(FileRzk, TheNativeDatabaseMakesTheFileOnlyForAGameWithTagTexts) {
    ScratchDir dir;
    {
        RzgDatabase db(dir.SPath("games.rzh"), true, false);
        RZGame plain;
        ASSERT_EQ(db.AppendGame(&plain), 0);
    }
    EXPECT_FALSE(std::filesystem::exists(dir.Path("games.rzk")));
    {
        RzgDatabase db(dir.SPath("games.rzh"), false, false);
        RZGame game;
        game.header.tagTexts = SomeTags();
        ASSERT_EQ(db.AppendGame(&game), 0);
        EXPECT_EQ(db.GetKeptTagValues(), 3);
    }
    EXPECT_TRUE(std::filesystem::exists(dir.Path("games.rzk")));
    RzgDatabase db(dir.SPath("games.rzh"), false, false);
    RZGame plain;
    ASSERT_EQ(db.LoadGame(1, &plain, 0), 0);
    EXPECT_TRUE(plain.header.tagTexts.tags.empty());
    RZGame game;
    ASSERT_EQ(db.LoadGame(2, &game, 0), 0);
    EXPECT_EQ(game.header.tagTexts, SomeTags());
}

} // namespace
