#pragma once
// Visual styles: LibraryLoader loads a platform library by name, UXThemeLib calls the theme
// library's functions by name with harmless defaults when they are missing, and a
// VisualStylist is one opened theme (class list, part, state, window) with its drawing.
#include "framework/base/sstring.h"
#include "framework/draw/color.h"
#include "framework/draw/geometry.h"
#include "platform/window/gdi.h"
#include "platform/window/theme.h"
#include "platform/window/window.h"

using DTBGOPTS = plat::DTBGOPTS;

class LibraryLoader {
public:
    // Loads the library; the handle stays null when that fails.
    explicit LibraryLoader(const SString& name);
    // Copies the handle without loading again.
    LibraryLoader(const LibraryLoader& other) = default;
    LibraryLoader& operator=(const LibraryLoader& other) = default;
    // Frees the library (a null handle frees nothing).
    virtual ~LibraryLoader();

    // The exported function; null when the library is not loaded or lacks it.
    plat::FARPROC GetProcAddress(const SString& name) const;
    // Calls the function without arguments; false when missing, else whether it gave non-zero.
    bool BOOLFunc(const SString& name) const;
    // Major and minor version from "DllGetVersion"; both -1 and false when unknown.
    bool FillVersion(int& major, int& minor) const;
    // The major version; -1 when unknown.
    int GetMajorVersion() const;

protected:
    plat::HMODULE module = nullptr;
};

// A loader of a system library whose name is kept reversed; nothing in the system uses it.
class Kernel32Loader : public LibraryLoader {
public:
    // Loads the library of the reversed stored name.
    Kernel32Loader();
};

class UXThemeLib : public LibraryLoader {
public:
    // Loads "uxtheme.dll".
    UXThemeLib();

    // Whether themes are active; false when missing.
    bool IsThemeActive() const;
    // Whether the application is themed; false when missing.
    bool IsAppThemed() const;
    // Opens the theme of the class list; null when missing.
    void* OpenThemeData(plat::HWND hwnd, const SString& classList);
    // Closes a theme; nothing for null.
    void CloseThemeData(void* theme);
    // Draws a theme background; 0 when missing.
    long DrawThemeBackground(void* theme, plat::HDC dc, int part, int state, const plat::RECT* rect,
                             const plat::RECT* clip);
    // Draws a theme background with options; 0 when missing.
    long DrawThemeBackgroundEx(void* theme, plat::HDC dc, int part, int state,
                               const plat::RECT* rect, const DTBGOPTS* options);
    // Draws a theme edge; 0 when missing.
    long DrawThemeEdge(void* theme, plat::HDC dc, int part, int state, const plat::RECT* rect,
                       unsigned edge, unsigned flags, plat::RECT* content);
    // Whether the background is partly transparent; false when missing.
    bool IsThemeBackgroundPartiallyTransparent(void* theme, int part, int state) const;
    // Draws the parent's background; 0 when missing.
    long DrawThemeParentBackground(plat::HWND hwnd, plat::HDC dc, const plat::RECT* rect);
    // The content rectangle; 0 and content untouched when missing.
    long GetThemeBackgroundContentRect(void* theme, plat::HDC dc, int part, int state,
                                       const plat::RECT* bounds, plat::RECT* content);
    // Sets the application's theme properties; nothing when missing.
    void SetThemeAppProperties(unsigned long flags);
    // Takes visual styles away from the window; nothing when missing.
    void DisableThemes(plat::HWND hwnd);
    void DisableThemes(plat::CWnd* window);
    // Dialog texture on or off, with or without tab texture; nothing when missing.
    void EnableThemeDialogTexture(plat::HWND hwnd, bool enable, bool tab);
    // Whether the dialog texture is on; false when missing.
    bool IsThemeDialogTextureEnabled(plat::HWND hwnd);
    // The colour-scheme name; "?" when missing or on failure.
    SString GetCurrentThemeName() const;
    // The theme's system colour; black when missing.
    Color GetThemeSysColor(void* theme, int colourId);
    // The theme's system colour; white when missing.
    Color GetThemeSysColor(void* theme, int colourId) const;
    // The text colour of the part and state; white when missing or on failure.
    Color GetThemeColor(void* theme, int part, int state);
    // Draws theme text; 0 when missing.
    long DrawThemeText(void* theme, plat::HDC dc, int part, int state, const SString& text,
                       unsigned long flags, unsigned long flags2, const plat::RECT* rect);
    // Sets the window theme; false when missing, else whether the platform succeeded.
    bool SetWindowTheme(plat::HWND hwnd, const SString& appName, const SString& idList);
};

class VisualStylist {
public:
    // Opens the theme of the class list for the window; invalid when none opens.
    VisualStylist(plat::HWND hwnd, const SString& classList, int part, int state);
    // Opens the class "Dialog", part 0, state 0, empty class list.
    explicit VisualStylist(plat::HWND hwnd);
    // Copies the five fields; the copy shares nothing it would free twice.
    VisualStylist(const VisualStylist& other);
    VisualStylist& operator=(const VisualStylist& other);
    // Closes the theme and frees the library.
    virtual ~VisualStylist();

    // Whether a theme is open.
    bool IsValid() const { return library != nullptr && theme != nullptr; }
    // The theme handle.
    void* GetHTheme() const { return theme; }
    // True when the platform result is 0 (success).
    bool HandleError(long result) const { return result == 0; }
    // Draws the theme background (over the parent's when partly transparent).
    virtual void DrawBackground(plat::HDC dc, const CRectangle& rect) const;
    // Draws the background solid.
    virtual void DrawBackgroundSolid(plat::HDC dc, const CRectangle& rect) const;
    // Without the border.
    void DrawWithoutEdge(plat::HDC dc, const CRectangle& rect) const;
    // Only the border.
    void DrawEdgeOnly(plat::HDC dc, const CRectangle& rect) const;
    // Clipped, solid, without the border.
    void DrawClipped(plat::HDC dc, const CRectangle& rect, const CRectangle& clip) const;
    // Draws the given window's parent background.
    void DrawThemeParentBackground(plat::HWND hwnd, plat::HDC dc, const CRectangle& rect) const;
    // The theme edge.
    virtual void DrawThemeEdge(plat::HDC dc, const CRectangle& rect, unsigned edge, unsigned flags);
    // The theme text.
    virtual void DrawThemeText(plat::HDC dc, const SString& text, unsigned long flags,
                               const CRectangle& rect) const;
    // The content rectangle.
    void GetThemeBackgroundContentRect(plat::HDC dc, const plat::RECT* bounds,
                                       plat::RECT* content) const;
    // The theme colour of the part and state; magenta without a theme.
    virtual Color GetBackgroundColor() const;
    // The theme's system colour; magenta without a theme.
    Color GetThemeSysColor(int colourId) const;
    // Dialog texture for the window, without tab texture.
    void EnableThemeDialogTexture(bool enable);
    // Whether the background is partly transparent; false without a theme.
    bool IsThemeBackgroundPartiallyTransparent();

protected:
    // Draws with an options block.
    void DrawBackgroundEx(plat::HDC dc, const CRectangle& rect, DTBGOPTS* options) const;

private:
    void Open();

    plat::HWND hwnd = nullptr;
    int part = 0;
    int state = 0;
    SString classList;
    UXThemeLib* library = nullptr; // owned
    void* theme = nullptr;
};

// A stylist preset for list views: "ListView", part 5, state 0.
class ListControlStylist : public VisualStylist {
public:
    explicit ListControlStylist(plat::HWND hwnd);
    ~ListControlStylist() override = default;
};

// A stylist preset for dialog backgrounds: "Window", part 29, state 0.
class DialogStylist : public VisualStylist {
public:
    explicit DialogStylist(plat::HWND hwnd);
    ~DialogStylist() override = default;
};
