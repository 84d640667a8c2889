/*
 * Answers questions about the machine from Linux sources: uname, the /proc text files, the cpuid
 * instruction and environment variables, with fixed values where none of these applies. The
 * readers keep no state, so each call asks again. The one thing shared between calls is the screen
 * measure, a function pointer that the size and work-area queries go through. Command lines are
 * split here too, and programs are started without a shell from a ready argument list.
 */
#include "platform/system/sysinfo.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <thread>

#include <spawn.h>
#include <sys/utsname.h>
#include <sys/wait.h>

#if defined(__i386__) || defined(__x86_64__)
#include <cpuid.h>
#endif

extern char** environ;

namespace plat {

namespace {

// The values of /proc/meminfo in bytes, by key; 0 for a key it lacks.
struct MemInfo {
    std::uint64_t total = 0;
    std::uint64_t available = 0;
    std::uint64_t swapTotal = 0;
    std::uint64_t swapFree = 0;
};

bool ReadMemInfo(MemInfo& info) {
    std::ifstream file("/proc/meminfo");
    if (!file)
        return false;
    std::string key;
    std::uint64_t kilobytes = 0;
    std::string unit;
    // A line such as "MemTotal: 2048 kB" gives the key with its colon and the number 2048, stored
    // as 2097152 bytes. The loop ends at the first line that has no number after its key.
    while (file >> key >> kilobytes) {
        // Takes the rest of the line, unit included, so that the next key is read from the start
        // of a line, also after lines without a unit.
        std::getline(file, unit);
        const std::uint64_t bytes = kilobytes * 1024;
        if (key == "MemTotal:")
            info.total = bytes;
        else if (key == "MemAvailable:")
            info.available = bytes;
        else if (key == "SwapTotal:")
            info.swapTotal = bytes;
        else if (key == "SwapFree:")
            info.swapFree = bytes;
    }
    // A total of 0 means that the key was not found, which counts as a failed read.
    return info.total != 0;
}

// The environment variable's value, or empty.
std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

// The documents folder named in ~/.config/user-dirs.dirs, or ~/Documents.
std::string DocumentsFolder(const std::string& home, const std::string& configHome) {
    std::ifstream file(configHome + "/user-dirs.dirs");
    std::string line;
    const std::string key = "XDG_DOCUMENTS_DIR=\"";
    while (std::getline(file, line)) {
        // An empty line fails the comparison first, so back() is not reached on an empty string.
        if (line.compare(0, key.size(), key) != 0 || line.back() != '"')
            continue;
        // The key with its opening quote has 19 characters. XDG_DOCUMENTS_DIR="$HOME/Docs" has 30,
        // so 30 - 19 - 1 = 10 characters are taken: $HOME/Docs. With the home /home/u this becomes
        // /home/u/Docs.
        std::string folder = line.substr(key.size(), line.size() - key.size() - 1);
        if (folder.compare(0, 5, "$HOME") == 0)
            folder = home + folder.substr(5);
        // Only an absolute folder is accepted; after an empty or relative one the search goes on
        // with the next line.
        if (!folder.empty() && folder[0] == '/')
            return folder;
    }
    return home + "/Documents";
}

} // namespace

bool GetVersionEx(OsVersionInfoEx& info) {
    utsname name{};
    if (uname(&name) != 0)
        return false;
    info.platformId = VER_PLATFORM_WIN32_NT;
    info.majorVersion = 6;
    info.minorVersion = 1;
    info.productType = VER_NT_WORKSTATION;
    unsigned major = 0, minor = 0, patch = 0;
    // A release "6.8.12-generic" gives the patch 12; parts that cannot be read stay 0.
    std::sscanf(name.release, "%u.%u.%u", &major, &minor, &patch);
    info.buildNumber = patch;
    info.servicePack = std::string("Linux ") + name.release;
    return true;
}

bool GlobalMemoryStatus(MemoryStatus& status) {
    MemInfo info;
    if (!ReadMemInfo(info))
        return false;
    status.totalPhys = info.total;
    status.availPhys = info.available;
    status.totalPageFile = info.total + info.swapTotal;
    status.availPageFile = info.available + info.swapFree;
    return true;
}

bool GlobalMemoryStatusEx(MemoryStatus& status) {
    return GlobalMemoryStatus(status);
}

bool HasCpuid() {
#if defined(__i386__) || defined(__x86_64__)
    return __get_cpuid_max(0, nullptr) != 0;
#else
    return false;
#endif
}

bool Cpuid(std::uint32_t leaf, std::uint32_t regs[4]) {
    // Cleared before any test, so that both false returns leave zeros.
    regs[0] = regs[1] = regs[2] = regs[3] = 0;
#if defined(__i386__) || defined(__x86_64__)
    if (!HasCpuid())
        return false;
    __cpuid(leaf, regs[0], regs[1], regs[2], regs[3]);
    return true;
#else
    return false;
#endif
}

std::uint32_t GetReportedCpuMhz() {
    std::ifstream file("/proc/cpuinfo");
    std::string line;
    while (std::getline(file, line)) {
        if (line.compare(0, 7, "cpu MHz") != 0)
            continue;
        const auto colon = line.find(':');
        if (colon == std::string::npos)
            return 0;
        // Adding 0.5 before the cast rounds to the nearest number: 2893.6 becomes 2894. The first
        // matching line decides, so the speed is that of the first processor listed.
        return static_cast<std::uint32_t>(std::strtod(line.c_str() + colon + 1, nullptr) + 0.5);
    }
    return 0;
}

std::string SHGetFolderPath(int csidl) {
    const std::string home = Env("HOME");
    // A variable that is set but empty counts as unset, because Env answers both with an empty
    // string.
    const std::string configHome =
        Env("XDG_CONFIG_HOME").empty() ? home + "/.config" : Env("XDG_CONFIG_HOME");
    const std::string dataHome =
        Env("XDG_DATA_HOME").empty() ? home + "/.local/share" : Env("XDG_DATA_HOME");
    // These folders do not depend on the user, so they are answered before the test for a home.
    switch (csidl) {
    case CSIDL_PROGRAM_FILES:
    case CSIDL_PROGRAM_FILESX86:
        return "/opt";
    case CSIDL_PROGRAM_FILES_COMMON:
        return "/usr/local/share";
    default:
        break;
    }
    // Without a home the defaults above would be paths such as "/.config" in the root folder. The
    // answer is then empty even for a folder whose own XDG variable is set.
    if (home.empty())
        return std::string();
    switch (csidl) {
    case CSIDL_PERSONAL:
        return DocumentsFolder(home, configHome);
    case CSIDL_APPDATA:
        return configHome;
    case CSIDL_LOCAL_APPDATA:
        return dataHome;
    case CSIDL_PROFILE:
        return home;
    case CSIDL_INTERNET_CACHE:
        return Env("XDG_CACHE_HOME").empty() ? home + "/.cache" : Env("XDG_CACHE_HOME");
    default:
        return std::string();
    }
}

namespace {

std::atomic<ScreenMeasure> screenMeasure{nullptr};

// The measured screen and work area, else the fixed ones.
void MeasureScreen(ScreenRect& screen, ScreenRect& workArea) {
    // Loaded once, so that the pointer tested is the pointer called even if another thread
    // replaces it meanwhile.
    const ScreenMeasure measure = screenMeasure.load();
    // When the measure fails, both rectangles are overwritten, so nothing it may have written is
    // left.
    if (measure == nullptr || !measure(screen, workArea)) {
        screen = ScreenRect{0, 0, 1920, 1080};
        workArea = ScreenRect{0, 0, 1920, 1040};
    }
}

} // namespace

void SetScreenMeasure(ScreenMeasure measure) {
    screenMeasure.store(measure);
}

void GetPrimaryScreenSize(std::int32_t& width, std::int32_t& height) {
    ScreenRect screen;
    ScreenRect workArea;
    MeasureScreen(screen, workArea);
    width = screen.right - screen.left;
    height = screen.bottom - screen.top;
}

ScreenRect GetDesktopWorkArea() {
    ScreenRect screen;
    ScreenRect workArea;
    MeasureScreen(screen, workArea);
    return workArea;
}

int GetScreenColorDepth() {
    return 32;
}

bool GetMessageFontRecord(LogFont& font) {
    font.height = -12;
    font.weight = 400;
    font.faceName = "Segoe UI";
    return true;
}

std::vector<std::string> SplitCommandLine(const std::string& commandLine) {
    std::vector<std::string> arguments;
    std::string current;
    // Kept apart from the text, so that "" gives an empty argument while a run of blanks gives
    // none.
    bool inArgument = false;
    bool quoted = false;
    for (std::size_t i = 0; i < commandLine.size(); ++i) {
        const char c = commandLine[i];
        // Only a backslash directly before a quote is special: C:\dir keeps its backslash. The
        // text a "b c" \"d splits into a, b c and "d.
        if (c == '\\' && i + 1 < commandLine.size() && commandLine[i + 1] == '"') {
            current += '"';
            inArgument = true;
            ++i;
        } else if (c == '"') {
            quoted = !quoted;
            inArgument = true;
        } else if ((c == ' ' || c == '\t') && !quoted) {
            if (inArgument)
                arguments.push_back(current);
            current.clear();
            inArgument = false;
        } else {
            current += c;
            inArgument = true;
        }
    }
    // Ends the last argument, which has no blank after it; an unclosed quote runs to the end of
    // the line.
    if (inArgument)
        arguments.push_back(current);
    return arguments;
}

bool StartDetachedProcess(const std::string& program, const std::vector<std::string>& arguments) {
    if (program.empty())
        return false;
    std::vector<char*> argv;
    // The list borrows the strings' memory, which outlives the spawn call. The program's name
    // comes first and a null pointer ends the list, as the spawn functions require.
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    // A name with a slash is used as a path; any other is searched for in PATH.
    const bool hasFolder = program.find('/') != std::string::npos;
    const int error =
        hasFolder ? posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ)
                  : posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
    if (error != 0)
        return false;
    // The program runs on by itself; a waiting thread reaps it when it ends.
    std::thread([pid] {
        // The pid is captured by copy, as the function returns without waiting for the program.
        // Until waitpid collects it, an ended child stays in the process table.
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

} // namespace plat
