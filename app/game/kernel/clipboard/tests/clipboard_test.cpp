// Copying and pasting games and positions through a clipboard kept in memory; the PGN copies
// are read back by pgn-extract.
#include "app/chess/board.h"
#include "app/chess/gamecursor.h"
#include "app/chess/gameheader.h"
#include "app/chess/position.h"
#include "app/chess/rzgame.h"
#include "app/chess/setupposition.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/core/texts/diagramtext.h"
#include "app/core/texts/messagecatalog.h"
#include "app/db/tests/rzgdatabase_testgames.h"
#include "app/db/tests/testfiles.h"
#include "app/game/kernel/gameclipboard.h"
#include "app/game/kernel/minigamekernel.h"
#include "app/game/kernel/tests/kerneltesthelpers.h"
#include "common/testing/shellquote.h"
#include "common/testing/testfolders.h"
#include "platform/system/uiservice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>

using Kernel = GameDocument::MiniGameKernel;

namespace {

// A clipboard of named byte blocks and one text.
class MemoryClipboard : public GameClipboard {
public:
    void Clear() override {
        data.clear();
        text = SString();
    }
    // A second copy under the same name replaces the first block, and blocks of other names stay
    // until Clear, so one copy can leave several formats side by side.
    void CopyData(const std::vector<std::uint8_t>& bytes, const char* format) override {
        data[format] = bytes;
    }
    void CopyString(const SString& copied) override { text = copied; }
    // An absent format counts as length 0, which is how PasteGame and PastePosition pass on to the
    // next format. Looking up with find keeps the question from adding an empty block to the map.
    std::size_t GetDataLen(const char* format) override {
        const auto found = data.find(format);
        return found == data.end() ? 0 : found->second.size();
    }
    std::vector<std::uint8_t> PasteData(const char* format) override {
        const auto found = data.find(format);
        return found == data.end() ? std::vector<std::uint8_t>() : found->second;
    }
    SString PasteString() override { return text; }
    // The picture is only marked as copied by a single byte; nothing is drawn.
    void CopyBoardPicture(BoardView&) override { data["picture"] = {1}; }

    // The named block as text without its terminating zero; RTF goes without one (a zero
    // byte would stand in the document a "text/rtf" reader takes).
    std::string Text(const char* format) {
        const std::vector<std::uint8_t> bytes = PasteData(format);
        // An EXPECT, since ASSERT macros need a function that returns void. The function therefore
        // runs on with an empty block, and the lines below must not call back() or end() - 1 on
        // it.
        EXPECT_FALSE(bytes.empty()) << format;
        if (std::string(format) == GameClipboard::kRichText) {
            EXPECT_EQ(std::count(bytes.begin(), bytes.end(), 0), 0) << "RTF holds a zero byte";
            return std::string(bytes.begin(), bytes.end());
        }
        // An empty block stands in as 1, so this check fails too instead of reading a last byte
        // that does not exist.
        EXPECT_EQ(bytes.empty() ? 1 : bytes.back(), 0) << format << " ends with a zero byte";
        return bytes.empty() ? std::string() : std::string(bytes.begin(), bytes.end() - 1);
    }
    // Named blocks are preferred to text by the pastes, so they are cleared first; a block a test
    // needs beside the text has to be added after this call.
    void SetText(const char* copied) {
        Clear();
        text = SString(copied);
    }

    // The key is a std::string, so formats match by their characters and not by the address of the
    // name. Tests reach into the map to remove a format or to plant a damaged one.
    std::map<std::string, std::vector<std::uint8_t>> data;
    SString text;
};

// The moves pgn-extract writes for a PGN text ("-Wsan", one line per game, no numbers).
std::string PeerMoves(const std::string& pgn, const std::string& folder) {
    const std::string path = folder + "/peer.pgn";
    // The stream is a temporary that closes at the end of this statement, so the whole text is on
    // disk before the command reads it.
    std::ofstream(path) << pgn;
    // Error output is joined to the result so that a caller can search it for complaints. The very
    // large line width keeps a game on one line, which counting moves by spaces relies on.
    const std::string command = "/usr/games/pgn-extract -s -Wsan -w 100000 --nomovenumbers "
                                "--notags --nocomments --novars " +
                                ShellQuoted(path) + " 2>&1";
    // If popen fails the pointer is null: the loop is skipped, pclose is not called and the answer
    // is an empty string.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::string out;
    char buffer[4096];
    while (pipe && fgets(buffer, sizeof buffer, pipe.get()) != nullptr)
        out += buffer;
    while (!out.empty() && (out.back() == '\n' || out.back() == ' '))
        out.pop_back();
    return out;
}

class ClipboardTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("ARDENIX_RESOURCES", ardenix_testing::SourcePath("resources"), 1);
        SetProgramMessageManager(&messages);
        previousUi = plat::SetUiService(&ui);
        kernel.GetClipboardTransfer().clipboard = &clipboard;
    }
    // Runs while the members still exist, so the program-wide pointers to the messages and the UI
    // service are taken back before those objects are destroyed.
    void TearDown() override {
        plat::SetUiService(previousUi);
        SetProgramMessageManager(nullptr);
        unsetenv("ARDENIX_RESOURCES");
    }
    void Play(Kernel& target, std::initializer_list<const char*> moves) {
        for (const char* move : moves)
            target.PlayMove(MoveOf(move), GameCursor::kModeOverwrite);
    }
    std::string Fen() {
        SetupPosition setup;
        kernel.GetCursor().MakeSetupFromCurrent(setup);
        // The text is copied into a std::string before Free releases the setup.
        const std::string fen = setup.ToFen(kFenPieceLetters).GetStr();
        setup.Free();
        return fen;
    }

    ProgramMessageManager messages{0};
    plat::RecordingUiService ui;
    plat::UiService* previousUi = nullptr;
    FeedBackManager feedback;
    // The clipboard and the link are declared before the kernel that holds pointers to them;
    // members are destroyed in reverse order, so both outlive it.
    MemoryClipboard clipboard;
    GameKernelWinLink link;
    Kernel kernel{new RZGame, true, &link};
    ScratchDir dir;
};

TEST_F(ClipboardTest, ACopiedGamePastesBackEqualInEveryFormat) {
    kernel.GetGame() = rzgtest::MakeGame(11, 24, false);
    kernel.GetGameHeader().whitePlayer = RZPlayer(SString("Anders, Ann"));
    // The assignment above replaced the game beneath the cursor, so the cursor is set to the start
    // again, as the pastes do after the same step.
    kernel.GetCursor().GotoStart();
    ASSERT_EQ(kernel.CopyGame(), 0);

    const std::vector<std::uint8_t> native = clipboard.PasteData(GameClipboard::kNativeGame);
    // Stops the test here if the block is too short, because the next lines index into it. Four
    // offset bytes and two closing zeros leave at least two bytes of archive in a block of 8.
    ASSERT_GE(native.size(), 8u);
    EXPECT_EQ(std::vector<std::uint8_t>(native.begin(), native.begin() + 4),
              (std::vector<std::uint8_t>{4, 0, 0, 0}));
    EXPECT_EQ(native[native.size() - 2], 0);
    EXPECT_EQ(native.back(), 0);
    const std::string pgn = clipboard.Text(GameClipboard::kPgnGame);
    EXPECT_EQ(std::string(clipboard.text.GetStr()), pgn); // "GameType" 0: the text is PGN
    EXPECT_EQ(clipboard.Text(GameClipboard::kRichText).rfind("{\\rtf1", 0), 0u);
    EXPECT_EQ(clipboard.GetDataLen(GameClipboard::kHtml), 0u);

    const std::vector<std::uint8_t> expected = rzgtest::BodyBytes(kernel.GetGame());
    for (const char* kept : {GameClipboard::kNativeGame, GameClipboard::kPgnGame}) {
        SCOPED_TRACE(kept);
        // Holding one format alone forces PasteGame into that format's branch; with both present
        // the native block would win each time. The receiving kernel starts with an empty game, so
        // the native paste replaces the game instead of merging.
        MemoryClipboard only;
        only.data[kept] = clipboard.data[kept];
        GameKernelWinLink otherLink;
        Kernel other(new RZGame, true, &otherLink);
        other.GetClipboardTransfer().clipboard = &only;
        other.PasteGame();
        EXPECT_EQ(rzgtest::BodyBytes(other.GetGame()), expected);
        EXPECT_EQ(std::string(other.GetGameHeader().whitePlayer.GetLastName().GetStr()), "Anders");
    }

    // pgn-extract reads the PGN copy without errors and with the same moves.
    GameKernelWinLink otherLink;
    Kernel other(new RZGame, true, &otherLink);
    other.GetClipboardTransfer().clipboard = &clipboard;
    clipboard.data.erase(GameClipboard::kNativeGame);
    other.PasteGame();
    const std::string peer = PeerMoves(pgn, dir.Path("."));
    // Leaving out the first letter matches both "Error" and "error".
    EXPECT_EQ(peer.find("rror"), std::string::npos) << peer;
    EXPECT_EQ(peer, PeerMoves(clipboard.Text(GameClipboard::kPgnGame), dir.Path(".")));
    int tokens = 0;
    // Counts the start of the text and then one more for each space: "e4 c5 *" has two spaces and
    // gives 3.
    for (std::size_t at = 0; at != std::string::npos; at = peer.find(' ', at + 1))
        ++tokens;
    EXPECT_EQ(tokens, 24 + 1) << peer; // every move and the result
}

TEST_F(ClipboardTest, SettingsChooseTheFormats) {
    Play(kernel, {"e2e4", "c7c5"});
    kernel.settings.withHtml = true;
    kernel.settings.gameType = 1;
    kernel.CopyGame();
    EXPECT_EQ(clipboard.Text(GameClipboard::kHtml).rfind("Version: 0.9", 0), 0u);
    const std::string plain = clipboard.text.GetStr();
    EXPECT_EQ(plain.find("[Event"), std::string::npos) << plain;
    EXPECT_NE(plain.find("c5"), std::string::npos) << plain;
    // "GameType" changes the plain text only; the PGN block is written by a writer of its own and
    // still starts with its tags.
    EXPECT_EQ(clipboard.Text(GameClipboard::kPgnGame).rfind("[Event", 0), 0u);
}

// The program's "WithHTML" as the test sets it, counting the reads.
class ScriptedClipboardSettings final : public GameDocument::ClipboardSettingsSource {
public:
    // Both references point to locals of the test body, while the kernel that owns this source
    // lives on in the fixture. No copy may run once the body has ended.
    ScriptedClipboardSettings(const bool& withHtml, int& reads)
        : withHtml(withHtml), reads(reads) {}
    void ReadClipboardSettings(KernelSettings& settings) override {
        settings.withHtml = withHtml;
        ++reads;
    }

private:
    const bool& withHtml;
    int& reads;
};

TEST_F(ClipboardTest, EachCopyReadsTheProgramsClipboardSettingsFirst) {
    Play(kernel, {"e2e4", "c7c5"});
    bool withHtml = false;
    int reads = 0;
    kernel.GetClipboardTransfer().SetSettingsSource(
        std::make_unique<ScriptedClipboardSettings>(withHtml, reads));
    kernel.CopyGame();
    EXPECT_EQ(clipboard.GetDataLen(GameClipboard::kHtml), 0u);
    withHtml = true; // the user switches "WithHTML" on between two copies
    kernel.CopyGame();
    EXPECT_EQ(clipboard.Text(GameClipboard::kHtml).rfind("Version: 0.9", 0), 0u);
    kernel.CopyPosition();
    // Two game copies and one position copy: CopyPosition asks the source as well.
    EXPECT_EQ(reads, 3);
}

TEST_F(ClipboardTest, CopiedGameGoesThroughTheTextWriters) {
    Play(kernel, {"e2e4", "c7c5"});
    kernel.settings.withHtml = true;
    kernel.settings.gameType = 1;
    kernel.settings.userPlayerName = "Field, Tom";
    kernel.CopyGame();
    const std::string rtf = clipboard.Text(GameClipboard::kRichText);
    EXPECT_NE(rtf.find("{\\author Field, Tom}"), std::string::npos) << rtf;
    EXPECT_EQ(rtf.rfind("{\\rtf1\\ansi\\deff0{\\fonttbl", 0), 0u) << rtf;
    EXPECT_NE(rtf.find("1.e4 c5"), std::string::npos) << rtf;
    const std::string html = clipboard.Text(GameClipboard::kHtml);
    EXPECT_NE(html.find("<!DOCTYPE HTML PUBLIC"), std::string::npos) << html;
    EXPECT_NE(html.find("1.e4 c5"), std::string::npos) << html;
    EXPECT_NE(std::string(clipboard.text.GetStr()).find("1.e4 c5"), std::string::npos);
}

TEST_F(ClipboardTest, PgnTypesZeroAndTwoGiveTheSamePgn) {
    Play(kernel, {"e2e4", "c7c5"});
    std::string pgn[3];
    // CopyGame only compares the type with 1, so 0 and 2 both turn comment commands on and 1 turns
    // them off. "GameType" stays 0 here, which makes the plain text the PGN under test.
    for (int type : {0, 1, 2}) {
        kernel.settings.pgnType = type;
        kernel.CopyGame();
        pgn[type] = clipboard.text.GetStr();
    }
    EXPECT_EQ(pgn[0], pgn[2]);
}

TEST_F(ClipboardTest, PastingIntoAGameWithMovesMergesAndUndoesInOneStep) {
    GameKernelWinLink sourceLink;
    Kernel source(new RZGame, true, &sourceLink);
    source.GetClipboardTransfer().clipboard = &clipboard;
    Play(source, {"e2e4", "e7e5", "b1c3"});
    source.CopyGame();

    Play(kernel, {"e2e4", "e7e5", "g1f3"});
    kernel.GotoMove(2);
    // Cleared before the paste so that the modified flag seen afterwards comes from the merge, and
    // so that the undo has an unmodified state to return to.
    kernel.SetModified(false);
    kernel.PasteGame();
    EXPECT_EQ(kernel.GetCursor().GetVariationCount(2), 1); // Nc3 joined as a variation
    EXPECT_EQ(kernel.GetCurrentPly(), 2);                  // back on the same position
    EXPECT_TRUE(kernel.IsModified());
    EXPECT_EQ(kernel.GetUndoStore().GetCount(), 1);
    kernel.Undo();
    // The count may be below zero where there are no variations, hence the comparison with "at
    // most 0".
    EXPECT_LE(kernel.GetCursor().GetVariationCount(2), 0);
    EXPECT_FALSE(kernel.IsModified());
}

TEST_F(ClipboardTest, PastingIntoAnEmptyGameKeepsItsNumber) {
    GameKernelWinLink sourceLink;
    Kernel source(new RZGame, true, &sourceLink);
    source.GetClipboardTransfer().clipboard = &clipboard;
    Play(source, {"d2d4", "d7d5"});
    source.GetGameHeader().gameNumber = 77;
    source.CopyGame();
    // Differs from the source's 77, so the check below can tell the kept number from a pasted one.
    kernel.GetGameHeader().gameNumber = 12;
    kernel.PasteGame();
    EXPECT_EQ(kernel.GetCursor().GetLineLength(), 2);
    EXPECT_EQ(kernel.GetGameHeader().gameNumber, 12);
    EXPECT_EQ(kernel.GetCurrentPly(), 0);
}

TEST_F(ClipboardTest, AShortOrBrokenArchiveDoesNotPasteAGame) {
    Play(kernel, {"e2e4", "e7e5"});
    clipboard.SetText("Nf3 Nc6");
    // Set after SetText, which would clear it. Four bytes are below the minimum of 5, so the text
    // is read: both readings give two moves, the tie goes to the current position, and the line
    // grows from 2 to 4.
    clipboard.data[GameClipboard::kNativeGame] = {4, 0, 0, 0}; // 4 bytes: read as text
    kernel.PasteGame();
    EXPECT_EQ(kernel.GetCursor().GetLineLength(), 4);

    const std::vector<std::uint8_t> before = rzgtest::BodyBytes(kernel.GetGame());
    const int snapshots = kernel.GetUndoStore().GetCount();
    // Nine bytes pass the length check, so this block reaches the archive reader. The paste gives
    // up before it takes an undo snapshot, which is why the snapshot count must not change.
    clipboard.data[GameClipboard::kNativeGame] = {4, 0, 0, 0, 'n', 'o', 't', 0, 0};
    kernel.PasteGame();
    EXPECT_EQ(rzgtest::BodyBytes(kernel.GetGame()), before);
    EXPECT_EQ(kernel.GetUndoStore().GetCount(), snapshots);
}

struct TextCase {
    const char* name;
    const char* text;
    int plyBefore;
    int expectedLength;     // main line after the paste
    int expectedVariations; // variations at the paste point
    int expectedPly;
};

class PasteTextTest : public ClipboardTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(PasteTextTest, TheReadingWithMoreMovesWins) {
    Play(kernel, {"e2e4", "e7e5", "g1f3", "b8c6"});
    kernel.GotoMove(GetParam().plyBefore);
    clipboard.SetText(GetParam().text);
    kernel.PasteGame();
    kernel.GetCursor();
    EXPECT_EQ(kernel.GetCurrentPly(), GetParam().expectedPly);
    // A separate cursor measures the main line, since the kernel's own cursor may now stand inside
    // the pasted variation.
    GameCursor walk(&kernel.GetGame());
    EXPECT_EQ(walk.GetLineLength(), GetParam().expectedLength);
    EXPECT_EQ(std::max(walk.GetVariationCount(GetParam().plyBefore), 0),
              GetParam().expectedVariations);
}

// Variations are counted at the ply where the paste happened. In "FromStart" the pasted line
// branches off at ply 0 while the count is taken at ply 1, so 0 is expected although a variation
// was added.
INSTANTIATE_TEST_SUITE_P(Cases, PasteTextTest,
                         ::testing::Values(
                             // Read from here: Bc4 Bc5 (two moves); from the start only "Bc4"
                             // fails: here wins, the cursor ends after the pasted moves.
                             TextCase{"FromHere", "Bc4 Bc5", 2, 4, 1, 4},
                             // Both readings give one move: the tie goes to the current position.
                             TextCase{"TieGoesHere", "d4", 0, 4, 1, 1},
                             // From the start d4 d5 c4 reads three moves, from here (after 1.e4)
                             // only "d5"... the start wins and the cursor stays.
                             TextCase{"FromStart", "d4 d5 c4", 1, 4, 0, 1}),
                         [](const ::testing::TestParamInfo<TextCase>& info) {
                             return info.param.name;
                         });

TEST_F(ClipboardTest, FenAsTextStartsAtMoveOneAndAsFenPositionKeepsItsNumber) {
    const char* fen = "rnbqkbnr/pp1ppppp/8/2p5/4P3/5N2/PPPP1PPP/RNBQKB1R b KQkq - 1 12";
    clipboard.SetText(fen);
    kernel.PastePosition();
    EXPECT_EQ(kernel.GetGame().body.setup.startMoveNumber, 1);
    EXPECT_TRUE(kernel.IsBlackToMove());

    clipboard.Clear();
    // The paste drops the last byte as the terminator. Without the added zero the move number 12
    // would lose its final digit and be read as 1.
    const std::string bytes = std::string(fen) + '\0';
    clipboard.data[GameClipboard::kFenPosition].assign(bytes.begin(), bytes.end());
    kernel.PastePosition();
    EXPECT_EQ(kernel.GetGame().body.setup.startMoveNumber, 12);
}

TEST_F(ClipboardTest, PieceListsAndInvalidPositions) {
    // These are seven parts at '/', fewer than the eight of a FEN board, so the FEN reading is
    // skipped. The list is placed on a copy of the current position, whose castling rights no
    // longer fit kings on g1 and g8 and are dropped before the validity check.
    clipboard.SetText("wKg1,Rf1/sKg8,Ph7/g7/f7/e7/d7/c7");
    kernel.PastePosition(); // seven '/' yet no FEN: a piece list
    const Board& pieces = kernel.GetCursor().position->GetBoard();
    // Squares are indexed as file * 8 + rank, both from 0: g1 is 6 * 8 + 0 = 48 and g8 is 55.
    // Adding 8 to a piece marks it as black.
    EXPECT_EQ(pieces[6 * 8 + 0], Piece::kKing);     // white king g1
    EXPECT_EQ(pieces[6 * 8 + 7], Piece::kKing | 8); // black king g8
    ASSERT_TRUE(ui.boxes.empty()) << ui.boxes[0].text;

    const std::vector<std::uint8_t> before = rzgtest::BodyBytes(kernel.GetGame());
    // Two white kings make the position invalid. The list was placed on a clone, so the game must
    // be byte for byte the same after the message.
    clipboard.SetText("wKg1,Kh1/sKg8");
    kernel.PastePosition();
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, GetPlainMessageText(2968).GetStr());
    EXPECT_EQ(rzgtest::BodyBytes(kernel.GetGame()), before);
}

TEST_F(ClipboardTest, CopiedPositionFormats) {
    Play(kernel, {"e2e4"});
    kernel.settings.posType = 1;
    kernel.CopyPosition();
    EXPECT_EQ(clipboard.Text(GameClipboard::kFenPosition), Fen());
    const std::string pieceList = clipboard.text.GetStr();
    EXPECT_EQ(pieceList.rfind("wK", 0), 0u) << pieceList;

    DiagramTextSettings diagram;
    diagram.endText = SString();
    // The font height of 20 appears twice: \fs counts half points, giving 40, and \sl counts
    // twentieths of a point, giving 400, with the minus sign asking for exact line spacing.
    const std::string expected =
        std::string("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil DiagramTTArdenix;}}"
                    "{\\qc\\f0\\fs40\\sl-400 ") +
        BuildDiagramText(kernel.GetCursor().position->GetBoard().squares, diagram, false).GetStr() +
        "}}";
    EXPECT_EQ(clipboard.Text(GameClipboard::kRichText), expected);

    kernel.settings.posType = 0;
    kernel.CopyPosition();
    EXPECT_EQ(std::string(clipboard.text.GetStr()), Fen());
    // The peer must accept the FEN as a starting position: "e5" is only legal there with Black to
    // move after 1.e4.
    const std::string peer =
        PeerMoves("[SetUp \"1\"]\n[FEN \"" + Fen() + "\"]\n\ne5 *\n", dir.Path("."));
    EXPECT_EQ(peer, "e5 *");
}

} // namespace
