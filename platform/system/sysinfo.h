#pragma once
// What the program asks of the machine: the system's version record, memory, processor
// identification and speed, the well-known folders, the screen and the message font, and the
// start of other programs. Linux answers what it knows; what has no meaning here answers the
// fixed values documented at each declaration.
#include <cstdint>
#include <string>
#include <vector>

namespace plat {

// Platform numbers of the version record.
constexpr std::uint32_t VER_PLATFORM_WIN32s = 0;
constexpr std::uint32_t VER_PLATFORM_WIN32_WINDOWS = 1;
constexpr std::uint32_t VER_PLATFORM_WIN32_NT = 2;
// Product types of the version record.
constexpr std::uint8_t VER_NT_WORKSTATION = 1;
constexpr std::uint8_t VER_NT_SERVER = 3;

// The extended version record of the system.
struct OsVersionInfoEx {
    std::uint32_t platformId = 0;   // VER_PLATFORM_*
    std::uint32_t majorVersion = 0; // major version
    std::uint32_t minorVersion = 0; // minor version
    std::uint32_t buildNumber = 0;  // build number
    std::string servicePack;        // service-pack text, may be empty
    std::uint8_t productType = 0;   // VER_NT_*
};

// Fills the version record: an NT workstation of version 6.1 (the program's newest known
// system), the kernel's patch level as build and "Linux " with the kernel release as
// service-pack text. False when the kernel cannot be asked.
bool GetVersionEx(OsVersionInfoEx& info);

// Memory figures in bytes.
struct MemoryStatus {
    std::uint64_t totalPhys = 0;     // physical memory
    std::uint64_t availPhys = 0;     // physical memory available now
    std::uint64_t totalPageFile = 0; // commit limit: physical memory plus swap
    std::uint64_t availPageFile = 0; // commit available: available memory plus free swap
};

// The memory figures of the machine (from /proc/meminfo); false when they cannot be read.
bool GlobalMemoryStatus(MemoryStatus& status);
// The same figures: this program runs natively in 64 bits, so both forms agree.
bool GlobalMemoryStatusEx(MemoryStatus& status);

// Whether the processor identification instruction exists (x86 processors).
bool HasCpuid();
// Runs the identification instruction for the leaf into eax, ebx, ecx, edx; false (all 0)
// without it.
bool Cpuid(std::uint32_t leaf, std::uint32_t regs[4]);
// The processor speed in MHz that the system reports ("cpu MHz" of /proc/cpuinfo); 0 when
// unknown.
std::uint32_t GetReportedCpuMhz();

// Shell folder ids that the program asks for.
constexpr int CSIDL_PERSONAL = 0x05;
constexpr int CSIDL_INTERNET_CACHE = 0x20;
constexpr int CSIDL_PROFILE = 0x28;
constexpr int CSIDL_APPDATA = 0x1a;
constexpr int CSIDL_LOCAL_APPDATA = 0x1c;
constexpr int CSIDL_PROGRAM_FILES = 0x26;
constexpr int CSIDL_PROGRAM_FILESX86 = 0x2a;
constexpr int CSIDL_PROGRAM_FILES_COMMON = 0x2b;

// The folder of a shell folder id, mapped to the user's XDG folders: documents
// (XDG_DOCUMENTS_DIR, else ~/Documents), application data ($XDG_CONFIG_HOME, else
// ~/.config), local application data ($XDG_DATA_HOME, else ~/.local/share), the profile (home),
// the internet cache ($XDG_CACHE_HOME, else ~/.cache), program files
// (/opt) and common program files (/usr/local/share). Empty for other ids or without a home.
std::string SHGetFolderPath(int csidl);

// A rectangle of screen pixels, right and bottom exclusive.
struct ScreenRect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
};

// The primary screen's size and the desktop's work area (the screen less its panels). The
// window layer measures them on the display once it runs (SetScreenMeasure); without one, as
// in the core's window-free programs, they are a screen of 1920 x 1080 with a 40-pixel panel
// at the bottom.
void GetPrimaryScreenSize(std::int32_t& width, std::int32_t& height);
ScreenRect GetDesktopWorkArea();
// Measures the screen and its work area; false when there is no screen to measure.
using ScreenMeasure = bool (*)(ScreenRect& screen, ScreenRect& workArea);
// The window layer's measure, or null for the fixed screen.
void SetScreenMeasure(ScreenMeasure measure);
// Bits per pixel of the screen: 32.
int GetScreenColorDepth();

// The face and height of a font record.
struct LogFont {
    std::int32_t height = 0; // negative: character height in pixels
    std::int32_t weight = 0; // 400 normal, 700 bold
    std::string faceName;
};

// The message font of the desktop: "Segoe UI", 12 pixels, normal weight (the face maps to a
// Linux font through fontconfig).
bool GetMessageFontRecord(LogFont& font);

// Splits a command line into arguments as Windows programs do: blanks separate, double quotes
// group, a backslash before a quote makes it literal.
std::vector<std::string> SplitCommandLine(const std::string& commandLine);
// Starts the program with the arguments as a new process that runs on by itself (no shell);
// false when it cannot be started.
bool StartDetachedProcess(const std::string& program, const std::vector<std::string>& arguments);

} // namespace plat
