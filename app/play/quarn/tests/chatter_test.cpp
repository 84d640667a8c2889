// The talking opponent: sentences with their placeholders filled, the program's name, the
// recordings and the recorded opening comments.
#include "app/chess/board.h"
#include "app/chess/notationsymbols.h"
#include "app/core/texts/messagecatalog.h"
#include "app/play/quarn/tests/chatterfixture.h"
#include "app/talk/chatparser.h"
#include "app/talk/ecosoundtable.h"
#include "common/testing/hangwatch.h"

#include <array>

namespace chattertest {
namespace {

// One wording with the context that fills its placeholders. male and the time go into the fixture
// before the Chatter is made; capitalise is passed to Say.
struct SentenceCase {
    const char* name;
    const char* raw;
    PhraseContext context;
    bool capitalise;
    bool male;
    int hour, minute;
    const char* expected;
};

// Squares are numbered file * 8 + rank, both from 0, so 36 is file 4, rank 4: e5.
PhraseContext WithSquare(int square) {
    PhraseContext context;
    context.square = static_cast<std::uint8_t>(square);
    return context;
}

// The piece is a type combined with its colour bit. The side is a separate field, read by _Side
// and _NotSide, where 0 is White and 1 Black.
PhraseContext WithPiece(int piece, int side = 0) {
    PhraseContext context;
    context.piece = static_cast<std::uint8_t>(piece);
    context.side = side;
    return context;
}

class SentenceCases : public ChatterTest, public ::testing::WithParamInterface<SentenceCase> {};

TEST_P(SentenceCases, FillsThePlaceholdersAndJoinsThePunctuation) {
    const SentenceCase& c = GetParam();
    // The phrase file must be complete before the Chatter is built. The temporary stream closes at
    // the end of the statement, which writes it out. It gives symbol 45 a single wording, so the
    // sentence does not depend on which wording is picked.
    std::ofstream(folder / "Chatter" / "English" / "game.strings")
        << SymbolName(45) << " { \"" << c.raw << "\"; }";
    setup.male = c.male;
    SetTime(c.hour, c.minute);
    Chatter chatter(setup);
    // The sentence is checked twice, as the return value and as the stored text, because later
    // steps such as quoting work on the stored one.
    EXPECT_EQ(std::string(chatter.Say(Chatter::Game, 45, c.context, c.capitalise).GetStr()),
              c.expected);
    EXPECT_EQ(chatter.GetText(), c.expected);
}

// The greeting cases sit at the edges of the day: 10:59 still says Good morning, 11:00 already
// Good day, and 17:59 is Good afternoon, while half past midnight gives Good day. In the raw
// wordings punctuation stands apart between spaces; the expected texts show it joined to its
// words.
INSTANTIATE_TEST_SUITE_P(
    Sentences, SentenceCases,
    ::testing::Values(
        // Square 28 is d5 (file 3, rank 4); a sentence starting with a square stays lower case.
        SentenceCase{"SquareFirstStaysLowerCase", "_Sq is weak .", WithSquare(28), true, true, 9, 0,
                     "d5 is weak."},
        SentenceCase{"OtherSentencesAreCapitalised", "on _Sq", WithSquare(36), true, true, 9, 0,
                     "On e5"},
        SentenceCase{"PieceWithCaseMarker", "_Piece [A]", WithPiece(Piece::kKnight | Piece::kBlack),
                     false, true, 9, 0, "knight338"},
        SentenceCase{"ColourPiece", "_TheColorPiece and _YourPiece",
                     WithPiece(Piece::kQueen | Piece::kBlack), false, true, 9, 0,
                     "the black queen and your queen"},
        SentenceCase{"UnknownPieceType", "_Piece", WithPiece(7), false, true, 9, 0, "?7"},
        SentenceCase{"SideAndOtherSide", "_Side beats _NotSide", WithPiece(0, 1), false, true, 9, 0,
                     "Black beats White"},
        SentenceCase{"SideInAnotherCase", "_Side [G]", WithPiece(0, 0), false, true, 9, 0, "?"},
        SentenceCase{"HalfPastMidnight", "_Greet", PhraseContext(), false, true, 0, 30, "Good day"},
        SentenceCase{"MorningUntilEleven", "_Greet", PhraseContext(), false, true, 10, 59,
                     "Good morning"},
        SentenceCase{"DayFromEleven", "_Greet", PhraseContext(), false, true, 11, 0, "Good day"},
        SentenceCase{"AfternoonUntilSix", "_Greet", PhraseContext(), false, true, 17, 59,
                     "Good afternoon"},
        SentenceCase{"MrForAWoman", "Thank you , _Mr _SurName !", PhraseContext(), true, false, 9,
                     0, "Thank you, madam Lee!"},
        SentenceCase{"MrForAMan", "_DearMr _ChristName", PhraseContext(), true, true, 9, 0,
                     "Dear sir Ann"},
        SentenceCase{"ApostropheAndHyphenJoin", "don ' t take the half - open file ...",
                     PhraseContext(), true, true, 9, 0, "Don't take the half-open file..."},
        SentenceCase{"ProgramNameSymbol", "I am _Quarn .", PhraseContext(), true, true, 9, 0,
                     "I am Ardenix."}),
    [](const ::testing::TestParamInfo<SentenceCase>& info) {
        // The name becomes part of the test's name, so it must be unique among the cases and hold
        // only letters, digits or underscores.
        return std::string(info.param.name);
    });

TEST_F(ChatterTest, TheProgramsNameReplacesTheFirstProductWordOnlyAndQuotingIsOnce) {
    std::ofstream(folder / "Chatter" / "English" / "game.strings")
        << SymbolName(45) << " { \"Quarn plays like Quarn .\"; }";
    Chatter chatter(setup);
    chatter.SayPlain(Chatter::Game, 45, true);
    // The wording holds the word twice, so the second one left in place shows that only the first
    // is replaced.
    EXPECT_STREQ(chatter.InsertProgramName().GetStr(), "Ardenix plays like Quarn.");
    chatter.QuoteText();
    EXPECT_EQ(chatter.GetText(), "\"Ardenix plays like Quarn.\"");
    // Quoting again must leave the text as it is, without a second pair of quotation marks.
    chatter.QuoteText();
    EXPECT_EQ(chatter.GetText(), "\"Ardenix plays like Quarn.\"");
}

TEST_F(ChatterTest, AMissingWordingIsNoTextWithItsNumber) {
    Chatter chatter(setup);
    chatter.SayPlain(Chatter::Coach, 200, true);
    EXPECT_EQ(chatter.GetText(), "NOTEXT: 200");
    // A default setup has no talk data. The placeholder text still appears, but nothing is
    // reported, so a program without these files is not flooded with messages.
    Chatter without(ChatterSetup{});
    without.SaySituation(40);
    EXPECT_EQ(without.GetText(), "NOTEXT: 40");
    EXPECT_TRUE(without.GetReports().empty()); // no talk data at all: silent
}

TEST_F(ChatterTest, MateCountsBelowFiveAreAppended) {
    Chatter chatter(setup);
    // Each number may be phrased in two ways, so both are accepted. With 3 the count stands at the
    // end of the sentence; with 5 the wording carries no number.
    std::string in3 = chatter.Analysis183(3).GetStr();
    EXPECT_TRUE(in3 == "Mate in 3" || in3 == "There is a mate in 3") << in3;
    const std::string five = chatter.Analysis183(5).GetStr();
    EXPECT_TRUE(five == "Mate follows soon." || five == "The mate is near.") << five;
}

TEST_F(ChatterTest, TheSameOpeningMustBeReportedFourTimesInARow) {
    Chatter chatter(setup);
    // A report is the slot of the opening code plus 1, times 128. Adding 1 keeps slot 0 apart from
    // the value 0, which the last check passes and which gives no comment.
    const int spanish = (EcoSoundTable::CodeSlot("C65") + 1) * 128;
    const int sicilian = (EcoSoundTable::CodeSlot("B20") + 1) * 128;
    std::vector<bool> answers;
    for (int i = 0; i < 5; ++i)
        answers.push_back(chatter.EcoComment(spanish));
    // The first three reports are silent, the fourth answers true, and so does the fifth, so the
    // count is a threshold and not a single hit.
    EXPECT_EQ(answers, (std::vector<bool>{false, false, false, true, true}));
    EXPECT_EQ(chatter.GetPendingSound(),
              std::vector<std::string>{(folder / "Talk" / "ECO" / "2.wav").string()});
    EXPECT_FALSE(chatter.EcoComment(sicilian)); // another opening starts counting again
    // Had the Sicilian not reset the count, this report would continue the earlier run of five and
    // answer true.
    EXPECT_FALSE(chatter.EcoComment(spanish));
    EXPECT_FALSE(chatter.EcoComment(0));
}

TEST_F(ChatterTest, ANewRecordingIsDroppedWhileOneOfTheOpponentsPlays) {
    Chatter chatter(setup);
    chatter.SaySituation(42);
    ASSERT_TRUE(chatter.HasPendingSound());
    // The recording under way lies in the Talk folder and is another one than the new 1042.wav, so
    // what blocks is whose recording it is, not a repeat of the same file.
    output.playing = (folder / "Talk" / "TALK" / "1040.wav").string();
    chatter.PlayPendingSound(16);
    EXPECT_TRUE(output.played.empty());
    // The waiting recording is discarded and not kept for later, so the situation has to be said
    // again below before anything can play.
    EXPECT_FALSE(chatter.HasPendingSound());
    // A sound from outside the Talk folder does not block. Situation 42 then plays 1042.wav, and
    // the flags passed in reach the output unchanged.
    output.playing = "/sounds/move3.wav";
    chatter.SaySituation(42);
    chatter.PlayPendingSound(16);
    ASSERT_EQ(output.played.size(), 1u);
    EXPECT_EQ(output.played[0],
              std::vector<std::string>{(folder / "Talk" / "TALK" / "1042.wav").string()});
    EXPECT_EQ(output.lastFlags, 16);
}

TEST_F(ChatterTest, TheGameCountGreetingFollowsTheNumberOfGames) {
    Chatter chatter(setup);
    // 6 and 7 lie on either side of the first change of greeting; the next change comes somewhere
    // after 7 and by 20.
    chatter.GameCountGreeting(6);
    EXPECT_EQ(chatter.GetText(), "Situation 33.");
    chatter.GameCountGreeting(7);
    EXPECT_EQ(chatter.GetText(), "Situation 34.");
    chatter.GameCountGreeting(20);
    EXPECT_EQ(chatter.GetText(), "Situation 35.");
}

TEST_F(ChatterTest, GamePhrasesReloadFromTheLanguageFolderOrFromEnglish) {
    // The whole English folder is copied before either game file is rewritten, so the German
    // folder has the other phrase files too and differs from the English one only in symbol 45.
    std::filesystem::copy(folder / "Chatter" / "English", folder / "Chatter" / "Deutsch");
    std::ofstream(folder / "Chatter" / "Deutsch" / "game.strings")
        << SymbolName(45) << " { \"Remis .\"; }";
    std::ofstream(folder / "Chatter" / "English" / "game.strings")
        << SymbolName(45) << " { \"Draw .\"; }";
    setup.languageFolder = "Deutsch";
    Chatter chatter(setup);
    EXPECT_EQ(std::string(chatter.SayPlain(Chatter::Game, 45, true).GetStr()), "Remis.")
        << "made for the language";
    // Changes the phrases of the existing object only; the language of the setup stays, so the
    // plain reload afterwards brings the German wording back.
    chatter.LoadGamePhrasesEnglish();
    EXPECT_EQ(std::string(chatter.SayPlain(Chatter::Game, 45, true).GetStr()), "Draw.");
    chatter.LoadGamePhrases();
    EXPECT_EQ(std::string(chatter.SayPlain(Chatter::Game, 45, true).GetStr()), "Remis.");
    // A language without a folder of its own falls back to the English phrases.
    std::filesystem::remove_all(folder / "Chatter" / "Deutsch");
    chatter.LoadGamePhrases();
    EXPECT_EQ(std::string(chatter.SayPlain(Chatter::Game, 45, true).GetStr()), "Draw.");
    // A new object with the same German setup must fall back as well, so both the constructor and
    // the reload are covered.
    Chatter english(setup);
    EXPECT_EQ(std::string(english.SayPlain(Chatter::Game, 45, true).GetStr()), "Draw.");
}

// The catalog text of the message, first letter upper case, with the rest appended.
std::string Described(int message, const std::string& rest) {
    // Takes the text from the catalog, so the expected values follow its wording. Only a to z are
    // raised, and an empty text is returned without touching its first character.
    std::string text = std::string(GetMessageText(message).GetStr()) + rest;
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z')
        text[0] = static_cast<char>(text[0] - 'a' + 'A');
    return text;
}

// A record of features and the text it should give. The squares are a list for the whole record,
// apart from the one square each feature holds.
struct FeatureCase {
    const char* name;
    std::vector<int> present; // message numbers of the present features
    std::array<std::uint8_t, 4> squares;
    std::string expected;
};

class DescribeFeaturesTest : public ChatterTest,
                             public ::testing::WithParamInterface<FeatureCase> {};

TEST_P(DescribeFeaturesTest, TheMostTellingFeatureWins) {
    const FeatureCase& c = GetParam();
    PositionFeatures record;
    record.squares = c.squares;
    for (const int message : c.present) {
        // Find gives a pointer that is used directly, so a case may list only numbers the record
        // has a feature for. All present features get the same square and move, so the expected
        // text shows which one was chosen by its wording and by the parts it names.
        PositionFeatures::Feature& feature = *record.Find(message);
        feature.present = true;
        feature.square = 36;                            // e5
        feature.move = Move(CompactMove(12, 28, 0, 0)); // b5-d5
    }
    Chatter chatter(setup);
    EXPECT_EQ(std::string(chatter.DescribeFeatures(record).GetStr()), c.expected);
    EXPECT_EQ(chatter.GetText(), c.expected);
}

// 255 lies outside the board's squares 0 to 63, so the list ends at its first element and counts
// as empty.
constexpr std::array<std::uint8_t, 4> kNoSquares{255, 255, 255, 255};

// In the case with listed squares, 27 is d4 and 36 is e5; 64 is off the board and ends the list,
// so 12 is never named. The text then comes from message 219, although feature 237 is the one
// present. In the case after it 64 stands first, so the list is empty and 238 gives its plain text
// without the e5 that follows.
INSTANTIATE_TEST_SUITE_P(
    Features, DescribeFeaturesTest,
    ::testing::Values(
        FeatureCase{"OrderNotNumberDecides", {221, 239, 225}, kNoSquares, Described(239, ": e5")},
        FeatureCase{"MoveFeaturesNameSquareAndMove",
                    {220, 224},
                    kNoSquares,
                    Described(224, ": e5, ") +
                        std::string(ToLongText(Move(CompactMove(12, 28, 0, 0))).GetStr())},
        FeatureCase{"TheLastOneNamesOnlyItsMove",
                    {220},
                    kNoSquares,
                    Described(220, ": ") +
                        std::string(ToLongText(Move(CompactMove(12, 28, 0, 0))).GetStr())},
        FeatureCase{"ListedSquaresEndAtTheFirstNonSquare",
                    {237},
                    {27, 36, 64, 12},
                    std::string(GetMessageText(219).GetStr()) + ": d4/e5"},
        FeatureCase{"OtherwiseTheGeneralFeatures", {238}, {64, 36, 255, 255}, Described(238, "")},
        FeatureCase{"NothingPresentSaysNothing", {}, kNoSquares, ""}),
    [](const ::testing::TestParamInfo<FeatureCase>& info) { return std::string(info.param.name); });

// A feature's catalog text starting with a lower-case letter is capitalised; one starting with
// an upper-case letter or a sign stays as it is. The program's own catalog: message 15 is "a",
// 222 "Annotations", 50171 "~Play".
TEST_F(ChatterTest, AFeatureTextStartingWithALowerCaseLetterIsCapitalised) {
    setenv("ARDENIX_RESOURCES", (Resources()).string().c_str(), 1);
    ProgramMessageManager messages{0};
    SetProgramMessageManager(&messages);
    Chatter chatter(setup);
    const PhraseContext e5 = WithSquare(36);
    EXPECT_EQ(std::string(chatter.DescribeFeature(15, e5).GetStr()), "A: e5");
    EXPECT_EQ(std::string(chatter.DescribeFeature(222, e5).GetStr()), "Annotations: e5");
    EXPECT_EQ(std::string(chatter.DescribeFeature(50171, e5).GetStr()), "~Play: e5");
    // The manager is a local object registered globally, so it must be unregistered before it goes
    // out of scope, or later catalog lookups would use a dead object. The checks above are EXPECT,
    // not ASSERT, so a failed one still reaches this line and the removal of the variable.
    SetProgramMessageManager(nullptr);
    unsetenv("ARDENIX_RESOURCES");
}

} // namespace
} // namespace chattertest
