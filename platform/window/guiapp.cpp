#include "platform/window/guiapp.h"

#include "platform/window/accessibility.h"
#include "platform/window/desktoptheme.h"
#include "platform/window/fontfiles.h"
#include "platform/window/screen.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QThread>
#include <fontconfig/fontconfig.h>

#include <dlfcn.h>
#include <errno.h>

#include <clocale>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string_view>
#include <thread>

namespace plat {

namespace {

// Qt keeps references to argc and argv for the life of the application object. Its name is
// the running program file's: the X platform gives the windows that class (WM_CLASS), which
// docks and task bars match to the program's desktop entry, and a window not titled yet shows
// it.
int g_argc = 1;
char* g_argv[] = {program_invocation_short_name, nullptr};

// Without a display and without an explicit choice, Qt would abort; draw off screen instead.
void ChooseHeadlessPlatformWhenNeeded() {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr && std::getenv("DISPLAY") == nullptr &&
        std::getenv("WAYLAND_DISPLAY") == nullptr) {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
    }
}

// Qt takes every locale category from the environment. The program writes and reads the
// numbers of its files, settings and protocols with the C library (atof, "%f"), always with a
// point; and it compares its keywords (key names, font names, protocol words) without case
// through the C library, which under a Turkish locale lowers I to a dotless i. So numbers keep
// the C locale's form, and characters the classes of C.UTF-8: every Unicode letter cased, ASCII
// cased plainly. The user's own formats come from LocaleInfo.
void KeepTheProgramsNumbersAndCases() {
    std::setlocale(LC_NUMERIC, "C");
    if (std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr)
        std::setlocale(LC_CTYPE, "C");
}

// Fontconfig reads its configuration (some sixty files) and its font caches when it is first
// asked; the program's first text asks, and waiting for it then would hold up the first
// window. The reading runs on a thread of its own while the program starts. It reads the
// configuration's numbers in the numeric locale, which Qt's start takes from the environment:
// that is done first here, so that Qt's own setting changes nothing while the thread reads.
class FontConfigurationReader {
public:
    FontConfigurationReader() {
        std::setlocale(LC_ALL, "");
        reader_ = std::thread([] { FcInit(); });
    }
    ~FontConfigurationReader() { reader_.join(); }
    FontConfigurationReader(const FontConfigurationReader&) = delete;
    FontConfigurationReader& operator=(const FontConfigurationReader&) = delete;

private:
    std::thread reader_;
};

// The X11 platform's library, which brings the X libraries Qt's platform plug-in needs (the
// plug-in itself is small), and the cursor library the platform opens for the first window.
constexpr const char* kScreenLibraries[] = {"libQt6XcbQpa.so.6", "libXcursor.so.1"};

// Whether Qt will show its windows on an X display: the platform named xcb, or none named and
// a display set (Qt's own choice on Linux then).
bool UsesXcbPlatform() {
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (platform != nullptr && *platform != '\0')
        return std::string_view(platform) == "xcb";
    return std::getenv("DISPLAY") != nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr;
}

// Loads the X11 platform's libraries on a thread of its own before Qt's application object
// begins; waited for when the object exists. The libraries stay loaded: Qt uses them.
class ScreenLibraryLoader {
public:
    ScreenLibraryLoader() {
        if (UsesXcbPlatform())
            loader_ = std::thread([] {
                for (const char* library : kScreenLibraries)
                    ::dlopen(library, RTLD_NOW | RTLD_LOCAL);
            });
    }
    ~ScreenLibraryLoader() {
        if (loader_.joinable())
            loader_.join();
    }
    ScreenLibraryLoader(const ScreenLibraryLoader&) = delete;
    ScreenLibraryLoader& operator=(const ScreenLibraryLoader&) = delete;

private:
    std::thread loader_;
};

// The helpers of PrepareGuiApplication, waited for once the application object exists (or at
// the process's end, when none was made). The font configuration's reader starts first: its
// locale set-up must precede every other thread's use of the locale.
struct GuiPreparation {
    FontConfigurationReader fonts;
    ScreenLibraryLoader screenLibraries;
};

std::mutex preparationLock;
std::optional<GuiPreparation> preparation;

void FinishPreparation() {
    const std::lock_guard guard(preparationLock);
    preparation.reset();
}

// Qt lists the fonts of the system (every face fontconfig knows) when a font is first looked
// up. The listing runs on a thread of its own once the program's fonts are registered, while
// the program reads its settings; a font looked up meanwhile waits for it, as the font
// database's functions share one lock. Waited for before the application object ends and at
// the process's end.
//
// The process's exit destroys Qt's font database, its lock and the reader in the reverse order
// of their making. A database the listing made itself would go before the reader's end waits,
// while the listing still fills it. So the reader has them made first, on the calling thread
// (it asks for the families of no application font): the exit then ends the reader, which
// waits for the listing, before it destroys them.
class FontListReader {
public:
    FontListReader() { QFontDatabase::applicationFontFamilies(-1); }
    void Start() {
        reader_ = std::thread([] { QFontDatabase::families(); });
    }
    void Wait() {
        if (reader_.joinable())
            reader_.join();
    }
    ~FontListReader() { Wait(); }

private:
    std::thread reader_;
};

FontListReader& FontList() {
    static FontListReader reader;
    return reader;
}

} // namespace

void PrepareGuiApplication() {
    // Qt takes the first thread that asks for its thread object for the program's main thread,
    // the one its application object must be made on; a helper that decoded a picture first
    // would take that place.
    QThread::currentThread();
    const std::lock_guard guard(preparationLock);
    if (!preparation && QCoreApplication::instance() == nullptr)
        preparation.emplace();
}

void EnsureGuiApplication() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (QCoreApplication::instance() == nullptr) {
            ChooseHeadlessPlatformWhenNeeded();
            // A GUI application without widgets: the web browser's page view is a Quick view,
            // and Qt Widgets would only lengthen the start. The contexts the browser shares
            // are set up when its engine is first loaded, not here: making them starts OpenGL,
            // which the program's start does not need.
            PrepareGuiApplication();
            new QGuiApplication(g_argc, g_argv); // lives as long as the process
            // The screen's size and work area the program asks of the system come from the
            // display from now on.
            SetScreenMeasure(&MeasurePrimaryScreen);
            FinishPreparation();
            KeepTheProgramsNumbersAndCases();
            FollowDesktopTheme();
            InstallAccessibility();
        }
        RegisterProgramFonts();
        FontList().Start();
    });
}

void EndGuiApplication() {
    // A process that ends right after its start (a second instance) may still be listing.
    FontList().Wait();
    delete QCoreApplication::instance();
}

} // namespace plat
