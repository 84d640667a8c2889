/*
 * Tests the program's numbered texts, from catalog files on disk to the strings shown in menus and
 * status lines. Tests write small symbol and text files into a CatalogTestFolder and then build a
 * manager over them. The MessageText tests go through free functions that use the manager set for
 * the whole program; the others ask a manager or catalog directly. A number selects a catalog by
 * its range and then a text within it, and a number without a text answers NOTEXT.
 */
#include "app/core/texts/messagecatalog.h"

#include "app/core/nations/citylist.h"
#include "app/core/tests/catalogtestfolder.h"
#include "app/core/texts/catalogfile.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

// The text file entries "S<number>, "<text>";" of the pairs.
std::string Texts(const std::vector<std::pair<int, std::string>>& texts) {
    std::string result;
    for (const auto& [number, text] : texts)
        result += "S" + std::to_string(number) + ", \"" + text + "\";\n";
    return result;
}

// A frame catalog with the texts the look-up tests use, set as the program's manager.
class MessageText : public testing::Test {
protected:
    void SetUp() override {
        // The symbols have to reach 989, the highest number given a text below.
        folder_.Write("Frame.inc", CatalogTestFolder::Symbols(990));
        folder_.Write("English/Frame.strings", Texts({{5, "~File"},
                                                      {6, "&open"},
                                                      {7, "&&&"},
                                                      {8, "  \xE9t\xE9 ~x"},
                                                      {754, "Ctrl"},
                                                      {755, "Shift"},
                                                      {989, "Not available"},
                                                      {10, "Close"}}));
        // The files must be complete before this line, because the frame catalog is read as the
        // manager is built.
        manager_ = std::make_unique<ProgramMessageManager>(0);
        SetProgramMessageManager(manager_.get());
    }
    // The program-wide pointer is cleared first, since manager_ is destroyed with the fixture
    // after this call.
    void TearDown() override { SetProgramMessageManager(nullptr); }

    CatalogTestFolder folder_;
    std::unique_ptr<ProgramMessageManager> manager_;
};

TEST_F(MessageText, UiTextTurnsTildesIntoMnemonicsOrStripsThem) {
    EXPECT_EQ(GetUiMessageText(5), "&File");
    EXPECT_EQ(GetUiMessageText(5, true), "File");
    // Mode 2 raises the first letter behind the leading blanks: byte E9 becomes C9, its capital in
    // Latin-1. The second E9 stays, and the tilde still turns into an ampersand.
    EXPECT_EQ(GetUiMessageText(8, false, 2), "  \xC9t\xE9 &x");
}

TEST_F(MessageText, PlainAndCapitalizedTexts) {
    EXPECT_EQ(GetPlainMessageText(6), "open");
    // The plain text loses its ampersand; mode 2 then raises the first letter and mode 1 lowers
    // it.
    EXPECT_EQ(GetPlainMessageText(6, 2), "Open");
    EXPECT_EQ(GetPlainMessageText(10, 1), "close");
    EXPECT_EQ(GetCapitalizedMessageText(6), "&Open");
    // Text 8 comes back unchanged, with its small first letter and its tilde, unlike the result of
    // GetUiMessageText in mode 2.
    EXPECT_EQ(GetCapitalizedMessageText(8), "  \xE9t\xE9 ~x");
}

TEST_F(MessageText, ShortcutTexts) {
    // The key "+" is joined by a minus sign, so the result does not end in two plus signs.
    EXPECT_EQ(AppendShortcutText("Paste", "+", ShortcutCtrl), "Paste\tCtrl-+");
    // The modifiers appear in the order Ctrl, Alt, Shift, though the flags are passed in another.
    EXPECT_EQ(AppendShortcutText("Paste", "V", ShortcutCtrl | ShortcutAlt | ShortcutShift),
              "Paste\tCtrl+Alt+Shift+V");
    // Without a key the text stays alone: no tab and no modifier.
    EXPECT_EQ(AppendShortcutText("Paste", "", ShortcutCtrl), "Paste");
}

TEST_F(MessageText, MenuItemTexts) {
    // The top bit asks for the three dots and is no part of the number, so this is text 6,
    // "&open", with its first letter raised.
    EXPECT_EQ(GetMenuItemText(0x80000000u | 6, "O", ShortcutCtrl), "&Open...\tCtrl+O");
    EXPECT_EQ(GetMenuItemText(5, "", 0), "&File");
    // A text without any letter passes through unchanged.
    EXPECT_EQ(GetMenuItemText(7, "", 0), "&&&");
}

TEST_F(MessageText, StatusTexts) {
    EXPECT_EQ(GetStatusText(0), "OK");
    EXPECT_EQ(GetStatusText(1), "Canceled");
    EXPECT_EQ(GetStatusText(2), "Stopped");
    EXPECT_EQ(GetStatusText(3), "Error");
    EXPECT_EQ(GetStatusText(7), "Write error");
    // Status 9 answers the text the fixture stores as 989. The other answers here are not among
    // the fixture's texts.
    EXPECT_EQ(GetStatusText(9), "Not available");
}

TEST_F(MessageText, UnknownNumbersAnswerNoText) {
    // Number 4 has a symbol but no text, and -3 lies below every catalog.
    EXPECT_EQ(GetMessageText(4), "NOTEXT");
    EXPECT_EQ(GetMessageText(-3), "NOTEXT");
    EXPECT_EQ(GetMessageTextLinear(1), "NOTEXT");
    // With no manager set, even 5, which has a text, answers NOTEXT.
    SetProgramMessageManager(nullptr);
    EXPECT_EQ(GetMessageText(5), "NOTEXT");
}

// The frame catalog starts at 0, countries at 30000, the application at 50000 and the product at
// 70000. The number within a catalog is what remains after taking off its start, so 49999 is
// C19999.
TEST(ProgramMessageManager, CatalogRanges) {
    CatalogTestFolder folder;
    folder.Write("Frame.inc", CatalogTestFolder::Symbols(2));
    folder.Write("English/Frame.strings", "S1, \"frame\";");
    folder.Write("Countries.inc", CatalogTestFolder::Symbols(20000, "C"));
    folder.Write("English/Countries.strings", "C0, \"zero\"; C19999, \"last\";");
    ProgramMessageManager manager(0);
    EXPECT_EQ(manager.GetText(1), "frame");
    EXPECT_EQ(manager.GetText(30000), "zero");
    EXPECT_EQ(manager.GetText(49999), "last");
    EXPECT_EQ(manager.GetText(50000), "NOTEXT");
    // The plain manager has no application catalog to return, yet the number is still reduced to 7
    // in the caller's variable.
    std::int32_t id = 50007;
    EXPECT_EQ(manager.SelectCatalog(id), nullptr);
    EXPECT_EQ(id, 7);
    id = 30005;
    EXPECT_NE(manager.SelectCatalog(id), nullptr);
    EXPECT_EQ(id, 5);

    folder.Write("App.inc", CatalogTestFolder::Symbols(2, "A"));
    folder.Write("English/App.strings", "A0, \"application\";");
    folder.Write("Product.inc", CatalogTestFolder::Symbols(6, "Q"));
    folder.Write("English/Product.strings",
                 "Q1, \"product\"; Q5, \"PRODUCT plays, PRODUCT wins\";");
    // Built after the application and product files were written, so it finds all four catalogs.
    QuarnMessageManager product(0, "Ardenix");
    EXPECT_EQ(product.GetText(50000), "application");
    EXPECT_EQ(product.GetText(70001), "product");
    EXPECT_EQ(product.GetText(70000), "NOTEXT");
    EXPECT_EQ(product.GetText(1), "frame");
    // Only the first placeholder takes the product word.
    EXPECT_EQ(product.GetText(70005), "Ardenix plays, PRODUCT wins");
    id = 70005;
    EXPECT_NE(product.SelectCatalog(id), nullptr);
    EXPECT_EQ(id, 5);
    // The last number below the product range still counts from 50000, which leaves 19999. Only
    // the reduced number is checked here, not the catalog returned.
    id = 69999;
    product.SelectCatalog(id);
    EXPECT_EQ(id, 19999);
}

// The product catalog is English whatever the program language.
TEST(ProgramMessageManager, TheProductCatalogIsEnglishInEveryLanguage) {
    CatalogTestFolder folder;
    folder.Write("Frame.strings", "");
    folder.Write("Deutsch/Frame.strings", "");
    folder.Write("Product.inc", CatalogTestFolder::Symbols(2, "Q"));
    folder.Write("English/Product.strings", "Q1, \"English\";");
    folder.Write("Deutsch/Product.strings", "Q1, \"Deutsch\";");
    // Language 1 is Deutsch, and a German product text lies ready, so a catalog that followed the
    // language would answer "Deutsch".
    QuarnMessageManager product(1, "X");
    EXPECT_EQ(product.GetText(70001), "English");
}

TEST(ProgramMessageManager, TutorAndTextureCatalogs) {
    CatalogTestFolder folder;
    folder.Write("Frame.strings", "");
    folder.Write("Deutsch/Frame.strings", "");
    // The symbol file is a plain enum, so T0 is 0 and T1 is 1; only T1 gets a text.
    folder.Write("PosTutor.inc", "enum { T0, T1 }");
    folder.Write("Deutsch/PosTutor.strings", "T1, \"hint\";");
    folder.Write("Textures.inc", "enum { MARBLE, WOOD }");
    folder.Write("English/Textures.strings", "MARBLE, \"Marble\"; WOOD, \"Wood\";");
    folder.Write("Deutsch/Textures.strings", "MARBLE, \"Marmor\";");
    ProgramMessageManager manager(1);
    EXPECT_EQ(manager.GetTutorText(1), "hint");
    EXPECT_EQ(manager.GetTutorText(0), "NOTEXT");
    EXPECT_EQ(manager.GetText(1), "NOTEXT");
    // The English name leads to the symbol MARBLE, whose German text is returned. Wood has no
    // German text and Glass no symbol, so both names come back as given.
    EXPECT_EQ(manager.TranslateTextureName("Marble"), "Marmor");
    EXPECT_EQ(manager.TranslateTextureName("Wood"), "Wood");
    EXPECT_EQ(manager.TranslateTextureName("Glass"), "Glass");
}

// Only the frame and application catalogs are read at start; the countries, position tutor,
// textures and cities are read when first asked for, from any thread, once.
TEST(ProgramMessageManager, CatalogsBeyondFrameAndApplicationAreReadOnFirstUse) {
    CatalogTestFolder folder;
    folder.Write("Frame.inc", CatalogTestFolder::Symbols(2));
    folder.Write("English/Frame.strings", "S1, \"frame\";");
    folder.Write("Countries.inc", CatalogTestFolder::Symbols(3, "C"));
    ProgramMessageManager manager(0);
    EXPECT_TRUE(folder.errors.empty()) << (folder.errors.empty() ? "" : folder.errors[0]);
    EXPECT_EQ(manager.GetStatus(), 0);
    // Written only after the manager exists: the answer "Later" proves the countries were not read
    // at the start.
    folder.Write("English/Countries.strings", "C2, \"Later\";");
    std::vector<std::thread> askers;
    std::vector<SString> answers(4);
    // Each thread fills its own element of a vector that no longer grows, so the answers need no
    // lock. The index is captured by value because the loop moves on while the threads run.
    for (std::size_t i = 0; i < answers.size(); ++i)
        askers.emplace_back([&, i] { answers[i] = manager.GetText(30002); });
    // Every thread must have ended before the answers are read.
    for (std::thread& asker : askers)
        asker.join();
    for (const SString& answer : answers)
        EXPECT_EQ(answer, "Later");
    EXPECT_TRUE(folder.errors.empty());
    EXPECT_EQ(manager.GetTutorText(1), "NOTEXT");
    ASSERT_EQ(folder.errors.size(), 1u);
    EXPECT_NE(folder.errors[0].find("PosTutor.inc"), std::string::npos) << folder.errors[0];
    // The failed read is remembered: asking again gives NOTEXT without a second report.
    EXPECT_EQ(manager.GetTutorText(1), "NOTEXT");
    EXPECT_EQ(folder.errors.size(), 1u);
    EXPECT_EQ(manager.GetText(1), "frame");
}

// In English, and in a language without texts of its own, the texture names are read once:
// the language's catalog is the English one (the missing symbol file is reported once).
TEST(ProgramMessageManager, TheEnglishTextureCatalogIsReadOnce) {
    // Language 0 is English itself, while language 1 has no German files here and falls back to
    // the English ones. A second read would report the missing symbol file again and raise the
    // count to 2.
    for (const int language : {0, 1}) {
        CatalogTestFolder folder;
        folder.Write("Frame.inc", CatalogTestFolder::Symbols(2));
        folder.Write("English/Frame.strings", "S1, \"frame\";");
        folder.Write("English/Textures.strings", "MARBLE, \"Marble\";");
        ProgramMessageManager manager(language);
        EXPECT_EQ(manager.TranslateTextureName("Marble"), "Marble") << language;
        EXPECT_EQ(manager.TranslateTextureName("Wood"), "Wood") << language;
        ASSERT_EQ(folder.errors.size(), 1u) << language;
        EXPECT_NE(folder.errors[0].find("Textures.inc"), std::string::npos) << folder.errors[0];
    }
}

TEST(ProgramMessageManager, ShippedCatalogsHoldEveryTextTheProgramAsksFor) {
    // The argument true makes the folder use the shipped catalogs instead of an empty set.
    CatalogTestFolder folder(true);
    ProgramMessageManager manager(0);
    EXPECT_TRUE(folder.errors.empty()) << (folder.errors.empty() ? "" : folder.errors[0]);
    EXPECT_EQ(manager.GetStatus(), 0);
    const int asked[] = {0,    1,    2,    3,    4,    9,    53,   58,   107,  388,  633,  982,
                         62,   63,   754,  755,  917,  918,  919,  920,  921,  922,  923,  959,
                         989,  1084, 1085, 1086, 1087, 1088, 2032, 2660, 2788, 2829, 2838, 2931,
                         2932, 2933, 2934, 2935, 2936, 2937, 2966, 3072, 3328, 3600, 3601, 3602,
                         3603, 3604, 3605, 3606, 3607, 3608, 3609, 3610};
    for (int id : asked)
        EXPECT_NE(manager.GetText(id), "NOTEXT") << id;
    // These are C1 to C247; C0 has no text, as the check of 30000 below shows.
    for (int id = 30001; id <= 30247; ++id)
        EXPECT_NE(manager.GetText(id), "NOTEXT") << id;
    EXPECT_EQ(manager.GetText(5), "NOTEXT");
    EXPECT_EQ(manager.GetText(30000), "NOTEXT");
    EXPECT_EQ(manager.GetText(50000), "NOTEXT");
    // Text numbers and status numbers are separate: text 3 is "OK", while GetStatusText(3) answers
    // "Error".
    EXPECT_EQ(manager.GetText(3), "OK");
    EXPECT_EQ(manager.GetText(30013), "Austria");
    EXPECT_GT(CitiesList(manager.GetCitiesFile()).GetCount(), 50);
    EXPECT_EQ(manager.TranslateTextureName("Marble"), "Marble");
}

TEST(ProgramMessageManager, LanguageTable) {
    EXPECT_EQ(LanguageFolderName(1), "Deutsch");
    EXPECT_EQ(LanguageFolderName(15), "T\xFCrkiye");
    // Numbers outside the table take the English folder and Windows number, but not the code
    // "Eng": they answer "ALL".
    EXPECT_EQ(LanguageFolderName(18), "English");
    EXPECT_EQ(LanguageWindowsId(3), 3082);
    EXPECT_EQ(LanguageWindowsId(-1), 1033);
    EXPECT_EQ(LanguageCode(17), "Rus");
    // Slot 7 lies inside the table and still answers "ALL", just as 40 does outside it, so this
    // code does not prove a number invalid.
    EXPECT_EQ(LanguageCode(7), "ALL");
    EXPECT_EQ(LanguageCode(40), "ALL");
    EXPECT_TRUE(IsPolishLanguage(12));
    EXPECT_FALSE(IsPolishLanguage(13));

    // The first and last slots and the numbers beside them, each through every column.
    struct Case {
        int language;
        const char* folder;
        std::int32_t windowsId;
        const char* code;
        std::int32_t nameMessage;
        bool localLetters;
    };
    // The table covers 0 to 17. Its neighbours -1 and 18 must answer alike in every column, with
    // -1 for the missing name message.
    const Case cases[] = {
        {-1, "English", 1033, "ALL", -1, false},    {0, "English", 1033, "Eng", 917, false},
        {11, "Slovakia", 1051, "Svk", 1086, false}, {12, "Polska", 1045, "Pol", 1088, true},
        {16, "Magyar", 1038, "Mgy", 2829, false},   {17, "Russian", 1049, "Rus", 2838, true},
        {18, "English", 1033, "ALL", -1, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LanguageFolderName(c.language), c.folder) << c.language;
        EXPECT_EQ(LanguageWindowsId(c.language), c.windowsId) << c.language;
        EXPECT_EQ(LanguageCode(c.language), c.code) << c.language;
        EXPECT_EQ(LanguageTag(c.language), c.code) << c.language;
        EXPECT_EQ(LanguageNameMessage(c.language), c.nameMessage) << c.language;
        EXPECT_EQ(IsLocalLetterLanguage(c.language), c.localLetters) << c.language;
    }
}

TEST(TextCatalog, InsertSortedPlacesEqualNumbersAfterExistingOnes) {
    TextCatalog catalog;
    catalog.InsertSorted("b", 2);
    catalog.InsertSorted("a", 1);
    catalog.InsertSorted("b2", 2);
    catalog.InsertSorted("c", 3);
    ASSERT_EQ(catalog.Count(), 4u);
    // The numbers stand as 1, 2, 2, 3, so index 1 is the older "b" and "b2" follows it. GetEntry
    // takes a position, Find a text number.
    EXPECT_EQ(catalog.GetEntry(1)->text, "b");
    EXPECT_EQ(catalog.GetEntry(2)->text, "b2");
    EXPECT_EQ(catalog.Find(3)->text, "c");
    EXPECT_EQ(catalog.Find(4), nullptr);
    catalog.Clear();
    // Clearing leaves a status of its own besides removing the entries.
    EXPECT_EQ(catalog.GetStatus(), CatalogCleared);
    EXPECT_EQ(catalog.Count(), 0u);
}

} // namespace
