// The product's game environment: what the talking opponent, the character, the sounds and the
// music are told of each game event, and the silence while a game loads.
#include "app/chess/position.h"
#include "app/core/numbers/randomgenerator.h"
#include "app/play/quarn/playsettingspause.h"
#include "app/play/quarn/tests/quarntesthelpers.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace quarntest {
namespace {

using Calls = std::vector<std::string>;

// The kernel as the environment sees it, with every answer set by the test.
class FakeHost : public QuarnGameEnvHost {
public:
    // The answers are plain fields read at call time, so a test can change one between two events
    // and the next event sees the new value.
    bool IsLoading() const override { return loading; }
    bool IsMediaPaneShown() const override { return mediaPane; }
    QuarnBoardView* GetBoardView() const override { return board; }
    bool IsUserWhite() const override { return userWhite; }
    bool IsWhiteToMove() const override { return whiteToMove; }
    const QuarnPlaySettings& GetPlayValues() const override { return settings; }
    Chatter& GetChatter() override { return chatter; }
    BackgroundMusic& GetMusic() override { return music; }

    bool loading = false;
    bool mediaPane = false;
    bool userWhite = true;
    bool whiteToMove = true;
    // Not owned. Null stands for a kernel without a board window, the starting state of every test
    // here; a test that needs the window points this at the fixture's board.
    QuarnBoardView* board = nullptr;
    QuarnPlaySettings settings;
    Chatter chatter;
    BackgroundMusic music;
};

class QuarnGameEnvTest : public MessagesTest {
protected:
    const Calls& Rules() { return env.GetMoveCommentRules()->GetCalls(); }
    const Calls& Announced() { return env.GetSituationAnnouncer()->GetCalls(); }

    // The order matters: env is built on a reference to host, so host must be declared first, and
    // is then also destroyed after env. The call lists behind Rules and Announced keep growing
    // through a test, so an expectation names everything recorded so far, not just the last event.
    RecordingBoardView board;
    FakeHost host;
    QuarnGameEnv env{host};
};

// Both the board pointer and its character flag are needed before the announcer hears anything, so
// they are set here to show that loading does not silence it. Six events leave six entries, in the
// order of the calls, while rules, chatter and message boxes stay empty.
TEST_F(QuarnGameEnvTest, WhileLoadingTheOpponentIsSilentButTheCharacterStillHearsOfTheGame) {
    host.board = &board;
    board.character = true;
    host.loading = true;
    env.OnUserResigned();
    env.OnGameResult(2);
    env.OnEngineResigned();
    env.OnPositionUpdated();
    env.CommentEvaluation(1.5);
    env.OnCountedEvent();
    EXPECT_TRUE(Rules().empty());
    EXPECT_TRUE(host.chatter.GetCalls().empty());
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_EQ(Announced(), (Calls{"Announce 256", "Announce 2", "Announce 257", "Send 29",
                                  "RemarkAtRandom", "Send 4"}));
}

// A new game would otherwise leave "Reset" in the rules, so the empty list shows that the pane
// alone is enough to silence them; loading stays false here.
TEST_F(QuarnGameEnvTest, TheMediaPaneSilencesTheOpponentLikeLoading) {
    host.mediaPane = true;
    env.OnNewGame();
    env.OnDrawDeclined(1);
    EXPECT_TRUE(Rules().empty());
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(QuarnGameEnvTest, ARunningResultSaysAndAnnouncesNothing) {
    // With a character present, an empty announcer list can only come from the running result, not
    // from a missing listener.
    host.board = &board;
    board.character = true;
    env.OnGameResult(QuarnGameEnv::kRunning);
    EXPECT_TRUE(Rules().empty());
    EXPECT_TRUE(Announced().empty());
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(QuarnGameEnvTest, AResultWithChatterOffShowsMessage80AndSaysNothing) {
    host.settings.chatter = false;
    env.OnGameResult(0);
    EXPECT_EQ(Shown(), Calls{Message(QuarnGameEnv::kResultMessage)});
    EXPECT_TRUE(Rules().empty());
    host.settings.chatter = true;
    env.OnGameResult(1);
    EXPECT_EQ(Rules(), Calls{"HandleEvent 1"});
    // Still the one box of the first call: with chatter on, the second result goes to the rules
    // and opens no box of its own.
    EXPECT_EQ(ui.boxes.size(), 1u);
}

TEST_F(QuarnGameEnvTest, TheEngineResignsWithThePhraseOrTheMessageWhenChatterIsOff) {
    env.OnEngineResigned();
    host.settings.chatter = false;
    env.OnEngineResigned();
    EXPECT_EQ(Shown(), (Calls{"NOTEXT: 38", Message(QuarnGameEnv::kEngineResignsMessage)}));
    // Unlike a game result, a resignation reaches the rules with chatter off too; the setting
    // changes only which text the box shows.
    EXPECT_EQ(Rules(), (Calls{"HandleEvent 257", "HandleEvent 257"}));
}

TEST_F(QuarnGameEnvTest, DrawOffersSayTheirSituationsAndTheAgreedDrawIsShown) {
    host.settings.talk = true;
    env.OnDrawOffer(0);
    env.OnDrawOffer(1);
    host.settings.talk = false;
    env.OnDrawOffer(1);
    // The list adds up over the three offers: 37 for the offer with 0, then 36 for each offer with
    // 1, whether talk is on or off. A pending sound is played only after the 37.
    EXPECT_EQ(host.chatter.GetCalls(), (Calls{"SaySituation 37", "PlayPendingSound 0",
                                              "SaySituation 36", "SaySituation 36"}));
    EXPECT_EQ(Rules(), Calls{"HandleEvent 1"});
    EXPECT_EQ(Shown(), (Calls{Message(QuarnGameEnv::kDrawTextMessage), "NOTEXT: 36"}));
}

// The side to move is the mated one. When whiteToMove equals userWhite the user has lost and the
// situation is 95, otherwise the engine has lost and it is 94. Example: Black to move with the
// user White means the engine is mated, so 94.
struct MateCase {
    const char* name;
    bool whiteToMove;
    bool userWhite;
    int situation;
};
// GoogleTest finds this by the argument's type, so it has to stay in the namespace of MateCase;
// without it a failure would print the case as raw bytes.
void PrintTo(const MateCase& c, std::ostream* os) {
    *os << c.name;
}

class MatePhrase : public QuarnGameEnvTest, public ::testing::WithParamInterface<MateCase> {};

TEST_P(MatePhrase, TheMatedSideChoosesThePhrase) {
    host.whiteToMove = GetParam().whiteToMove;
    host.userWhite = GetParam().userWhite;
    host.board = &board;
    board.character = true;
    // False although the mate was announced: the return value does not say whether a phrase was
    // spoken.
    EXPECT_FALSE(env.OnMate());
    EXPECT_EQ(
        host.chatter.GetCalls(),
        (Calls{"SaySituation " + std::to_string(GetParam().situation), "PlayPendingSound 0"}));
    EXPECT_EQ(board.texts, Calls{Message(QuarnGameEnv::kMateMessage)});
}

// A stalemate is said with its situation and shown on the board; the kernel still ends the game
// its own way.
TEST_F(QuarnGameEnvTest, AStalemateIsSaidAndShownAndLeftToTheKernel) {
    host.board = &board;
    board.character = true;
    EXPECT_FALSE(env.OnStalemate());
    EXPECT_EQ(host.chatter.GetCalls(),
              (Calls{"SaySituation " + std::to_string(QuarnGameEnv::kStalemateSituation),
                     "PlayPendingSound 0"}));
    EXPECT_EQ(board.texts, Calls{Message(QuarnGameEnv::kStalemateMessage)});
}

// Each outcome appears with both colours, so code that looked at only one of the two flags would
// fail two of the four cases.
INSTANTIATE_TEST_SUITE_P(Colours, MatePhrase,
                         ::testing::Values(MateCase{"UserWhiteMated", true, true, 95},
                                           MateCase{"UserBlackMated", false, false, 95},
                                           MateCase{"EngineBlackMated", false, true, 94},
                                           MateCase{"EngineWhiteMated", true, false, 94}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QuarnGameEnvTest, ANewGamePlaysItsSoundOnlyWithoutTalkOrCharacter) {
    host.board = &board;
    host.settings.moveSound = true;
    env.OnNewGame();
    EXPECT_EQ(board.sounds, (Calls{"PlayNewGameSound 001101", "SetListenerPosition 000"}));
    EXPECT_EQ(Rules(), Calls{"Reset"});
    // Cleared so that the empty list below speaks for the next two games only: one with talk on,
    // one with talk off and a character instead.
    board.sounds.clear();
    host.settings.talk = true;
    env.OnNewGame();
    host.settings.talk = false;
    board.character = true;
    env.OnNewGame();
    EXPECT_TRUE(board.sounds.empty());
    // One entry for three new games, because the character was switched on only before the last.
    EXPECT_EQ(Announced(), Calls{"Send 1"});
    EXPECT_EQ(board.texts, Calls{""});
}

// Styles 0 and 1 leave no call at all; 2 and 3 are handed on as the number of the style. The
// setting is read anew at each new game.
TEST_F(QuarnGameEnvTest, OnlyAMusicStyleAboveOneStartsMusic) {
    for (int music : {0, 1, 2, 3}) {
        host.settings.music = music;
        env.OnNewGame();
    }
    EXPECT_EQ(host.music.GetCalls(), (Calls{"PlayNextPiece 2", "PlayNextPiece 3"}));
}

// The fixture's board exists but host.board stays null, so the text has nowhere to go and the call
// must simply do nothing.
TEST_F(QuarnGameEnvTest, WithoutABoardWindowThereIsNoCharacterAndNoText) {
    EXPECT_FALSE(env.HasCharacter());
    EXPECT_FALSE(env.IsDirectXBoard());
    env.SetCharacterText(SString("hello"));
    EXPECT_TRUE(board.texts.empty());
}

TEST_F(QuarnGameEnvTest, MovesAndOpeningsGoToTheCommentRules) {
    // The rules draw some remarks by chance: a seeded generator makes this move a quiet one.
    RandomGenerator seeded(12345);
    RandomGenerator::SetGlobal(&seeded);
    // Used as a scope guard, not as an owner: the deleter only clears the global pointer. Declared
    // after seeded, it runs before the generator is destroyed, so later tests never reach a dead
    // object.
    const std::unique_ptr<RandomGenerator, void (*)(RandomGenerator*)> uninstall(
        &seeded, [](RandomGenerator*) { RandomGenerator::SetGlobal(nullptr); });
    host.board = &board;
    board.character = true;
    // The cast is not checked at run time; it relies on the classical variant yielding a
    // ChessPosition.
    const std::unique_ptr<ChessPosition> position(
        static_cast<ChessPosition*>(CreatePosition(Variant::kClassical)));
    EXPECT_FALSE(env.CommentMove(Move(), *position, SString("e4"), 1)); // nothing to say
    EXPECT_FALSE(env.IsOpeningNamed());
    EXPECT_TRUE(env.NameOpening(0));
    EXPECT_TRUE(env.IsOpeningNamed());
    // The move is on record although CommentMove returned false: the rules were asked and found
    // nothing to say. The opening goes to the rules alone, as the announcer's list shows.
    EXPECT_EQ(Rules(), (Calls{"CommentMove 1", "NameOpening 0"}));
    EXPECT_EQ(Announced(), Calls{"CommentMove 1"});
}

TEST(PlaySettingsPauseTest, ResumeRestoresExactlyWhatSuspendFoundAndOnlyOnce) {
    QuarnPlaySettings settings;
    settings.talk = true;
    settings.chatter = true;
    settings.moveSound = true;
    // The one setting that starts off. A Resume that switched everything on, instead of restoring
    // what was saved, would fail on it.
    settings.readNotation = false;
    settings.posTutorNota = true;
    settings.clockDiff = true;
    settings.replayCtrl = true;
    const QuarnPlaySettings before = settings;
    RecordingBoardView board;
    PlaySettingsPause pause;
    pause.Suspend(settings, &board);
    EXPECT_FALSE(settings.talk || settings.chatter || settings.moveSound || settings.readNotation ||
                 settings.posTutorNota || settings.clockDiff || settings.replayCtrl);
    EXPECT_EQ(board.speed, PlaySettingsPause::kPausedAnimationSpeed);
    // Both changes made during the pause are lost: Resume writes the saved values back, so
    // readNotation returns to false and talk to true.
    settings.readNotation = true; // the user changes one in between
    settings.talk = false;
    pause.Resume(settings, &board);
    EXPECT_EQ(settings.talk, before.talk);
    EXPECT_EQ(settings.chatter, before.chatter);
    EXPECT_EQ(settings.moveSound, before.moveSound);
    EXPECT_EQ(settings.readNotation, before.readNotation);
    EXPECT_EQ(settings.posTutorNota, before.posTutorNota);
    EXPECT_EQ(settings.clockDiff, before.clockDiff);
    EXPECT_EQ(settings.replayCtrl, before.replayCtrl);
    // The test sets no speed before Suspend, so 7 is the speed the recording board starts with.
    EXPECT_EQ(board.speed, 7);

    // Talk and speed now differ from the saved true and 7, so a second restore would be noticed.
    settings.talk = false;
    board.speed = 3;
    pause.Resume(settings, &board);
    EXPECT_FALSE(settings.talk) << "a second Resume changes nothing";
    EXPECT_EQ(board.speed, 3);
}

TEST(PlaySettingsPauseTest, WithoutABoardTheSpeedIsNotTouchedAndResumeWithoutSuspendIsIdle) {
    QuarnPlaySettings settings;
    settings.talk = true;
    PlaySettingsPause pause;
    // Nothing has been saved yet. If Resume wrote its empty store back regardless, talk could be
    // lost here.
    pause.Resume(settings, nullptr);
    EXPECT_TRUE(settings.talk);
    pause.Suspend(settings, nullptr);
    EXPECT_FALSE(settings.talk);
    pause.Resume(settings, nullptr);
    EXPECT_TRUE(settings.talk);
}

} // namespace
} // namespace quarntest
