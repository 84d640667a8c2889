#include "app/editor/avivideo.h"

#include "app/core/feedback/feedbackmanager.h"

#include <filesystem>
#include <spawn.h>
#include <sys/types.h>
#include <system_error>

extern char** environ;

namespace {
// The players tried, in order, with the arguments that put them into their own window.
struct Player {
    const char* program;
    const char* option;
};
constexpr Player kPlayers[] = {
    {"mpv", "--force-window=yes"},
    {"ffplay", "-autoexit"},
    {"vlc", "--play-and-exit"},
    {"gst-play-1.0", "--no-interactive"},
};

std::string FindOnPath(const char* program) {
    const char* path = std::getenv("PATH");
    if (path == nullptr)
        return std::string();
    std::string folders(path);
    std::size_t start = 0;
    while (start <= folders.size()) {
        const std::size_t end = std::min(folders.find(':', start), folders.size());
        const std::filesystem::path candidate =
            std::filesystem::path(folders.substr(start, end - start)) / program;
        std::error_code ignored;
        if (end > start && std::filesystem::is_regular_file(candidate, ignored))
            return candidate.string();
        start = end + 1;
    }
    return std::string();
}

const Player* FindPlayerEntry(std::string& found) {
    for (const Player& player : kPlayers) {
        found = FindOnPath(player.program);
        if (!found.empty())
            return &player;
    }
    return nullptr;
}

void TellUser(const SString& text) {
    if (FeedBackManager* feedback = GetFeedBackManager())
        feedback->ShowInfo(text);
}
} // namespace

namespace {

AviVideo::VideoDialogOpener& InstalledVideoDialog() {
    static AviVideo::VideoDialogOpener opener;
    return opener;
}

} // namespace

void AviVideo::SetVideoDialogOpener(VideoDialogOpener opener) {
    InstalledVideoDialog() = std::move(opener);
}

int AviVideo::DialogWidth(int screenWidth) {
    const int width = static_cast<int>(screenWidth * 0.6);
    return width < 500 ? 500 : width;
}

std::string AviVideo::FindPlayer() {
    std::string found;
    FindPlayerEntry(found);
    return found;
}

bool AviVideo::IsPlayable(const SString& path) {
    std::error_code ignored;
    return !FindPlayer().empty() && std::filesystem::is_regular_file(path.GetStr(), ignored);
}

bool AviVideo::OpenVideoDialog(void* /*parent*/, int /*width*/, const SString& path,
                               const SString& /*text*/, int /*flags*/) {
    std::error_code ignored;
    if (!std::filesystem::is_regular_file(path.GetStr(), ignored)) {
        TellUser(SString("The media file ") + path + " is missing.");
        return false;
    }
    if (InstalledVideoDialog())
        return InstalledVideoDialog()(path);
    std::string program;
    const Player* player = FindPlayerEntry(program);
    if (player == nullptr) {
        TellUser(SString("No media player is installed to play ") + path +
                 "; the link shows the file's symbol.");
        return false;
    }
    std::string option(player->option);
    std::string file(path.GetStr());
    char* arguments[] = {program.data(), option.data(), file.data(), nullptr};
    pid_t child = 0;
    return posix_spawn(&child, program.c_str(), nullptr, nullptr, arguments, environ) == 0;
}
