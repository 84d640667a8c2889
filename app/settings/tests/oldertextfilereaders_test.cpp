// The settings readers after an upgrade: while the binary file has no group of theirs, each
// takes its values from the section of the older text file of the same path; with neither file,
// or a text file without the section, each keeps what it had and answers as before.
#include "app/engines/engineoption.h"
#include "app/settings/clipboardparams.h"
#include "app/settings/engineparameterfile.h"
#include "app/settings/recentbooksfile.h"
#include "app/settings/savedhtmlparams.h"
#include "app/settings/searchinfoparams.h"
#include "app/settings/tests/settingstesthelpers.h"
#include "app/settings/textfileparams.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using settingstest::ScratchFolder;

std::string Flag(bool on) {
    return on ? "yes" : "no";
}

// The object is new on each call, so without a section the result shows the values the constructor
// gave it. PgnType has no key in the Clipboard section, so its 1 in "1 1 2 yes" shows that a
// missing key leaves its field alone.
std::string ReadClipboard(const DirEntry& path) {
    ClipboardParams params;
    params.Load(path);
    return std::to_string(params.GameType) + " " + std::to_string(params.PgnType) + " " +
           std::to_string(params.PosType) + " " + Flag(params.WithHTML);
}

// The quotes mark where the font name begins and ends, so an empty name or a stray blank shows up
// in a failed comparison.
std::string ReadTextFile(const DirEntry& path) {
    TextFileParams params;
    params.Load(path);
    return std::to_string(params.MaxMove) + " '" + params.DiaFont.GetStr() + "'";
}

// The 1 given to the constructor goes with the section [SearchInfo1] in the case table; the two
// must change together.
std::string ReadSearchInfo(const DirEntry& path) {
    SearchInfoParams params(1);
    params.Load(path);
    return std::to_string(params.multiLineCount) + " " + Flag(params.showRefutation);
}

std::string ReadSavedHtml(const DirEntry& path) {
    SavedHTMLParams params;
    params.Load(path);
    return std::string("'") + params.Title.GetStr() + "' " + std::to_string(params.FontSize);
}

// Every path is followed by a semicolon, so the string shows the number and order of the books,
// and an empty list gives an empty string.
std::string ReadBooks(const DirEntry& path) {
    std::string paths;
    for (const SString& book : ReadRecentBooks(path))
        paths += std::string(book.GetStr()) + ";";
    return paths;
}

// The option must be added before Load, which fills options that are already there. The engine
// name "Alpha" is also the section's name. The word in front is Load's own result, so "no 16"
// means that nothing was found and Hash kept its starting value.
std::string ReadEngineParameters(const DirEntry& path) {
    ChessEngine64::EngineSettings options(SString("Alpha"));
    options.AddOption(
        std::make_unique<ChessEngine64::EngineOptionInt>(SString("Hash"), 16, 1, 512));
    const bool found = EngineParameterFile::Load(path.GetFull(), SString("Alpha"), options);
    return Flag(found) + " " + std::to_string(options.options[0]->GetInt());
}

struct ReaderCase {
    // Becomes part of the test's name, so it must be unique among the cases and hold just letters,
    // digits and underscores.
    const char* name;
    const char* file;    // the path the reader is given: the older text file's
    const char* section; // the text file's section of the reader's values
    // Turning every settings type into one string lets the same three test bodies serve readers
    // whose classes have nothing in common.
    std::function<std::string(const DirEntry&)> read;
    const char* fromText;  // what is read from the section
    const char* untouched; // what is read without the section
};

class OlderTextFileReaders : public ::testing::TestWithParam<ReaderCase> {
protected:
    // Uses the same file name as Read, so the text lands exactly at the path the reader is given.
    void WriteText(const std::string& text) const {
        const std::string& file = GetParam().file;
        settingstest::WriteWhole(folder / file, settingstest::Bytes(text.begin(), text.end()));
    }
    std::string Read() const { return GetParam().read(folder.Entry(GetParam().file)); }

    // GoogleTest builds a new fixture for each test, so a file written by one case is not there
    // for the next.
    ScratchFolder folder;
};

TEST_P(OlderTextFileReaders, TheSectionIsReadWhileTheBinaryFileHasNoGroup) {
    WriteText(GetParam().section);
    EXPECT_EQ(Read(), GetParam().fromText);
}

TEST_P(OlderTextFileReaders, WithNeitherFileTheValuesStay) {
    EXPECT_EQ(Read(), GetParam().untouched);
}

TEST_P(OlderTextFileReaders, ATextFileWithoutTheSectionLeavesTheValues) {
    // Familiar keys under a foreign section: a reader that looked at keys without their section
    // would take Hash=256 and answer "yes 256" where "no 16" is expected.
    WriteText("[Other]\nGameType=1\nMaxMove=40\nHash=256\nNBooks=1\nBook0=/x\nTitle=No\n");
    EXPECT_EQ(Read(), GetParam().untouched);
}

// Key and field names can differ: NAnalyseLines ends up in multiLineCount. The flags are written
// as 2 in the text and are expected to read as "yes".
INSTANTIATE_TEST_SUITE_P(
    Readers, OlderTextFileReaders,
    ::testing::Values(ReaderCase{"Clipboard", "App.ini",
                                 "[Clipboard]\nGameType=1\nPosType=2\nWithHTML=2\n", ReadClipboard,
                                 "1 1 2 yes", "0 1 0 no"},
                      ReaderCase{"TextFile", "App.ini",
                                 "[TextFile]\nMaxMove=40\nDiaFont=Old Font\n", ReadTextFile,
                                 "40 'Old Font'", "300 'DiagramTTArdenix'"},
                      ReaderCase{"SearchInfo", "Engines.lay",
                                 "[SearchInfo1]\nNAnalyseLines=4\nShowRefutation=2\n",
                                 ReadSearchInfo, "4 yes", "2 no"},
                      ReaderCase{"SavedHtml", "App.ini", "[HTML]\nTitle=Club Games\nFontSize=14\n",
                                 ReadSavedHtml, "'Club Games' 14", "'' 12"},
                      ReaderCase{"RecentBooks", "Books.recent",
                                 "[Books]\nNBooks=2\nBook0=/books/a.ctg\nBook1=/books/b.ctg\n",
                                 ReadBooks, "/books/a.ctg;/books/b.ctg;", ""},
                      ReaderCase{"EngineParameters", "Alpha.param", "[Alpha]\nHash=256\n",
                                 ReadEngineParameters, "yes 256", "no 16"}),
    [](const ::testing::TestParamInfo<ReaderCase>& info) { return std::string(info.param.name); });

} // namespace
