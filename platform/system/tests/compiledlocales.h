#pragma once
// Locales compiled for a test from the system's locale sources (Debian package locales).
#include "common/testing/shellquote.h"

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

// Compiles locales from the system's locale sources into a folder of their own, so that the
// test does not depend on which locales the machine has installed. Only the categories the
// program reads come from the named locale; character classes and collation, which take most of
// localedef's time and are never read here, are the plain POSIX ones.
class CompiledLocales {
public:
    CompiledLocales() : folder_(std::filesystem::temp_directory_path() / "compiled_localesXXXXXX") {
        std::string pattern = folder_.string();
        if (mkdtemp(pattern.data()) != nullptr)
            folder_ = pattern;
    }
    ~CompiledLocales() {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    // Builds e.g. de_DE.UTF-8; false when the locale sources are not installed. With
    // `characters`, the character classes and case mappings are the named locale's as well.
    bool Build(const std::string& locale, bool characters = false) {
        const std::filesystem::path source = folder_ / (locale + ".source");
        {
            std::ofstream out(source);
            out << Copied("LC_CTYPE", characters ? locale : "POSIX");
            out << Copied("LC_COLLATE", "POSIX");
            for (const char* category :
                 {"LC_IDENTIFICATION", "LC_TIME", "LC_NUMERIC", "LC_MONETARY", "LC_MESSAGES",
                  "LC_PAPER", "LC_NAME", "LC_ADDRESS", "LC_TELEPHONE", "LC_MEASUREMENT"})
                out << Copied(category, locale);
        }
        const std::string command = "localedef -i " + ShellQuoted(source.string()) + " -f UTF-8 " +
                                    ShellQuoted((folder_ / (locale + ".UTF-8")).string()) +
                                    " >/dev/null 2>&1";
        return std::system(command.c_str()) == 0;
    }
    std::string Folder() const { return folder_.string(); }

private:
    // A locale source section taking the category over from another locale.
    static std::string Copied(const std::string& category, const std::string& from) {
        return category + "\ncopy \"" + from + "\"\nEND " + category + "\n";
    }

    std::filesystem::path folder_;
};
