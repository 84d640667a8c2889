#include "app/editor/mediaopener.h"

#include "app/editor/avivideo.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace {
constexpr std::array<const char*, 22> kMediaExtensions = {
    ".jpg", ".jpeg", ".png", ".gif", ".bmp",  ".wav", ".mp3", ".ogg", ".mid", ".midi", ".avi",
    ".mpg", ".mpeg", ".mp4", ".mkv", ".webm", ".wmv", ".asf", ".wma", ".mov", ".flv",  ".ogv"};

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}
} // namespace

bool MediaOpener::IsKnownMediaFile(const std::string& name) {
    const std::string extension = Lower(std::filesystem::path(name).extension().string());
    return std::any_of(kMediaExtensions.begin(), kMediaExtensions.end(),
                       [&](const char* known) { return extension == known; });
}

std::string MediaOpener::ConfinedPath(const std::string& folder, const std::string& name) {
    if (name.empty() || folder.empty() || name.front() == '/' || name.front() == '\\' ||
        name.find(':') != std::string::npos || name.find('\0') != std::string::npos)
        return std::string();
    std::string relative = name;
    std::replace(relative.begin(), relative.end(), '\\', '/');
    for (const auto& part : std::filesystem::path(relative))
        if (part == "..")
            return std::string();
    std::error_code error;
    const std::filesystem::path base = std::filesystem::weakly_canonical(folder, error);
    if (error)
        return std::string();
    const std::filesystem::path full = std::filesystem::weakly_canonical(base / relative, error);
    if (error)
        return std::string();
    // Symbolic links inside the folder must not lead out of it either.
    const auto [end, ignored] = std::mismatch(base.begin(), base.end(), full.begin(), full.end());
    if (end != base.end())
        return std::string();
    return full.string();
}

bool MediaOpener::OpenInFolder(const SString& folder, const SString& name) {
    const std::string path = ConfinedPath(folder.GetStr(), name.GetStr());
    if (path.empty() || !IsKnownMediaFile(path))
        return false;
    return AviVideo::OpenVideoDialog(nullptr, 0, SString(path.c_str()), SString(), 0);
}
