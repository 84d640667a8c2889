/*
 * Checks how an edition descriptor gets its values: built-in defaults first, then a shared
 * descriptor file laid over them, then an edition file that wins once it is loaded. The fixture
 * points the resource variable at a fresh folder, so a test decides which files a descriptor finds
 * by writing them before it constructs one. The text limit is tested on the settings object alone,
 * fed from a string. The last test leaves the fixture and compares the settings object's reading
 * of the source tree's descriptor with xmllint's.
 */
#include "app/shell/shellversion.h"

#include "app/shell/tests/programrun.h"
#include "app/shell/tests/shelltesthelpers.h"
#include "common/testing/shellquote.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>

namespace {

using shelltest::ProgramFolders;
using shelltest::ScopedEnvironment;

// A resource folder of the test's own, holding the descriptor files it writes.
class EditionTest : public ::testing::Test {
protected:
    EditionTest() : resources_("ARDENIX_RESOURCES", folders.root.c_str()) {}
    void Write(const char* name, const std::string& text) {
        // The temporary stream is closed at the end of this statement, so the text is on disk
        // before a descriptor is constructed. Binary mode writes the "\r\n" of a test text as
        // given.
        std::ofstream(folders.root / name, std::ios::binary) << text;
    }

    // Must stay declared before resources_: members are built in declaration order and the
    // constructor takes the variable's value from this folder's path. Destruction runs in reverse,
    // so the variable is put back before this member goes.
    ProgramFolders folders;

private:
    ScopedEnvironment resources_;
};

TEST_F(EditionTest, WithoutFilesTheDefaultsAnswer) {
    Quarn11ShellVersion edition;
    // Constructing a descriptor is enough to make it the one GetShellVersion answers; no separate
    // call installs it.
    EXPECT_EQ(GetShellVersion(), &edition);
    EXPECT_EQ(edition.GetName(), SString("Ardenix"));
    EXPECT_EQ(edition.GetRegistryKey(), SString("Ardenix"));
    EXPECT_EQ(edition.GetDefaultEngineName(), SString("Stockfish"));
    EXPECT_EQ(edition.GetProductWord(), SString("Stockfish"));
    EXPECT_EQ(edition.GetEngineFile(), SString("Stockfish.eng"));
    EXPECT_EQ(edition.GetBenchEngineFile(), SString("Stockfish.eng"));
    EXPECT_EQ(edition.GetBookFile(), SString("Book.rtg"));
    EXPECT_EQ(edition.GetDefaultDatabase(), SString("Database\\Database.rzh"));
    EXPECT_EQ(edition.GetPortalPicture(), SString("Portal"));
    EXPECT_EQ(edition.GetMaterial3D(), SString("Staunton"));
    EXPECT_TRUE(edition.NeedsEditionFile());
    ClientProductRecord record;
    record.valueC = 77;
    edition.GetClientVersion(record);
    EXPECT_EQ(record.productCode, 100);
    EXPECT_EQ(record.minorVersion, 8);
    EXPECT_EQ(record.majorVersion, 11);
    EXPECT_EQ(record.betaNumber, 0);
    EXPECT_EQ(record.protocolA, 70);
    EXPECT_EQ(record.protocolB, 3);
    EXPECT_EQ(record.valueC, 77u); // the caller's value stays
    EXPECT_EQ(edition.GetPortalItem1Rect().Left(), 108);
    EXPECT_EQ(edition.GetPortalItem4Rect().Left(), 115);
}

// The client never starts a program because the playing server asks, in every edition.
TEST_F(EditionTest, EveryDescriptorIgnoresServerProgramStarts) {
    // The list is kept by hand, so a further descriptor class is covered only once it is added
    // here.
    std::vector<std::unique_ptr<ChessShellVersion>> editions;
    editions.push_back(std::make_unique<ChessShellVersion>());
    editions.push_back(std::make_unique<GUI9ShellVersion>());
    editions.push_back(std::make_unique<GUI10ShellVersion>());
    editions.push_back(std::make_unique<VUZ11ShellVersion>());
    editions.push_back(std::make_unique<Quarn11ShellVersion>());
    for (const auto& edition : editions)
        EXPECT_TRUE(edition->IgnoresServerProgramStart());
}

// The production element is found although it is nested and follows a sibling. Keys are
// case-sensitive ("Name" does not replace "name"), attributes are ignored, blanks around a value
// are trimmed, and of two book elements the later one counts.
TEST_F(EditionTest, FilesOverlayOnlyKnownKeysAndTheEditionFileWins) {
    Write("shellversion.xml", "<?XML version=\"1.0\"?>\r\n<wrapper><other/><production>\r\n"
                              "  <name>First\r\n Name</name>\n<Name>Wrong</Name>\n"
                              "<unknown>x</unknown><material3D>glass</material3D>\n"
                              "<engine attr=\"1\">  Deep.eng  </engine>"
                              "<book>A.rtg</book><book>B.rtg</book>\n"
                              "<trainingdb>" +
                                  std::string(250, 't') +
                                  "</trainingdb>"
                                  "</production></wrapper>");
    Write("Ardenix11Version.xml", "<production><name>Edition</name></production>");
    Quarn11ShellVersion edition;
    EXPECT_EQ(edition.GetName(), SString("First Name")); // two lines joined without a blank
    // The file's "glass" is stored under its key, as the next check shows, yet the getter still
    // answers the default.
    EXPECT_EQ(edition.GetMaterial3D(), SString("Staunton"));
    EXPECT_EQ(edition.GetSettings().GetValue("material3D"), SString("glass"));
    EXPECT_EQ(edition.GetEngineFile(), SString("Deep.eng"));
    EXPECT_EQ(edition.GetBookFile(), SString("B.rtg"));
    EXPECT_EQ(edition.GetTrainingDatabase().Len(), 250u);
    EXPECT_EQ(edition.GetSettings().GetValueText("trainingdb").Len(), 199u);
    // The edition file has been on disk since before the construction, but its name takes effect
    // only with this call, which also turns NeedsEditionFile from true to false.
    edition.LoadEditionFile();
    EXPECT_EQ(edition.GetName(), SString("Edition"));
    EXPECT_FALSE(edition.NeedsEditionFile());
}

// A value text keeps at most 199 characters: one below the limit, at it and one above.
TEST(EditionSettingsText, AValueTextKeepsAtMost199Characters) {
    for (const std::size_t length : {198u, 199u, 200u}) {
        SCOPED_TRACE(length);
        EditionSettings settings;
        settings.LoadText("<production><trainingdb>" + std::string(length, 't') +
                          "</trainingdb></production>");
        // Only the text form is cut: for length 200 GetValue still answers 200 characters, while
        // GetValueText answers 199.
        EXPECT_EQ(settings.GetValue("trainingdb").Len(), length);
        EXPECT_EQ(settings.GetValueText("trainingdb").Len(), std::min<std::size_t>(length, 199));
    }
}

// The shipped descriptor parses to what xmllint reads from it.
TEST(EditionResources, ShippedDescriptorAgreesWithXmllint) {
    ASSERT_TRUE(std::filesystem::exists("/usr/bin/xmllint"))
        << "xmllint (package libxml2-utils) is needed to check the descriptor";
    const std::string file = std::string(ARDENIX_SOURCE_DIR) + "/resources/shellversion.xml";
    // xmllint exits with 0 only for a well-formed file; otherwise the test stops here, before any
    // values are compared.
    ASSERT_EQ(std::system(("xmllint --noout " + ShellQuoted(file)).c_str()), 0);
    EditionSettings settings;
    settings.LoadFile(DirEntry(SString(file.c_str())));
    for (const SString& key : settings.GetKeys()) {
        // The single quotes keep the shell from reading the parentheses of the XPath expression.
        // For an element the file lacks, normalize-space gives an empty string rather than an
        // error.
        const std::string command = "xmllint --xpath 'normalize-space(//production/" +
                                    std::string(key.GetStr()) + ")' " + ShellQuoted(file);
        FILE* pipe = ::popen(command.c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        char buffer[512] = {};
        // Reads at most 511 bytes, one less than the buffer holds.
        const std::size_t got = std::fread(buffer, 1, sizeof buffer - 1, pipe);
        ::pclose(pipe);
        std::string expected(buffer, got);
        // xmllint ends its output with a newline that is no part of the value.
        while (!expected.empty() && expected.back() == '\n')
            expected.pop_back();
        if (expected.empty())
            continue; // the file leaves this key at its default
        EXPECT_EQ(std::string(settings.GetValue(key).GetStr()), expected) << key.GetStr();
    }
    // The loop passes over keys without an expected value, so this fixed check makes sure that at
    // least the name was really read.
    EXPECT_EQ(settings.GetValue("name"), SString("Ardenix"));
}

} // namespace
