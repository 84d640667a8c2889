// Link records: building links from their stored fields and writing them back in their own
// new layout with the older companion record beside them.
#include "app/editor/editorlinkmanager.h"

#include "app/editor/cbuffer.h"
#include "app/editor/filebasedlink.h"
#include "app/editor/gamelink.h"
#include "app/editor/keylink.h"
#include "app/editor/tablelink.h"
#include "app/editor/tests/formatbuilder.h"
#include "app/editor/textlink.h"

#include <gtest/gtest.h>

using namespace formattest;

namespace {

// Puts the size word in front of the data, as the factory expects, and checks that the reader ends
// exactly behind the record: data.size() plus the 2 bytes of that word. A link that reads too
// little or too much therefore fails in each test that uses this helper, named by its type.
std::unique_ptr<AHyperLink> Read(int type, const Bytes& data) {
    CBuffer reader(ToString(Sized(data)));
    EditorLinkManager factory;
    auto link = factory.CreateLink(type, reader);
    EXPECT_EQ(reader.GetPosition(), data.size() + 2) << type;
    return link;
}

// Stores the companion twice: the first pass, into a buffer of size 0, is used only for the
// position it reaches, and that sizes the buffer of the second. Both passes need the same position
// and version, since the version decides how wide the position field is.
Bytes Companion(const RZ7Link& link, std::int32_t position, int version) {
    CBuffer counter(0);
    link.StoreCompanion(counter, position, version);
    CBuffer writer(counter.GetPosition());
    link.StoreCompanion(writer, position, version);
    return ToBytes(writer.ToString());
}

GameHeader Header() {
    GameHeader header;
    header.whitePlayer = RZPlayer(SString("Smith, John"));
    header.blackPlayer = RZPlayer(SString("Doe, Jane"));
    return header;
}

} // namespace

TEST(EditorLinkManager, OldGameLinkIsWrittenInTheNewLayoutWithItsCompanion) {
    // An empty display text is stored as a length word of 0, so cutting the last 2 bytes leaves
    // just the size word and the encoded game.
    Bytes reference = GameData(Header(), 3, "");
    reference.resize(reference.size() - 2); // type 2: the reference block alone
    const auto link = Read(2, reference);
    // The cast to a reference throws when the factory made another kind of link, so it also checks
    // the kind.
    auto& game = dynamic_cast<GameLink&>(*link);
    EXPECT_EQ(game.GetType(), 26);
    EXPECT_FALSE(game.IsNewFormat());
    ASSERT_NE(game.GetReferenceHeader(), nullptr);
    EXPECT_EQ(game.GetReferenceHeader()->whitePlayer.GetShortName(), SString("Smith,J"));
    Bytes expected = reference;
    Append(expected, Str(""));
    EXPECT_EQ(Stored(game), expected);

    // A companion is type, position, data size and data. At version 300 the position is a word,
    // and the size counts the old data alone, without the display text that the new layout adds.
    Bytes companion = Word(2);
    Append(companion, Word(4));
    Append(companion, Word(static_cast<std::uint16_t>(reference.size())));
    Append(companion, reference);
    EXPECT_EQ(Companion(game, 4, 300), companion);

    // Stored bytes hold no type, so the caller must pass the one GetType reported, 26, to read
    // them back.
    const auto again = Read(26, Stored(game));
    EXPECT_TRUE(dynamic_cast<GameLink&>(*again).IsNewFormat());
    // The new layout carries the text the link shows.
    const auto shown = Read(26, GameData(Header(), 3, "Smith - Doe"));
    EXPECT_EQ(dynamic_cast<GameLink&>(*shown).GetDisplayText(), SString("Smith - Doe"));
    EXPECT_EQ(Stored(*shown), GameData(Header(), 3, "Smith - Doe"));
}

TEST(EditorLinkManager, TextLinkShowsItsDisplayTextOrTitleWithTournament) {
    // A display text wins over everything. Otherwise the title is followed by event and place in
    // brackets, and the space between those two stays when the place is empty, giving "Intro (Open
    // )". With both empty the brackets go too.
    const struct {
        const char* event;
        const char* place;
        const char* display;
        const char* shown;
    } cases[] = {{"Open", "", "", "Intro (Open )"},
                 {"", "", "", "Intro"},
                 {"Open", "Bern", "", "Intro (Open Bern)"},
                 {"Open", "Bern", "See", "See"}};
    for (const auto& c : cases) {
        // The data is built without its display text because the case's own one is appended next;
        // the default would add an empty string before it.
        Bytes data = TextData("Intro", c.event, c.place, 2000, false);
        Append(data, Str(c.display));
        const auto link = Read(25, data);
        const auto& text = dynamic_cast<const TextLink&>(*link);
        EXPECT_EQ(text.GetText(), SString(c.shown));
        EXPECT_EQ(text.GetTournamentYear(), 2000);
        EXPECT_EQ(Stored(text), data);
    }
    const auto old = Read(5, TextData("Intro", "Open", "Bern", 1999, false));
    EXPECT_EQ(Stored(*old), TextData("Intro", "Open", "Bern", 1999, true));
    // At version 310 the position takes 4 bytes. The size word is 21 (7 for the title, 6 each for
    // event and place, 2 for the year), although the new layout stores 23 with the empty display
    // text.
    Bytes companion = Word(5);
    Append(companion, Long(9));
    Append(companion,
           Word(static_cast<std::uint16_t>(TextData("Intro", "Open", "Bern", 1999, false).size())));
    Append(companion, TextData("Intro", "Open", "Bern", 1999, false));
    EXPECT_EQ(Companion(dynamic_cast<const TextLink&>(*old), 9, 310), companion);
}

TEST(EditorLinkManager, StreamLinkFromAnOldRecordGetsTheDefaultPreview) {
    const auto link = Read(29, MediaData("12", "clip"));
    const auto& stream = dynamic_cast<const StreamLink&>(*link);
    EXPECT_EQ(stream.GetType(), 37);
    EXPECT_FALSE(stream.IsNewFormat());
    EXPECT_TRUE(stream.OwnsFile());
    // The old record's 10 bytes are kept, then come a 40 by 30 preview and a cleared icon-only
    // byte, 15 in all. The companion below still has only the first 10.
    Bytes expected = MediaData("12", "clip");
    Append(expected, Word(40));
    Append(expected, Word(30));
    expected.push_back(0);
    EXPECT_EQ(Stored(stream), expected);
    Bytes companion = Word(29);
    Append(companion, Word(1));
    Append(companion, Word(static_cast<std::uint16_t>(MediaData("12", "clip").size())));
    Append(companion, MediaData("12", "clip"));
    EXPECT_EQ(Companion(stream, 1, 300), companion);
    EXPECT_TRUE(dynamic_cast<const StreamLink&>(*Read(37, expected)).IsNewFormat());
}

// Stream records of types 35 and 36 end after the preview size; those of 37 and 38 carry the
// icon-only byte after it, set or clear.
TEST(EditorLinkManager, OnlyTheNewestStreamRecordsCarryTheIconOnlyByte) {
    const struct {
        int type;
        int iconByte; // -1: none stored
    } cases[] = {{35, -1}, {36, -1}, {37, 1}, {38, 1}, {37, 0}, {38, 0}};
    // The data is 14 bytes without the icon-only byte and 15 with it, so the position check in
    // Read catches a type that wrongly expects or ignores it. A missing byte must read as not
    // icon-only.
    for (const auto& c : cases) {
        Bytes data = MediaData("12", "clip");
        Append(data, Word(64));
        Append(data, Word(48));
        if (c.iconByte >= 0)
            data.push_back(static_cast<std::uint8_t>(c.iconByte));
        const auto link = Read(c.type, data);
        const auto& stream = dynamic_cast<const BaseStreamLink&>(*link);
        EXPECT_EQ(stream.GetPreviewWidth(), 64) << c.type;
        EXPECT_EQ(stream.GetPreviewHeight(), 48) << c.type;
        EXPECT_EQ(stream.IsIconOnly(), c.iconByte == 1) << c.type << " " << c.iconByte;
    }
}

TEST(EditorLinkManager, MediaKindsKnowTheirFileKindAndWhetherTheyOwnIt) {
    const struct {
        int type;
        int writes;
        int kind;
        bool owns;
    } cases[] = {{6, 23, 1, true},   {23, 23, 1, true},  {20, 20, 1, false}, {7, 21, 2, true},
                 {19, 19, 2, false}, {8, 22, 3, true},   {18, 18, 3, false}, {30, 38, 4, false},
                 {31, 31, 4, true},  {32, 32, 4, false}, {33, 33, 5, true},  {34, 34, 5, false}};
    for (const auto& c : cases) {
        // Types 6 to 8 store one name only; the others here have a second string, empty in this
        // test. Type 6 is thus read from 3 bytes and reports 23 as the type to write.
        const bool old = c.type <= 8;
        const Bytes data = MediaData("7", "", !old);
        const auto link = Read(c.type, data);
        const auto& media = dynamic_cast<const FileBasedLink&>(*link);
        EXPECT_EQ(media.GetType(), c.writes) << c.type;
        EXPECT_EQ(media.GetFileKind(), c.kind) << c.type;
        EXPECT_EQ(media.OwnsFile(), c.owns) << c.type;
        EXPECT_EQ(media.GetKey(), SString("7"));
        // Without a database only the alias kinds are usable; a file-owning kind is not loaded.
        EXPECT_EQ(media.GetStatus(), c.owns ? 5 : 0) << c.type;
    }
    // The shell-opened stream kinds are written in their own layout so they read back alike.
    EXPECT_EQ(Stored(*Read(31, MediaData("7", "x"))), MediaData("7", "x"));
}

TEST(EditorLinkManager, UnknownRecordIsSkippedWholeAndTheNextReads) {
    // The first record takes 8 bytes, its size word and 6 of data. The factory must move past all
    // of them for an unknown type, because the next record's size word starts right there.
    Bytes stream = Sized({1, 2, 3, 4, 5, 6});
    Append(stream, Sized(Long(42)));
    CBuffer reader(ToString(stream));
    EditorLinkManager factory;
    const auto skipped = factory.CreateLink(40, reader);
    EXPECT_EQ(skipped->GetType(), 1);
    EXPECT_EQ(reader.GetPosition(), 8u);
    const auto table = factory.CreateLink(4, reader);
    EXPECT_EQ(dynamic_cast<const TableLink&>(*table).GetTournamentNumber(), 42);
    EXPECT_FALSE(reader.HasFailed());
}

TEST(EditorLinkManager, ShortRecordLeavesTheLinkNotLoaded) {
    // Even when the link ends up not loaded, Read still demands that all 4 data bytes are
    // consumed, so a bad record can't shift the ones behind it.
    const auto key = Read(10, Long(5));
    EXPECT_EQ(key->GetStatus(), 5);
    // Skipping needs the version to find the size word: at 310 it follows 2 bytes of type and 4 of
    // position. The result, 2, equals that size, and the reader stops at 2 + 4 + 2 + 2 = 10.
    Bytes companion = Word(9);
    Append(companion, Long(3));
    Append(companion, Word(2));
    Append(companion, {7, 7});
    CBuffer reader(ToString(companion));
    EXPECT_EQ(RZ7Link::SkipCompanion(reader, 310), 2);
    EXPECT_EQ(reader.GetPosition(), companion.size());
}
