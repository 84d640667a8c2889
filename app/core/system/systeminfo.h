#pragma once
// System information: the one global object that answers questions about the machine and the
// installation (system version, processor, memory, screen, code page, the folders of the
// program and its maker), the memory-based default hash size, the system snapshot that the
// logon sends to the server, and small shared platform helpers (lists of texts separated by
// zero bytes, window-position clamping, program start).
#include "app/core/threads/spinlockguard.h"
#include "framework/base/direntry.h"
#include "framework/base/sstring.h"
#include "platform/system/sysinfo.h"

#include <array>
#include <cstdint>
#include <memory>

class DataBuffer;
class International;

// The machine's figures that the online logon sends to the server.
struct SystemSnapshot {
    std::int32_t minorVersion = 0; // system minor version
    std::int32_t majorVersion = 0; // system major version
    std::int32_t memoryMB = 0;     // physical memory in MB, 0 when unknown
    std::int32_t screenWidth = 0;  // primary screen width in pixels
    std::int32_t screenHeight = 0; // primary screen height in pixels
    std::int32_t reserved1 = 0;    // always 0
    std::int32_t reserved2 = 0;    // always 0

    // Reads version, physical memory and screen size of this machine.
    SystemSnapshot();
    // Writes the seven values as 32-bit values in member order.
    void Write(DataBuffer& buffer) const;
    // Reads the seven values back in member order; answers true.
    bool Read(DataBuffer& buffer);
    // A short text such as "WinXP 2048MB"; "HTTP" for web clients (major version 1).
    SString Describe() const;
    // Whether the version is 4.90 or later.
    bool IsMeOrLater() const;
    // Whether the system's own browser component is version 4.90 or later: on this system the
    // embedded browser, whose version the system information records; false without one.
    bool IsVersion490OrLater() const;
};

// The answer of the system information's screen class: 0 narrower than 800 pixels, 1 up to
// 1000, 2 above.
enum ScreenClass : std::int16_t { ScreenSmall = 0, ScreenMedium = 1, ScreenLarge = 2 };

// The machine and the installation. Created once at start with the program file's path.
class SystemInfo {
public:
    // Stores the absolute program file and its folder, creates the program's and the maker's
    // application-data folders when missing, reads the documents folder, the screen class
    // and the version record. Becomes the global instance (GetSystemInfo).
    explicit SystemInfo(const SString& programFile);
    // Frees the International object; clears the global instance when it is this one.
    ~SystemInfo();
    SystemInfo(const SystemInfo&) = delete;
    SystemInfo& operator=(const SystemInfo&) = delete;

    // A copy of the program folder.
    DirEntry GetProgramFolder() const { return programFolder_; }
    // A copy of the absolute program file.
    DirEntry GetProgramFile() const { return programFile_; }

    // Adds 1 (up) or -1 to the busy counter under its spin word; the main frame stays open
    // while it is above 0.
    void AdjustBusyCount(bool up);
    // The busy counter.
    std::int32_t GetBusyCount() const;
    // The screen class read at construction.
    ScreenClass GetScreenClass() const { return screenClass_; }
    // Whether information messages stay silent.
    bool IsQuiet() const { return quiet_; }
    // Sets the quiet flag.
    void SetQuiet(bool quiet) { quiet_ = quiet; }
    // Set while a 3D board is being made: print views wait and boards take no keys meanwhile.
    bool IsCreating3DBoard() const { return creating3DBoard_; }
    void SetCreating3DBoard(bool on) { creating3DBoard_ = on; }
    // The framework's locale object, made on first use and owned here.
    International& GetInternational();

    // Replaces the stored version record (the version tests and texts answer from it).
    void SetVersionRecord(const plat::OsVersionInfoEx& record) { version_ = record; }
    // Records the version of the browser component the system offers, "major.minor..." (on
    // this system the embedded browser's, recorded by the HTML view); empty: none.
    void SetBrowserVersion(const SString& version) { browserVersion_ = version; }
    // The major number of the recorded browser version; 0 when none is recorded.
    std::int32_t GetBrowserMajorVersion() const;
    // The minor number of the recorded browser version; 0 when none is recorded.
    std::int32_t GetBrowserMinorVersion() const;

    // NT platform and major version at most 4.
    bool IsNT4OrEarlier() const;
    // NT platform and major version above 4.
    bool IsNT5OrLater() const;
    // NT platform, major version above 4, minor version not 0.
    bool IsNTPointRelease() const;
    // NT platform, workstation, major version above 5.
    bool IsVistaOrLaterWorkstation() const;
    // Windows 9x platform, minor version 0.
    bool IsWindows95() const;
    // Windows 9x platform, minor version 10.
    bool IsWindows98() const;
    // "Windows" with the system's name, its version and the service-pack text.
    SString GetWindowsVersionText() const;

    // Whether the processor identification instruction exists.
    static bool HasCpuid();
    // Whether the processor vendor is "GenuineIntel".
    static bool IsIntel();
    // Whether an Intel processor of the hyper-threading generation reports the feature.
    static bool HasHyperThreading();
    // Logical processors per package; 1 without hyper-threading.
    static std::uint32_t GetLogicalPerPackage();
    // The initial APIC id of the running processor; 255 without hyper-threading.
    static std::uint32_t GetApicId();
    // Counts processors and packages: 0 without hyper-threading (both outs the processor
    // count), 1 packages counted, 2 one logical per package, 3 hyper-threading off, 4 the
    // process may not use every processor (count 255).
    static int CountProcessors(std::uint32_t& perPackage, std::uint32_t& count);
    // Whether the processor has MMX.
    static bool HasMmx();
    // The processor's brand text, or its vendor text; empty without identification.
    static SString GetCpuName();
    // The processor speed in MHz; 0 when unknown.
    static std::uint32_t GetCpuSpeedMHz();
    // The number of processors of the system.
    static std::uint32_t GetProcessorCount();
    // Whether the program runs as a 32-bit program on a 64-bit system: never here.
    static bool IsWow64();

    // Code page 1250 or 28592.
    static bool IsCentralEuropeanCodePage();
    // Code page 1251 or 28595.
    static bool IsCyrillicCodePage();
    // Whether the user's country code is 49.
    static bool IsGermanLocale();
    // Bits per pixel of the screen.
    static int GetColorDepth();

    // The shell folder of the id, or the program folder when the system cannot tell.
    DirEntry GetSpecialFolder(int shellFolderId) const;
    // Documents + "Ardenix".
    DirEntry GetMakerFolder() const;
    // Documents + "Ardenix" + "NoGames".
    DirEntry GetNoGamesFolder() const;
    // Common program files + "Ardenix".
    DirEntry GetMakerCommonFilesFolder() const;
    // Application data + "Ardenix".
    DirEntry GetMakerAppDataFolder() const;
    // Local application data + "Ardenix".
    DirEntry GetMakerLocalAppDataFolder() const;
    // The maker's application-data folder + "Updates".
    DirEntry GetUpdatesFolder() const;
    // The maker's application-data folder + "Client".
    DirEntry GetClientFolder() const;
    // The maker's application-data folder + the program file's base name.
    DirEntry GetAppDataProgramFolder() const;
    // The program-files folder.
    DirEntry GetProgramFilesFolder() const;
    // The 32-bit program-files folder.
    DirEntry GetProgramFilesX86Folder() const;
    // The folder above the program folder; the program folder itself when it has fewer than
    // two levels.
    DirEntry GetProgramParentFolder() const;
    // The folder that holds the program's 3-D data folder "3d" (pieces, designs, effects,
    // textures, clocks): the folder above the program folder when "3d" lies there (a build
    // folder, the program in its app/), otherwise the resource folder, where an installed
    // program keeps it (<prefix>/share/ardenix, the program in <prefix>/bin); the folder above
    // the program folder when neither holds it.
    DirEntry GetDataParentFolder() const;

private:
    DirEntry programFolder_;
    DirEntry programFile_;
    DirEntry documentsFolder_;
    mutable SpinWord busyLock_{0};
    std::int32_t busyCount_ = 0;
    ScreenClass screenClass_ = ScreenSmall;
    bool quiet_ = false;
    bool creating3DBoard_ = false;
    std::unique_ptr<International> international_;
    plat::OsVersionInfoEx version_;
    SString browserVersion_;
};

// The system information object of the running program; null before it exists.
SystemInfo* GetSystemInfo();

// The ANSI code page, asked once and kept; -1 when the query fails.
int GetAnsiCodePage();
// Replaces the kept ANSI code page (a test runs the character classes under another one).
void OverrideAnsiCodePage(int codePage);

// Width and height of the primary screen.
void GetScreenSize(std::int32_t& width, std::int32_t& height);
// The desktop work area (right and bottom exclusive).
plat::ScreenRect GetWorkArea();
// Raises x and y to at least -10 and lowers them to at most the screen size minus 200.
void ClampWindowPosition(std::int32_t& x, std::int32_t& y, std::int32_t screenWidth,
                         std::int32_t screenHeight);
// Whether the desktop theme draws the windows: no theme library exists here, so false.
bool IsAppThemed();
// The message font record of the desktop; false when the query fails.
bool GetMessageFont(plat::LogFont& font);
// The face name of the message font; empty when the query fails.
SString GetMessageFontName();
// The major version of the system's web browser control: 0, as it does not exist here.
int GetInternetExplorerMajorVersion();

// Starts the program with the command line (its arguments, split as on the command line of
// the system; with an empty program file the first argument names the program) in a new
// process; false when it cannot be started or the command line exceeds 1,023 characters.
bool RunProgram(const SString& programFile, const SString& commandLine);
// Asks for the program to run with administrator rights; false: no elevation exists here.
bool RunProgramElevated(const SString& programFile, const SString& parameters);

// The text at the index of a list of texts separated by zero bytes and ended by two; the last
// text when the list is shorter.
SString GetListString(const char* list, int index);
// The number of zero bytes among the first length - 1 bytes.
int CountListStrings(const char* list, int length);
// Adds the text and the closing zero at the end of the list in buffer (capacity bytes); false
// (buffer unchanged) when it does not fit.
bool AppendListString(char* buffer, int capacity, const SString& text);

// The number of the lowest set bit; 32 when none is set.
int LowestSetBit(std::uint32_t mask);

// The device event of a volume change: the device type and the bit mask of the drives.
struct DeviceEvent {
    std::uint32_t deviceType = 0; // 2 for a volume
    std::uint32_t unitMask = 0;   // bit 0 drive A, bit 1 drive B, ...
};
// The device type of a volume event.
inline constexpr std::uint32_t DeviceTypeVolume = 2;
// For a volume event the drive of its lowest unit bit ("A:\" for bit 0); an empty path
// otherwise.
DirEntry GetDriveOfVolumeEvent(const DeviceEvent& event);

// The total physical memory in kilobytes.
std::uint32_t GetPhysicalMemoryKB();
// The total physical memory in megabytes.
std::uint32_t GetTotalPhysicalMemoryMB();
// The given percentage of the usable memory in bytes: the smaller of the available commit
// plus the available physical memory and 80 % of the physical memory.
std::uint64_t GetUsableMemory(int percent);
// The usable memory in megabytes.
std::uint32_t GetUsableMemoryMB();
// The default hash size in MB for this machine's memory; large memory asks for the whole
// memory of a 64-bit system where a 32-bit program would see less.
std::uint32_t GetDefaultHashSizeMB(bool largeMemory);
// The largest power of two from 4096 down to 2 not above the default hash size; 1 below 2.
std::uint32_t GetDefaultHashSizePow2();
// The default hash size in MB for a memory of memoryMB (the computation behind
// GetDefaultHashSizeMB).
std::uint32_t HashSizeForMemoryMB(std::uint32_t memoryMB);
// The largest power of two from 4096 down to 2 not above hashMB; 1 below 2.
std::uint32_t HashSizePow2Of(std::uint32_t hashMB);

// The program's version record as the application settings write it.
struct ProgramVersionRecord {
    std::array<std::uint16_t, 6> parts{};   // six 16-bit values
    std::array<std::uint32_t, 2> numbers{}; // two 32-bit values
};
// The machine's default user as the settings tell it.
struct DefaultUser {
    SString firstName;
    SString lastName;
    SString organisation;
    SString computerName;
};
// The header of the answer to the server's system-information request.
inline constexpr std::int16_t SystemReportType = 202;
inline constexpr std::int16_t SystemReportSubType = 1;
inline constexpr std::int32_t SystemReportAux = 0;
// Writes the payload of the answer to the server's system-information request (a message of
// type 202, sub-type 1, aux 0): one block with the physical memory in MB, the processor
// count, the version record, the system's version text and the default user's four texts.
void BuildSystemReportMessage(DataBuffer& payload, const SystemInfo& info,
                              const ProgramVersionRecord& version, const DefaultUser& user);
