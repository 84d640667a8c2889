/*
 * Checks phrase stores from file to chosen wording: a table of small files covers the parser's
 * results and first reports, and single tests cover lookup, the shared symbol catalog and the ways
 * of choosing a variant. In the symbol file used here GREETING is 1, FAREWELL 2, CHECK 3 and MATE
 * 4, which explains the bare keys. Process-wide state, such as the message manager and the time
 * switch, is put back within the test that changes it.
 */
#include "app/core/tests/catalogtestfolder.h"
#include "app/core/texts/messagecatalog.h"
#include "app/talk/chatparser.h"
#include "app/talk/tests/talkfixture.h"

#include <set>

namespace {

// One small phrase file and what must remain of it. The name becomes the last part of the test's
// name, so it has to be unique and made of letters, digits or underscores.
struct ParseCase {
    const char* name;
    const char* text;
    const char* author;
    std::vector<std::pair<int, std::vector<std::string>>> entries; // key and variant texts
    const char* reportStart;                                       // "" when nothing is reported
};

class ChatParserCases : public TalkFilesTest, public ::testing::WithParamInterface<ParseCase> {};

TEST_P(ChatParserCases, ReadsWhatItCanAndReportsTheFirstError) {
    const ParseCase& c = GetParam();
    ChatParser store;
    // True is expected for broken files as well: Load answers false when nothing was parsed, not
    // when parsing met an error.
    ASSERT_TRUE(store.Load(symbolPath, Write("game.strings", c.text), false));
    EXPECT_EQ(store.GetAuthor(), c.author);
    // Has to be an ASSERT, because the loop below indexes the store's entries by the expected
    // count.
    ASSERT_EQ(store.GetEntries().size(), c.entries.size());
    for (std::size_t i = 0; i < c.entries.size(); ++i) {
        EXPECT_EQ(store.GetEntries()[i].key, c.entries[i].first);
        std::vector<std::string> texts;
        for (const PhraseVariant& variant : store.GetEntries()[i].variants)
            texts.push_back(variant.text);
        EXPECT_EQ(texts, c.entries[i].second);
    }
    if (*c.reportStart == '\0') {
        EXPECT_TRUE(store.GetReports().empty());
    } else {
        ASSERT_EQ(store.GetReports().size(), 1u);
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test. The rest of a report may hold the path of the written file, which the table
        // cannot know.
        EXPECT_EQ(store.GetReports()[0].rfind(c.reportStart, 0), 0u) << store.GetReports()[0];
    }
}

// The expected reports show the tokens around the error. In StrayToken, "12" is the refused token
// and ";" the one accepted before it; in CutAfterTheBrace the end of the text gives an empty token
// after "{". MissingSemicolonKeepsTheFirstVariant loses "Hi", since a variant counts only once its
// ";" is read. UnterminatedAuthor reports nothing: the broken text is not a quoted token, so the
// author stays empty, and the next thing ReadSymbol meets is the end of the text.
INSTANTIATE_TEST_SUITE_P(
    Files, ChatParserCases,
    ::testing::Values(
        ParseCase{"NoHeader", "GREETING { \"Hello\"; \"Hi\"; }", "", {{1, {"Hello", "Hi"}}}, ""},
        ParseCase{"Header", "AUTHOR = \"Ann\"; FAREWELL { \"Bye\"; }", "Ann", {{2, {"Bye"}}}, ""},
        // A header without a text swallows the token after its ";", the first symbol.
        ParseCase{"HeaderWithoutText",
                  "AUTHOR = ; GREETING { \"Hello\"; }",
                  "",
                  {},
                  "Identifier expected"},
        ParseCase{"HeaderWithoutEquals",
                  "AUTHOR \"Ann\" GREETING { \"Hello\"; }",
                  "",
                  {{1, {"Hello"}}},
                  "= expected"},
        ParseCase{
            "EmptyBracesDropped", "GREETING { } FAREWELL { \"Bye\"; }", "", {{2, {"Bye"}}}, ""},
        ParseCase{"MissingSemicolonKeepsTheFirstVariant",
                  "GREETING { \"Hello\"; \"Hi\" } FAREWELL { \"Bye\"; }",
                  "",
                  {{1, {"Hello"}}},
                  "';' expected after Hi\n}, GREETING\n"},
        ParseCase{"DuplicateSymbolsBothKept",
                  "CHECK { \"A\"; } CHECK { \"B\"; }",
                  "",
                  {{3, {"A"}}, {3, {"B"}}},
                  ""},
        ParseCase{"BackslashQuoteKept",
                  "MATE { \"He said \\\"mate\\\"\"; }",
                  "",
                  {{4, {"He said \\\"mate\\\""}}},
                  ""},
        ParseCase{"AuthorLaterIsUnknown",
                  "GREETING { \"Hi\"; } AUTHOR { \"x\"; }",
                  "",
                  {{1, {"Hi"}}},
                  "Identifier expected"},
        ParseCase{"UnknownSymbol",
                  "GREETING { \"Hi\"; } NOSUCH { \"x\"; }",
                  "",
                  {{1, {"Hi"}}},
                  "Unknown symbol: NOSUCH\n"},
        ParseCase{"MissingBrace", "GREETING \"Hi\"; }", "", {}, "'{' expected\nHi\n"},
        ParseCase{"CommentsSkipped",
                  "// a line\n/* a block */ GREETING { \"Hi\"; }",
                  "",
                  {{1, {"Hi"}}},
                  ""},
        ParseCase{
            "StrayToken", "GREETING { \"Hi\"; 12 }", "", {{1, {"Hi"}}}, "} expected\n12\n;\n"},
        // Files cut short or with a text that never ends: the variants before the damage stay.
        ParseCase{"UnterminatedText",
                  "GREETING { \"Hello\"; \"Hi }",
                  "",
                  {{1, {"Hello"}}},
                  "} expected\n\n;\n"},
        ParseCase{"CutAfterTheSymbol", "GREETING", "", {}, "'{' expected\n\n"},
        ParseCase{"CutAfterTheBrace", "GREETING {", "", {}, "} expected\n\n{\n"},
        ParseCase{
            "CutAfterAText", "GREETING { \"Hi\"", "", {}, "';' expected after Hi\n, GREETING\n"},
        ParseCase{"CutBeforeTheClosingBrace",
                  "GREETING { \"Hi\";",
                  "",
                  {{1, {"Hi"}}},
                  "} expected\n\n;\n"},
        ParseCase{"UnterminatedAuthor", "AUTHOR = \"Ann", "", {}, ""}),
    [](const ::testing::TestParamInfo<ParseCase>& info) { return std::string(info.param.name); });

TEST_F(TalkFilesTest, TheFirstOfTwoEntriesWithOneSymbolAnswersAndAMissingKeyBeeps) {
    ChatParser store;
    store.Load(symbolPath, Write("g.strings", "CHECK { \"A\"; } CHECK { \"B\"; }"), false);
    std::string text;
    // Repeated because the choice within an entry may be random: "B" would show up sooner or later
    // if the two CHECK entries were merged.
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(store.GetText(3, text));
        EXPECT_EQ(text, "A");
    }
    // MATE is a known symbol but has no entry in this file, so the lookup fails on the entries and
    // not on the catalog.
    EXPECT_FALSE(store.GetText(4, text));
    EXPECT_EQ(text, "NOTEXT: 4");
}

TEST_F(TalkFilesTest, AMissingFileIsReportedAndLeavesTheStoreEmpty) {
    ChatParser store;
    EXPECT_FALSE(store.Load(symbolPath, (folder / "none.strings").string(), false));
    // A single report, because Load gives up before it touches the symbol catalog or the parser.
    ASSERT_EQ(store.GetReports().size(), 1u);
    EXPECT_NE(store.GetReports()[0].find("none.strings"), std::string::npos);
    EXPECT_TRUE(store.GetEntries().empty());
}

// The report of a missing phrase file reads "<cannot read>: <path> <not found>", the second
// text without its mnemonic marks and with a small first letter.
TEST_F(TalkFilesTest, AMissingFilesReportJoinsTheTwoCatalogTexts) {
    CatalogTestFolder catalogs;
    catalogs.Write("Frame.inc", CatalogTestFolder::Symbols(1044));
    // Message 1043 is the "not found" text. Its "~" and "&" must vanish and its "W" become small,
    // which gives the "was not found" at the end of the expected report.
    catalogs.Write("English/Frame.strings", "S1043, \"~Was &not found\";\n");
    catalogs.Write("App.inc", CatalogTestFolder::Symbols(481, "A"));
    catalogs.Write("English/App.strings", "A480, \"Cannot read the phrases\";\n");
    ProgramMessageManager messages(0);
    SetProgramMessageManager(&messages);
    ChatParser store;
    const std::string path = (folder / "none.strings").string();
    EXPECT_FALSE(store.Load(symbolPath, path, false));
    // Taken out before the ASSERT below, which would leave the test at once on failure; the global
    // pointer must not outlive the local messages.
    SetProgramMessageManager(nullptr);
    ASSERT_EQ(store.GetReports().size(), 1u);
    EXPECT_EQ(store.GetReports()[0], "Cannot read the phrases: " + path + " was not found");
}

TEST_F(TalkFilesTest, TheSymbolCatalogIsSharedAndGoesWithTheLastStore) {
    {
        ChatParser first;
        first.Load(symbolPath, Write("a.strings", "MATE { \"M\"; }"), false);
        ChatParser second; // a later store uses the loaded catalog, even from another path
        // The symbol path does not exist, yet CHECK is known: EnsureSymbols returns as soon as it
        // sees a catalog and never opens the path.
        second.Load("/nonexistent/ChatDefs.inc", Write("b.strings", "CHECK { \"C\"; }"), false);
        EXPECT_EQ(second.GetEntries().size(), 1u);
        EXPECT_NE(ChatParser::GetSymbols(), nullptr);
    }
    // Both stores ended with the block above, so the count fell to 0 and the catalog was deleted.
    // That also lets the next store load one of its own.
    EXPECT_EQ(ChatParser::GetSymbols(), nullptr);
    ChatParser alone; // without a symbol file every symbol is unknown
    alone.Load((folder / "missing.inc").string(), Write("c.strings", "MATE { \"M\"; }"), false);
    // The first report comes from loading the catalog, the second is the unknown symbol MATE.
    // Parsing still ran, since an empty catalog counts as loaded.
    ASSERT_EQ(alone.GetReports().size(), 2u);
    EXPECT_EQ(alone.GetReports()[0], "Cannot find " + (folder / "missing.inc").string());
    EXPECT_TRUE(alone.GetEntries().empty());
}

TEST_F(TalkFilesTest, LeastUsedGivesEveryVariantOnceBeforeAnyRepeats) {
    ChatParser store;
    store.Load(symbolPath, Write("a.strings", "GREETING { \"A\"; \"B\"; \"C\"; }"), false);
    store.SetLeastUsed(true);
    // After each round all three counts are equal again, so the next round must also give each
    // text once. This holds for any shuffle, and the test needs no fixed seed.
    for (int round = 0; round < 3; ++round) {
        std::set<std::string> seen;
        for (int i = 0; i < 3; ++i) {
            std::string text;
            store.GetText(1, text);
            seen.insert(text);
        }
        EXPECT_EQ(seen.size(), 3u) << "round " << round;
    }
}

TEST_F(TalkFilesTest, TheTimeBasedChoiceTakesHoursPlusMinutesModuloTheCount) {
    ChatParser store;
    store.Load(symbolPath, Write("a.strings", "GREETING { \"0\"; \"1\"; \"2\"; \"3\"; }"), false);
    // 14 + 35 = 49, and 49 mod 4 = 1, so the second variant is due. The texts are their own
    // indices, which makes the expected "1" easy to follow.
    PhraseChoice::SetClock([] {
        std::tm at{};
        at.tm_hour = 14;
        at.tm_min = 35;
        return at;
    });
    // Each call answers the previous value: off before this test, on before the last line, which
    // switches it off again for the tests that follow. The store's least-used mode must stay off,
    // as it would go before the clock.
    EXPECT_FALSE(PhraseChoice::SetTimeBased(true));
    std::string text;
    store.GetText(1, text);
    EXPECT_EQ(text, "1");
    EXPECT_TRUE(PhraseChoice::SetTimeBased(false));
}

TEST(PhraseVariantTest, UseCountsSaturateInsteadOfOverflowing) {
    PhraseEntry entry;
    // One below the limit, so the first choice reaches 32767 and the other two must leave it
    // there.
    entry.variants.push_back(PhraseVariant{"only", PhraseVariant::kMaxUseCount - 1});
    std::string text;
    PhraseChoice::ChooseVariant(entry, false, text);
    PhraseChoice::ChooseVariant(entry, false, text);
    // In least-used mode a count of 32767 is not below kLeastUsedStart, so no variant is picked in
    // the loop and the starting index 0 stands.
    PhraseChoice::ChooseVariant(entry, true, text);
    EXPECT_EQ(entry.variants[0].useCount, PhraseVariant::kMaxUseCount);
    EXPECT_EQ(text, "only");
    PhraseEntry empty;
    text = "kept";
    // With no variants there is no index to choose, so the function returns before it touches
    // text.
    PhraseChoice::ChooseVariant(empty, false, text);
    EXPECT_EQ(text, "kept");
}

} // namespace
