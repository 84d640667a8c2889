#include "app/core/system/systeminfo.h"

#include "app/core/data/databuffer.h"
#include "framework/base/international.h"
#include "platform/system/codepage.h"
#include "platform/system/localeinfo.h"
#include "platform/system/perfcounter.h"
#include "platform/system/resources.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cctype>
#include <cstring>
#include <filesystem>

namespace {

// The maker's folder name below the user's and the system's folders.
constexpr const char* kMakerFolder = "Ardenix";
// The longest command line that RunProgram passes on (its buffer holds 1,024 bytes).
constexpr unsigned kMaxCommandLine = 1023;
// The code page that "not asked yet" stands for.
constexpr int kCodePageUnknown = -2;

std::atomic<SystemInfo*> globalSystemInfo{nullptr};
std::atomic<int> ansiCodePage{kCodePageUnknown};

// The folder's text without trailing separators ("/" stays for the root).
SString FolderText(const DirEntry& folder) {
    SString text = folder.GetFull();
    while (text.Len() > 1 && (text[text.Len() - 1] == '/' || text[text.Len() - 1] == '\\'))
        text.Erase(text.Len() - 1, 1);
    return text;
}

// The folder's sub-folder of that name.
DirEntry Subfolder(const DirEntry& folder, const SString& name) {
    SString text = FolderText(folder);
    if (text.Len() == 0 || text[text.Len() - 1] != '/')
        text += '/';
    return DirEntry(text + name);
}

// Registers of one identification leaf: eax, ebx, ecx, edx.
using CpuRegs = std::array<std::uint32_t, 4>;

CpuRegs CpuLeaf(std::uint32_t leaf) {
    CpuRegs regs{};
    plat::Cpuid(leaf, regs.data());
    return regs;
}

// Appends the four bytes of a register in memory order.
void AppendRegister(SString& text, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        const char c = static_cast<char>((value >> shift) & 0xFF);
        if (c != '\0')
            text += c;
    }
}

// The 12-character vendor text of leaf 0.
SString CpuVendor() {
    const CpuRegs leaf0 = CpuLeaf(0);
    SString vendor;
    AppendRegister(vendor, leaf0[1]);
    AppendRegister(vendor, leaf0[3]);
    AppendRegister(vendor, leaf0[2]);
    return vendor;
}

// Whether v + 1 is a power of two or three times a power of two.
bool IsOneBelowRoundSize(std::uint32_t v) {
    std::uint64_t next = static_cast<std::uint64_t>(v) + 1;
    while (next > 3 && (next & 1) == 0)
        next >>= 1;
    return next == 1 || next == 2 || next == 3;
}

// Memory (x, MB) against default hash size (y, MB): 16 x-points, 15 y-points.
constexpr std::array<std::uint32_t, 16> kHashX = {0,   16,  32,  48,   64,   96,   128,  256,
                                                  384, 512, 768, 1024, 2048, 4096, 8192, 16384};
constexpr std::array<std::uint32_t, 15> kHashY = {1,   2,   10,  28,   40,   64,   96,  192,
                                                  288, 432, 640, 1024, 1664, 3072, 6144};
// The hash size that stands for "no limit from the table".
constexpr std::uint32_t kUnlimited = 0xFFFFFFFFu;

// The table evaluated at m, truncated: straight lines between the points; the last interval
// continues the slope of the one before it.
std::uint32_t HashTableAt(std::uint32_t m) {
    const std::size_t last = kHashX.size() - 1;
    if (m > kHashX[last])
        return kUnlimited;
    if (m == kHashX[last])
        return static_cast<std::uint32_t>(static_cast<std::uint64_t>(m) * 6144 / 8192);
    std::size_t i = 0;
    while (m >= kHashX[i + 1])
        ++i;
    const std::uint64_t x0 = kHashX[i];
    const std::uint64_t dx = kHashX[i + 1] - x0;
    const std::uint64_t y0 = kHashY[i];
    const std::uint64_t dy = i + 1 < kHashY.size() ? kHashY[i + 1] - y0 : kHashY[i] - kHashY[i - 1];
    return static_cast<std::uint32_t>(y0 + dy * (m - x0) / dx);
}

// The usable memory in bytes: min(available commit + available physical, 80 % physical).
// The installed memory in bytes, 0 when unknown. It does not change while the program runs,
// so the system is asked once: default settings ask for it once for every engine entry.
std::uint64_t InstalledMemoryBytes() {
    static const std::uint64_t installed = [] {
        plat::MemoryStatus status;
        return plat::GlobalMemoryStatus(status) ? status.totalPhys : 0;
    }();
    return installed;
}

std::uint64_t UsableMemoryBytes() {
    plat::MemoryStatus status;
    if (!plat::GlobalMemoryStatus(status))
        return 0;
    const std::uint64_t available = status.availPageFile + status.availPhys;
    return std::min(available, status.totalPhys * 4 / 5);
}

} // namespace

// ---- SystemSnapshot ----

SystemSnapshot::SystemSnapshot() {
    plat::OsVersionInfoEx version;
    if (plat::GetVersionEx(version)) {
        minorVersion = static_cast<std::int32_t>(version.minorVersion);
        majorVersion = static_cast<std::int32_t>(version.majorVersion);
    }
    memoryMB = static_cast<std::int32_t>(GetPhysicalMemoryKB() / 1024);
    GetScreenSize(screenWidth, screenHeight);
}

void SystemSnapshot::Write(DataBuffer& buffer) const {
    for (std::int32_t value :
         {minorVersion, majorVersion, memoryMB, screenWidth, screenHeight, reserved1, reserved2})
        buffer.WriteInt(value);
}

bool SystemSnapshot::Read(DataBuffer& buffer) {
    for (std::int32_t* value : {&minorVersion, &majorVersion, &memoryMB, &screenWidth,
                                &screenHeight, &reserved1, &reserved2})
        *value = buffer.ReadInt();
    return true;
}

SString SystemSnapshot::Describe() const {
    SString text;
    if (majorVersion == 1) {
        text = "HTTP";
    } else if (majorVersion == 6) {
        text = "Vista";
    } else {
        text = "Win";
        const int version = majorVersion * 100 + minorVersion;
        switch (version) {
        case 400:
            text += "95/NT4";
            break;
        case 410:
            text += "98";
            break;
        case 490:
            text += "Me";
            break;
        case 500:
            text += "2K";
            break;
        case 501:
            text += "XP";
            break;
        case 502:
            text += "2k3S";
            break;
        default:
            text += majorVersion;
            text += ".";
            text += minorVersion;
            break;
        }
    }
    if (memoryMB != 0) {
        text += " ";
        text += memoryMB;
        text += "MB";
    }
    return text;
}

bool SystemSnapshot::IsMeOrLater() const {
    return majorVersion > 4 || (majorVersion == 4 && minorVersion >= 90);
}

bool SystemSnapshot::IsVersion490OrLater() const {
    const SystemInfo* info = GetSystemInfo();
    if (info == nullptr)
        return false;
    const std::int32_t major = info->GetBrowserMajorVersion();
    return major > 4 || (major == 4 && info->GetBrowserMinorVersion() >= 90);
}

// ---- SystemInfo ----

namespace {

// Number `index` (0 major, 1 minor) of a dotted version text; 0 when it is missing or no number.
std::int32_t BrowserVersionNumber(const SString& version, int index) {
    const std::string text = version.GetStr();
    std::size_t start = 0;
    for (int i = 0; i < index && start != std::string::npos; ++i) {
        start = text.find('.', start);
        if (start != std::string::npos)
            ++start;
    }
    if (start == std::string::npos)
        return 0;
    std::int32_t value = 0;
    for (std::size_t i = start;
         i < text.size() && i < start + 6 && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
        value = value * 10 + (text[i] - '0');
    return value;
}

} // namespace

std::int32_t SystemInfo::GetBrowserMajorVersion() const {
    return BrowserVersionNumber(browserVersion_, 0);
}

std::int32_t SystemInfo::GetBrowserMinorVersion() const {
    return BrowserVersionNumber(browserVersion_, 1);
}

SystemInfo::SystemInfo(const SString& programFile) : programFile_(programFile) {
    programFile_.ToAbs();
    programFolder_ = DirEntry(FolderText(programFile_.GetPath()));
    GetAppDataProgramFolder().MakeDir();
    GetMakerLocalAppDataFolder().MakeDir();
    const std::string documents = plat::SHGetFolderPath(plat::CSIDL_PERSONAL);
    documentsFolder_ = documents.empty() ? programFolder_ : DirEntry(SString(documents.c_str()));
    std::int32_t width = 0, height = 0;
    GetScreenSize(width, height);
    screenClass_ = width < 800 ? ScreenSmall : width <= 1000 ? ScreenMedium : ScreenLarge;
    plat::GetVersionEx(version_);
    SystemInfo* none = nullptr;
    globalSystemInfo.compare_exchange_strong(none, this);
}

SystemInfo::~SystemInfo() {
    SystemInfo* self = this;
    globalSystemInfo.compare_exchange_strong(self, nullptr);
}

void SystemInfo::AdjustBusyCount(bool up) {
    SpinLockGuard guard(busyLock_);
    busyCount_ += up ? 1 : -1;
}

std::int32_t SystemInfo::GetBusyCount() const {
    SpinLockGuard guard(busyLock_);
    return busyCount_;
}

International& SystemInfo::GetInternational() {
    if (!international_)
        international_ = std::make_unique<International>();
    return *international_;
}

bool SystemInfo::IsNT4OrEarlier() const {
    return version_.platformId == plat::VER_PLATFORM_WIN32_NT && version_.majorVersion <= 4;
}

bool SystemInfo::IsNT5OrLater() const {
    return version_.platformId == plat::VER_PLATFORM_WIN32_NT && version_.majorVersion > 4;
}

bool SystemInfo::IsNTPointRelease() const {
    return IsNT5OrLater() && version_.minorVersion != 0;
}

bool SystemInfo::IsVistaOrLaterWorkstation() const {
    return version_.platformId == plat::VER_PLATFORM_WIN32_NT &&
           version_.productType == plat::VER_NT_WORKSTATION && version_.majorVersion > 5;
}

bool SystemInfo::IsWindows95() const {
    return version_.platformId == plat::VER_PLATFORM_WIN32_WINDOWS && version_.minorVersion == 0;
}

bool SystemInfo::IsWindows98() const {
    return version_.platformId == plat::VER_PLATFORM_WIN32_WINDOWS && version_.minorVersion == 10;
}

SString SystemInfo::GetWindowsVersionText() const {
    const std::uint32_t major = version_.majorVersion;
    const std::uint32_t minor = version_.minorVersion;
    const bool workstation = version_.productType == plat::VER_NT_WORKSTATION;
    SString text = "Windows";
    switch (version_.platformId) {
    case plat::VER_PLATFORM_WIN32s:
        text += " Win32s";
        break;
    case plat::VER_PLATFORM_WIN32_WINDOWS:
        if (major == 4 && minor == 0)
            text += " 95";
        else if (minor == 10)
            text += " 98";
        else if (minor == 90)
            text += " Me";
        else
            text += " 95/98/Me";
        break;
    case plat::VER_PLATFORM_WIN32_NT:
        if (major == 3 || major == 4)
            text += " NT";
        else if (major == 5 && minor == 0)
            text += " 2000";
        else if (major == 5 && minor == 1)
            text += " XP";
        else if (major == 5 && minor == 2)
            text += workstation ? " XP x64" : " Server 2003";
        else if (major == 6)
            text += workstation ? " Vista" : " Server Longhorn";
        else
            text += " NT/2000/XP/Vista";
        break;
    default:
        break;
    }
    text += " ";
    text += static_cast<unsigned long>(major);
    text += ".";
    text += static_cast<unsigned long>(minor);
    if (!version_.servicePack.empty()) {
        text += " ";
        text += version_.servicePack.c_str();
    }
    return text;
}

bool SystemInfo::HasCpuid() {
    return plat::HasCpuid();
}

bool SystemInfo::IsIntel() {
    return HasCpuid() && CpuVendor() == "GenuineIntel";
}

bool SystemInfo::HasHyperThreading() {
    if (!IsIntel())
        return false;
    const CpuRegs leaf1 = CpuLeaf(1);
    const std::uint32_t family = (leaf1[0] >> 8) & 0xF;
    const std::uint32_t extendedFamily = (leaf1[0] >> 20) & 0xFF;
    if (family != 0xF && extendedFamily == 0)
        return false;
    return (leaf1[3] & (1u << 28)) != 0;
}

std::uint32_t SystemInfo::GetLogicalPerPackage() {
    if (!HasHyperThreading())
        return 1;
    return (CpuLeaf(1)[1] >> 16) & 0xFF;
}

std::uint32_t SystemInfo::GetApicId() {
    if (!HasHyperThreading())
        return 255;
    return (CpuLeaf(1)[1] >> 24) & 0xFF;
}

int SystemInfo::CountProcessors(std::uint32_t& perPackage, std::uint32_t& count) {
    count = GetProcessorCount();
    if (!HasHyperThreading()) {
        perPackage = count;
        return 0;
    }
    perPackage = GetLogicalPerPackage();
    if (perPackage == 0)
        return 0;
    std::uint64_t processMask = 0;
    const std::uint64_t systemMask = count >= 64 ? ~0ull : (1ull << count) - 1;
    if (!plat::GetProcessAffinityMask(&processMask) || processMask != systemMask) {
        count = 255;
        return 4;
    }
    std::uint32_t logicalBits = 1;
    while (logicalBits < perPackage)
        logicalBits <<= 1;
    const std::uint32_t logicalMask = logicalBits - 1;
    bool anyLogical = false;
    for (int cpu = 0; cpu < 64; ++cpu) {
        const std::uint64_t bit = 1ull << cpu;
        if ((processMask & bit) == 0 || !plat::SetProcessAffinityMask(bit))
            continue;
        plat::SwitchToThread();
        anyLogical = anyLogical || (GetApicId() & logicalMask) != 0;
    }
    plat::SetProcessAffinityMask(processMask);
    if (perPackage == 1)
        return 2;
    if (!anyLogical)
        return 3;
    count /= perPackage;
    return 1;
}

bool SystemInfo::HasMmx() {
    if (!HasCpuid() || CpuLeaf(0)[0] == 0)
        return false;
    return (CpuLeaf(1)[3] & (1u << 23)) != 0;
}

SString SystemInfo::GetCpuName() {
    if (!HasCpuid())
        return SString();
    if (CpuLeaf(0x80000000u)[0] < 0x80000004u)
        return CpuVendor();
    SString brand;
    for (std::uint32_t leaf = 0x80000002u; leaf <= 0x80000004u; ++leaf)
        for (std::uint32_t value : CpuLeaf(leaf))
            AppendRegister(brand, value);
    return brand;
}

std::uint32_t SystemInfo::GetCpuSpeedMHz() {
    if (const std::uint32_t reported = plat::GetReportedCpuMhz(); reported != 0)
        return reported;
    std::int64_t frequency = 0;
    if (plat::QueryPerformanceFrequency(&frequency) && frequency / 1000000 > 999)
        return static_cast<std::uint32_t>(frequency / 1000000);
    return 0;
}

std::uint32_t SystemInfo::GetProcessorCount() {
    return plat::GetNumberOfProcessors();
}

bool SystemInfo::IsWow64() {
    return false;
}

bool SystemInfo::IsCentralEuropeanCodePage() {
    const int codePage = GetAnsiCodePage();
    return codePage == 1250 || codePage == 28592;
}

bool SystemInfo::IsCyrillicCodePage() {
    const int codePage = GetAnsiCodePage();
    return codePage == 1251 || codePage == 28595;
}

bool SystemInfo::IsGermanLocale() {
    return plat::GetProfileInt("intl", "iCountry", 0) == 49;
}

int SystemInfo::GetColorDepth() {
    return plat::GetScreenColorDepth();
}

DirEntry SystemInfo::GetSpecialFolder(int shellFolderId) const {
    const std::string folder = plat::SHGetFolderPath(shellFolderId);
    return folder.empty() ? programFolder_ : DirEntry(SString(folder.c_str()));
}

DirEntry SystemInfo::GetMakerFolder() const {
    return Subfolder(documentsFolder_, kMakerFolder);
}

DirEntry SystemInfo::GetNoGamesFolder() const {
    return Subfolder(GetMakerFolder(), "NoGames");
}

DirEntry SystemInfo::GetMakerCommonFilesFolder() const {
    return Subfolder(GetSpecialFolder(plat::CSIDL_PROGRAM_FILES_COMMON), kMakerFolder);
}

DirEntry SystemInfo::GetMakerAppDataFolder() const {
    return Subfolder(GetSpecialFolder(plat::CSIDL_APPDATA), kMakerFolder);
}

DirEntry SystemInfo::GetMakerLocalAppDataFolder() const {
    return Subfolder(GetSpecialFolder(plat::CSIDL_LOCAL_APPDATA), kMakerFolder);
}

DirEntry SystemInfo::GetUpdatesFolder() const {
    return Subfolder(GetMakerAppDataFolder(), "Updates");
}

DirEntry SystemInfo::GetClientFolder() const {
    return Subfolder(GetMakerAppDataFolder(), "Client");
}

DirEntry SystemInfo::GetAppDataProgramFolder() const {
    return Subfolder(GetMakerAppDataFolder(), programFile_.GetBase());
}

DirEntry SystemInfo::GetProgramFilesFolder() const {
    return GetSpecialFolder(plat::CSIDL_PROGRAM_FILES);
}

DirEntry SystemInfo::GetProgramFilesX86Folder() const {
    return GetSpecialFolder(plat::CSIDL_PROGRAM_FILESX86);
}

DirEntry SystemInfo::GetProgramParentFolder() const {
    const SString text = FolderText(programFolder_);
    const unsigned slash = text.SearchFromEnd('/');
    if (slash == StringNotFound || slash == 0)
        return programFolder_;
    return DirEntry(text.Copy(0, slash));
}

DirEntry SystemInfo::GetDataParentFolder() const {
    const DirEntry parent = GetProgramParentFolder();
    std::error_code error;
    const std::filesystem::path besideProgram(FolderText(parent).GetStr());
    if (std::filesystem::is_directory(besideProgram / "3d", error))
        return parent;
    const std::filesystem::path resources(plat::GetResourceFolder());
    if (!resources.empty() && std::filesystem::is_directory(resources / "3d", error))
        return DirEntry(SString(resources.string().c_str()));
    return parent;
}

SystemInfo* GetSystemInfo() {
    return globalSystemInfo.load();
}

// ---- Code page, screen, fonts ----

int GetAnsiCodePage() {
    int codePage = ansiCodePage.load();
    if (codePage == kCodePageUnknown) {
        const unsigned asked = plat::GetACP();
        codePage = asked == 0 ? -1 : static_cast<int>(asked);
        ansiCodePage.store(codePage);
    }
    return codePage;
}

void OverrideAnsiCodePage(int codePage) {
    ansiCodePage.store(codePage);
}

void GetScreenSize(std::int32_t& width, std::int32_t& height) {
    plat::GetPrimaryScreenSize(width, height);
}

plat::ScreenRect GetWorkArea() {
    return plat::GetDesktopWorkArea();
}

void ClampWindowPosition(std::int32_t& x, std::int32_t& y, std::int32_t screenWidth,
                         std::int32_t screenHeight) {
    x = std::min(std::max(x, -10), screenWidth - 200);
    y = std::min(std::max(y, -10), screenHeight - 200);
}

bool IsAppThemed() {
    return false;
}

bool GetMessageFont(plat::LogFont& font) {
    return plat::GetMessageFontRecord(font);
}

SString GetMessageFontName() {
    plat::LogFont font;
    return GetMessageFont(font) ? SString(font.faceName.c_str()) : SString();
}

int GetInternetExplorerMajorVersion() {
    return 0;
}

// ---- Programs ----

bool RunProgram(const SString& programFile, const SString& commandLine) {
    if (commandLine.Len() > kMaxCommandLine)
        return false;
    std::vector<std::string> arguments = plat::SplitCommandLine(commandLine.GetStr());
    std::string program = programFile.GetStr();
    if (program.empty()) {
        if (arguments.empty())
            return false;
        program = arguments.front();
        arguments.erase(arguments.begin());
    }
    return plat::StartDetachedProcess(program, arguments);
}

bool RunProgramElevated(const SString& programFile, const SString& parameters) {
    return false;
}

// ---- Lists of texts separated by zero bytes ----

SString GetListString(const char* list, int index) {
    const char* text = list;
    for (int i = 0; i < index; ++i) {
        const char* next = text + std::strlen(text) + 1;
        if (*next == '\0')
            break;
        text = next;
    }
    return SString(text);
}

int CountListStrings(const char* list, int length) {
    int zeros = 0;
    for (int i = 0; i < length - 1; ++i)
        zeros += list[i] == '\0' ? 1 : 0;
    return zeros;
}

bool AppendListString(char* buffer, int capacity, const SString& text) {
    int end = 0;
    while (end < capacity && buffer[end] != '\0')
        end += static_cast<int>(strnlen(buffer + end, capacity - end)) + 1;
    if (end + static_cast<int>(text.Len()) + 2 > capacity)
        return false;
    std::memcpy(buffer + end, text.GetStr(), text.Len());
    buffer[end + text.Len()] = '\0';
    buffer[end + text.Len() + 1] = '\0';
    return true;
}

int LowestSetBit(std::uint32_t mask) {
    for (int bit = 0; bit < 32; ++bit)
        if ((mask & (1u << bit)) != 0)
            return bit;
    return 32;
}

DirEntry GetDriveOfVolumeEvent(const DeviceEvent& event) {
    if (event.deviceType != DeviceTypeVolume)
        return DirEntry();
    const int bit = LowestSetBit(event.unitMask);
    if (bit >= 26)
        return DirEntry();
    SString drive(static_cast<char>('A' + bit));
    drive += ":/";
    return DirEntry(drive);
}

// ---- Memory ----

std::uint32_t GetPhysicalMemoryKB() {
    return static_cast<std::uint32_t>(
        std::min<std::uint64_t>(InstalledMemoryBytes() / 1024, 0xFFFFFFFFu));
}

std::uint32_t GetTotalPhysicalMemoryMB() {
    return static_cast<std::uint32_t>(InstalledMemoryBytes() >> 20);
}

std::uint64_t GetUsableMemory(int percent) {
    return UsableMemoryBytes() * static_cast<std::uint64_t>(percent) / 100;
}

std::uint32_t GetUsableMemoryMB() {
    return static_cast<std::uint32_t>(UsableMemoryBytes() >> 20);
}

std::uint32_t HashSizeForMemoryMB(std::uint32_t memoryMB) {
    std::uint32_t m = memoryMB;
    if (m > 8 && IsOneBelowRoundSize(m))
        m += 1;
    std::uint32_t h = HashTableAt(m);
    h = std::min(h, static_cast<std::uint32_t>(static_cast<std::uint64_t>(m) * 4 / 5));
    if (h == 0)
        return 1;
    if (h > 8 && IsOneBelowRoundSize(h))
        return h + 1;
    return h;
}

std::uint32_t GetDefaultHashSizeMB(bool largeMemory) {
    std::uint32_t m = GetPhysicalMemoryKB() / 1024;
    if (largeMemory && SystemInfo::IsWow64())
        m = GetTotalPhysicalMemoryMB();
    return HashSizeForMemoryMB(m);
}

std::uint32_t HashSizePow2Of(std::uint32_t hashMB) {
    for (std::uint32_t size = 1u << 12; size >= 2; size >>= 1)
        if (size <= hashMB)
            return size;
    return 1;
}

std::uint32_t GetDefaultHashSizePow2() {
    return HashSizePow2Of(GetDefaultHashSizeMB(false));
}

// ---- Server report ----

void BuildSystemReportMessage(DataBuffer& payload, const SystemInfo& info,
                              const ProgramVersionRecord& version, const DefaultUser& user) {
    payload.BeginBlock();
    payload.WriteInt(static_cast<std::int32_t>(GetPhysicalMemoryKB() / 1024));
    payload.WriteInt(static_cast<std::int32_t>(SystemInfo::GetProcessorCount()));
    for (std::uint16_t part : version.parts)
        payload.WriteShort(static_cast<std::int16_t>(part));
    for (std::uint32_t number : version.numbers)
        payload.WriteInt(static_cast<std::int32_t>(number));
    payload.WriteString(info.GetWindowsVersionText());
    for (const SString* text :
         {&user.firstName, &user.lastName, &user.organisation, &user.computerName})
        payload.WriteString(*text);
    payload.EndBlock();
}
