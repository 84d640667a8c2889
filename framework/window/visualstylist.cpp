#include "framework/window/visualstylist.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace {

using ThemeHandle = void*;
using HDC = plat::HDC;
using HWND = plat::HWND;
using RECT = plat::RECT;

// The platform's colour property of text colours.
constexpr int TextColorProperty = 3803;
// Options of DrawThemeBackgroundEx.
constexpr unsigned long DtbgClipRect = 1;
constexpr unsigned long DtbgDrawSolid = 2;
constexpr unsigned long DtbgOmitBorder = 4;
constexpr unsigned long DtbgOmitContent = 8;

// A 16-bit copy of the text for the platform.
std::u16string Wide(const SString& text) {
    std::unique_ptr<char16_t[]> units(text.CreateWCHARArr());
    return std::u16string(units.get());
}

// The version block of DllGetVersion: size, major, minor, build, platform.
struct DllVersionInfo {
    std::uint32_t size = 20;
    std::uint32_t major = 0;
    std::uint32_t minor = 0;
    std::uint32_t build = 0;
    std::uint32_t platformId = 0;
};

Color ColorOfWord(std::uint32_t word) {
    return Color(static_cast<unsigned long>(word & 0xFFFFFF));
}

RECT RectOf(const CRectangle& rect) {
    return RECT{rect.Left(), rect.Top(), rect.Right(), rect.Bottom()};
}

} // namespace

// ---- LibraryLoader ----

LibraryLoader::LibraryLoader(const SString& name) : module(plat::LoadLibrary(name.GetStr())) {}

LibraryLoader::~LibraryLoader() {
    plat::FreeLibrary(module);
}

plat::FARPROC LibraryLoader::GetProcAddress(const SString& name) const {
    return module ? plat::GetProcAddress(module, name.GetStr()) : nullptr;
}

bool LibraryLoader::BOOLFunc(const SString& name) const {
    const auto function = reinterpret_cast<int (*)()>(GetProcAddress(name));
    return function != nullptr && function() != 0;
}

bool LibraryLoader::FillVersion(int& major, int& minor) const {
    major = -1;
    minor = -1;
    const auto function =
        reinterpret_cast<long (*)(DllVersionInfo*)>(GetProcAddress("DllGetVersion"));
    if (function == nullptr)
        return false;
    DllVersionInfo info;
    if (function(&info) != 0)
        return false;
    major = static_cast<int>(info.major);
    minor = static_cast<int>(info.minor);
    return true;
}

int LibraryLoader::GetMajorVersion() const {
    int major = -1;
    int minor = -1;
    FillVersion(major, minor);
    return major;
}

namespace {

// The system library of Kernel32Loader, kept reversed.
SString ReversedKernelName() {
    std::string name = "lld.23lenrek";
    std::reverse(name.begin(), name.end());
    return SString(name.c_str());
}

} // namespace

Kernel32Loader::Kernel32Loader() : LibraryLoader(ReversedKernelName()) {}

// ---- UXThemeLib ----

UXThemeLib::UXThemeLib() : LibraryLoader("uxtheme.dll") {}

bool UXThemeLib::IsThemeActive() const {
    return BOOLFunc("IsThemeActive");
}

bool UXThemeLib::IsAppThemed() const {
    return BOOLFunc("IsAppThemed");
}

void* UXThemeLib::OpenThemeData(HWND hwnd, const SString& classList) {
    const auto function =
        reinterpret_cast<ThemeHandle (*)(HWND, const char16_t*)>(GetProcAddress("OpenThemeData"));
    return function ? function(hwnd, Wide(classList).c_str()) : nullptr;
}

void UXThemeLib::CloseThemeData(void* theme) {
    if (theme == nullptr)
        return;
    if (const auto function =
            reinterpret_cast<long (*)(ThemeHandle)>(GetProcAddress("CloseThemeData")))
        function(theme);
}

long UXThemeLib::DrawThemeBackground(void* theme, HDC dc, int part, int state, const RECT* rect,
                                     const RECT* clip) {
    const auto function =
        reinterpret_cast<long (*)(ThemeHandle, HDC, int, int, const RECT*, const RECT*)>(
            GetProcAddress("DrawThemeBackground"));
    return function ? function(theme, dc, part, state, rect, clip) : 0;
}

long UXThemeLib::DrawThemeBackgroundEx(void* theme, HDC dc, int part, int state, const RECT* rect,
                                       const DTBGOPTS* options) {
    const auto function =
        reinterpret_cast<long (*)(ThemeHandle, HDC, int, int, const RECT*, const DTBGOPTS*)>(
            GetProcAddress("DrawThemeBackgroundEx"));
    return function ? function(theme, dc, part, state, rect, options) : 0;
}

long UXThemeLib::DrawThemeEdge(void* theme, HDC dc, int part, int state, const RECT* rect,
                               unsigned edge, unsigned flags, RECT* content) {
    const auto function =
        reinterpret_cast<long (*)(ThemeHandle, HDC, int, int, const RECT*, unsigned, unsigned,
                                  RECT*)>(GetProcAddress("DrawThemeEdge"));
    return function ? function(theme, dc, part, state, rect, edge, flags, content) : 0;
}

bool UXThemeLib::IsThemeBackgroundPartiallyTransparent(void* theme, int part, int state) const {
    const auto function = reinterpret_cast<int (*)(ThemeHandle, int, int)>(
        GetProcAddress("IsThemeBackgroundPartiallyTransparent"));
    return function != nullptr && function(theme, part, state) != 0;
}

long UXThemeLib::DrawThemeParentBackground(HWND hwnd, HDC dc, const RECT* rect) {
    const auto function = reinterpret_cast<long (*)(HWND, HDC, const RECT*)>(
        GetProcAddress("DrawThemeParentBackground"));
    return function ? function(hwnd, dc, rect) : 0;
}

long UXThemeLib::GetThemeBackgroundContentRect(void* theme, HDC dc, int part, int state,
                                               const RECT* bounds, RECT* content) {
    const auto function =
        reinterpret_cast<long (*)(ThemeHandle, HDC, int, int, const RECT*, RECT*)>(
            GetProcAddress("GetThemeBackgroundContentRect"));
    return function ? function(theme, dc, part, state, bounds, content) : 0;
}

void UXThemeLib::SetThemeAppProperties(unsigned long flags) {
    if (const auto function =
            reinterpret_cast<void (*)(unsigned long)>(GetProcAddress("SetThemeAppProperties")))
        function(flags);
}

void UXThemeLib::DisableThemes(HWND hwnd) {
    if (const auto function = reinterpret_cast<long (*)(HWND, const char16_t*, const char16_t*)>(
            GetProcAddress("SetWindowTheme")))
        function(hwnd, u"", u"");
}

void UXThemeLib::DisableThemes(plat::CWnd* window) {
    if (window != nullptr)
        DisableThemes(window->m_hWnd);
}

void UXThemeLib::EnableThemeDialogTexture(HWND hwnd, bool enable, bool tab) {
    const unsigned long flags = tab ? (enable ? 6 : 5) : (enable ? 2 : 1);
    if (const auto function = reinterpret_cast<long (*)(HWND, unsigned long)>(
            GetProcAddress("EnableThemeDialogTexture")))
        function(hwnd, flags);
}

bool UXThemeLib::IsThemeDialogTextureEnabled(HWND hwnd) {
    const auto function =
        reinterpret_cast<int (*)(HWND)>(GetProcAddress("IsThemeDialogTextureEnabled"));
    return function != nullptr && function(hwnd) != 0;
}

SString UXThemeLib::GetCurrentThemeName() const {
    const auto function =
        reinterpret_cast<long (*)(char16_t*, int, char16_t*, int, char16_t*, int)>(
            GetProcAddress("GetCurrentThemeName"));
    if (function == nullptr)
        return SString("?");
    std::array<char16_t, 255> file{};
    std::array<char16_t, 255> scheme{};
    std::array<char16_t, 255> size{};
    if (function(file.data(), 255, scheme.data(), 255, size.data(), 255) != 0)
        return SString("?");
    std::string name;
    for (char16_t unit : scheme) {
        if (unit == 0)
            break;
        name += unit < 256 ? static_cast<char>(unit) : '?';
    }
    return SString(name.c_str());
}

Color UXThemeLib::GetThemeSysColor(void* theme, int colourId) {
    const auto function =
        reinterpret_cast<std::uint32_t (*)(ThemeHandle, int)>(GetProcAddress("GetThemeSysColor"));
    return function ? ColorOfWord(function(theme, colourId)) : Color(0u, 0u, 0u);
}

Color UXThemeLib::GetThemeSysColor(void* theme, int colourId) const {
    const auto function =
        reinterpret_cast<std::uint32_t (*)(ThemeHandle, int)>(GetProcAddress("GetThemeSysColor"));
    return function ? ColorOfWord(function(theme, colourId)) : Color(0xFFFFu, 0xFFFFu, 0xFFFFu);
}

Color UXThemeLib::GetThemeColor(void* theme, int part, int state) {
    const auto function = reinterpret_cast<long (*)(ThemeHandle, int, int, int, std::uint32_t*)>(
        GetProcAddress("GetThemeColor"));
    std::uint32_t word = 0;
    if (function == nullptr || function(theme, part, state, TextColorProperty, &word) != 0)
        return Color(0xFFFFu, 0xFFFFu, 0xFFFFu);
    return ColorOfWord(word);
}

long UXThemeLib::DrawThemeText(void* theme, HDC dc, int part, int state, const SString& text,
                               unsigned long flags, unsigned long flags2, const RECT* rect) {
    const auto function =
        reinterpret_cast<long (*)(ThemeHandle, HDC, int, int, const char16_t*, int, unsigned long,
                                  unsigned long, const RECT*)>(GetProcAddress("DrawThemeText"));
    return function ? function(theme, dc, part, state, Wide(text).c_str(), -1, flags, flags2, rect)
                    : 0;
}

bool UXThemeLib::SetWindowTheme(HWND hwnd, const SString& appName, const SString& idList) {
    const auto function = reinterpret_cast<long (*)(HWND, const char16_t*, const char16_t*)>(
        GetProcAddress("SetWindowTheme"));
    return function != nullptr && function(hwnd, Wide(appName).c_str(), Wide(idList).c_str()) == 0;
}

// ---- VisualStylist ----

VisualStylist::VisualStylist(HWND window, const SString& classes, int themePart, int themeState)
    : hwnd(window), part(themePart), state(themeState), classList(classes) {
    Open();
}

VisualStylist::VisualStylist(HWND window) : hwnd(window), classList("") {
    library = new UXThemeLib;
    theme = library->OpenThemeData(hwnd, "Dialog");
    if (theme == nullptr) {
        delete library;
        library = nullptr;
    }
}

// Copies open their own theme and library, so that each closes and frees only its own.
VisualStylist::VisualStylist(const VisualStylist& other)
    : hwnd(other.hwnd), part(other.part), state(other.state), classList(other.classList) {
    if (other.IsValid())
        Open();
}

VisualStylist& VisualStylist::operator=(const VisualStylist& other) {
    if (this == &other)
        return *this;
    if (library) {
        library->CloseThemeData(theme);
        delete library;
    }
    library = nullptr;
    theme = nullptr;
    hwnd = other.hwnd;
    part = other.part;
    state = other.state;
    classList = other.classList;
    if (other.IsValid())
        Open();
    return *this;
}

VisualStylist::~VisualStylist() {
    if (library) {
        library->CloseThemeData(theme);
        delete library;
    }
}

void VisualStylist::Open() {
    library = new UXThemeLib;
    theme = library->OpenThemeData(hwnd, classList);
    if (theme == nullptr) {
        delete library;
        library = nullptr;
    }
}

void VisualStylist::DrawBackground(HDC dc, const CRectangle& rect) const {
    if (!IsValid())
        return;
    const RECT area = RectOf(rect);
    if (library->IsThemeBackgroundPartiallyTransparent(theme, part, state))
        library->DrawThemeParentBackground(hwnd, dc, &area);
    library->DrawThemeBackground(theme, dc, part, state, &area, nullptr);
}

void VisualStylist::DrawBackgroundEx(HDC dc, const CRectangle& rect, DTBGOPTS* options) const {
    if (!IsValid())
        return;
    const RECT area = RectOf(rect);
    if (library->IsThemeBackgroundPartiallyTransparent(theme, part, state))
        library->DrawThemeParentBackground(hwnd, dc, &area);
    library->DrawThemeBackgroundEx(theme, dc, part, state, &area, options);
}

void VisualStylist::DrawBackgroundSolid(HDC dc, const CRectangle& rect) const {
    DTBGOPTS options;
    options.dwFlags = DtbgDrawSolid;
    DrawBackgroundEx(dc, rect, &options);
}

void VisualStylist::DrawWithoutEdge(HDC dc, const CRectangle& rect) const {
    DTBGOPTS options;
    options.dwFlags = DtbgOmitBorder;
    DrawBackgroundEx(dc, rect, &options);
}

void VisualStylist::DrawEdgeOnly(HDC dc, const CRectangle& rect) const {
    DTBGOPTS options;
    options.dwFlags = DtbgOmitContent;
    DrawBackgroundEx(dc, rect, &options);
}

void VisualStylist::DrawClipped(HDC dc, const CRectangle& rect, const CRectangle& clip) const {
    DTBGOPTS options;
    options.dwFlags = DtbgClipRect | DtbgDrawSolid | DtbgOmitBorder;
    options.rcClip[0] = clip.Left();
    options.rcClip[1] = clip.Top();
    options.rcClip[2] = clip.Right();
    options.rcClip[3] = clip.Bottom();
    DrawBackgroundEx(dc, rect, &options);
}

void VisualStylist::DrawThemeParentBackground(HWND window, HDC dc, const CRectangle& rect) const {
    if (library == nullptr)
        return;
    const RECT area = RectOf(rect);
    library->DrawThemeParentBackground(window, dc, &area);
}

void VisualStylist::DrawThemeEdge(HDC dc, const CRectangle& rect, unsigned edge, unsigned flags) {
    if (!IsValid())
        return;
    const RECT area = RectOf(rect);
    library->DrawThemeEdge(theme, dc, part, state, &area, edge, flags, nullptr);
}

void VisualStylist::DrawThemeText(HDC dc, const SString& text, unsigned long flags,
                                  const CRectangle& rect) const {
    if (!IsValid())
        return;
    const RECT area = RectOf(rect);
    library->DrawThemeText(theme, dc, part, state, text, flags, 0, &area);
}

void VisualStylist::GetThemeBackgroundContentRect(HDC dc, const RECT* bounds, RECT* content) const {
    if (IsValid())
        library->GetThemeBackgroundContentRect(theme, dc, part, state, bounds, content);
}

Color VisualStylist::GetBackgroundColor() const {
    if (!IsValid())
        return Color(0xFFFFu, 0u, 0xFFFFu); // magenta: no theme colour
    return library->GetThemeColor(theme, part, state);
}

Color VisualStylist::GetThemeSysColor(int colourId) const {
    if (!IsValid())
        return Color(0xFFFFu, 0u, 0xFFFFu); // magenta: no theme colour
    return library->GetThemeSysColor(theme, colourId);
}

void VisualStylist::EnableThemeDialogTexture(bool enable) {
    if (library != nullptr)
        library->EnableThemeDialogTexture(hwnd, enable, false);
}

bool VisualStylist::IsThemeBackgroundPartiallyTransparent() {
    return IsValid() && library->IsThemeBackgroundPartiallyTransparent(theme, part, state);
}

ListControlStylist::ListControlStylist(HWND hwnd) : VisualStylist(hwnd, "ListView", 5, 0) {}

DialogStylist::DialogStylist(HWND hwnd) : VisualStylist(hwnd, "Window", 29, 0) {}
