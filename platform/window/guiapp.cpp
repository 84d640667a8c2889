#include "platform/window/guiapp.h"

#include "platform/window/fontfiles.h"

#include <QGuiApplication>

#include <clocale>
#include <cstdlib>
#include <mutex>

namespace plat {

namespace {

// Qt keeps references to argc and argv for the life of the application object.
int g_argc = 1;
char g_programName[] = "wexelnet";
char* g_argv[] = {g_programName, nullptr};

// Without a display and without an explicit choice, Qt would abort; draw off screen instead.
void ChooseHeadlessPlatformWhenNeeded() {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr && std::getenv("DISPLAY") == nullptr &&
        std::getenv("WAYLAND_DISPLAY") == nullptr) {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
    }
}

} // namespace

void EnsureGuiApplication() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (QCoreApplication::instance() == nullptr) {
            ChooseHeadlessPlatformWhenNeeded();
            new QGuiApplication(g_argc, g_argv); // lives as long as the process
            // Qt takes every locale category from the environment. Numbers in files, settings
            // and protocols are written and read with the C library (atof, "%f") and always
            // with a point; the user's own number format comes from LocaleInfo instead.
            std::setlocale(LC_NUMERIC, "C");
        }
        RegisterProgramFonts();
    });
}

} // namespace plat
