#pragma once
// Keeps the calling thread in the C locale for the scope's life, whatever the process's locale
// becomes meanwhile: a thread that reads files and numbers while another thread sets the
// process's locale (Qt's application object takes the user's) reads them as it would before.
#include <locale.h>

namespace plat {

class ClassicLocaleScope {
public:
    ClassicLocaleScope();
    // The thread goes back to the locale it had before.
    ~ClassicLocaleScope();
    ClassicLocaleScope(const ClassicLocaleScope&) = delete;
    ClassicLocaleScope& operator=(const ClassicLocaleScope&) = delete;

private:
    locale_t classic_;
    locale_t previous_;
};

} // namespace plat
