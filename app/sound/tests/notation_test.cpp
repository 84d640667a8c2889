// The spoken notation of moves: which notation files, in which order, from which language.
#include "app/chess/tests/chesstesthelpers.h"
#include "app/settings/chessparams.h"
#include "app/settings/frameparams.h"
#include "app/settings/settingssets.h"
#include "app/sound/gamesoundeffects.h"
#include "app/sound/sounditem.h"

#include <gtest/gtest.h>

#include <fstream>

using chesstest::SetupFromFen;
using chesstest::Square;

namespace {

// One move and the files its announcement should name. `name` becomes the test's suffix, so it
// must be unique and hold only letters, digits or underscores.
struct NotationCase {
    std::string name;
    const char* fen;
    const char* from;
    const char* to;
    bool longNotation;
    std::vector<std::string> files;
};

class SpokenNotation : public testing::TestWithParam<NotationCase> {
protected:
    // Bound by address in SetUp, so it must stay alive until TearDown unbinds it.
    ChessParams chess;
    GameSoundEffects effects{true};

    void SetUp() override {
        chess.NotaType = GetParam().longNotation ? 4 : 0;
        BindChessSettings(&chess);
        effects.SetSoundsFolder("/sounds");
        // Joins the paths without looking at the disk, so the cases need no sound files and the
        // result keeps the plain folder.
        effects.SetLanguageLookup([](const std::filesystem::path& folder,
                                     const std::string& relative) { return folder / relative; });
    }
    void TearDown() override { BindChessSettings(nullptr); }
};

TEST_P(SpokenNotation, NamesTheFilesInOrder) {
    const NotationCase& c = GetParam();
    const std::unique_ptr<Position> position = SetupFromFen(c.fen);
    // Only the two squares are given; the captured pawn of the long notation case can be learned
    // only from the position, so the move is completed before the item is made.
    Move move(Square(c.from), Square(c.to), 0);
    ChessPosition::CompleteMove(*position->AsChessPosition(), move);
    // The departure is named when another piece of the kind reaches the target too.
    const bool another = CountSameKindAttackers(*position->AsChessPosition(), move) > 0;
    const SoundItem item = effects.MakeMoveItem(move, another);
    std::vector<std::string> files;
    for (int i = 0; i < item.GetCount(); ++i)
        files.push_back(std::filesystem::path(item.At(i)).filename().string());
    EXPECT_EQ(files, c.files);
    EXPECT_TRUE(item.HasFlag(SoundItem::PlayQueueBehind));
    EXPECT_EQ(std::filesystem::path(item.At(0)).parent_path(), "/sounds/Notation");
}

// From g1 to f3 the knight on b1 is no rival, but one on d2 is, which puts "g1_lv.wav" between
// piece and target. In the pawn case no other pawn reaches d5, so the departure comes from the
// long notation, which names the captured piece too. Castling is a single file in either notation.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpokenNotation,
    testing::Values(
        NotationCase{"KnightAlone",
                     "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
                     "g1",
                     "f3",
                     false,
                     {"Na.wav", "f3.wav"}},
        NotationCase{"OtherKnightReachesToo",
                     "4k3/8/8/8/8/8/3N4/4K1N1 w - - 0 1",
                     "g1",
                     "f3",
                     false,
                     {"Na.wav", "g1_lv.wav", "f3.wav"}},
        NotationCase{"PawnCaptureInLongNotation",
                     "rnbqkbnr/ppp1pppp/8/3p4/4P3/8/PPPP1PPP/RNBQKBNR w KQkq - 0 2",
                     "e4",
                     "d5",
                     true,
                     {"Pa.wav", "e4_lv.wav", "takes.wav", "Pa.wav", "d5.wav"}},
        NotationCase{
            "BlackLongCastling", "r3k3/8/8/8/8/8/8/4K3 b q - 0 1", "e8", "c8", false, {"000.wav"}},
        NotationCase{
            "WhiteShortCastling", "4k3/8/8/8/8/8/8/4K2R w K - 0 1", "e1", "g1", true, {"00.wav"}}),
    [](const testing::TestParamInfo<NotationCase>& info) { return info.param.name; });

// Each file lies in one language folder only, so whichever language number 1 selects, at least one
// of the two lookups must leave its folder.
TEST(SpokenNotationLanguage, MissingFileComesFromAnotherLanguage) {
    const std::filesystem::path sounds =
        std::filesystem::path(testing::TempDir()) / "notation-languages";
    std::filesystem::create_directories(sounds / "Francais" / "Notation");
    std::filesystem::create_directories(sounds / "Deutsch" / "Notation");
    // The temporary stream closes at the end of the statement, so the file is on disk before the
    // lookups.
    std::ofstream(sounds / "Francais" / "Notation" / "Na.wav") << "x";
    std::ofstream(sounds / "Deutsch" / "Notation" / "f3.wav") << "x";
    FrameParams frame;
    frame.language = 1;
    BindFrameSettings(&frame);
    // Keeps its own language lookup, unlike the fixture above, because the search through the
    // folders is what is tested.
    GameSoundEffects effects(true);
    effects.SetSoundsFolder(sounds);
    EXPECT_EQ(effects.GetPieceFile(3), sounds / "Francais" / "Notation" / "Na.wav");
    // With false the name is plain "f3.wav", without the "_lv" of a departure square.
    EXPECT_EQ(effects.GetSquareFile(Square("f3"), false),
              sounds / "Deutsch" / "Notation" / "f3.wav");
    EXPECT_FALSE(std::filesystem::exists(effects.GetTakesFile()))
        << "a file of no language stays the current language's path";
    // The settings are a local, so they are unbound before the test returns; the checks above are
    // EXPECTs, so a failed one still gets here.
    BindFrameSettings(nullptr);
    std::filesystem::remove_all(sounds);
}

} // namespace
