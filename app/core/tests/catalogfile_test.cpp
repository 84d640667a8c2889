/*
 * Checks how message catalogs are read from a symbol file, an enum of names, and a text file that
 * pairs those names with quoted texts. The parsers are first fed strings directly, then whole
 * files go through the manager, which picks the language folder and falls back to English. A
 * CatalogTestFolder stands in for the message folder and collects the reported errors, so it must
 * exist before the code that may report them. The last tests read the project's own catalogs and
 * compare the entries with known digests, and check catalogs read ahead of time.
 */
#include "app/core/texts/catalogfile.h"

#include "app/core/nations/nationtable.h"
#include "app/core/tests/catalogtestfolder.h"
#include "app/core/texts/messagecatalog.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

DirEntry Entry(const std::filesystem::path& path) {
    return DirEntry(path.string().c_str());
}

// The count of a catalog's entries and an FNV-1a hash over the number and the text of each, in
// their order: two catalogs with the same digest hold the same entries.
struct CatalogDigest {
    std::uint32_t count = 0;
    // The start value and the multiplier below are the standard 64-bit FNV constants. The product
    // overflows by design and wraps modulo 2^64.
    std::uint64_t hash = 14695981039346656037ull;

    void Add(const void* bytes, std::size_t length) {
        for (std::size_t i = 0; i < length; ++i) {
            // The XOR comes before the multiplication, which is what makes this FNV-1a. Reading
            // through unsigned char keeps bytes above 127 from being sign-extended over the whole
            // hash.
            hash ^= static_cast<const unsigned char*>(bytes)[i];
            hash *= 1099511628211ull;
        }
    }
    bool operator==(const CatalogDigest&) const = default;
};

// Prints a digest in the form in which the table of known digests is written, so a failed
// comparison shows text that can be pasted there. The stream is set back to decimal for whatever
// follows.
std::ostream& operator<<(std::ostream& out, const CatalogDigest& digest) {
    return out << "{" << digest.count << "u, 0x" << std::hex << digest.hash << std::dec << "ull}";
}

CatalogDigest DigestOf(const TextCatalog& catalog) {
    CatalogDigest digest;
    digest.count = catalog.Count();
    for (std::uint32_t i = 0; i < catalog.Count(); ++i) {
        const CatalogEntry* entry = catalog.GetEntry(i);
        // Hashes the number as it lies in memory, so the digest depends on its size and byte
        // order.
        digest.Add(&entry->number, sizeof entry->number);
        // The length first, so that texts cannot trade bytes with their neighbours.
        const std::uint32_t length = entry->text.Len();
        digest.Add(&length, sizeof length);
        digest.Add(entry->text.GetStr(), length);
    }
    return digest;
}

// The symbol catalog keeps the enum values, 5 and then 6 by counting on. The texts are numbered by
// place in the list instead, so ALPHA's text is 0 and BETA's is 1, whatever their order in the
// text file.
TEST(CatalogFile, SymbolPositionsNotValuesNumberTheTexts) {
    TextCatalog symbols;
    ProgramMessageManager::ParseSymbols(symbols, "// first\nenum { ALPHA = 5, /* x */ BETA }");
    ASSERT_EQ(symbols.Count(), 2u);
    EXPECT_EQ(symbols.GetEntry(0)->number, 5);
    EXPECT_EQ(symbols.GetEntry(1)->number, 6);
    TextCatalog catalog;
    ProgramMessageManager::ParseStrings(catalog, symbols, "BETA, \"b\";\nALPHA, \"a\";");
    ASSERT_EQ(catalog.Count(), 2u);
    EXPECT_EQ(catalog.Find(0)->text, "a");
    EXPECT_EQ(catalog.Find(1)->text, "b");
}

// A name that the symbol file repeats numbers its texts by its first position; texts read into
// a catalog that holds entries already go after the held ones of equal numbers.
TEST(CatalogFile, RepeatedSymbolsAndTextsReadIntoAFilledCatalog) {
    TextCatalog symbols;
    // A stands at 0 and again at 2, B at 1 and C at 3. A's text therefore gets 0, and no text gets
    // 2.
    ProgramMessageManager::ParseSymbols(symbols, "enum { A, B, A, C }");
    ASSERT_EQ(symbols.Count(), 4u);
    TextCatalog catalog;
    catalog.InsertSorted("held 1", 1);
    catalog.InsertSorted("held 3", 3);
    ProgramMessageManager::ParseStrings(catalog, symbols,
                                        "C, \"c\"; B, \"b\"; A, \"a\"; B, \"b again\";");
    std::vector<std::pair<std::int32_t, std::string>> entries;
    for (std::uint32_t i = 0; i < catalog.Count(); ++i)
        entries.emplace_back(catalog.GetEntry(i)->number, catalog.GetEntry(i)->text.GetStr());
    EXPECT_EQ(entries,
              (std::vector<std::pair<std::int32_t, std::string>>{
                  {0, "a"}, {1, "held 1"}, {1, "b"}, {1, "b again"}, {3, "held 3"}, {3, "c"}}));
}

TEST(CatalogFile, SymbolFileErrors) {
    struct Case {
        const char* text;
        const char* error;
        unsigned stored;
    };
    // The last column counts the symbols stored before the error. In the last case A is kept
    // although its value could not be read.
    const Case cases[] = {
        {"enumx { A }", "'enum' expected", 0},
        {"enum ( A )", "'{' expected", 0},
        {"enum { A, 7 }", "Identifier expected: 7", 1},
        {"enum { A = B, C }", "Number expected", 1},
    };
    for (const Case& c : cases) {
        // Made anew for each case so that its error list starts empty.
        CatalogTestFolder folder;
        TextCatalog symbols;
        ProgramMessageManager::ParseSymbols(symbols, c.text);
        EXPECT_EQ(folder.errors, std::vector<std::string>{c.error}) << c.text;
        EXPECT_EQ(symbols.Count(), c.stored) << c.text;
    }
}

// B is stored, and the missing comma behind it ends the list without a message, so C and D are
// never reached.
TEST(CatalogFile, SymbolListEndsAtAnEntryWithoutComma) {
    CatalogTestFolder folder;
    TextCatalog symbols;
    ProgramMessageManager::ParseSymbols(symbols, "enum { A, B C, D }");
    EXPECT_EQ(symbols.Count(), 2u);
    EXPECT_TRUE(folder.errors.empty());
}

TEST(CatalogFile, TextFileErrors) {
    struct Case {
        const char* text;
        const char* error;
        unsigned kept;
    };
    // Reading stops at the first error and keeps the texts completed before it. In the last case
    // S1 has its text by the time the semicolon is missed, so it counts, while the well-formed S2
    // behind it does not. The message for a missing text also names the symbol's number, here
    // id=2.
    const Case cases[] = {
        {"S0, \"zero\"; 12", "Msg: Identifier expected\n12", 1},
        {"S0, \"zero\"; NOPE, \"x\";", "Unknown message symbol\nNOPE", 1},
        {"S1 \"one\";", "No comma:\nS1", 0},
        {"S0, \"zero\"; S2, S3;", "Text expected:\nS2id=2", 1},
        {"S1, \"one\" S2, \"two\";", "; expected:\nS1", 1},
    };
    for (const Case& c : cases) {
        CatalogTestFolder folder;
        TextCatalog symbols;
        ProgramMessageManager::ParseSymbols(symbols, CatalogTestFolder::Symbols(4).c_str());
        TextCatalog catalog;
        ProgramMessageManager::ParseStrings(catalog, symbols, c.text);
        EXPECT_EQ(folder.errors, std::vector<std::string>{c.error}) << c.text;
        EXPECT_EQ(catalog.Count(), c.kept) << c.text;
    }
}

// The file holds a backslash and an n, which become one line feed. A backslash before a quote
// keeps the quote from ending the text, but both characters stay in it. The two S1 texts keep
// their file order and come before S3, which was read first.
TEST(CatalogFile, TextsUnescapeLineFeedsOnlyAndKeepOrderByNumber) {
    CatalogTestFolder folder;
    TextCatalog symbols;
    ProgramMessageManager::ParseSymbols(symbols, CatalogTestFolder::Symbols(4).c_str());
    TextCatalog catalog;
    ProgramMessageManager::ParseStrings(catalog, symbols,
                                        "S3, \"a\\nb\"; S1, \"say \\\"hi\\\"\"; S1, \"again\";");
    ASSERT_EQ(catalog.Count(), 3u);
    EXPECT_EQ(catalog.GetEntry(0)->text, "say \\\"hi\\\"");
    EXPECT_EQ(catalog.GetEntry(1)->text, "again");
    EXPECT_EQ(catalog.GetEntry(2)->text, "a\nb");
    EXPECT_TRUE(folder.errors.empty());
}

TEST(CatalogFile, Utf8TextFilesAreReadInTheRussianCodePage) {
    TextCatalog symbols;
    ProgramMessageManager::ParseSymbols(symbols, "enum { S0 }");
    TextCatalog catalog;
    // The text starts with the UTF-8 byte order mark, which must be skipped for S0 to be
    // recognised. D0 94 and D0 B0 are two Cyrillic letters, C4 and E0 in code page 1251.
    ProgramMessageManager::ParseStrings(catalog, symbols, "\xEF\xBB\xBFS0, \"\xD0\x94\xD0\xB0\";");
    ASSERT_EQ(catalog.Count(), 1u);
    EXPECT_EQ(catalog.GetEntry(0)->text, "\xC4\xE0");
    // Created here so that its error list covers the parse of a file holding nothing but the mark,
    // which counts as empty and not as faulty.
    CatalogTestFolder folder;
    TextCatalog onlyTheMark;
    ProgramMessageManager::ParseStrings(onlyTheMark, symbols, "\xEF\xBB\xBF");
    EXPECT_EQ(onlyTheMark.Count(), 0u);
    EXPECT_TRUE(folder.errors.empty());
}

TEST(CatalogFile, ReadTextFileLimitAndUnscrambling) {
    CatalogTestFolder folder;
    // One file at the limit and one a single byte above it: the first is read, the second refused.
    folder.Write("small", std::string(MaxTextFileLength, 'x'));
    folder.Write("large", std::string(MaxTextFileLength + 1, 'x'));
    folder.Write("empty", "");
    const auto small = ReadTextFile(Entry(folder.Path("small")), false);
    ASSERT_TRUE(small);
    EXPECT_EQ(small->Len(), static_cast<unsigned>(MaxTextFileLength));
    EXPECT_FALSE(ReadTextFile(Entry(folder.Path("large")), false));
    EXPECT_FALSE(ReadTextFile(Entry(folder.Path("missing")), false));
    // An empty file is a successful read with an empty text, unlike a missing one, which gives no
    // value.
    ASSERT_TRUE(ReadTextFile(Entry(folder.Path("empty")), false));

    // Serves for its length of 25 alone; the bytes compared below are all x.
    const std::string plain = "The opponent says: check!";
    const auto scrambled = ReadTextFile(Entry(folder.Path("small")), true);
    ASSERT_TRUE(scrambled);
    EXPECT_NE(scrambled->Copy(0, 10), small->Copy(0, 10));
    // Writes the first 25 scrambled bytes as a file of their own. The length is passed explicitly
    // because scrambled bytes may include zeros. That the short file unscrambles to x again shows
    // that the change to these bytes does not depend on how long the file is.
    folder.Write("phrase", std::string(scrambled->GetStr(), plain.size()));
    // Unscrambling the scrambled bytes gives the file's bytes back.
    const auto back = ReadTextFile(Entry(folder.Path("phrase")), true);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, SString(std::string(plain.size(), 'x').c_str()));
}

// Status 13 marks the missing frame texts. A text that cannot be found is answered with NOTEXT, so
// callers get a visible string rather than a failure.
TEST(CatalogFile, MissingFilesAreReported) {
    CatalogTestFolder folder;
    folder.Write("Frame.inc", CatalogTestFolder::Symbols(2));
    ProgramMessageManager manager(0);
    EXPECT_EQ(manager.GetStatus(), 13);
    ASSERT_FALSE(folder.errors.empty());
    EXPECT_EQ(folder.errors[0],
              "Fatal: " + folder.Path("English").string() + "/Frame.strings not found");
    EXPECT_EQ(manager.GetText(0), "NOTEXT");
    // The countries catalog is read, and its missing file reported, on the first country.
    ASSERT_EQ(folder.errors.size(), 1u);
    // Number 30001 belongs to the countries catalog, so this call triggers its loading and the
    // second report.
    EXPECT_EQ(manager.GetText(30001), "NOTEXT");
    ASSERT_EQ(folder.errors.size(), 2u);
    EXPECT_EQ(folder.errors[1], "Cannot find " + folder.Path("Countries.inc").string());
}

// The unknown name stops the reading at once, so the valid S0 behind it is not stored either.
TEST(CatalogFile, UnknownFirstSymbolGivesAnEmptyCatalogAndOneMessage) {
    CatalogTestFolder folder;
    folder.Write("Frame.inc", CatalogTestFolder::Symbols(2));
    folder.Write("English/Frame.strings", "OTHER, \"x\"; S0, \"zero\";");
    ProgramMessageManager manager(0);
    std::unique_ptr<TextCatalog> catalog = manager.LoadCatalog(
        Entry(folder.Path("Frame.inc")), Entry(folder.Path("English/Frame.strings")));
    EXPECT_EQ(catalog->Count(), 0u);
    // Drops the reports made so far, including any from the manager's construction, so that
    // exactly one load is measured.
    folder.errors.clear();
    catalog = manager.LoadCatalog(Entry(folder.Path("Frame.inc")),
                                  Entry(folder.Path("English/Frame.strings")));
    EXPECT_EQ(folder.errors, std::vector<std::string>{"Unknown message symbol\nOTHER"});
}

TEST(CatalogFile, LanguagesFallBackToEnglish) {
    CatalogTestFolder folder;
    // Enough symbols to reach S917 and S918, which hold the names of languages 0 and 1.
    folder.Write("Frame.inc", CatalogTestFolder::Symbols(925));
    folder.Write("English/Frame.strings", "S3, \"OK\"; S917, \"English\"; S918, \"German\";");
    folder.Write("Deutsch/Frame.strings", "S3, \"Gut\"; S917, \"Englisch\"; S918, \"Deutsch\";");
    // A folder with a countries file but no Frame.strings does not make a language available:
    // Svenska is absent from the list below.
    folder.Write("Svenska/Countries.strings", "");
    folder.Write("MAGYAR/Frame.strings", "");
    EXPECT_TRUE(IsLanguageAvailable(0));
    EXPECT_TRUE(IsLanguageAvailable(1));
    EXPECT_FALSE(IsLanguageAvailable(9));
    // Language 2 has no folder here, so the English one is returned, and its manager below answers
    // with the English OK.
    EXPECT_EQ(GetLanguageFolder(GetMessageFolder(), 2).GetFull(),
              SString(folder.Path("English").string().c_str()));

    ProgramMessageManager german(1);
    EXPECT_EQ(german.GetText(3), "Gut");
    ProgramMessageManager french(2);
    EXPECT_EQ(french.GetText(3), "OK");

    // The language names come from the manager set for the program, so with the German one
    // installed English is listed as Englisch.
    SetProgramMessageManager(&german);
    std::vector<SString> names;
    std::vector<int> numbers;
    GetAvailableLanguages(names, numbers);
    // Taken back before the checks: the manager is a local object, and a failed ASSERT would leave
    // the test early with the global pointer still aimed at it.
    SetProgramMessageManager(nullptr);
    // A folder named in another case counts, as file names match without case (the German
    // catalog has no name for Magyar).
    EXPECT_EQ(numbers, (std::vector<int>{0, 1, 16}));
    ASSERT_EQ(names.size(), 3u);
    EXPECT_EQ(names[0], "Englisch");
    EXPECT_EQ(names[1], "Deutsch");
}

TEST(CatalogFile, CountriesCatalogFiles) {
    CatalogTestFolder folder;
    folder.Write("English/Frame.strings", "");
    DirEntry text, symbols;
    // Neither countries file has been written here, so the answer true means that the paths were
    // worked out, not that the files exist.
    EXPECT_TRUE(GetCountriesCatalogFiles(7, text, symbols));
    EXPECT_EQ(text.GetFull(), SString(folder.Path("English/Countries.strings").string().c_str()));
    EXPECT_EQ(symbols.GetFull(), SString(folder.Path("Countries.inc").string().c_str()));
    EXPECT_FALSE(GetCountriesCatalogFiles(3, text, symbols));
}

TEST(CatalogFile, NationFromAnyLanguageText) {
    CatalogTestFolder folder;
    // A nation's number is its symbol's place in this list: Afghanistan 1, Albania 2, Algeria 3.
    // Place 0 is also the answer for a text that matches no nation.
    const std::string symbols =
        "enum { M_NAT_NONE, M_NAT_AFGHANISTAN, M_NAT_ALBANIA, M_NAT_ALGERIA }";
    folder.Write("Countries.inc", symbols);
    folder.Write("English/Frame.strings", "");
    // An empty Frame.strings is enough to make German count as an available language, so that its
    // countries file is searched too.
    folder.Write("Deutsch/Frame.strings", "");
    folder.Write("English/Countries.strings",
                 "M_NAT_AFGHANISTAN, \"Afghanistan\"; M_NAT_ALGERIA, \"Algeria\";");
    folder.Write("Deutsch/Countries.strings",
                 "M_NAT_ALBANIA, \"Albanien\"; M_NAT_ALGERIA, \"Algerien\";");
    EXPECT_EQ(NationFromAnyLanguageText("Algeria"), 3);
    // This name exists in the German file alone, so the search must go on past English.
    EXPECT_EQ(NationFromAnyLanguageText("Albanien"), 2);
    EXPECT_EQ(NationFromAnyLanguageText("Algerien"), 3);
    EXPECT_EQ(NationFromAnyLanguageText("Atlantis"), 0);
    // The catalogs stay loaded until an empty text frees them.
    folder.Write("Deutsch/Countries.strings", "M_NAT_ALBANIA, \"Shqiperia\";");
    // The file no longer holds this name, so the answer 2 can come only from the catalogs still in
    // memory.
    EXPECT_EQ(NationFromAnyLanguageText("Albanien"), 2);
    EXPECT_EQ(NationFromAnyLanguageText(""), 0);
    // The empty text before this call freed the catalogs, so the rewritten file is read now and
    // the old name is gone.
    EXPECT_EQ(NationFromAnyLanguageText("Albanien"), 0);
    EXPECT_EQ(NationFromAnyLanguageText("Shqiperia"), 2);
    // Frees the catalogs again, since they would outlive this folder and answer for the next test.
    NationFromAnyLanguageText("");
    EXPECT_TRUE(folder.errors.empty());
}

// The catalogs read ahead at the start are the ones read at once: entry for entry, on the
// project's own catalogs; each read-ahead result is taken once, later reads read the files.
TEST(CatalogFile, PrefetchedCatalogsEqualCatalogsReadAtOnce) {
    CatalogTestFolder folder(true);
    const DirEntry messages = GetMessageFolder();
    const DirEntry english = GetLanguageFolder(messages, 0);
    for (const char* name : {"Frame", "App"}) {
        PrefetchProgramCatalogs(0);
        ProgramMessageManager manager(0);
        const DirEntry symbols = FileInFolder(messages, SString(name) + ".inc");
        const DirEntry texts = FileInFolder(english, SString(name) + ".strings");
        const std::unique_ptr<TextCatalog> ahead = manager.LoadCatalog(symbols, texts);
        const std::unique_ptr<TextCatalog> direct = manager.LoadCatalog(symbols, texts);
        // A lower bound on the count, because two catalogs that both failed to load would
        // otherwise compare as equal.
        ASSERT_GT(direct->Count(), 100u) << name;
        // Stops the test on unequal counts, before the loop could ask one catalog for an entry it
        // does not have.
        ASSERT_EQ(ahead->Count(), direct->Count()) << name;
        for (std::uint32_t i = 0; i < direct->Count(); ++i) {
            EXPECT_EQ(ahead->GetEntry(i)->number, direct->GetEntry(i)->number) << name << i;
            EXPECT_EQ(ahead->GetEntry(i)->text, direct->GetEntry(i)->text) << name << i;
        }
    }
    EXPECT_TRUE(folder.errors.empty());
}

// The project's own catalogs read to exactly the entries they have always read to: the digests
// were taken from the reader that came before the present one. A change of a catalog file
// changes its digests, which are then taken anew from this test's output.
TEST(CatalogFile, ShippedCatalogsReadToKnownEntries) {
    struct Case {
        const char* name;
        CatalogDigest symbols;
        CatalogDigest texts;
    };
    // Each row gives the digest of the symbols first, then that of the texts. Fewer texts than
    // symbols is normal: Frame has 3764 symbols and 2616 texts.
    const Case cases[] = {
        {"Frame", {3764u, 0x2020b4cd877e797ull}, {2616u, 0xa991a4e6c9d0f856ull}},
        {"App", {800u, 0x67075bdf13cca8dcull}, {341u, 0x7482bd656ef0baeull}},
        {"Countries", {248u, 0xdee69212203927b6ull}, {247u, 0xbc259e275642133ull}},
        {"PosTutor", {218u, 0x63972db1fe7141c0ull}, {217u, 0x66d6e70deb5da673ull}},
        {"Textures", {6u, 0x2a794dfdd8f5d4c8ull}, {6u, 0x1a00b614c7b55f70ull}},
    };
    CatalogTestFolder folder(true);
    const DirEntry messages = GetMessageFolder();
    const DirEntry english = GetLanguageFolder(messages, 0);
    ProgramMessageManager manager(0);
    for (const Case& c : cases) {
        const DirEntry symbolFile = FileInFolder(messages, SString(c.name) + ".inc");
        // The symbols are loaded on their own as well, so a mismatch shows whether the symbol file
        // or the text file reads differently.
        TextCatalog symbols;
        ASSERT_TRUE(symbols.LoadSymbols(symbolFile)) << c.name;
        EXPECT_EQ(DigestOf(symbols), c.symbols) << c.name;
        const std::unique_ptr<TextCatalog> texts =
            manager.LoadCatalog(symbolFile, FileInFolder(english, SString(c.name) + ".strings"));
        EXPECT_EQ(DigestOf(*texts), c.texts) << c.name;
    }
    // No load may have set a status or reported anything, which a matching digest alone would not
    // show.
    EXPECT_EQ(manager.GetStatus(), 0);
    EXPECT_TRUE(folder.errors.empty());
}

// A catalog read ahead keeps its faults for the moment it is taken: the reports then reach the
// handler in their order, and a missing text file still sets status 13.
TEST(CatalogFile, PrefetchedCatalogErrorsAreReportedWhenTaken) {
    CatalogTestFolder folder;
    // Both symbol files exist, but the English Frame.strings is left out and the App texts hold an
    // unknown name, so the two catalogs fail in different ways.
    folder.Write("Frame.inc", CatalogTestFolder::Symbols(2));
    folder.Write("App.inc", CatalogTestFolder::Symbols(2));
    folder.Write("English/App.strings", "S0, \"zero\"; NOPE, \"x\";");
    PrefetchProgramCatalogs(0);
    // The faults are already in the files at this point, yet nothing may be reported until the
    // manager takes the catalogs.
    EXPECT_TRUE(folder.errors.empty());
    ProgramMessageManager manager(0);
    // The App catalog comes after the missing Frame texts, and its lesser fault must not replace
    // the status 13 they set.
    EXPECT_EQ(manager.GetStatus(), 13);
    EXPECT_EQ(folder.errors, (std::vector<std::string>{"Fatal: " + folder.Path("English").string() +
                                                           "/Frame.strings not found",
                                                       "Unknown message symbol\nNOPE"}));
}

} // namespace
