// Randomly damaged copies of a sound game file and annotation file, holding annotated games
// and both kinds of text record: every reader answers a status and never reads past the end.
#include "app/chess/gamereplaybuffer.h"
#include "app/chess/moveannoblock.h"
#include "app/chess/movelist.h"
#include "app/chess/position.h"
#include "app/chess/rzgame.h"
#include "app/core/data/databuffer.h"
#include "app/db/members/filerza.h"
#include "app/db/members/filerzg.h"
#include "app/db/tests/testfiles.h"
#include "app/editor/rztextitem.h"
#include "app/html/rzhtmltextitem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>

namespace {
// Rounds for each damaged file. The seeds are fixed, so a failing round comes back with the same
// damage.
constexpr int kRounds = 60;

// Works on its own copy and picks one of three kinds of damage: a cut, random bytes, or extreme
// values. The input must be longer than 26 bytes, or the last kind would take a remainder by zero;
// Exercise asserts this.
std::vector<std::uint8_t> Damage(std::vector<std::uint8_t> bytes, std::mt19937& rng) {
    switch (rng() % 3) {
    case 0:
        // The new size is 0 to size - 1, so at least one byte is lost and the file may become
        // empty.
        bytes.resize(rng() % bytes.size());
        break;
    case 1:
        for (int k = 0; k < 8; ++k)
            bytes[rng() % bytes.size()] = static_cast<std::uint8_t>(rng());
        break;
    default:
        // Lengths and counts past the prolog get large values.
        for (int k = 0; k < 4; ++k)
            bytes[26 + rng() % (bytes.size() - 26)] = rng() % 2 ? 0xFF : 0x7F;
    }
    return bytes;
}

// Plays up to 24 random moves from the move list, fewer if a position has none. The seed fixes the
// game. Of 24 plies, 12 get a text and 8 get symbols; plies 0, 6, 12 and 18 get both, and 8 get
// neither.
RZGame AnnotatedGame(unsigned seed) {
    RZGame game;
    game.header.record.InitGame();
    game.header.gameNumber = 1;
    std::mt19937 random(seed);
    // The moves are played on a clone, so the start position in the game's body stays unchanged.
    std::unique_ptr<Position> position(game.body.setup.position->Clone());
    for (int i = 0; i < 24; ++i) {
        std::unique_ptr<MoveList> list(position->NewMoveList(true, true));
        if (!list || list->GetCount() == 0)
            break;
        const CompactMove& move = list->At(static_cast<int>(random() % list->GetCount()));
        MoveNode node;
        node.from = move.from;
        node.to = move.to;
        node.special = move.special;
        node.promotion = move.promotion;
        // Has to run while the position is still the one before the move, so ahead of DoMove.
        Position::CompleteMove(*position, node);
        if (i % 2 == 0)
            node.GetAnnotations()->SetText(SString("comment"), 0, 7);
        if (i % 3 == 0)
            node.GetAnnotations()->SetSymbols(0x0102);
        position->DoMove(node);
        game.body.mainLine.Append(node);
    }
    game.body.AddGameComment(SString("game"), false);
    return game;
}

// The headers of the sound files' items and what they read.
struct SoundItems {
    GameHeader game;
    GameHeader plain;
    GameHeader html;
    std::vector<std::uint8_t> gameBody;
};

// Serialising the body lets moves and annotations be compared in a single check.
std::vector<std::uint8_t> BodyBytes(const RZGame& game) {
    DataBuffer buffer;
    game.body.Write(buffer);
    return {buffer.GetData(), buffer.GetData() + buffer.GetDataLength()};
}

// The writing order matters: ReadEverything takes the position of the next item as the end of the
// one before it. Writing fills in the positions in the headers, so they are copied out afterwards.
// EXPECT is used because ASSERT cannot stand in a function that returns a value.
SoundItems MakeSoundFiles(const ScratchDir& dir) {
    FileRzg rzg(dir.SPath("sound.rzh"), "rzg", true);
    FileRza rza(dir.SPath("sound.rzh"), "rza", true);
    RZGame game = AnnotatedGame(3);
    EXPECT_EQ(rzg.WriteGame(game, &rza), 0);
    RZTextItem plain;
    plain.SetTitle(SString("Title"), 0);
    plain.SetText(SString("body text"), 0);
    plain.SetFormat(SString("format"), 0);
    plain.SetText(SString("zweiter"), 1);
    EXPECT_EQ(rzg.AppendPlainText(plain), 0);
    RZHtmlTextItem html;
    html.SetTitle(SString("Page"), 2);
    html.SetText(SString("<html></html>"), 2);
    EXPECT_EQ(rzg.AppendHtmlText(html), 0);
    return {game.header, plain.header, html.header, BodyBytes(game)};
}

// The sound and the damaged bytes of the game file and the annotation file.
struct Members {
    std::vector<std::uint8_t> soundGames, games, soundAnnotations, annotations;
};

bool Intact(const std::vector<std::uint8_t>& sound, const std::vector<std::uint8_t>& damaged,
            std::int64_t from, std::int64_t to) {
    // The range excludes to. The size checks come first, so the comparison never runs past the end
    // of either vector.
    return std::size_t(to) <= sound.size() && std::size_t(to) <= damaged.size() &&
           std::equal(sound.begin() + from, sound.begin() + to, damaged.begin() + from);
}

// The bytes from..to of the game file and the whole annotation file are as written.
bool GameIntact(const Members& m, std::int64_t from, std::int64_t to) {
    return Intact(m.soundGames, m.games, 0, 26) && Intact(m.soundGames, m.games, from, to) &&
           m.annotations == m.soundAnnotations;
}

// Every reader over the damaged files: items whose bytes are intact read as written, items
// cut off by a truncation report a failure or stay as they were.
void ReadEverything(const ScratchDir& dir, const SoundItems& items, const Members& m) {
    FileRzg rzg(dir.SPath("db.rzh"), "rzg", false);
    FileRza rza(dir.SPath("db.rzh"), "rza", false);
    const std::int64_t gameAt = items.game.GetGamePosition();
    const std::int64_t plainAt = items.plain.GetGamePosition();
    const std::int64_t htmlAt = items.html.GetGamePosition();
    // The end of the sound file, not of the damaged one: it closes the range of the last item.
    const auto end = std::int64_t(m.soundGames.size());
    RZGame game;
    game.header = items.game;
    const std::int32_t read = rzg.ReadGame(game, &rza);
    if (GameIntact(m, gameAt, plainAt)) {
        EXPECT_EQ(read, 0);
        EXPECT_EQ(BodyBytes(game), items.gameBody);
    } else if (std::int64_t(m.games.size()) < plainAt && m.annotations == m.soundAnnotations) {
        // Cut inside the game, with sound annotations, the read must fail. For other damage no
        // status is expected, since changed bytes may still form a readable game.
        EXPECT_NE(read, 0);
    }
    // Results are ignored here and in the similar calls below: they just have to return, whatever
    // state the earlier read left in game.
    rzg.ReadGameWith(game, &rza, 10);
    GameReplayBuffer replay;
    rzg.ReadMoves(game, replay, 600);
    RZTextItem plain;
    plain.header = items.plain;
    const std::int32_t plainRead = rzg.ReadPlainText(plain);
    // Unlike a game, a text needs just its own bytes intact, not the first 26 of the file.
    if (Intact(m.soundGames, m.games, plainAt, htmlAt)) {
        EXPECT_EQ(plainRead, 0);
        EXPECT_STREQ(plain.GetTitle(0).GetStr(), "Title");
        EXPECT_STREQ(plain.GetText(0).GetStr(), "body text");
        EXPECT_STREQ(plain.GetText(1).GetStr(), "zweiter");
    } else if (std::int64_t(m.games.size()) < htmlAt && plainRead == 0) {
        // A cut text may still answer 0, but then the title must have stayed empty.
        EXPECT_STREQ(plain.GetTitle(0).GetStr(), "");
    }
    rzg.ReadTextTitles(htmlAt, plain);
    RZHtmlTextItem html;
    html.header = items.html;
    const std::int32_t htmlRead = rzg.ReadHtmlText(html);
    if (Intact(m.soundGames, m.games, htmlAt, end)) {
        EXPECT_EQ(htmlRead, 0);
        EXPECT_STREQ(html.GetTitle(2).GetStr(), "Page");
        EXPECT_STREQ(html.GetText(2).GetStr(), "<html></html>");
        EXPECT_TRUE(rzg.IsHtmlText(items.html));
    } else if (std::int64_t(m.games.size()) < end && htmlRead == 0) {
        EXPECT_STREQ(html.GetTitle(2).GetStr(), "");
    }
    RZHtmlTextItem other;
    other.header = items.plain;
    rzg.ReadHtmlText(other);
    // Reading a text record as a game and a game record as a text.
    game.header.SetGamePosition(static_cast<std::uint32_t>(plainAt), 0);
    rzg.ReadGame(game, &rza);
    RZTextItem notText;
    notText.header = items.game;
    const std::int32_t asText = rzg.ReadPlainText(notText);
    if (GameIntact(m, gameAt, plainAt)) {
        EXPECT_EQ(asText, 0);
        EXPECT_STREQ(notText.GetTitle(0).GetStr(), "");
    }
}

void Exercise(const std::string& extension, unsigned seed) {
    ScratchDir dir;
    const SoundItems items = MakeSoundFiles(dir);
    Members members;
    members.soundGames = ReadAll(dir.Path("sound.rzg"));
    members.soundAnnotations = ReadAll(dir.Path("sound.rza"));
    members.games = members.soundGames;
    members.annotations = members.soundAnnotations;
    for (const char* member : {"rzg", "rza"})
        WriteAll(dir.Path(std::string("db.") + member),
                 ReadAll(dir.Path(std::string("sound.") + member)));
    const std::vector<std::uint8_t> sound = ReadAll(dir.Path("sound." + extension));
    ASSERT_GT(sound.size(), 26u);
    std::mt19937 rng(seed);
    for (int round = 0; round < kRounds; ++round) {
        // Each round starts from the sound bytes again, so damage does not add up.
        const std::vector<std::uint8_t> damaged = Damage(sound, rng);
        WriteAll(dir.Path("db." + extension), damaged);
        (extension == "rzg" ? members.games : members.annotations) = damaged;
        SCOPED_TRACE("round " + std::to_string(round));
        ReadEverything(dir, items, members);
    }
}
} // namespace

TEST(FileRzgText, RandomlyDamagedGameFilesReportWhatTheyHold) {
    Exercise("rzg", 31);
}

// The game file stays sound here, so both texts must read as written in every round, while the
// game's content is checked just where the damage left the annotation file unchanged.
TEST(FileRza, RandomlyDamagedBlocksReportWhatTheyHold) {
    Exercise("rza", 32);
}
