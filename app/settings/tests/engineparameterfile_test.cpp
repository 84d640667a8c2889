// The parameter file of an engine's options: the typed items of the engine's group, reading
// back, files of another engine, and the engine's data folder.
#include "app/settings/engineparameterfile.h"

#include "app/engines/engineoption.h"
#include "app/settings/rzconfig.h"
#include "app/settings/tests/settingstesthelpers.h"

#include <gtest/gtest.h>

#include <string>

using namespace ChessEngine64;

namespace {

// Builds a new set on each call, so a test can load into untouched defaults. The tests reach the
// options by their place, from 0 for Ponder to 6 for Clear Hash, so a new option belongs at the
// end.
EngineSettings Options() {
    EngineSettings options(SString("Alpha"));
    options.AddOption(std::make_unique<EngineOptionBool>(SString("Ponder"), false));
    options.AddOption(std::make_unique<EngineOptionInt>(SString("Hash"), 16, 1, 512));
    options.AddOption(std::make_unique<EngineOptionString>(SString("Book"), SString()));
    options.AddOption(std::make_unique<EngineOptionStringList>(
        SString("Style"), 0, std::vector<SString>{SString("Solid"), SString("Risky")}));
    // A list with a single choice. It is stored differently from the list above, as the first test
    // shows.
    options.AddOption(std::make_unique<EngineOptionStringList>(
        SString("Only"), 0, std::vector<SString>{SString("One")}));
    options.AddOption(std::make_unique<EngineOptionPath>(SString("Tables"), SString()));
    options.AddOption(std::make_unique<EngineOptionButton>(SString("Clear Hash")));
    return options;
}

TEST(EngineParameterFileTest, EachOptionIsATypedItemOfTheEnginesGroup) {
    settingstest::ScratchFolder folder;
    const SString file((folder / "Alpha.rzparam").c_str());
    EngineSettings options = Options();
    // The values set here differ from the defaults in Options, so reading them back proves that
    // they came from the file.
    options.options[0]->SetBool(true);
    options.options[1]->SetInt(256);
    options.options[2]->SetString(SString("/books/a.bin"));
    options.options[3]->SetInt(1);
    options.options[5]->SetString(SString("/tables"));
    ASSERT_TRUE(EngineParameterFile::Save(file, SString("Alpha"), options));

    // The file is opened as a plain settings file, so the kind of each item is checked apart from
    // EngineParameterFile::Load.
    RZConfig config{DirEntry(file)};
    ASSERT_TRUE(config.OpenGroup(SString("Alpha")));
    // Seven options give six keys, because the button has no value to store.
    EXPECT_EQ(config.GetKeyCount(), 6);
    bool ponder = false;
    EXPECT_TRUE(config.ReadBool(SString("Ponder"), ponder));
    EXPECT_TRUE(ponder);
    int number = 0;
    EXPECT_TRUE(config.ReadInt(SString("Hash"), number));
    EXPECT_EQ(number, 256);
    // A list with several choices is stored as the index of the chosen one, here 1 for Risky.
    EXPECT_TRUE(config.ReadInt(SString("Style"), number));
    EXPECT_EQ(number, 1);
    SString text;
    // The list with one choice is stored as its text, not as an index.
    EXPECT_TRUE(config.ReadString(SString("Only"), text));
    EXPECT_EQ(std::string(text.GetStr()), "One");
    // The path is stored as a directory entry, although the option itself hands it out as a
    // string.
    DirEntry path;
    EXPECT_TRUE(config.ReadDirEntry(SString("Tables"), path));

    EngineSettings read = Options();
    ASSERT_TRUE(EngineParameterFile::Load(file, SString("Alpha"), read));
    EXPECT_TRUE(read.options[0]->GetBool());
    EXPECT_EQ(read.options[1]->GetInt(), 256);
    EXPECT_EQ(std::string(read.options[2]->GetString().GetStr()), "/books/a.bin");
    EXPECT_EQ(read.options[3]->GetInt(), 1);
    EXPECT_EQ(std::string(read.options[5]->GetString().GetStr()), "/tables");
}

TEST(EngineParameterFileTest, AFileOfAnotherEngineChangesNothing) {
    settingstest::ScratchFolder folder;
    const SString file((folder / "Alpha.rzparam").c_str());
    EngineSettings options = Options();
    options.options[1]->SetInt(256);
    ASSERT_TRUE(EngineParameterFile::Save(file, SString("Alpha"), options));
    EngineSettings other = Options();
    // The group carries the engine's name, so Beta finds none in Alpha's file. Load returns false
    // and Hash stays at 16 instead of taking the stored 256.
    EXPECT_FALSE(EngineParameterFile::Load(file, SString("Beta"), other));
    EXPECT_EQ(other.options[1]->GetInt(), 16);
}

// A file whose items have another kind than the options (edited by hand, or left by an
// engine version whose option changed its kind) changes none of them; items of the right kind
// beside them are still read.
TEST(EngineParameterFileTest, ItemsOfAnotherKindLeaveTheirOptions) {
    settingstest::ScratchFolder folder;
    const SString file((folder / "Alpha.rzparam").c_str());
    {
        RZConfig config{DirEntry(file)};
        config.ResetGroup(SString("Alpha"));
        // Each item gets a kind its option does not use: a number for the truth value, a text for
        // the number, the name of a choice instead of its index.
        config.WriteInt(SString("Ponder"), 1);
        config.WriteString(SString("Hash"), SString("256"));
        config.WriteBool(SString("Book"), true);
        config.WriteString(SString("Style"), SString("Risky"));
        config.WriteInt(SString("Tables"), 3);
        config.WriteInt(SString("Only"), 7);
        // The file is saved explicitly and the result checked, so a failed write is not mistaken
        // for items that were passed over.
        ASSERT_TRUE(config.Save());
    }
    EngineSettings read = Options();
    // Load still returns true: finding the engine's group is enough, even if none of its items can
    // be used.
    ASSERT_TRUE(EngineParameterFile::Load(file, SString("Alpha"), read));
    EXPECT_FALSE(read.options[0]->GetBool());
    // The text 256 is not converted to a number, so Hash keeps its default 16.
    EXPECT_EQ(read.options[1]->GetInt(), 16);
    EXPECT_EQ(std::string(read.options[2]->GetString().GetStr()), "");
    EXPECT_EQ(read.options[3]->GetInt(), 0);
    EXPECT_EQ(std::string(read.options[4]->GetString().GetStr()), "One");
    EXPECT_EQ(std::string(read.options[5]->GetString().GetStr()), "");
}

TEST(EngineParameterFileTest, TheDataFolderStaysInsideTheParameterFolder) {
    const SString root("/params");
    // Slashes, backslashes and control characters are removed, and so are the dots in front:
    // ../../etc becomes etc. If nothing is left, as with two dots or an empty name, the folder is
    // called Engine, so the result is never the parameter folder itself. Blanks inside a name
    // stay.
    const std::pair<const char*, const char*> cases[] = {
        {"Alpha 2", "/params/Alpha 2"},
        {"../../etc", "/params/etc"},
        {"a/b\\c", "/params/abc"},
        {"..", "/params/Engine"},
        {"tab\tname\x01", "/params/tabname"},
        {"", "/params/Engine"},
    };
    for (const auto& [name, folder] : cases)
        EXPECT_EQ(std::string(EngineParameterFile::DataFolder(root, SString(name)).GetStr()),
                  folder)
            << name;
}

} // namespace
