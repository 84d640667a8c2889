/*
 * Checks what the program knows about its machine: folders, Windows version, processors, memory,
 * code page and the report built from them. Constructing a SystemInfo makes it the one that
 * GetSystemInfo answers and creates application-data folders, so tests of folders first redirect
 * the user's folders to a temporary place. Version tests then replace the recorded version and ask
 * again, which lets one object serve many cases. The code page, the environment and the processor
 * affinity belong to the whole process, so the tests that change them put them back at their end.
 */
#include "app/core/system/systeminfo.h"

#include "app/core/data/databuffer.h"
#include "app/core/tests/catalogtestfolder.h"
#include "common/testing/generouswait.h"
#include "common/testing/userfolders.h"
#include "platform/system/perfcounter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

// Points the user's folders at a fresh temporary folder while a test runs.
class UserFolders {
public:
    // below_ is built from root_, so root_ must stay declared before it. The destructor's body
    // runs before the members are destroyed, so the tree is deleted while below_ still exists.
    UserFolders() : root_(FreshFolder(UniqueTempPath("sysinfo"))), below_(root_) {}
    ~UserFolders() { std::filesystem::remove_all(root_); }
    const std::filesystem::path& Root() const { return root_; }

private:
    // Clears what an earlier run may have left under the same name. It does not create the folder.
    static std::filesystem::path FreshFolder(std::filesystem::path path) {
        std::filesystem::remove_all(path);
        return path;
    }
    std::filesystem::path root_;
    ardenix_testing::UserFoldersBelow below_;
};

// The defaults describe a workstation without a service pack, so a case names only what differs
// from that.
plat::OsVersionInfoEx Version(std::uint32_t platform, std::uint32_t major, std::uint32_t minor,
                              std::uint8_t product = plat::VER_NT_WORKSTATION,
                              const char* servicePack = "") {
    plat::OsVersionInfoEx version;
    version.platformId = platform;
    version.majorVersion = major;
    version.minorVersion = minor;
    version.productType = product;
    version.servicePack = servicePack;
    return version;
}

TEST(SystemInfo, FoldersFollowTheProgramAndTheUsersFolders) {
    // Must come before the SystemInfo, whose constructor already creates folders below the user's
    // folders.
    UserFolders folders;
    // The program file is never created: its folders are worked out from the path alone.
    const std::string program = (folders.Root() / "bin" / "Ardenix11").string();
    SystemInfo info(program.c_str());
    EXPECT_EQ(GetSystemInfo(), &info);
    const std::string root = folders.Root().string();
    EXPECT_EQ(info.GetProgramFile().GetFull(), SString((root + "/bin/Ardenix11").c_str()));
    EXPECT_EQ(info.GetProgramFolder().GetFull(), SString((root + "/bin").c_str()));
    EXPECT_EQ(info.GetProgramParentFolder().GetFull(), SString(root.c_str()));
    EXPECT_EQ(info.GetMakerFolder().GetFull(), SString((root + "/home/Documents/Ardenix").c_str()));
    EXPECT_EQ(info.GetNoGamesFolder().GetFull(),
              SString((root + "/home/Documents/Ardenix/NoGames").c_str()));
    EXPECT_EQ(info.GetUpdatesFolder().GetFull(),
              SString((root + "/config/Ardenix/Updates").c_str()));
    EXPECT_EQ(info.GetClientFolder().GetFull(), SString((root + "/config/Ardenix/Client").c_str()));
    EXPECT_EQ(info.GetMakerCommonFilesFolder().GetFull(), "/usr/local/share/Ardenix");
    // A folder number that is not known is answered with the program's folder, not with an empty
    // path.
    EXPECT_EQ(info.GetSpecialFolder(0x7777).GetFull(), info.GetProgramFolder().GetFull());
    // The constructor creates the program's and the maker's application-data folders.
    EXPECT_TRUE(std::filesystem::is_directory(folders.Root() / "config/Ardenix/Ardenix11"));
    EXPECT_TRUE(std::filesystem::is_directory(folders.Root() / "data/Ardenix"));
}

TEST(SystemInfo, ProgramParentOfAShallowFolderIsTheFolderItself) {
    UserFolders folders;
    // The program lies directly in the root folder, which has no folder above it to answer with.
    SystemInfo info("/Ardenix11");
    EXPECT_EQ(info.GetProgramParentFolder().GetFull(), info.GetProgramFolder().GetFull());
}

// Where the 3-D data lies: "3d" beside the program's folder in a build folder, in the resource
// folder when installed, and the folder above the program's when neither holds it.
struct DataParentCase {
    const char* name;
    const char* threeDFolder; // below the root; null: none
    const char* expected;     // below the root; empty: the root itself
};

// Runs the same test body once for each layout listed below it.
class SystemInfoDataParent : public ::testing::TestWithParam<DataParentCase> {};

TEST_P(SystemInfoDataParent, FollowsWhereTheThreeDFolderLies) {
    UserFolders folders;
    const std::filesystem::path root = folders.Root();
    const std::filesystem::path resources = root / "share" / "ardenix";
    // The resource folder exists in all three layouts, so only the place of "3d" can decide the
    // answer.
    std::filesystem::create_directories(resources);
    if (GetParam().threeDFolder != nullptr)
        std::filesystem::create_directories(root / GetParam().threeDFolder);
    ::setenv("ARDENIX_RESOURCES", resources.c_str(), 1);
    // The resource variable is set before the object is built and stays set until the folder has
    // been asked for, so it holds whichever of the two steps reads it.
    SystemInfo info((root / "bin" / "Ardenix11").c_str());
    // An empty expectation is handled apart because joining an empty path to the root would add a
    // trailing slash, and the texts would then differ.
    const std::string expected =
        *GetParam().expected ? (root / GetParam().expected).string() : root.string();
    EXPECT_EQ(info.GetDataParentFolder().GetFull(), SString(expected.c_str()));
    ::unsetenv("ARDENIX_RESOURCES");
}

// The last argument uses each case's name as the test's suffix, so the names must be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Layouts, SystemInfoDataParent,
    ::testing::Values(DataParentCase{"BuildFolder", "3d", ""},
                      DataParentCase{"Installed", "share/ardenix/3d", "share/ardenix"},
                      DataParentCase{"Neither", nullptr, ""}),
    [](const ::testing::TestParamInfo<DataParentCase>& info) { return info.param.name; });

TEST(SystemInfo, BusyCountGoesUpAndDown) {
    UserFolders folders;
    SystemInfo info("/tmp/Ardenix11");
    // Calls nest: two up and one down leave the program busy with a count of 1.
    info.AdjustBusyCount(true);
    info.AdjustBusyCount(true);
    info.AdjustBusyCount(false);
    EXPECT_EQ(info.GetBusyCount(), 1);
}

TEST(SystemInfo, WindowsVersionTexts) {
    UserFolders folders;
    SystemInfo info("/tmp/Ardenix11");
    using plat::VER_NT_SERVER;
    using plat::VER_PLATFORM_WIN32_NT;
    using plat::VER_PLATFORM_WIN32_WINDOWS;
    struct Case {
        plat::OsVersionInfoEx version;
        const char* text;
    };
    // The number alone does not fix the name. NT 5.2 is XP x64 on a workstation but Server 2003 on
    // a server, and 4.0 or 4.10 belong to different platforms. NT 10.0 has no name of its own and
    // gets the general text, and a service pack follows the number.
    const Case cases[] = {
        {Version(VER_PLATFORM_WIN32_NT, 5, 2), "Windows XP x64 5.2"},
        {Version(VER_PLATFORM_WIN32_NT, 5, 2, VER_NT_SERVER), "Windows Server 2003 5.2"},
        {Version(VER_PLATFORM_WIN32_NT, 6, 1), "Windows Vista 6.1"},
        {Version(VER_PLATFORM_WIN32_NT, 5, 1, plat::VER_NT_WORKSTATION, "Service Pack 3"),
         "Windows XP 5.1 Service Pack 3"},
        {Version(VER_PLATFORM_WIN32_NT, 4, 0), "Windows NT 4.0"},
        {Version(VER_PLATFORM_WIN32_NT, 10, 0), "Windows NT/2000/XP/Vista 10.0"},
        {Version(VER_PLATFORM_WIN32_WINDOWS, 4, 10), "Windows 98 4.10"},
        {Version(VER_PLATFORM_WIN32_WINDOWS, 4, 90), "Windows Me 4.90"},
        {Version(plat::VER_PLATFORM_WIN32s, 3, 1), "Windows Win32s 3.1"},
    };
    for (const Case& c : cases) {
        // The text must follow the latest record; a text kept from the first case would fail at
        // the second.
        info.SetVersionRecord(c.version);
        EXPECT_EQ(info.GetWindowsVersionText(), c.text);
    }
}

TEST(SystemInfo, VersionTests) {
    UserFolders folders;
    SystemInfo info("/tmp/Ardenix11");
    // The platform counts as well as the number: 6.1 on NT passes the NT tests and fails the
    // Windows 98 one, while 4.10 on the other platform does the reverse.
    info.SetVersionRecord(Version(plat::VER_PLATFORM_WIN32_NT, 6, 1));
    EXPECT_TRUE(info.IsNT5OrLater());
    EXPECT_TRUE(info.IsNTPointRelease());
    EXPECT_TRUE(info.IsVistaOrLaterWorkstation());
    EXPECT_FALSE(info.IsNT4OrEarlier());
    EXPECT_FALSE(info.IsWindows98());
    info.SetVersionRecord(Version(plat::VER_PLATFORM_WIN32_WINDOWS, 4, 10));
    EXPECT_TRUE(info.IsWindows98());
    EXPECT_FALSE(info.IsWindows95());
    EXPECT_FALSE(info.IsNT5OrLater());
}

TEST(SystemInfo, TheMachineAnswersAsA64BitNtWorkstation) {
    UserFolders folders;
    SystemInfo info("/tmp/Ardenix11");
    EXPECT_TRUE(info.IsVistaOrLaterWorkstation());
    // Position 0 means that the text starts this way. What follows "Linux " depends on the machine
    // and is left unchecked.
    EXPECT_EQ(info.GetWindowsVersionText().Search("Windows Vista 6.1 Linux "), 0u);
    EXPECT_FALSE(SystemInfo::IsWow64());
    EXPECT_GE(SystemInfo::GetProcessorCount(), 1u);
    EXPECT_EQ(info.GetScreenClass(), ScreenLarge);
}

TEST(SystemInfo, ProcessorIdentification) {
    // A processor without the CPUID instruction has no name to give, so the empty text is the
    // right answer there and the remaining checks do not apply.
    if (!SystemInfo::HasCpuid()) {
        EXPECT_EQ(SystemInfo::GetCpuName(), "");
        return;
    }
    EXPECT_GT(SystemInfo::GetCpuName().Len(), 0u);
    // Without hyper-threading there are fixed answers: one logical processor per package, and 255
    // in place of an APIC id.
    if (!SystemInfo::HasHyperThreading()) {
        EXPECT_EQ(SystemInfo::GetLogicalPerPackage(), 1u);
        EXPECT_EQ(SystemInfo::GetApicId(), 255u);
    }
}

TEST(SystemInfo, CountProcessors) {
    std::uint32_t perPackage = 0, count = 0;
    const int code = SystemInfo::CountProcessors(perPackage, count);
    // Without hyper-threading nothing has to be counted: code 0 comes with the system's own
    // processor count in both results.
    if (!SystemInfo::HasHyperThreading()) {
        EXPECT_EQ(code, 0);
        EXPECT_EQ(count, SystemInfo::GetProcessorCount());
        EXPECT_EQ(perPackage, count);
        return;
    }
    // With hyper-threading, a process that may not use every processor cannot count.
    std::uint64_t mask = 0;
    // Kept to restore the affinity at the end, as it would otherwise hold for the tests that run
    // after this one.
    ASSERT_TRUE(plat::GetProcessAffinityMask(&mask));
    if (SystemInfo::GetProcessorCount() < 2)
        GTEST_SKIP() << "needs two processors";
    // Takes processor 0 away from the process. On a machine with one processor this would leave an
    // empty mask, hence the skip above.
    ASSERT_TRUE(plat::SetProcessAffinityMask(mask & ~1ull));
    // These two checks are EXPECT and not ASSERT, so that a failure still reaches the line that
    // restores the mask.
    EXPECT_EQ(SystemInfo::CountProcessors(perPackage, count), 4);
    EXPECT_EQ(count, 255u);
    plat::SetProcessAffinityMask(mask);
}

TEST(SystemInfo, CodePageClasses) {
    // The override acts on the whole process, so the first value is kept and set again at the end.
    const int saved = GetAnsiCodePage();
    EXPECT_EQ(saved, 1252);
    OverrideAnsiCodePage(28592);
    EXPECT_TRUE(SystemInfo::IsCentralEuropeanCodePage());
    OverrideAnsiCodePage(1251);
    EXPECT_TRUE(SystemInfo::IsCyrillicCodePage());
    EXPECT_FALSE(SystemInfo::IsCentralEuropeanCodePage());
    OverrideAnsiCodePage(saved);
}

// The five values set all differ, so a field read into another's place shows up. The two reserved
// values are never set and must come back as 0. The test compares values after a round trip and
// does not fix the byte layout.
TEST(SystemSnapshot, WritesSevenValuesAndReadsThemBack) {
    SystemSnapshot snapshot;
    snapshot.majorVersion = 5;
    snapshot.minorVersion = 1;
    snapshot.memoryMB = 2048;
    snapshot.screenWidth = 1280;
    snapshot.screenHeight = 1024;
    DataBuffer buffer;
    snapshot.Write(buffer);
    buffer.Rewind();
    SystemSnapshot read;
    EXPECT_TRUE(read.Read(buffer));
    EXPECT_EQ(read.minorVersion, 1);
    EXPECT_EQ(read.majorVersion, 5);
    EXPECT_EQ(read.memoryMB, 2048);
    EXPECT_EQ(read.screenWidth, 1280);
    EXPECT_EQ(read.screenHeight, 1024);
    EXPECT_EQ(read.reserved1, 0);
    EXPECT_EQ(read.reserved2, 0);
}

TEST(SystemSnapshot, Describe) {
    struct Case {
        int major, minor, memory;
        const char* text;
    };
    // Memory is added only when it is not 0: {1, 0, 512} gives "HTTP 512MB" and {1, 0, 0} just
    // "HTTP". A version without a name, such as 5.3, is written as "Win" and its numbers.
    const Case cases[] = {
        {5, 3, 0, "Win5.3"},          {1, 0, 512, "HTTP 512MB"}, {1, 0, 0, "HTTP"},
        {4, 0, 64, "Win95/NT4 64MB"}, {5, 1, 0, "WinXP"},        {5, 2, 0, "Win2k3S"},
        {6, 1, 4096, "Vista 4096MB"}, {4, 90, 0, "WinMe"},
    };
    for (const Case& c : cases) {
        SystemSnapshot snapshot;
        snapshot.majorVersion = c.major;
        snapshot.minorVersion = c.minor;
        snapshot.memoryMB = c.memory;
        EXPECT_EQ(snapshot.Describe(), c.text);
    }
}

// The limit is 4.90, and the major number is compared first: 5.0 passes although its minor number
// 0 is below 90.
TEST(SystemSnapshot, IsMeOrLater) {
    SystemSnapshot snapshot;
    snapshot.majorVersion = 4;
    snapshot.minorVersion = 90;
    EXPECT_TRUE(snapshot.IsMeOrLater());
    snapshot.minorVersion = 10;
    EXPECT_FALSE(snapshot.IsMeOrLater());
    snapshot.majorVersion = 5;
    snapshot.minorVersion = 0;
    EXPECT_TRUE(snapshot.IsMeOrLater());
}

TEST(SystemInfo, TheBrowserVersionsAreReadFromTheRecordedVersion) {
    SystemInfo info("/tmp/Ardenix11");
    // Never filled in: its answer below must come from the browser version recorded in the
    // SystemInfo, not from its own fields.
    SystemSnapshot snapshot;
    struct Case {
        const char* version;
        std::int32_t major;
        bool version490;
    };
    // The major number ends at the first point, and text that does not start with a digit gives 0.
    // "5" passes the 4.90 test without any minor number, "4.89.1" just misses it, and seven nines
    // come back as six.
    const Case cases[] = {
        {"", 0, false},
        {"102.0.5005.177", 102, true},
        {"4.90", 4, true},
        {"4.89.1", 4, false},
        {"5", 5, true},
        {"x.1", 0, false},
        {"9999999.1", 999999, true},
    };
    for (const Case& entry : cases) {
        info.SetBrowserVersion(SString(entry.version));
        EXPECT_EQ(info.GetBrowserMajorVersion(), entry.major) << entry.version;
        EXPECT_EQ(snapshot.IsVersion490OrLater(), entry.version490) << entry.version;
    }
}

TEST(SystemInfo, ClampWindowPosition) {
    std::int32_t x = -50, y = 5000;
    // A window may stick out 10 to the left, so -50 becomes -10. Its top must stay 200 above the
    // lower edge: 768 - 200 = 568.
    ClampWindowPosition(x, y, 1024, 768);
    EXPECT_EQ(x, -10);
    EXPECT_EQ(y, 568);
}

TEST(SystemInfo, ListStrings) {
    // Strings follow one another, each closed by a zero, and one more zero ends the list. The
    // literal's own terminator supplies that last one, so sizeof is 9.
    const char list[] = "one\0two\0";
    EXPECT_EQ(GetListString(list, 0), "one");
    EXPECT_EQ(GetListString(list, 1), "two");
    // An index past the end answers the last string.
    EXPECT_EQ(GetListString(list, 5), "two");
    EXPECT_EQ(CountListStrings(list, sizeof list), 2);
    char buffer[12] = {};
    EXPECT_TRUE(AppendListString(buffer, sizeof buffer, "ab"));
    EXPECT_TRUE(AppendListString(buffer, sizeof buffer, "cde"));
    // The length is given because the zeros are part of the comparison; without it the text would
    // end after "ab".
    EXPECT_EQ(std::string(buffer, 8), std::string("ab\0cde\0\0", 8));
    // The list fills 7 bytes and its end mark the eighth. "fghi" with its zero would bring it to
    // 12, leaving no room for the end mark, so the call fails and the buffer stays as it was.
    EXPECT_FALSE(AppendListString(buffer, sizeof buffer, "fghi"));
    EXPECT_EQ(std::string(buffer, 8), std::string("ab\0cde\0\0", 8));
}

TEST(SystemInfo, LowestSetBitAndVolumeDrives) {
    // With no bit set the answer is 32, one past the highest bit number of a 32-bit value.
    EXPECT_EQ(LowestSetBit(0), 32);
    EXPECT_EQ(LowestSetBit(0x28), 3);
    // Bit 0 stands for drive A. 0x0C has bits 2 and 3 set, and the lowest one wins: C. An event of
    // another device type gives an invalid folder.
    EXPECT_EQ(GetDriveOfVolumeEvent(DeviceEvent{DeviceTypeVolume, 0x0C}).GetFull(), "C:/");
    EXPECT_EQ(GetDriveOfVolumeEvent(DeviceEvent{DeviceTypeVolume, 1}).GetFull(), "A:/");
    EXPECT_FALSE(GetDriveOfVolumeEvent(DeviceEvent{5, 1}).IsValid());
}

TEST(SystemInfo, DefaultHashSizeFromMemory) {
    struct Case {
        std::uint32_t memory, hash;
    };
    // Sizes just below a step count as that step: 1023 gives 819 like 1024, although four fifths
    // of 1023 would be cut to 818. The share is not constant: 16384 gives three quarters and 12288
    // five eighths. Very small memory still gives 1, not 0.
    const Case cases[] = {
        {1023, 819},    {1024, 819}, {512, 409},   {8, 1},        {0, 1},
        {767, 614},     {768, 614},  {2048, 1638}, {12288, 7680}, {16384, 12288},
        {24576, 19660}, {100, 68},   {4095, 3072},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.memory);
        EXPECT_EQ(HashSizeForMemoryMB(c.memory), c.hash);
    }
}

TEST(SystemInfo, DefaultHashSizePowerOfTwo) {
    // Rounds down to a power of two: 819 lies between 512 and 1024 and gives 512. A value that is
    // a power already stays as it is.
    EXPECT_EQ(HashSizePow2Of(819), 512u);
    EXPECT_EQ(HashSizePow2Of(5000), 4096u);
    EXPECT_EQ(HashSizePow2Of(1), 1u);
    EXPECT_EQ(HashSizePow2Of(2), 2u);
}

TEST(SystemInfo, MemoryOfThisMachine) {
    const std::uint32_t kb = GetPhysicalMemoryKB();
    ASSERT_GT(kb, 0u);
    EXPECT_EQ(GetTotalPhysicalMemoryMB(), kb / 1024);
    // Widened before multiplying: from 4 GB on, the number of bytes no longer fits 32 bits.
    EXPECT_LE(GetUsableMemory(100), static_cast<std::uint64_t>(kb) * 1024 * 4 / 5);
    // Exact equality needs a base that does not change between the two calls, as the momentary
    // free memory would.
    EXPECT_EQ(GetUsableMemory(50), GetUsableMemory(100) / 2);
    EXPECT_EQ(GetDefaultHashSizeMB(false), HashSizeForMemoryMB(kb / 1024));
}

TEST(SystemInfo, RunProgramStartsAProcess) {
    const auto marker = UniqueTempPath("runprogram-marker");
    // A marker left from before would let the test pass without any program having run.
    std::filesystem::remove(marker);
    // With an empty program name, the command line names the program itself. The quotes keep a
    // path with blanks in one piece.
    ASSERT_TRUE(RunProgram("", SString(("touch \"" + marker.string() + "\"").c_str())));
    // The program runs on its own; a loaded machine may take seconds to get to it.
    const auto deadline = std::chrono::steady_clock::now() + ardenix_testing::kGenerousWait;
    while (!std::filesystem::exists(marker) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(std::filesystem::exists(marker));
    std::filesystem::remove(marker);
    EXPECT_FALSE(RunProgram("/no/such/program", ""));
    // The program exists here; the call is refused for its argument of more than 1100 characters.
    EXPECT_FALSE(RunProgram("touch", SString('x') + SString().Fill(1100, 'y')));
    EXPECT_FALSE(RunProgramElevated("touch", "x"));
}

TEST(SystemInfo, SystemReportPayload) {
    UserFolders folders;
    SystemInfo info("/tmp/Ardenix11");
    ProgramVersionRecord version;
    version.parts = {11, 0, 2, 7, 1, 0};
    version.numbers = {2026, 42};
    DataBuffer payload;
    BuildSystemReportMessage(payload, info, version, DefaultUser{"John", "Doe", "Club", "box"});
    payload.Rewind();
    // The fields carry no names, so they must be read in the order in which they were written:
    // memory, processors, version parts, version numbers, Windows text and the user's four texts.
    // A field added to the message needs its read at the same place here.
    ASSERT_GT(payload.EnterBlock(), 0);
    // The memory is sent in megabytes, cut down from kilobytes.
    EXPECT_EQ(payload.ReadInt(), static_cast<std::int32_t>(GetPhysicalMemoryKB() / 1024));
    EXPECT_EQ(payload.ReadInt(), static_cast<std::int32_t>(SystemInfo::GetProcessorCount()));
    for (std::uint16_t part : version.parts)
        EXPECT_EQ(payload.ReadShort(), part);
    EXPECT_EQ(payload.ReadInt(), 2026);
    EXPECT_EQ(payload.ReadInt(), 42);
    SString text;
    ASSERT_TRUE(payload.ReadString(text, 1000));
    EXPECT_EQ(text, info.GetWindowsVersionText());
    for (const char* expected : {"John", "Doe", "Club", "box"}) {
        ASSERT_TRUE(payload.ReadString(text, 1000));
        EXPECT_EQ(text, expected);
    }
    EXPECT_EQ(payload.LeaveBlock(), 0);
}

} // namespace
