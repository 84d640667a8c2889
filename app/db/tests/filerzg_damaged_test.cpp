// Randomly damaged copies of a sound game file and annotation file, holding annotated games
// and both kinds of text record: every reader answers a status and never reads past the end.
#include "app/chess/gamereplaybuffer.h"
#include "app/chess/moveannoblock.h"
#include "app/chess/movelist.h"
#include "app/chess/position.h"
#include "app/chess/rzgame.h"
#include "app/db/members/filerza.h"
#include "app/db/members/filerzg.h"
#include "app/db/tests/testfiles.h"
#include "app/editor/rztextitem.h"
#include "app/html/rzhtmltextitem.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>

namespace {
constexpr int kRounds = 60;

std::vector<std::uint8_t> Damage(std::vector<std::uint8_t> bytes, std::mt19937& rng) {
    switch (rng() % 3) {
    case 0:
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

RZGame AnnotatedGame(unsigned seed) {
    RZGame game;
    game.header.record.InitGame();
    game.header.gameNumber = 1;
    std::mt19937 random(seed);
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

// The headers of the sound files' items.
struct SoundItems {
    GameHeader game;
    GameHeader plain;
    GameHeader html;
};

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
    return {game.header, plain.header, html.header};
}

void ReadEverything(const ScratchDir& dir, const SoundItems& items) {
    FileRzg rzg(dir.SPath("db.rzh"), "rzg", false);
    FileRza rza(dir.SPath("db.rzh"), "rza", false);
    RZGame game;
    game.header = items.game;
    rzg.ReadGame(game, &rza);
    rzg.ReadGameWith(game, &rza, 10);
    GameReplayBuffer replay;
    rzg.ReadMoves(game, replay, 600);
    RZTextItem plain;
    plain.header = items.plain;
    rzg.ReadPlainText(plain);
    rzg.ReadTextTitles(items.html.GetGamePosition(), plain);
    RZHtmlTextItem html;
    html.header = items.html;
    rzg.ReadHtmlText(html);
    rzg.IsHtmlText(items.html);
    html.header = items.plain;
    rzg.ReadHtmlText(html);
    // Reading a text record as a game and a game record as a text.
    game.header.SetGamePosition(static_cast<std::uint32_t>(items.plain.GetGamePosition()), 0);
    rzg.ReadGame(game, &rza);
    plain.header = items.game;
    rzg.ReadPlainText(plain);
}

void Exercise(const std::string& extension, unsigned seed) {
    ScratchDir dir;
    const SoundItems items = MakeSoundFiles(dir);
    for (const char* member : {"rzg", "rza"})
        WriteAll(dir.Path(std::string("db.") + member), ReadAll(dir.Path(std::string("sound.") + member)));
    const std::vector<std::uint8_t> sound = ReadAll(dir.Path("sound." + extension));
    ASSERT_GT(sound.size(), 26u);
    std::mt19937 rng(seed);
    for (int round = 0; round < kRounds; ++round) {
        WriteAll(dir.Path("db." + extension), Damage(sound, rng));
        ReadEverything(dir, items);
    }
}
} // namespace

TEST(FileRzgText, RandomlyDamagedGameFilesFailCleanly) {
    Exercise("rzg", 31);
}

TEST(FileRza, RandomlyDamagedBlocksFailCleanly) {
    Exercise("rza", 32);
}
