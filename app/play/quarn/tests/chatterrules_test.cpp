// The talking opponent's rules and the situation announcer on a seeded generator: chances,
// delivery as text or speech, greetings, the opening comment, thinking remarks and the numbers
// sent to the 3D character.
#include "app/chess/position.h"
#include "app/chess/tests/chesstesthelpers.h"
#include "app/play/quarn/chatterrules.h"
#include "app/play/quarn/quarnplaysettings.h"
#include "app/play/quarn/situationannouncer.h"
#include "app/play/quarn/tests/chatterfixture.h"
#include "app/talk/ecosoundtable.h"

#include <optional>
#include <ostream>
#include <utility>

namespace chattertest {
namespace {

// Stands in for the kernel on both sides: the rules and the announcer read its public fields as
// their input, and their results collect in shown and events. One host can serve several rule
// objects, so a test clears these lists when it needs a fresh start.
class FakeRulesHost : public ChatterRulesHost {
public:
    explicit FakeRulesHost(const ChatterSetup& setup) : chatter(setup) {}
    Chatter& GetChatter() override { return chatter; }
    const QuarnPlaySettings& GetPlayValues() const override { return settings; }
    bool HasCharacter() const override { return character; }
    bool IsEngineBusy() const override { return busy; }
    bool HasEngineState() const override { return engineState; }
    bool IsClockRunning() const override { return true; }
    bool MayTalk() const override { return mayTalk; }
    int GetLineLength() override { return lineLength; }
    // Without a value the caller's variable stays untouched and the answer is false, so a missing
    // evaluation differs from one of 0.
    bool GetEvaluation(int& centipawns) const override {
        if (evaluation)
            centipawns = *evaluation;
        return evaluation.has_value();
    }
    // Text and number are kept together, in call order. An empty sentence is recorded as well,
    // which is how the ply cases below can expect a 0.
    void ShowSpeech(const SString& text, int situation) override {
        shown.emplace_back(text.GetStr(), situation);
    }
    void CharacterEvent(int situation) override { events.push_back(situation); }

    Chatter chatter;
    QuarnPlaySettings settings;
    bool character = false;
    bool busy = false;
    bool engineState = false;
    bool mayTalk = true;
    int lineLength = 0;
    std::optional<int> evaluation;
    std::vector<std::pair<std::string, int>> shown;
    std::vector<int> events;
};

class ChatterRulesTest : public ChatterTest {
protected:
    // The base SetUp comes first because the host builds its Chatter from setup at once. Talk is
    // off, so sentences arrive in shown and not in the output, and chatter is on, since without it
    // or a character the unforced remarks stay silent.
    void SetUp() override {
        ChatterTest::SetUp();
        host = std::make_unique<FakeRulesHost>(setup);
        host->settings.talk = false;
        host->settings.chatter = true;
        rules.SetHost(host.get());
    }
    // The base text still holds its own entry for 42, so this symbol occurs twice. The new entry
    // stands in front, and the draw test expects that first wording to be the one used.
    std::string GameStrings() const override {
        return SymbolName(42) + " { \"A draw with Quarn .\"; }\n" + ChatterTest::GameStrings();
    }
    // The position after a move given by a FEN text, and the move from the from square to the to
    // square.
    static std::pair<std::unique_ptr<Position>, Move> After(const char* fen, const char* from,
                                                            const char* to) {
        // The FEN shows the board with the move already made, so the piece stands on the to
        // square. The caller has to keep the returned pointer, because the position it passes to
        // the rules is taken from it.
        return {chesstest::SetupFromFen(fen),
                Move(chesstest::Square(from), chesstest::Square(to), 0)};
    }
    std::vector<int> ShownSituations() const {
        std::vector<int> numbers;
        for (const auto& [text, number] : host->shown)
            numbers.push_back(number);
        return numbers;
    }

    // Declared before rules and therefore destroyed after it, so the host pointer held by the
    // rules stays valid for as long as they live.
    std::unique_ptr<FakeRulesHost> host;
    ChatterRules rules;
};

// The twin has the fixture's seed and so gives the same draws as the generator behind Chance. That
// holds only while each call takes exactly one draw and nothing else takes any. A draw of 59
// becomes r 60 and fires, a draw of 60 becomes 61 and doesn't.
TEST_F(ChatterRulesTest, AChanceFiresForDrawsUpToItsPercentAndAlwaysWhenGarrulous) {
    RandomGenerator twin(4711);
    for (int i = 0; i < 200; ++i) {
        const int r = static_cast<int>(twin.GetRandom(100)) + 1;
        EXPECT_EQ(rules.Chance(60), r <= 60) << "draw " << i << " r " << r;
    }
    // Garrulous mode doubles the percentage, so 50 becomes 100 and can't miss. Passing false as
    // the second argument keeps the given percentage.
    host->settings.garrulous = true;
    for (int i = 0; i < 100; ++i)
        EXPECT_TRUE(rules.Chance(50));
    int fired = 0;
    for (int i = 0; i < 400; ++i)
        fired += rules.Chance(10, false) ? 1 : 0;
    // At 10 percent about 40 of the 400 calls fire. Doubled to 20 percent it would be about 80, so
    // the bound separates the two.
    EXPECT_LT(fired, 80); // not doubled: about one in ten
}

// The raw wording is "A draw with Quarn ." and three things happen to it on the way: the name is
// replaced, the blank before the full stop goes and quotation marks are put around the sentence.
TEST_F(ChatterRulesTest, WithTalkOffTheQuotedSentenceIsShownWithTheProgramsName) {
    rules.HandleEvent(ChatterRules::kDrawOffered);
    ASSERT_EQ(host->shown.size(), 1u);
    EXPECT_EQ(host->shown[0].first, "\"A draw with Ardenix.\"");
    EXPECT_EQ(host->shown[0].second, 42);
    EXPECT_TRUE(output.played.empty());
}

// The fixture's talk data lists 1042 but no entry for situation 41. The first event therefore ends
// as a path to 1042.wav in Play, and the second falls back to its sentence in Speak, without the
// quotation marks that shown text has.
TEST_F(ChatterRulesTest, WithTalkOnTheRecordingOrTheVoiceSpeaksAndNothingIsShown) {
    host->settings.talk = true;
    rules.HandleEvent(ChatterRules::kDrawOffered); // 42 has a recording
    ASSERT_EQ(output.played.size(), 1u);
    EXPECT_EQ(output.played[0][0], (folder / "Talk" / "TALK" / "1042.wav").string());
    rules.HandleEvent(ChatterRules::kUserResigned); // 41 has none: the voice speaks
    EXPECT_EQ(output.spoken, std::vector<std::string>{"Situation 41."});
    EXPECT_TRUE(host->shown.empty());
}

// The host has no character by default, so switching chatter off makes the rules inactive. The
// welcome and the event comment then say nothing, while a resignation still comes through. With
// mayTalk off even that stops, and the list keeps its single 40.
TEST_F(ChatterRulesTest, WithoutChatterOrCharacterOnlyGameEventsSpeakWhenTalkingIsAllowed) {
    host->settings.chatter = false;
    rules.Welcome(1);
    rules.EventComment(false);
    EXPECT_TRUE(host->shown.empty());
    rules.HandleEvent(ChatterRules::kEngineResigned);
    EXPECT_EQ(ShownSituations(), std::vector<int>{40});
    host->mayTalk = false;
    rules.HandleEvent(ChatterRules::kEngineResigned);
    EXPECT_EQ(ShownSituations(), std::vector<int>{40});
}

// Garrulous mode is off here, so a rule that depended on a draw could fail. The same pawn move
// gives 122 as the engine's and 121 as the user's.
TEST_F(ChatterRulesTest, APawnOnTheSixthRankWithTheQueenStillOnTheBoardNeedsNoChance) {
    auto [position, move] = After("q3k3/8/4P3/8/8/8/8/4K3 b - - 0 20", "e5", "e6");
    EXPECT_TRUE(rules.AfterMove(move, *position->AsChessPosition(), Move(), true));
    EXPECT_EQ(ShownSituations(), std::vector<int>{122});
    EXPECT_TRUE(rules.AfterMove(move, *position->AsChessPosition(), Move(), false));
    EXPECT_EQ(ShownSituations(), (std::vector<int>{122, 121}));
}

// The same remark is made twice, and only the talk setting changes in between. The voice's count
// has to stay at 1 the second time, while the sentence moves to shown in quotation marks.
TEST_F(ChatterRulesTest, ARemarkAfterAMoveIsSpokenWithTalkOnAndSilentlyShownWithTalkOff) {
    auto [position, move] = After("q3k3/8/4P3/8/8/8/8/4K3 b - - 0 20", "e5", "e6");
    host->settings.talk = true;
    ASSERT_TRUE(rules.AfterMove(move, *position->AsChessPosition(), Move(), true));
    EXPECT_EQ(output.spoken, std::vector<std::string>{"Situation 122."});
    EXPECT_TRUE(host->shown.empty());

    host->settings.talk = false;
    ASSERT_TRUE(rules.AfterMove(move, *position->AsChessPosition(), Move(), true));
    EXPECT_EQ(output.spoken.size(), 1u) << "with Talk off nothing more reaches the voice";
    ASSERT_EQ(host->shown.size(), 1u);
    EXPECT_EQ(host->shown[0].first, "\"Situation 122.\"");
    EXPECT_TRUE(output.played.empty());
}

struct MoveRuleCase {
    const char* name;
    const char* fen; // after the move
    const char* from;
    const char* to;
    bool engineMove;
    int rules;     // the situation the rules say
    int announced; // the number sent to the character
};

class MoveRuleCases : public ChatterRulesTest,
                      public ::testing::WithParamInterface<MoveRuleCase> {};

// Moves whose rule needs no chance (or whose chance always fires in garrulous mode).
TEST_P(MoveRuleCases, TheFirstRuleThatFiresChoosesTheSituation) {
    const MoveRuleCase& c = GetParam();
    // Garrulous mode turns the chances these rules have into certainties, and the announcer needs
    // a character before it sends anything. Both settings must be in place before the first
    // AfterMove.
    host->settings.garrulous = true;
    host->character = true;
    auto [position, move] = After(c.fen, c.from, c.to);
    EXPECT_TRUE(rules.AfterMove(move, *position->AsChessPosition(), Move(), c.engineMove));
    // Comparing the whole list also shows that no later rule added a second sentence.
    EXPECT_EQ(ShownSituations(), std::vector<int>{c.rules});
    SituationAnnouncer announcer;
    announcer.SetHost(host.get());
    announcer.AfterMove(move, *position->AsChessPosition(), Move(), c.engineMove);
    EXPECT_EQ(host->events, std::vector<int>{c.announced});
}

// In the first two rows the queen gives check as well, from e6 along the file and from g6 through
// f7. The expected numbers are still the queen's, 117 with 40 and 116 with 41, and not the check
// numbers 22 and 23. The third row has a rook on a8 giving check with a queen and another rook
// behind it, which makes 48 and 23. For Black the sixth rank counts from its own side, so the pawn
// on e3 gets 122.
INSTANTIATE_TEST_SUITE_P(
    Moves, MoveRuleCases,
    ::testing::Values(MoveRuleCase{"QueenNearTheKing", "4k3/8/4Q3/8/8/8/8/4K3 b - - 0 20", "a2",
                                   "e6", true, 117, 40},
                      MoveRuleCase{"QueenApproaching", "4k3/8/6Q1/8/8/8/8/4K3 b - - 0 20", "g1",
                                   "g6", false, 116, 41},
                      MoveRuleCase{"CheckWithMuchMaterial", "R3k3/8/8/8/8/8/8/QR2K3 b - - 0 20",
                                   "a2", "a8", false, 48, 23},
                      MoveRuleCase{"KnightAttacksTheQueen", "3qk3/8/4N3/8/8/8/8/4K3 b - - 0 20",
                                   "c5", "e6", true, 64, 46},
                      MoveRuleCase{"KnightInTheEnemyHalf", "q3k3/8/8/4N3/8/8/8/4K3 b - - 0 20",
                                   "c4", "e5", false, 119, 49},
                      MoveRuleCase{"BlackPawnOnTheSixthRank", "4k3/8/8/8/8/4p3/8/Q3K3 w - - 0 20",
                                   "e4", "e3", true, 122, 50}),
    [](const ::testing::TestParamInfo<MoveRuleCase>& info) {
        return std::string(info.param.name);
    });

// A bishop or rook that attacks the queen along an open line, for either colour.
INSTANTIATE_TEST_SUITE_P(
    Attacks, MoveRuleCases,
    ::testing::Values(MoveRuleCase{"BishopAttacksTheQueen", "3q3k/8/8/6B1/8/8/8/K7 b - - 0 20",
                                   "c1", "g5", true, 64, 46},
                      MoveRuleCase{"RookAttacksTheQueen", "3q3k/8/8/8/8/8/8/K2R4 b - - 0 20", "g1",
                                   "d1", false, 49, 47},
                      MoveRuleCase{"BlackBishopAttacksTheQueen", "7k/8/8/8/1b6/8/8/4Q2K w - - 0 20",
                                   "f8", "b4", true, 64, 46}),
    [](const ::testing::TestParamInfo<MoveRuleCase>& info) {
        return std::string(info.param.name);
    });

// The counted remarks climb from 137 to 139 and stay there; without chatter or character only
// a forced one is said, and the silent ones still count.
TEST_F(ChatterRulesTest, CountedRemarksClimbToTheirLastAndNeedActiveRulesUnlessForced) {
    for (int i = 0; i < 4; ++i)
        rules.SayCountedLine();
    EXPECT_EQ(ShownSituations(), (std::vector<int>{137, 138, 139, 139}));
    // A second object starts its own count. Its first call is silent because chatter is off, yet
    // it uses up 137, so the forced call that follows says 138.
    ChatterRules quiet;
    quiet.SetHost(host.get());
    host->settings.chatter = false;
    host->shown.clear();
    quiet.SayCountedLine();
    EXPECT_TRUE(host->shown.empty());
    quiet.CountedEvent(true);
    EXPECT_EQ(ShownSituations(), std::vector<int>{138});
}

// A move whose rules count the plies, with the captured piece, the previous move's target
// square, the ply, the engine's evaluation (White's view) and what the rules and the announcer
// say: the capture remark from ply 11 on and never for a recapture on the previous move's
// square, the long advance from ply 26 on, a sideways rook move said as such with a mate score,
// a piece other than a pawn on the sixth rank not remarked, and the engine state's closing
// remark from ply 21 on, which a sideways move of a piece other than a bishop leaves out.
struct PlyRuleCase {
    const char* name;
    const char* fen; // after the move
    const char* from;
    const char* to;
    std::uint8_t captured;
    const char* previousTo; // "" for no previous move
    int plies;
    std::optional<int> evaluation;
    std::vector<int> rules;     // the sentences shown, 0 for the empty one
    std::vector<int> announced; // the numbers sent to the character
    bool engineState = false;   // the engine's state flag, which closes a quiet move
};
void PrintTo(const PlyRuleCase& c, std::ostream* os) {
    *os << c.name;
}

class PlyRuleCases : public ChatterRulesTest, public ::testing::WithParamInterface<PlyRuleCase> {};

TEST_P(PlyRuleCases, TheRuleSpeaksFromItsPlyOn) {
    const PlyRuleCase& c = GetParam();
    // Every rule with a doubled chance of 100 or more now fires, so what separates neighbouring
    // cases is the ply, the captured piece or the previous move.
    host->settings.garrulous = true;
    host->character = true;
    host->evaluation = c.evaluation;
    host->engineState = c.engineState;
    auto [position, move] = After(c.fen, c.from, c.to);
    // The FEN texts carry the same full-move number in every case, so the ply the rules look at is
    // written into the position directly.
    position->plyCount = static_cast<std::uint16_t>(c.plies);
    // The FEN shows the board after the capture, where the taken piece is gone. The rules can
    // learn of it only from the move.
    move.captured = c.captured;
    // Only the target square of the previous move matters to these cases, so a1 merely fills the
    // from square. An empty previousTo gives a default move, as at the start of a game.
    const Move previous =
        *c.previousTo ? Move(chesstest::Square("a1"), chesstest::Square(c.previousTo), 0) : Move();
    // The result is not compared, since the cases include moves for which only the empty sentence
    // comes out. The shown numbers and the events decide.
    rules.AfterMove(move, *position->AsChessPosition(), previous, true);
    EXPECT_EQ(ShownSituations(), c.rules);
    SituationAnnouncer announcer;
    announcer.SetHost(host.get());
    announcer.AfterMove(move, *position->AsChessPosition(), previous, true);
    EXPECT_EQ(host->events, c.announced);
}

constexpr std::uint8_t kBlackPawn = Piece::kPawn | Piece::kBlack;
constexpr std::uint8_t kWhitePawn = Piece::kPawn;

// The rows come in pairs around a limit. The knight's capture on a3 says nothing at ply 10 and 63
// at ply 12, but 0 again when the previous move also went to a3. The rook's advance gives 0 at ply
// 25 and 67 at ply 26. The bishop on g5 would attack the queen on d8, but the pawn on e7 stands
// between them, so 67 comes and not 64. With the engine state set, the knight gets 113 and 26 at
// ply 21 and neither at ply 20, and at ply 31 the rook gets no event while the bishop gets 26.
const PlyRuleCase kPlyRuleCases[] = {
    {"CaptureAtPly11",
     "4k3/8/N7/8/8/8/8/4K3 b - - 0 1",
     "b4",
     "a6",
     kBlackPawn,
     "",
     11,
     std::nullopt,
     {63},
     {42}},
    {"BlackCaptureAtPly10",
     "4k3/8/8/8/8/n7/8/4K3 w - - 0 1",
     "b5",
     "a3",
     kWhitePawn,
     "",
     10,
     std::nullopt,
     {0},
     {}},
    {"BlackCaptureAtPly12",
     "4k3/8/8/8/8/n7/8/4K3 w - - 0 1",
     "b5",
     "a3",
     kWhitePawn,
     "",
     12,
     std::nullopt,
     {63},
     {42}},
    {"RecaptureAtPly12",
     "4k3/8/8/8/8/n7/8/4K3 w - - 0 1",
     "b5",
     "a3",
     kWhitePawn,
     "a3",
     12,
     std::nullopt,
     {0},
     {}},
    {"BlackAdvanceAtPly26",
     "4k3/8/8/8/r7/8/8/4K3 w - - 0 1",
     "a8",
     "a4",
     0,
     "",
     26,
     std::nullopt,
     {67},
     {}},
    {"AdvanceAtPly25",
     "4k3/8/8/R7/8/8/8/4K3 b - - 0 1",
     "a1",
     "a5",
     0,
     "",
     25,
     std::nullopt,
     {0},
     {}},
    {"BishopBlockedFromTheQueen",
     "3q3k/4p3/8/6B1/8/8/8/K7 b - - 0 1",
     "c1",
     "g5",
     0,
     "",
     26,
     std::nullopt,
     {67},
     {}},
    {"SidewaysRookWithAMateScore",
     "4k3/8/8/8/8/8/4K3/R7 b - - 0 1",
     "h1",
     "a1",
     0,
     "",
     26,
     30000,
     {69},
     {}},
    {"BishopToTheSixthRankWithTheQueenOn",
     "q3k3/8/4B3/8/8/8/8/4K3 b - - 0 1",
     "c4",
     "e6",
     0,
     "",
     0,
     std::nullopt,
     {0},
     {}},
    {"QuietMoveAtPly21",
     "4k3/8/8/8/8/N7/8/4K3 b - - 0 1",
     "b1",
     "a3",
     0,
     "",
     21,
     std::nullopt,
     {113},
     {26},
     true},
    {"QuietMoveAtPly20",
     "4k3/8/8/8/8/N7/8/4K3 b - - 0 1",
     "b1",
     "a3",
     0,
     "",
     20,
     std::nullopt,
     {0},
     {},
     true},
    {"SidewaysRookAtPly31EndsSilently",
     "4k3/8/8/8/8/8/4K3/R7 b - - 0 1",
     "h1",
     "a1",
     0,
     "",
     31,
     std::nullopt,
     {69},
     {},
     true},
    {"SidewaysBishopAtPly31",
     "7k/8/2B5/8/8/8/8/4K3 b - - 0 1",
     "h1",
     "c6",
     0,
     "",
     31,
     std::nullopt,
     {67},
     {26},
     true},
};

INSTANTIATE_TEST_SUITE_P(Plies, PlyRuleCases, ::testing::ValuesIn(kPlyRuleCases),
                         [](const ::testing::TestParamInfo<PlyRuleCase>& info) {
                             return std::string(info.param.name);
                         });

// Reset counts the games of one rules object. The first call stays silent and the second speaks
// 33, so a test that expects a greeting needs two calls.
TEST_F(ChatterRulesTest, TheSecondGameOfAKernelGreetsWithTheGameCount) {
    rules.Reset(); // the kernel's first game
    EXPECT_TRUE(host->shown.empty());
    rules.Reset();
    ASSERT_EQ(host->shown.size(), 1u);
    EXPECT_EQ(host->shown[0].first, "\"Situation 33.\"");
}

TEST_F(ChatterRulesTest, TheOpeningCommentComesOncePerGameAndNeverFromPly31) {
    // C65 lies in the range C60-C99 of the fixture's opening table, for which a sound file exists.
    // The comment takes the code as its slot plus one, times 128.
    const int spanish = (EcoSoundTable::CodeSlot("C65") + 1) * 128;
    std::vector<bool> answers;
    for (int i = 0; i < 6; ++i)
        answers.push_back(rules.EcoComment(spanish, 4 + i));
    // The six calls pass plies 4 to 9, and the only true belongs to ply 7. Nothing may follow it
    // in the same game, whatever the ply.
    EXPECT_EQ(answers, (std::vector<bool>{false, false, false, true, false, false}));
    rules.NewGame();
    // Ply 31 is refused, and the refusal also closes the game's comment. Plies 12 and 1 are
    // therefore refused too, although they lie below the limit.
    EXPECT_FALSE(rules.EcoComment(spanish, 31));
    EXPECT_FALSE(rules.EcoComment(spanish, 12)); // the game's comment is over
    EXPECT_FALSE(rules.EcoComment(spanish, 1));
}

// Each of the two remarks has a flag of its own that blocks a repeat. NewGame and AfterMove both
// clear the flags, which the test shows by asking for the first remark again after each.
TEST_F(ChatterRulesTest, EachWindowRemarkComesOnceBetweenTwoMovesAndOnlyWhileActive) {
    EXPECT_TRUE(rules.WindowComment(false));
    EXPECT_FALSE(rules.WindowComment(false)) << "said already";
    EXPECT_TRUE(rules.WindowComment(true)) << "the second remark has its own flag";
    EXPECT_EQ(ShownSituations(),
              (std::vector<int>{ChatterRules::kWindowCommentA, ChatterRules::kWindowCommentB}));
    rules.NewGame();
    EXPECT_TRUE(rules.WindowComment(false)) << "a new game may say it again";
    const auto [after, move] =
        After("rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1", "e2", "e4");
    rules.AfterMove(move, *after->AsChessPosition(), Move(), false);
    EXPECT_TRUE(rules.WindowComment(false)) << "a move may say it again";
    host->settings.chatter = false;
    // The flags are cleared once more, so the refusal that follows can only come from the inactive
    // rules and not from a remark already said.
    rules.NewGame();
    EXPECT_FALSE(rules.WindowComment(true)) << "the rules are inactive";
}

TEST_F(ChatterRulesTest, TheFirstThinkingRemarkThenALaterOneForALongerWait) {
    host->settings.garrulous = true; // the later remark's chance always fires
    host->lineLength = 10;
    // The length would be enough, but a thinking remark needs a welcome before it.
    rules.ThinkingComment(20); // no welcome yet
    EXPECT_TRUE(host->shown.empty());
    rules.Welcome(1);
    host->shown.clear();
    // With the engine busy, the welcome arms one remark. The second call brings a longer wait of
    // 30, and only the move below arms the rules again.
    host->busy = true;
    rules.ThinkingComment(1);
    rules.ThinkingComment(30); // not armed again before a move
    auto [position, move] = After("4k3/8/8/8/8/8/8/R3K3 b - - 0 20", "a2", "a1");
    rules.AfterMove(move, *position->AsChessPosition(), Move(), true);
    host->shown.clear();
    // A wait of 16 is above the line length of 10 and gives 100. The following 15 is shorter than
    // the wait already remarked on, so the list stays at one entry.
    rules.ThinkingComment(16);
    rules.ThinkingComment(15); // not longer than the last one
    EXPECT_EQ(ShownSituations(), std::vector<int>{100});

    // A fresh object is needed because the first one has already used its welcome and its early
    // remark. This time the engine is not busy, which selects other sentences.
    ChatterRules idle;
    idle.SetHost(host.get());
    host->busy = false;
    host->shown.clear();
    idle.Welcome(1);
    idle.ThinkingComment(1);
    idle.AfterMove(move, *position->AsChessPosition(), Move(), true);
    idle.ThinkingComment(40);
    // The third entry comes from AfterMove and is compared with itself, so whichever situation the
    // move brings is accepted. The welcome's 131 and the two thinking remarks 59 and 60 are fixed.
    EXPECT_EQ(ShownSituations(), (std::vector<int>{131, 59, ShownSituations()[2], 60}));
}

TEST_F(ChatterRulesTest, TheAnnouncerIsSilentWithoutACharacterAndSendsChecksAndResults) {
    SituationAnnouncer announcer;
    announcer.SetHost(host.get());
    // The rook on a8 gives check along the empty eighth rank. An engine move with check is sent as
    // 22 and a user move as 23.
    auto [position, move] = After("R3k3/8/8/8/8/8/8/4K3 b - - 0 20", "a1", "a8");
    announcer.AfterMove(move, *position->AsChessPosition(), Move(), true);
    announcer.Announce(ChatterRules::kDrawOffered);
    announcer.NewGame();
    EXPECT_TRUE(host->events.empty());
    host->character = true;
    announcer.AfterMove(move, *position->AsChessPosition(), Move(), true);
    announcer.AfterMove(move, *position->AsChessPosition(), Move(), false);
    EXPECT_EQ(host->events, (std::vector<int>{22, 23}));
    host->events.clear();
    // The environment's call says the engine's move by a number.
    announcer.CommentMove(move, *position->AsChessPosition(), SString(), 1);
    announcer.CommentMove(move, *position->AsChessPosition(), SString(), 0);
    EXPECT_EQ(host->events, (std::vector<int>{22, 23}));
    host->events.clear();
    // A game event needs permission to talk even when a character is there, so the draw offer
    // sends nothing until mayTalk is set again.
    host->mayTalk = false;
    announcer.Announce(ChatterRules::kDrawOffered);
    EXPECT_TRUE(host->events.empty());
    host->mayTalk = true;
    // The three events map to 30, 31 and 32. The 0 at the end is no event and adds nothing, so
    // four calls leave three numbers.
    for (int event : {ChatterRules::kDrawOffered, ChatterRules::kUserResigned,
                      ChatterRules::kEngineResigned, 0})
        announcer.Announce(event);
    EXPECT_EQ(host->events, (std::vector<int>{30, 31, 32}));
}

} // namespace
} // namespace chattertest
