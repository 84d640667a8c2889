// The 3D scenery set and the per-design records: defaults and design overrides, the Current
// record, design folders found on disk, the stored groups and the names shown for designs.
#include "app/looks/boardsettings/d3sceneryparams.h"

#include "app/core/system/systeminfo.h"
#include "app/core/texts/messagecatalog.h"
#include "app/settings/rzconfig.h"
#include "app/settings/tests/settingstesthelpers.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

using settingstest::ScratchFolder;

// A design root of its own for the test, with design folders made on request.
class SceneryFolders {
public:
    // Folder is a member, so its path exists before this body runs. The design root is static and
    // outlives the fixture, which is why the destructor puts an empty entry back before the
    // scratch folder itself goes.
    SceneryFolders() { D3SceneryParams::SetDesignRoot(DirEntry(folder.Path().c_str())); }
    ~SceneryFolders() { D3SceneryParams::SetDesignRoot(DirEntry()); }
    // Missing parent folders are made too, and a folder that already exists is no error, so a test
    // can add designs in any order.
    void MakeDesign(const char* kind, const char* name) {
        std::filesystem::create_directories(folder.Path() / "3d" / kind / name);
    }
    DirEntry File() const { return folder.Entry("scenery.ini"); }
    DirEntry OtherFile() const { return folder.Entry("other.ini"); }

private:
    ScratchFolder folder;
};

// One design name with the values expected from a record built for it. The fields mirror the
// members of MaterialParams that the test compares.
struct OverrideCase {
    const char* design;
    std::uint32_t CoordinatesColor;
    std::int32_t SquareSize;
    std::int32_t DesignKind;
    bool colourChoice;
};

class MaterialDefaultsTest : public ::testing::TestWithParam<OverrideCase> {};

// Building the record from the name alone must give these values, with no store or design folder
// involved. A design that overrides one field keeps the rest: wood differs from Generic only in
// its colour, 0x50FF in place of 0xC4, and still has 55, 0 and false.
TEST_P(MaterialDefaultsTest, TheFirstRowNamingTheDesignApplies) {
    const OverrideCase& c = GetParam();
    const MaterialParams record{SString(c.design)};
    EXPECT_EQ(record.CoordinatesColor, c.CoordinatesColor);
    EXPECT_EQ(record.SquareSize, c.SquareSize);
    EXPECT_EQ(record.DesignKind, c.DesignKind);
    EXPECT_EQ(record.colourChoice, c.colourChoice);
}

INSTANTIATE_TEST_SUITE_P(Designs, MaterialDefaultsTest,
                         ::testing::Values(OverrideCase{"Generic", 0xC4, 55, 0, false},
                                           OverrideCase{"wood", 0x50FF, 55, 0, false},
                                           OverrideCase{"Staunton", 0x50FF, 56, 0, false},
                                           OverrideCase{"symbolsmarble", 0xAF00, 48, 2, false},
                                           OverrideCase{"Vexmor", 0xC4, 55, 1, true},
                                           OverrideCase{"iceblack", 255, 53, 1, false},
                                           OverrideCase{"mia", 0xC4, 56, 3, true},
                                           OverrideCase{"animated", 0xC4, 55, 4, false}),
                         [](const ::testing::TestParamInfo<OverrideCase>& info) {
                             // The design becomes part of the test's name. GoogleTest accepts only
                             // letters, digits and underscores there and wants each name once, so
                             // a row such as "vexmor.dat" could not be added without changing this
                             // function.
                             return std::string(info.param.design);
                         });

// The room flag is independent of the character flags: mia has both a character and a room, while
// clubroom is checked as a room by itself. "Mia" is capitalised here and lower case in the table
// above, so the lookup must ignore case.
TEST(MaterialParamsTest, CharactersAndRoomsBelongToTheirDesigns) {
    const MaterialParams mia{SString("Mia")};
    EXPECT_TRUE(mia.firstCharacter);
    EXPECT_TRUE(mia.room);
    EXPECT_TRUE(mia.Speaks);
    const MaterialParams turk{SString("turk")};
    EXPECT_TRUE(turk.secondCharacter);
    EXPECT_FALSE(turk.firstCharacter);
    const MaterialParams room{SString("clubroom")};
    EXPECT_TRUE(room.room);
    EXPECT_EQ(room.WhiteKingForce, 3000);
    EXPECT_EQ(room.GetDesignName(), SString("clubroom"));
}

// A known design comes back in its own spelling whatever the case asked for, so "vexmor.dat" loses
// its extension and gives "Vexmor". The one-letter ".x" and the six-letter ".Design" are not taken
// as extensions, and those names return unchanged.
TEST(MaterialParamsTest, DisplayNamesDropOnlyAThreeLetterExtension) {
    EXPECT_EQ(MaterialParams::GetDisplayName(SString("Vexmor")), SString("Vexmor"));
    EXPECT_EQ(MaterialParams::GetDisplayName(SString("vexmor.dat")), SString("Vexmor"));
    EXPECT_EQ(MaterialParams::GetDisplayName(SString("ANIMATED")), SString("Animated"));
    EXPECT_EQ(MaterialParams::GetDisplayName(SString("marble.x")), SString("marble.x"));
    EXPECT_EQ(MaterialParams::GetDisplayName(SString("Unknown.Design")), SString("Unknown.Design"));
}

TEST(MaterialParamsTest, KnownDesignsShowTheirCatalogNames) {
    // The last argument, 1, replaces a value already in the environment, so the test does not
    // depend on how it was started.
    setenv("ARDENIX_RESOURCES", ARDENIX_RESOURCE_FOLDER, 1);
    ProgramMessageManager messages{0};
    SetProgramMessageManager(&messages);
    // The tilde belongs to the catalog text and stays in the returned name; callers receive it as
    // part of the string.
    EXPECT_EQ(MaterialParams::GetDisplayName(SString("Marble.dat")), SString("~Marble"));
    EXPECT_EQ(MaterialParams::GetDisplayName(SString("staunton")), SString("Staunton"));
    EXPECT_EQ(MaterialParams::GetDisplayName(SString("hidefwood")),
              SString("Wood (high definition)"));
    EXPECT_EQ(MaterialParams::GetDisplayName(SString("clubroom")), SString("Club ~room"));
    // The manager is a local object, so the global pointer has to be cleared before the test ends
    // or later tests would follow a dangling pointer. The checks above are EXPECT, which carry on
    // after a mismatch, so this cleanup is still reached.
    SetProgramMessageManager(nullptr);
    unsetenv("ARDENIX_RESOURCES");
}

TEST(D3SceneryParamsTest, AnUnloadedSetGetsOneGenericRecordUnderTheEditionDesign) {
    D3SceneryParams scenery(SString("Board"));
    EXPECT_EQ(scenery.GetGroupName(), SString("BoardD3Scenery"));
    EXPECT_TRUE(scenery.Designs().empty());
    EXPECT_EQ(scenery.Current, SString("wood"));
    // Asking for the current record of an empty set adds one, although Current says "wood". That
    // record has no design name and holds the generic colour 0xC4, not wood's 0x50FF.
    MaterialParams& first = MaterialParams::GetCurrent(scenery);
    EXPECT_EQ(first.GetDesignName(), SString());
    EXPECT_EQ(first.CoordinatesColor, 0xC4u);
    // The second call must find the record made by the first. Comparing addresses shows that it is
    // the same object and not an equal copy.
    EXPECT_EQ(&MaterialParams::GetCurrent(scenery), &first);
    EXPECT_EQ(scenery.Designs().size(), 1u);
    // No record for glass exists in this set, so the request is ignored and Current keeps its old
    // value.
    scenery.SetCurrent(SString("Glass"));
    EXPECT_EQ(scenery.Current, SString("wood"));
    const std::int32_t expected = SystemInfo::GetProcessorCount() == 1 ? 200 : 50;
    EXPECT_EQ(scenery.PercentTimeEngine, expected);
}

TEST(D3SceneryParamsTest, DesignFoldersOfBothKindsBecomeRecordsAndOldRecordsStay) {
    SceneryFolders folders;
    // Wood appears under both kinds and in two spellings, yet must end up as one record under the
    // lower-case key.
    folders.MakeDesign("MATERIAL", "Wood");
    folders.MakeDesign("MATERIAL9", "wood");
    folders.MakeDesign("MATERIAL9", "Marble");
    {
        // The inner scope destroys config before the set is given the same file to load.
        RZConfig config(folders.File());
        // A record's group name is the set's name, then "3DBoard-", then the design in lower case.
        config.ResetGroup(SString("ServerBoard3DBoard-wood"));
        config.WriteInt("SquareSize", 44);
        // 0x80402010 is above the largest signed 32-bit number, so it is stored as a negative one.
        // Reading it back into the unsigned WhiteColor must restore the same 32 bits.
        config.WriteLong("WhiteColor", std::int32_t(0x80402010u));
    }
    D3SceneryParams scenery(SString("ServerBoard"));
    // This design has no folder on disk, so it can only survive if Load adds to the records and
    // does not replace the whole map.
    scenery.Designs().insert_or_assign("kept", MaterialParams(SString("kept")));
    scenery.Load(folders.File());
    // Three records: wood merged from two folders, marble from one, and the one inserted by hand.
    // ASSERT stops here on a mismatch, before the at() calls below could throw for a missing key.
    ASSERT_EQ(scenery.Designs().size(), 3u);
    EXPECT_EQ(scenery.Designs().at("wood").SquareSize, 44);
    EXPECT_EQ(scenery.Designs().at("wood").WhiteColor, 0x80402010u);
    // Nothing was stored for marble, so this value comes from the design's own defaults.
    EXPECT_EQ(scenery.Designs().at("marble").MirrorLight, 138);
    EXPECT_EQ(scenery.Designs().count("kept"), 1u);
    // The name matches without regard to case, and Current takes the lower-case key, not the
    // spelling passed in.
    scenery.SetCurrent(SString("MARBLE"));
    EXPECT_EQ(scenery.Current, SString("marble"));
    EXPECT_EQ(MaterialParams::GetCurrent(scenery).GetDesignName(), SString("marble"));
}

// Writes one stored value of a design's record into the store.
void StoreSquareSize(const DirEntry& file, const char* group, std::int32_t size) {
    RZConfig config(file);
    config.ResetGroup(SString(group));
    config.WriteInt("SquareSize", size);
}

// The start shows no 3D board: Load reads the scenery group only, and the design records come
// from the store when they are first asked for, from the store of the last Load.
TEST(D3SceneryParamsTest, TheRecordsAreReadFromTheLastLoadedStoreWhenFirstAskedFor) {
    SceneryFolders folders;
    folders.MakeDesign("MATERIAL", "wood");
    StoreSquareSize(folders.File(), "Board3DBoard-wood", 44);
    D3SceneryParams scenery(SString("Board"));
    scenery.Load(folders.File());
    // The value changes after Load but before the first call of Designs(). A set that read its
    // records inside Load would still answer 44.
    StoreSquareSize(folders.File(), "Board3DBoard-wood", 47);
    EXPECT_EQ(scenery.Designs().at("wood").SquareSize, 47);
    // Read once: a later change of the store stays out of the records until the next Load.
    StoreSquareSize(folders.File(), "Board3DBoard-wood", 49);
    EXPECT_EQ(scenery.Designs().at("wood").SquareSize, 47);
    scenery.Load(folders.File());
    EXPECT_EQ(scenery.Designs().at("wood").SquareSize, 49);
}

// A set saved, into another store, before its records were asked for writes the records it
// loaded there.
TEST(D3SceneryParamsTest, ASaveBeforeTheRecordsWereAskedForWritesTheLoadedRecords) {
    SceneryFolders folders;
    folders.MakeDesign("MATERIAL", "marble");
    StoreSquareSize(folders.File(), "AnalyseBoard3DBoard-marble", 42);
    D3SceneryParams scenery(SString("AnalyseBoard"));
    scenery.Load(folders.File());
    // The source and target differ on purpose: 42 exists only in the first store, so Save has to
    // fetch the pending records from there before it writes.
    scenery.Save(folders.OtherFile());
    RZConfig config(folders.OtherFile());
    ASSERT_TRUE(config.OpenGroup(SString("AnalyseBoard3DBoard-marble")));
    // Starting from 0 keeps the variable from matching 42 by accident.
    std::int32_t size = 0;
    config.ReadInt("SquareSize", size);
    EXPECT_EQ(size, 42);
}

TEST(D3SceneryParamsTest, SaveWritesTheGroupAndOneGroupPerRecord) {
    SceneryFolders folders;
    folders.MakeDesign("MATERIAL", "glass");
    D3SceneryParams scenery(SString("AnalyseBoard"));
    // The record has to be there before SetCurrent, which ignores a design without one.
    scenery.Designs().insert_or_assign("glass", MaterialParams(SString("glass")));
    scenery.SetCurrent(SString("glass"));
    scenery.Eye = true;
    scenery.GammaGreen = 77;
    scenery.LastKnownGoodMat = SString("glass");
    MaterialParams::GetCurrent(scenery).Physics = true;
    scenery.Save(folders.File());

    // A fresh set, so each value checked below must have come through the file or from the
    // design's defaults, not from the object that was saved.
    D3SceneryParams back(SString("AnalyseBoard"));
    back.Load(folders.File());
    EXPECT_EQ(back.Current, SString("glass"));
    EXPECT_EQ(back.LastKnownGoodMat, SString("glass"));
    EXPECT_TRUE(back.Eye);
    EXPECT_EQ(back.GammaGreen, 77);
    EXPECT_TRUE(MaterialParams::GetCurrent(back).Physics);
    // The test never set this field; 210 is what a glass record has by default, and it must
    // survive the round trip.
    EXPECT_EQ(MaterialParams::GetCurrent(back).AmbientLight, 210);
    RZConfig config(folders.File());
    EXPECT_TRUE(config.OpenGroup(SString("AnalyseBoard3DBoard-glass")));
    // Groups carry the name of their own set, so saving AnalyseBoard leaves nothing under Board.
    EXPECT_FALSE(config.OpenGroup(SString("Board3DBoard-glass")));
}

TEST(D3SceneryParamsTest, SetDefaultsResetsRecordsButNotTheReloadFlag) {
    D3SceneryParams scenery(SString("Board"));
    scenery.Designs().insert_or_assign("metal", MaterialParams(SString("metal")));
    // 1 differs from metal's default of 800, so the check after SetDefaults can tell a reset
    // record from an untouched one. The record itself stays in the map, since at() would throw
    // otherwise.
    scenery.Designs().at("metal").Restitution = 1;
    scenery.MustReloadBoard = true;
    scenery.MultiSample = 8;
    scenery.SetDefaults();
    EXPECT_EQ(scenery.Designs().at("metal").Restitution, 800);
    EXPECT_TRUE(scenery.MustReloadBoard);
    EXPECT_EQ(scenery.MultiSample, 0);
}

} // namespace

namespace {

// After an upgrade only the older text file may hold the scenery and the design records: their
// sections are read; with neither file, or a text file without the sections, the set and its
// records keep what they had.
TEST(D3SceneryParamsTest, TheOlderTextFileAnswersWhileTheBinaryFileHasNoGroups) {
    // The first text uses this set's group names, the second those of a set called Other, which
    // must not be picked up. Eye=2 expects true, so a stored number other than 1 also switches the
    // flag on.
    const struct {
        const char* name;
        const char* text; // the older text file, or null for none
        std::int32_t gammaGreen;
        bool eye;
        std::int32_t squareSize; // 0: the design's own default
    } cases[] = {
        {"Sections", "[BoardD3Scenery]\nGammaGreen=77\nEye=2\n[Board3DBoard-wood]\nSquareSize=44\n",
         77, true, 44},
        {"OtherSections", "[OtherD3Scenery]\nGammaGreen=77\n[Other3DBoard-wood]\nSquareSize=44\n",
         5, false, 0},
        {"NoFile", nullptr, 5, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new scratch folder, so a text file written for one case cannot answer
        // for the next.
        SceneryFolders folders;
        folders.MakeDesign("MATERIAL", "wood");
        if (c.text)
            settingstest::WriteWhole(folders.File().GetFull().GetStr(),
                                     settingstest::Bytes(c.text, c.text + std::strlen(c.text)));
        D3SceneryParams scenery(SString("Board"));
        // A value set beforehand, so the cases without matching sections can show that Load left
        // it at 5.
        scenery.GammaGreen = 5;
        scenery.Load(folders.File());
        EXPECT_EQ(scenery.GammaGreen, c.gammaGreen);
        EXPECT_EQ(scenery.Eye, c.eye);
        // With 0 in the table, the expected size is taken from a newly built wood record, so this
        // test does not repeat the design's default.
        EXPECT_EQ(scenery.Designs().at("wood").SquareSize,
                  c.squareSize ? c.squareSize : MaterialParams(SString("wood")).SquareSize);
    }
}

} // namespace
