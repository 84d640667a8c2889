/*
 * Reads engine details from ini files through Config and takes version numbers out of engine
 * names. Both ini readers first check that the path is a regular file, then select a group and
 * read its keys; the file name found there goes through ResolveEnginePath, so callers receive a
 * path joined to the description's folder. ParseEngineVersion opens no file: it scans the name for
 * up to two runs of digits and then adjusts the pair. No state is kept between calls.
 */
#include "app/engines/enginedescriptionfile.h"

#include "framework/base/config.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// The error code overload turns file system errors into false instead of an exception. A folder at
// that path also counts as missing.
bool DescriptionFileExists(const SString& path) {
    std::error_code ec;
    return path.Len() > 0 && std::filesystem::is_regular_file(std::string(path.GetStr()), ec);
}

// Accepts a leading slash or backslash as well as a letter with a colon, so "/opt/x", "\x" and
// "C:x" all keep their form in ResolveEnginePath.
bool HasDrivePart(const std::string& value) {
    return (!value.empty() && (value[0] == '/' || value[0] == '\\')) ||
           (value.size() >= 2 && std::isalpha(static_cast<unsigned char>(value[0])) &&
            value[1] == ':');
}

// Collects the next run of digits from position `at` on, skipping what comes before it.
std::string NextDigitRun(const std::string& text, std::size_t& at) {
    while (at < text.size() && !std::isdigit(static_cast<unsigned char>(text[at])))
        ++at;
    std::string digits;
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])))
        digits += text[at++];
    return digits;
}

// Nine digits always fit into 32 bits, ten may not. The length alone decides, so leading zeros
// count too.
std::int32_t VersionNumber(const std::string& digits) {
    // Runs too long for 32 bits count as the largest number rather than wrapping.
    if (digits.size() > 9)
        return 999999999;
    return digits.empty() ? 0 : std::atoi(digits.c_str());
}

} // namespace

bool ReadEngineDescriptionFile(const SString& descriptionPath, SString& name, SString& author,
                               SString& filePath) {
    if (!DescriptionFileExists(descriptionPath))
        return false;
    Config config(descriptionPath);
    config.SetGroup("ENGINE");
    const SString nameValue = config.ReadKey("Name");
    if (nameValue.Len() == 0)
        return false;
    // Stored before Author is checked, so a false result can still leave a new name behind.
    name = nameValue;
    const SString authorValue = config.ReadKey("Author");
    if (authorValue.Len() == 0)
        return false;
    author = authorValue;
    const SString fileValue = config.ReadKey("Filename");
    if (fileValue.Len() == 0)
        return false;
    filePath = ResolveEnginePath(fileValue, descriptionPath);
    return true;
}

SString ResolveEnginePath(const SString& value, const SString& descriptionPath) {
    std::string text(value.GetStr());
    if (HasDrivePart(text))
        return value;
    if (text.rfind(".\\", 0) == 0 || text.rfind("./", 0) == 0)
        text.erase(0, 2);
    // With the description "e/a.txt" the value ".\b.exe" becomes "e/b.exe". A description path
    // without a folder leaves just "b.exe".
    const std::string folder =
        std::filesystem::path(std::string(descriptionPath.GetStr())).parent_path().string();
    return SString((folder.empty() ? text : folder + "/" + text).c_str());
}

bool ReadChess960Switch(const SString& descriptionPath) {
    if (!DescriptionFileExists(descriptionPath))
        return false;
    Config config(descriptionPath);
    config.SetGroup("OPTIONS");
    const SString value = config.ReadKey("UCI_Chess960");
    return value.Len() > 0 && (value[0] == 't' || value[0] == 'T');
}

std::pair<std::int32_t, std::int32_t> ParseEngineVersion(const SString& name, unsigned start) {
    const std::string text(name.GetStr());
    std::size_t at = start;
    // The second run counts only if a dot directly follows the first: "X 12 b3" gives (12, 0), not
    // (12, 3).
    const std::string first = NextDigitRun(text, at);
    std::string second;
    if (!first.empty() && at < text.size() && text[at] == '.')
        second = NextDigitRun(text, at);
    std::int32_t major = VersionNumber(first);
    std::int32_t minor = VersionNumber(second);
    // "X 2010" becomes (0, 2010) and "X 960" becomes (0, 960), while "X 2010.1" stays (2010, 1).
    // The year 2000 itself stays a major number.
    if ((major > 2000 || major == 960) && minor == 0) {
        minor = major;
        major = 0;
    }
    // The corrections add up: "QUARN 7 (NO MMX)" ends as (7, -2) and "QUARN 8 (NO MMX)" as (7,
    // -1), so the two stay distinct and both sort below (7, 0).
    if (text.find("(NO MMX)") != std::string::npos) {
        minor -= 1;
        if (text.find("QUARN 7 (NO MMX)") != std::string::npos)
            minor -= 1;
        if (text.find("QUARN 8 (NO MMX)") != std::string::npos)
            major -= 1;
    }
    return {major, minor};
}
