#include "app/settings/rzconfig.h"

#include "app/core/data/stringlist.h"
#include "app/core/feedback/feedbackmanager.h"
#include "app/settings/damagedsettings.h"
#include "app/settings/tests/settingstesthelpers.h"
#include "common/testing/shellquote.h"
#include "platform/system/uiservice.h"

#include <gtest/gtest.h>

#include <array>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace {

using settingstest::Bytes;
using settingstest::ByteWriter;
using settingstest::ReadWhole;
using settingstest::ScratchFolder;
using settingstest::StoreFile;
using settingstest::WriteWhole;

// A scratch folder and a feedback manager whose error boxes are recorded.
class RZConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = plat::SetUiService(&ui);
        feedback = std::make_unique<FeedBackManager>();
    }
    void TearDown() override {
        feedback.reset();
        plat::SetUiService(previous_);
    }
    DirEntry Ini(const std::string& name = "App.ini") const { return folder.Entry(name); }
    Bytes Binary(const std::string& name = "App.rzini") const { return ReadWhole(folder / name); }

    ScratchFolder folder;
    plat::RecordingUiService ui;
    std::unique_ptr<FeedBackManager> feedback;

private:
    plat::UiService* previous_ = nullptr;
};

// Two groups holding every kind that has a typed write, worked out field by field from the
// file form: groups in name order, keys in order, each item type, payload, key.
TEST_F(RZConfigTest, SavesTwoGroupsOfEveryKindByteExact) {
    {
        RZConfig config(Ini());
        config.ResetGroup("Beta");
        config.WriteString("b08", "hello");
        config.WriteSize("b01", Size(640, 480));
        config.WriteRect("b02", CRectangle(1, 2, 3, 4));
        config.WriteColor("b03", Color(200u << 8, 16u << 8, 0u)); // red 200, green 16, blue 0
        config.WriteLanguageChoice("b04", {1, 2, 3});
        config.WriteDate("b05", 0x12345678u);
        config.WriteVector("b06", Point3D(1.0, 2.0, 3.0));
        Font font("DejaVu Sans", 13);
        config.WriteFont("b07", font);
        config.WriteDirEntry("b09", DirEntry("/tmp/x/y.txt"));
        config.ResetGroup("Alpha");
        config.WriteBool("a01", true);
        config.WriteChar("a02", 'x');
        config.WriteShort("a03", -2);
        config.WriteLong("a04", -5);
        config.WriteULong("a05", 0xFFFFFFF0u);
        config.WriteInt("a06", 77);
        config.WriteUInt("a07", 9u);
        config.WriteInt64("a08", -(std::int64_t(1) << 40));
        config.WriteFloat("a09", 1.5f);
        config.WriteDouble("a10", -2.25);
        config.WriteRange("a11", Range(3, 9));
        config.WritePoint("a12", Point(-4, 5));
        ASSERT_TRUE(config.Save());
    }
    ByteWriter area;
    area.Group("Alpha");
    area.U8(1).U8(1).Str("a01");
    area.U8(2).U8('x').Str("a02");
    area.U8(4).I16(-2).Str("a03");
    area.U8(6).I32(-5).Str("a04");
    area.U8(7).LE(0xFFFFFFF0u, 4).Str("a05");
    area.U8(8).I32(77).Str("a06");
    area.U8(9).I32(9).Str("a07");
    area.U8(10).I64(-(std::int64_t(1) << 40)).Str("a08");
    area.U8(11).F32(1.5f).Str("a09");
    area.U8(12).F64(-2.25).Str("a10");
    area.U8(14).I32(3).I32(9).Str("a11");
    area.U8(15).I32(-4).I32(5).Str("a12");
    area.Group("Beta");
    area.U8(16).I32(640).I32(480).Str("b01");
    area.U8(17).I32(1).I32(2).I32(3).I32(4).Str("b02");
    area.U8(18).I32(51200).I32(4096).I32(0).Str("b03");
    area.U8(19).I32(1).I32(2).I32(3).Str("b04");
    area.U8(20).LE(0x12345678u, 4).Str("b05");
    area.U8(23).F64(1.0).F64(2.0).F64(3.0).Str("b06");
    area.U8(24).I32(13).Str("DejaVu Sans").Str("b07");
    area.U8(25).Str("hello").Str("b08");
    area.U8(26).Str("/tmp/x/y.txt").Str("b09");
    const Bytes written = Binary(), expected = StoreFile(area.bytes);
    EXPECT_EQ(written, expected);
    for (std::size_t i = 0; i < std::min(written.size(), expected.size()); ++i)
        if (written[i] != expected[i]) {
            ADD_FAILURE() << "first difference at byte " << i;
            break;
        }

    RZConfig again(Ini());
    ASSERT_TRUE(again.OpenGroup("Beta"));
    Color color;
    EXPECT_TRUE(again.ReadColor("b03", color));
    EXPECT_EQ(color.GetRed() >> 8, 200);
    EXPECT_EQ(color.GetGreen() >> 8, 16);
    Font font;
    EXPECT_TRUE(again.ReadFont("b07", font));
    EXPECT_EQ(font.GetName(), SString("DejaVu Sans"));
    Point3D vector;
    EXPECT_TRUE(again.ReadVector("b06", vector));
    EXPECT_EQ(vector, Point3D(1.0, 2.0, 3.0));
    std::array<std::int32_t, 3> choice{};
    EXPECT_TRUE(again.ReadLanguageChoice("b04", choice));
    EXPECT_EQ(choice, (std::array<std::int32_t, 3>{1, 2, 3}));
    // A key the group lacks, and a key of another kind, read nothing and leave the value.
    EXPECT_FALSE(again.ReadLanguageChoice("b99", choice));
    EXPECT_FALSE(again.ReadLanguageChoice("b01", choice));
    EXPECT_EQ(choice, (std::array<std::int32_t, 3>{1, 2, 3}));
    std::uint32_t date = 0;
    EXPECT_TRUE(again.ReadDate("b05", date));
    EXPECT_EQ(date, 0x12345678u);
    SString text;
    EXPECT_TRUE(again.ReadString("b08", text));
    EXPECT_EQ(text, SString("hello"));
    ASSERT_TRUE(again.OpenGroup("Alpha"));
    std::int64_t big = 0;
    EXPECT_TRUE(again.ReadInt64("a08", big));
    EXPECT_EQ(big, -(std::int64_t(1) << 40));
    Range range;
    EXPECT_TRUE(again.ReadRange("a11", range));
    EXPECT_EQ(range.Max(), 9);
    EXPECT_FALSE(again.IsChanged());
}

// Kinds without a typed operation are loaded, kept and written back unchanged.
TEST_F(RZConfigTest, KindsWithoutTypedOperationsSurviveASave) {
    ByteWriter area;
    area.Group("Keep");
    area.U8(3).U8(0xAB).Str("k1");
    area.U8(5).LE(0xBEEF, 2).Str("k2");
    area.U8(13).I32(-1).I32(2).Str("k3");
    area.U8(21).LE(0x01020304, 4).Str("k4");
    area.U8(22).I32(3).I32(7).I32(8).I32(9).Str("k5");
    WriteWhole(folder / "App.rzini", StoreFile(area.bytes));
    {
        RZConfig config(Ini());
        config.ResetGroup("Other");
        config.WriteInt("n", 1);
    }
    ByteWriter expected;
    expected.Append(area.bytes).Group("Other").U8(8).I32(1).Str("n");
    EXPECT_EQ(Binary(), StoreFile(expected.bytes));
}

struct FilePathCase {
    const char* name;
    const char* given;
    const char* binary;
};

class RZConfigFilePath : public ::testing::TestWithParam<FilePathCase> {};

TEST_P(RZConfigFilePath, ExtensionGainsThePrefix) {
    RZConfig config(DirEntry(GetParam().given));
    EXPECT_EQ(config.GetFilePath(true).GetFull(), SString(GetParam().binary));
    EXPECT_EQ(config.GetFilePath(false).GetFull(), SString(GetParam().given));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RZConfigFilePath,
    ::testing::Values(FilePathCase{"Ini", "/nowhere/VUZ11.ini", "/nowhere/VUZ11.rzini"},
                      FilePathCase{"NoExtension", "/nowhere/Board", "/nowhere/Board.rzini"},
                      FilePathCase{"RzExtension", "/nowhere/Layout.rzlay", "/nowhere/Layout.rzlay"},
                      FilePathCase{"LongRz", "/nowhere/V.rzvariables", "/nowhere/V.rzvariables"},
                      FilePathCase{"OneCharacter", "/nowhere/x.r", "/nowhere/x.rzr"},
                      FilePathCase{"Lay", "/nowhere/x.lay", "/nowhere/x.rzlay"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RZConfigTest, BinaryFileExistsAlwaysPutsThePrefixInFront) {
    WriteWhole(folder / "Board.rz", {});
    EXPECT_TRUE(BinaryFileExists(folder.Entry("Board")));
    WriteWhole(folder / "Lay.rzrzlay", {});
    EXPECT_TRUE(BinaryFileExists(folder.Entry("Lay.rzlay")));
    EXPECT_FALSE(BinaryFileExists(folder.Entry("Lay.lay")));
}

// Files the loader must take apart item by item.
struct LoadCase {
    const char* name;
    Bytes area;
    std::vector<std::string> groups; // group names after loading (only those with items)
    std::vector<int> values;         // the Int items of group "G" in key order
};

Bytes IntItem(const std::string& key, int value) {
    return ByteWriter().U8(8).I32(value).Str(key).bytes;
}

class RZConfigLoad : public ::testing::TestWithParam<LoadCase> {};

TEST_P(RZConfigLoad, KeepsWhatWasReadBeforeTheEnd) {
    ScratchFolder folder;
    WriteWhole(folder / "L.rzini", StoreFile(GetParam().area));
    RZConfig config(folder.Entry("L.ini"));
    std::vector<std::string> groups;
    for (const auto& [name, group] : config.GetGroups())
        if (!group.GetItems().empty())
            groups.emplace_back(name.GetStr());
    EXPECT_EQ(groups, GetParam().groups);
    std::vector<int> values;
    if (config.OpenGroup("G"))
        for (int i = 0; i < config.GetKeyCount(); ++i) {
            int value = 0;
            EXPECT_TRUE(config.ReadInt(config.GetKeyName(i), value));
            values.push_back(value);
        }
    EXPECT_EQ(values, GetParam().values);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RZConfigLoad,
    ::testing::Values(
        LoadCase{"Empty", {}, {}, {}},
        LoadCase{"StrayItemsBeforeTheFirstMarker",
                 ByteWriter().Append(IntItem("s", 1)).Group("G").Append(IntItem("a", 2)).bytes,
                 {"G"},
                 {2}},
        LoadCase{"RepeatedMarkerContinuesTheGroupFirstWins",
                 ByteWriter()
                     .Group("G")
                     .Append(IntItem("a", 1))
                     .Group("H")
                     .Append(IntItem("x", 9))
                     .Group("G")
                     .Append(IntItem("a", 5))
                     .Append(IntItem("b", 2))
                     .bytes,
                 {"G", "H"},
                 {1, 2}},
        LoadCase{"GroupsAndKeysOutOfOrderFindTheirPlaces",
                 ByteWriter()
                     .Group("H")
                     .Append(IntItem("x", 9))
                     .Group("G")
                     .Append(IntItem("c", 3))
                     .Append(IntItem("a", 1))
                     .Append(IntItem("c", 7))
                     .Append(IntItem("b", 2))
                     .bytes,
                 {"G", "H"},
                 {1, 2, 3}},
        LoadCase{"TypeByte28EndsLoading",
                 ByteWriter()
                     .Group("G")
                     .Append(IntItem("a", 1))
                     .U8(28)
                     .I32(0)
                     .Str("z")
                     .Group("H")
                     .Append(IntItem("x", 9))
                     .bytes,
                 {"G"},
                 {1}},
        LoadCase{"NegativeStringLengthEndsLoading",
                 ByteWriter()
                     .Group("G")
                     .Append(IntItem("a", 1))
                     .U8(25)
                     .I32(-1)
                     .Str("s")
                     .Append(IntItem("b", 2))
                     .bytes,
                 {"G"},
                 {1}},
        LoadCase{"OverlongStringLengthEndsLoading",
                 ByteWriter()
                     .Group("G")
                     .Append(IntItem("a", 1))
                     .U8(25)
                     .I32(262128)
                     .Append(IntItem("b", 2))
                     .bytes,
                 {"G"},
                 {1}},
        LoadCase{"CryptedCountAbove1024EndsLoading",
                 ByteWriter().Group("G").Append(IntItem("a", 1)).U8(27).I32(1025).bytes,
                 {"G"},
                 {1}},
        LoadCase{"CryptedCountZeroEndsLoading",
                 ByteWriter().Group("G").Append(IntItem("a", 1)).U8(27).I32(0).Str("c").bytes,
                 {"G"},
                 {1}},
        LoadCase{"TruncatedItem",
                 ByteWriter().Group("G").Append(IntItem("a", 1)).U8(8).I32(4).I32(10).bytes,
                 {"G"},
                 {1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RZConfigTest, DamagedHeadsLeaveTheStoreEmpty) {
    WriteWhole(folder / "App.rzini", ByteWriter().BE(0x0C0B0A0F).BE(0).bytes);
    EXPECT_FALSE(RZConfig(Ini()).Load());
    WriteWhole(folder / "App.rzini", ByteWriter().BE(0x0C0B0A0E).BE(0x200001).bytes);
    RZConfig tooLong(Ini());
    EXPECT_TRUE(tooLong.GetGroups().empty()); // and moved aside (see the test below)
    WriteWhole(folder / "App.rzini", StoreFile({}));
    RZConfig empty(Ini());
    EXPECT_TRUE(empty.Load());
    EXPECT_TRUE(empty.GetGroups().empty());
}

// A file that is not a settings file is kept beside under ".damaged", with one message that
// names both files; the defaults then go to the settings file's own name, and the next start
// finds a sound file and says nothing.
TEST_F(RZConfigTest, ADamagedFileIsKeptBesideAndReportedOnce) {
    const struct {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"RandomBytes", {0x8F, 0x12, 0xFF, 0x00, 0x7A, 0x33, 0xC4, 0x01, 0x9E, 0x42, 0x10}},
        {"ShorterThanTheMagicWord", {0x0C, 0x0B}},
        {"WrongMagicWord", ByteWriter().BE(0x0C0B0A0F).BE(0).bytes},
        {"ItemAreaTooLong", ByteWriter().BE(0x0C0B0A0E).BE(0x200001).bytes},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ui.boxes.clear();
        std::filesystem::remove(folder / "App.rzini.damaged");
        WriteWhole(folder / "App.rzini", c.bytes);
        {
            RZConfig config(Ini());
            EXPECT_TRUE(config.GetGroups().empty());
            config.ResetGroup("Window");
            config.WriteString("title", "fresh");
        }
        EXPECT_EQ(Binary("App.rzini.damaged"), c.bytes);
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_NE(ui.boxes[0].text.find("App.rzini.damaged"), std::string::npos);
        RZConfig again(Ini());
        ASSERT_TRUE(again.OpenGroup("Window"));
        SString title;
        EXPECT_TRUE(again.ReadString("title", title));
        EXPECT_EQ(std::string(title.GetStr()), "fresh");
        EXPECT_EQ(ui.boxes.size(), 1u);
    }
}

TEST_F(RZConfigTest, AResetGroupWithoutWritesIsLeftOut) {
    {
        RZConfig config(Ini());
        config.ResetGroup("Nothing");
        EXPECT_TRUE(config.IsChanged());
    }
    EXPECT_EQ(Binary(), StoreFile({}));
}

TEST_F(RZConfigTest, FirstWriteWinsAndKindsMustMatch) {
    RZConfig config(Ini());
    config.ResetGroup("G");
    config.WriteInt("Width", 1);
    config.WriteInt("Width", 2);
    config.WriteLong("Height", 7);
    int width = 0;
    EXPECT_TRUE(config.ReadInt("Width", width));
    EXPECT_EQ(width, 1);
    int asInt = -1;
    EXPECT_FALSE(config.ReadInt("Height", asInt));
    EXPECT_EQ(asInt, -1);
    std::int32_t asLong = 0;
    EXPECT_TRUE(config.ReadLong("Height", asLong));
    EXPECT_EQ(asLong, 7);
    config.DeleteGroup("G");
    EXPECT_EQ(config.FindItem("Width"), nullptr);
    config.WriteInt("Lost", 1); // no group selected: marks changed only
    EXPECT_TRUE(config.IsChanged());
}

TEST_F(RZConfigTest, InvalidPathReadsBackInvalid) {
    {
        RZConfig config(Ini());
        config.ResetGroup("P");
        config.WriteDirEntry("None", DirEntry());
    }
    RZConfig config(Ini());
    config.OpenGroup("P");
    DirEntry path("/some/where");
    EXPECT_TRUE(config.ReadDirEntry("None", path));
    EXPECT_FALSE(path.IsValid());
}

// An older text file written by Python's configparser answers while the group is missing or
// empty; the next save moves the values into the binary file and leaves the text file alone.
TEST_F(RZConfigTest, TextFileAnswersUntilTheGroupIsWritten) {
    const std::string ini = (folder / "Settings.ini").string();
    const std::string script =
        "import configparser,sys\n"
        "c=configparser.ConfigParser()\nc.optionxform=str\n"
        "c['Main']={'Width':'42','Flag':'2','Off':'1','Name':'Old Name'}\n"
        "c['Empty']={'Width':'3'}\n"
        "f=open(sys.argv[1],'w')\nc.write(f,space_around_delimiters=False)\n";
    WriteWhole(folder / "write.py", Bytes(script.begin(), script.end()));
    ASSERT_EQ(std::system(("/usr/bin/python3 " + ShellQuoted((folder / "write.py").string()) + " " +
                           ShellQuoted(ini))
                              .c_str()),
              0)
        << "/usr/bin/python3 is needed to write the text settings file";
    const Bytes textBefore = ReadWhole(ini);
    WriteWhole(folder / "Settings.rzini",
               StoreFile(ByteWriter().Group("Empty").bytes)); // a marker without items
    {
        RZConfig config(folder.Entry("Settings.ini"));
        EXPECT_FALSE(config.OpenGroup("Main"));
        EXPECT_TRUE(config.IsFallback());
        int width = 0;
        EXPECT_TRUE(config.ReadInt("Width", width));
        EXPECT_EQ(width, 42);
        bool flag = false, off = true;
        EXPECT_TRUE(config.ReadBool("Flag", flag));
        EXPECT_TRUE(flag);
        config.ReadBool("Off", off);
        EXPECT_FALSE(off);
        EXPECT_EQ(config.GetKeyCount(), 4);
        config.OpenGroup("Empty");
        EXPECT_TRUE(config.IsFallback());
        EXPECT_TRUE(config.ReadInt("Width", width));
        EXPECT_EQ(width, 3);
        config.ResetGroup("Main");
        EXPECT_FALSE(config.IsFallback());
        config.WriteInt("Width", 5);
        const Bytes binaryBefore = ReadWhole(folder / "Settings.rzini");
        config.Flush(); // the text file is open: nothing is written yet
        EXPECT_EQ(ReadWhole(folder / "Settings.rzini"), binaryBefore);
    }
    RZConfig config(folder.Entry("Settings.ini"));
    EXPECT_TRUE(config.OpenGroup("Main"));
    EXPECT_FALSE(config.IsFallback());
    int width = 0;
    EXPECT_TRUE(config.ReadInt("Width", width));
    EXPECT_EQ(width, 5);
    EXPECT_EQ(ReadWhole(ini), textBefore);
}

TEST_F(RZConfigTest, CryptedTextsUpTo1023CharactersOnBothSides) {
    const SString longest(std::string(1023, 'p').c_str());
    {
        RZConfig config(Ini());
        config.ResetGroup("Account");
        EXPECT_TRUE(config.WriteCrypted("Login", "Secret Name"));
        EXPECT_TRUE(config.WriteCrypted("Long", longest));
        EXPECT_TRUE(config.WriteCrypted("Empty", ""));
        EXPECT_FALSE(config.WriteCrypted("TooLong", SString(std::string(1024, 'q').c_str())));
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_NE(ui.boxes[0].text.find("1023"), std::string::npos);
    }
    const Bytes file = Binary();
    const std::string text(file.begin(), file.end());
    EXPECT_EQ(text.find("Secret Name"), std::string::npos);
    EXPECT_EQ(text.find("TooLong"), std::string::npos);
    RZConfig config(Ini());
    config.OpenGroup("Account");
    SString login, longText, empty("x");
    EXPECT_TRUE(config.ReadCrypted("Login", login));
    EXPECT_EQ(login, SString("Secret Name"));
    EXPECT_TRUE(config.ReadCrypted("Long", longText));
    EXPECT_EQ(longText, longest);
    EXPECT_TRUE(config.ReadCrypted("Empty", empty));
    EXPECT_EQ(empty, SString(""));
}

// A save that cannot replace the file answers false, keeps the old file and the changed flag,
// and reports; a later save that works clears the flag.
TEST_F(RZConfigTest, FailedSaveKeepsOldFileAndChangedFlag) {
    std::filesystem::create_directory(folder / "App.rzini"); // the name is taken by a folder
    {
        RZConfig config(Ini());
        config.ResetGroup("G");
        config.WriteInt("a", 1);
        EXPECT_FALSE(config.Save());
        EXPECT_TRUE(config.IsChanged());
        config.Flush();
        EXPECT_TRUE(config.IsChanged());
        ASSERT_GE(ui.boxes.size(), 2u);
        EXPECT_NE(ui.boxes[0].text.find("App.rzini"), std::string::npos);
        EXPECT_TRUE(std::filesystem::is_directory(folder / "App.rzini"));
        std::filesystem::remove(folder / "App.rzini");
        config.Flush();
        EXPECT_FALSE(config.IsChanged());
    }
    RZConfig config(Ini());
    int a = 0;
    config.OpenGroup("G");
    EXPECT_TRUE(config.ReadInt("a", a));
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos);
}

// Stores saved while a batch lives wait in it: a later store of the same file starts from
// what the earlier one saved, the file is written once at the batch's end with every group,
// and a file that holds those bytes already is not replaced again.
TEST_F(RZConfigTest, ASaveBatchWritesEachFileOnceWithEveryGroup) {
    const auto writeGroup = [&](const char* group, int value) {
        RZConfig config(Ini());
        config.ResetGroup(group);
        config.WriteInt("a", value);
        config.Flush();
    };
    {
        const RZConfigSaveBatch batch;
        writeGroup("First", 1);
        writeGroup("Second", 2);
        EXPECT_FALSE(std::filesystem::exists(folder / "App.rzini")) << "written before the end";
        RZConfig seen(Ini());
        EXPECT_TRUE(seen.OpenGroup("First")) << "the second store lost the first one's group";
    }
    const Bytes written = Binary();
    RZConfig config(Ini());
    int first = 0;
    int second = 0;
    EXPECT_TRUE(config.OpenGroup("First") && config.ReadInt("a", first));
    EXPECT_TRUE(config.OpenGroup("Second") && config.ReadInt("a", second));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);

    // The same groups saved again: the file keeps its bytes and is not replaced.
    const auto before = std::filesystem::last_write_time(folder / "App.rzini");
    std::filesystem::last_write_time(folder / "App.rzini", before - std::chrono::seconds(10));
    {
        const RZConfigSaveBatch batch;
        writeGroup("First", 1);
        writeGroup("Second", 2);
    }
    EXPECT_EQ(Binary(), written);
    EXPECT_EQ(std::filesystem::last_write_time(folder / "App.rzini"),
              before - std::chrono::seconds(10))
        << "an unchanged file was written again";
    EXPECT_TRUE(ui.boxes.empty());
}

// In a read batch each file is read once: a file changed behind the stores' backs reads as the
// batch first read it, and a missing one stays missing; a store's save makes the batch read
// again, and after the batch the stores read the disk.
TEST_F(RZConfigTest, AReadBatchReadsEachFileOnceUntilASave) {
    const auto save = [&](const std::string& name, int value) {
        RZConfig config(Ini(name));
        config.ResetGroup("G");
        config.WriteInt("a", value);
        config.Flush();
    };
    const auto read = [&](const std::string& name) {
        RZConfig config(Ini(name));
        int value = 0;
        return config.OpenGroup("G") && config.ReadInt("a", value) ? value : -1;
    };
    save("App.ini", 2);
    const Bytes two = Binary();
    save("App.ini", 1);
    {
        const RZConfigReadBatch batch;
        EXPECT_EQ(read("App.ini"), 1);
        WriteWhole(folder / "App.rzini", two);
        EXPECT_EQ(read("App.ini"), 1) << "read again within the batch";
        EXPECT_EQ(read("New.ini"), -1);
        WriteWhole(folder / "New.rzini", two);
        EXPECT_EQ(read("New.ini"), -1) << "looked for again within the batch";

        save("Third.ini", 3);
        EXPECT_EQ(read("Third.ini"), 3);
        EXPECT_EQ(read("App.ini"), 2) << "a save left what the batch had read";
        EXPECT_EQ(read("New.ini"), 2);
        save("App.ini", 4);
        EXPECT_EQ(read("App.ini"), 4);
    }
    WriteWhole(folder / "App.rzini", two);
    EXPECT_EQ(read("App.ini"), 2) << "read as the batch had read it after its end";
    EXPECT_TRUE(ui.boxes.empty());
}

// The stores of a read batch share one reading of the file: each finds the file's groups, a
// store's changes stay its own until it saves, and its save writes every group of the file,
// the ones it never used too.
TEST_F(RZConfigTest, StoresOfAReadBatchShareTheFileAndKeepTheirChangesApart) {
    {
        RZConfig config(Ini());
        config.ResetGroup("A");
        config.WriteInt("a", 1);
        config.ResetGroup("B");
        config.WriteInt("b", 2);
        config.Flush();
    }
    const RZConfigReadBatch batch;
    RZConfig first(Ini());
    RZConfig second(Ini());
    first.ResetGroup("A");
    first.WriteInt("a", 10);
    int value = 0;
    ASSERT_TRUE(second.OpenGroup("A"));
    EXPECT_TRUE(second.ReadInt("a", value));
    EXPECT_EQ(value, 1) << "another store's change showed before its save";
    EXPECT_TRUE(second.HasGroup("B"));
    EXPECT_FALSE(second.HasGroup("C"));
    second.DeleteGroup("B");
    ASSERT_TRUE(first.OpenGroup("B"));
    EXPECT_TRUE(first.ReadInt("b", value));
    EXPECT_EQ(value, 2) << "another store's emptied group showed";
    first.Flush();

    RZConfig after(Ini());
    EXPECT_EQ(after.GetGroups().size(), 2u);
    ASSERT_TRUE(after.OpenGroup("A"));
    EXPECT_TRUE(after.ReadInt("a", value));
    EXPECT_EQ(value, 10);
    ASSERT_TRUE(after.OpenGroup("B"));
    EXPECT_TRUE(after.ReadInt("b", value));
    EXPECT_EQ(value, 2) << "the save left out a group the store never used";
    EXPECT_TRUE(ui.boxes.empty());
}

// A store reads a group of the batch's shared reading where it is and copies it only for its
// first write: the write stays with that store until it saves, a write to a group that is not
// there is dropped, and the selection reads on when the group is replaced or the store saves
// after the batch's end (when the shared reading may be gone).
TEST_F(RZConfigTest, AGroupOpenedForReadingIsCopiedOnlyForAWrite) {
    const auto read = [](const RZConfig& config, const char* key) {
        int value = -1;
        return config.ReadInt(key, value) ? value : -1;
    };
    {
        RZConfig config(Ini());
        config.ResetGroup("A");
        config.WriteInt("a", 1);
        config.ResetGroup("B");
        config.WriteInt("b", 2);
        config.Flush();
    }
    std::optional<RZConfigReadBatch> batch(std::in_place);
    RZConfig writer(Ini());
    RZConfig reader(Ini());
    ASSERT_TRUE(writer.OpenGroup("A"));
    writer.WriteInt("new", 5);
    EXPECT_EQ(read(writer, "new"), 5);
    EXPECT_EQ(read(writer, "a"), 1);
    ASSERT_TRUE(reader.OpenGroup("A"));
    EXPECT_EQ(read(reader, "new"), -1) << "a write reached the shared reading";
    EXPECT_EQ(reader.GetKeyCount(), 1);
    EXPECT_FALSE(writer.OpenGroup("Missing"));
    writer.WriteInt("lost", 3);
    EXPECT_FALSE(writer.HasGroup("Missing"));

    RZConfig other(Ini());
    other.ResetGroup("B");
    other.WriteInt("b", 20);
    ASSERT_TRUE(reader.OpenGroup("B"));
    reader.CopyGroup(other, "B");
    EXPECT_EQ(read(reader, "b"), 20) << "the selection kept the replaced group";
    ASSERT_TRUE(reader.OpenGroup("A"));
    batch.reset();
    reader.Flush();
    EXPECT_EQ(read(reader, "a"), 1) << "the selection was lost with the shared reading";
    writer.Flush();

    RZConfig after(Ini());
    ASSERT_TRUE(after.OpenGroup("A"));
    EXPECT_EQ(read(after, "a"), 1);
    EXPECT_EQ(read(after, "new"), 5);
    EXPECT_FALSE(after.HasGroup("Missing"));
    EXPECT_TRUE(ui.boxes.empty());
}

// A prefetch reads the file for the open read batch, as the first store in it would: the
// stores of the batch start from it, whatever the file holds later. Outside a batch it keeps
// nothing; a missing file is found missing for the batch; a damaged file is left for the first
// store, which moves it aside and names it.
TEST_F(RZConfigTest, APrefetchReadsTheFileForTheOpenBatchOnly) {
    const auto save = [&](int value) {
        RZConfig config(Ini());
        config.ResetGroup("G");
        config.WriteInt("a", value);
        config.Flush();
    };
    const auto read = [&] {
        RZConfig config(Ini());
        int value = 0;
        return config.OpenGroup("G") && config.ReadInt("a", value) ? value : -1;
    };
    save(2);
    const Bytes two = Binary();
    save(1);
    RZConfig::Prefetch(Ini());
    WriteWhole(folder / "App.rzini", two);
    EXPECT_EQ(read(), 2) << "a prefetch outside a batch was kept";
    save(1);
    {
        const RZConfigReadBatch batch;
        RZConfig::Prefetch(Ini());
        WriteWhole(folder / "App.rzini", two);
        EXPECT_EQ(read(), 1) << "the batch read the file again after its prefetch";
        save(3);
        RZConfig::Prefetch(Ini());
        EXPECT_EQ(read(), 3) << "a save left the prefetched reading";
    }
    std::filesystem::remove(folder / "App.rzini");
    {
        const RZConfigReadBatch batch;
        RZConfig::Prefetch(Ini());
        WriteWhole(folder / "App.rzini", two);
        EXPECT_EQ(read(), -1) << "a file missing at the prefetch was looked for again";
    }
    const Bytes junk = {0x8F, 0x12, 0xFF, 0x00, 0x7A};
    WriteWhole(folder / "App.rzini", junk);
    {
        const RZConfigReadBatch batch;
        RZConfig::Prefetch(Ini());
        EXPECT_EQ(Binary(), junk) << "the prefetch moved the damaged file";
        EXPECT_TRUE(ui.boxes.empty());
        EXPECT_EQ(read(), -1);
    }
    EXPECT_EQ(Binary("App.rzini.damaged"), junk);
    EXPECT_EQ(ui.boxes.size(), 1u);
}

TEST_F(RZConfigTest, StringListKeepsCountAndNumberedValues) {
    {
        RZConfig config(Ini());
        StringList list;
        list.Append(new SString("one"));
        list.Append(nullptr);
        list.Append(new SString("three"));
        list.Append(new SString("four"));
        list.Save("Recent", config);
    }
    {
        RZConfig config(Ini());
        config.OpenGroup("Recent");
        int count = 0;
        EXPECT_TRUE(config.ReadInt("Cnt", count));
        EXPECT_EQ(count, 4);
        EXPECT_EQ(config.GetKeyCount(), 4); // Cnt, Val0, Val2, Val3: the null item leaves a gap
        EXPECT_EQ(config.FindItem("Val1"), nullptr);
        StringList list;
        list.Append(new SString("kept"));
        list.Load("Recent", config);
        ASSERT_EQ(list.GetCount(), 4);
        EXPECT_EQ(*list[0], SString("kept"));
        EXPECT_EQ(*list[1], SString("one"));
        EXPECT_EQ(*list[3], SString("four"));
        StringList none;
        none.Load("Missing", config);
        EXPECT_EQ(none.GetCount(), 0);
    }
}

// The count bounds what is read: a value numbered at the count or past it is not taken.
TEST_F(RZConfigTest, StringListReadsNoValuePastItsCount) {
    RZConfig config(Ini());
    config.ResetGroup("Recent");
    config.WriteInt("Cnt", 2);
    for (const char* key : {"Val0", "Val1", "Val2", "Val3"})
        config.WriteString(key, SString(key));
    StringList list;
    list.Load("Recent", config);
    ASSERT_EQ(list.GetCount(), 2);
    EXPECT_EQ(*list[0], SString("Val0"));
    EXPECT_EQ(*list[1], SString("Val1"));
}

TEST_F(RZConfigTest, DialogVariablesForwardToTheirKinds) {
    RZConfig config(Ini());
    config.ResetGroup("Dialog");
    StoreConfigValue(config, "i", 3);
    StoreConfigValue(config, "b", true);
    StoreConfigValue(config, "s", SString("t"));
    StoreConfigValue(config, "r", Range(1, 2));
    EXPECT_EQ(config.FindItem("i")->GetType(), ConfigValueType::Int);
    EXPECT_EQ(config.FindItem("b")->GetType(), ConfigValueType::Bool);
    EXPECT_EQ(config.FindItem("s")->GetType(), ConfigValueType::String);
    Range range;
    EXPECT_TRUE(FetchConfigValue(config, "r", range));
    EXPECT_EQ(range.Min(), 1);
}

// A store in memory reads and writes like one over a file, saves without a file and without a
// word to the user, and hands a group over to a store over a file, which writes it.
TEST_F(RZConfigTest, AStoreInMemoryHandsItsGroupToAFile) {
    const std::unique_ptr<RZConfig> memory = RZConfig::MakeInMemory();
    EXPECT_FALSE(memory->OpenGroup("Held"));
    memory->ResetGroup("Held");
    memory->WriteLong("Minutes", 15);
    EXPECT_TRUE(memory->Save());
    memory->Flush();
    {
        RZConfig file(Ini());
        file.ContinueGroup("Held");
        file.WriteLong("Stale", 1);
        file.CopyGroup(*memory, "Held");
        file.CopyGroup(*memory, "Absent");
    }
    RZConfig file(Ini());
    ASSERT_TRUE(file.OpenGroup("Held"));
    std::int32_t minutes = 0;
    EXPECT_TRUE(file.ReadLong("Minutes", minutes));
    EXPECT_EQ(minutes, 15);
    EXPECT_FALSE(file.ReadLong("Stale", minutes)) << "the copy replaces the group";
    EXPECT_EQ(file.GetGroups().count("Absent"), 0u) << "a group the other lacks is left empty";
    EXPECT_TRUE(ui.boxes.empty());
}

} // namespace

// A settings file read before the program runs (no feedback manager yet) is kept beside all
// the same, and its message waits for the program to show it.
TEST(RZConfigUntoldDamage, AFileReadBeforeThereIsAFeedbackManagerIsToldLater) {
    ASSERT_EQ(GetFeedBackManager(), nullptr);
    TakeUntoldSettingsDamage(); // what other tests left
    ScratchFolder folder;
    WriteWhole(folder / "App.rzini", Bytes{0x8F, 0x12, 0xFF});
    { RZConfig config(folder.Entry("App.ini")); }
    EXPECT_EQ(ReadWhole(folder / "App.rzini.damaged"), (Bytes{0x8F, 0x12, 0xFF}));
    const std::vector<SString> told = TakeUntoldSettingsDamage();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(std::string(told[0].GetStr()).find("App.rzini.damaged"), std::string::npos);
    EXPECT_TRUE(TakeUntoldSettingsDamage().empty());
}
