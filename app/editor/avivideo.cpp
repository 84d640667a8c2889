/*
 * Hands a media file to something that can show it, and reads thumbnails out of video files.
 * OpenVideoDialog checks the file, then gives it to the opener set by SetVideoDialogOpener; with
 * no opener set it searches PATH for a player and spawns it. The thumbnail calls go through
 * plat::SyncReader instead: GetAviThumbnail wraps GetMediaThumbnail in a busy flag and a
 * placeholder. The opener and the busy flag are static state shared by all callers.
 */
#include "app/editor/avivideo.h"

#include "app/core/bitmaps/kdib.h"
#include "app/core/feedback/feedbackmanager.h"
#include "platform/media/syncreader.h"
#include "platform/system/resources.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <spawn.h>
#include <sys/types.h>
#include <system_error>
#include <vector>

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

// Answers the first full path in the folders of PATH that is a regular file. With "/a:/b" the
// passes cover 0 to 2 and 3 to 5; then start becomes 6, past the length 5, and the loop ends.
std::string FindOnPath(const char* program) {
    const char* path = std::getenv("PATH");
    if (path == nullptr)
        return std::string();
    std::string folders(path);
    std::size_t start = 0;
    while (start <= folders.size()) {
        // find answers npos for the last folder; unclipped, end + 1 would wrap to 0 and the loop
        // would start over.
        const std::size_t end = std::min(folders.find(':', start), folders.size());
        const std::filesystem::path candidate =
            std::filesystem::path(folders.substr(start, end - start)) / program;
        std::error_code ignored;
        // An empty entry is passed over, so the current folder is not searched in its place. The
        // error code keeps an unreadable folder from throwing.
        if (end > start && std::filesystem::is_regular_file(candidate, ignored))
            return candidate.string();
        start = end + 1;
    }
    return std::string();
}

// On nullptr found is empty; otherwise it holds the path of the answered entry, whose option goes
// with it.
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
    // A screen of 1920 gives 1152; one of 800 gives 480, which is raised to 500.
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
    // An installed dialog comes before any search for a player, and its answer is final: false
    // does not fall back to a player.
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
    // posix_spawn wants writable char pointers and a closing null, so the strings are local copies
    // that live through the call. program is already a full path, so PATH is not searched again.
    char* arguments[] = {program.data(), option.data(), file.data(), nullptr};
    pid_t child = 0;
    // True tells that the player was started, not that it could play the file.
    return posix_spawn(&child, program.c_str(), nullptr, nullptr, arguments, environ) == 0;
}

// ---- thumbnails ----

namespace {

// A BMP file's header before the bitmap's own.
constexpr std::size_t kBmpFileHeaderBytes = 14;

bool IsLocalFile(const SString& file) {
    std::error_code ignored;
    return file.Len() > 0 && std::filesystem::is_regular_file(file.GetStr(), ignored);
}

// Only one AVI thumbnail is read at a time.
std::atomic<bool>& ThumbnailBusy() {
    static std::atomic<bool> busy{false};
    return busy;
}

} // namespace

bool AviVideo::HasScriptStream(const SString& file) {
    plat::SyncReader reader;
    const std::string path = file.GetStr();
    // A stream address goes to the reader, which refuses it before any file access.
    if (!plat::IsStreamAddress(path) && !IsLocalFile(file))
        return false;
    const bool has = reader.Open(path) == plat::SyncReader::kOk && reader.HasScript();
    reader.Close();
    return has;
}

int AviVideo::GetMediaThumbnail(const SString& file, plat::MediaFrame& picture, bool& hasScript) {
    hasScript = false;
    const std::string path = file.GetStr();
    if (!plat::IsStreamAddress(path) && !IsLocalFile(file))
        return kNoPicture;
    plat::SyncReader reader;
    if (reader.Open(path) != plat::SyncReader::kOk)
        return kNoPicture;
    const int grabbed = reader.GrabFirstKeyFrame();
    hasScript = reader.HasScript();
    if (grabbed != plat::SyncReader::kOk || reader.GetPicture() == nullptr)
        return kNoPicture;
    picture = *reader.GetPicture();
    return kThumbnailTaken;
}

int AviVideo::GetAviThumbnail(const SString& file, plat::MediaFrame& picture) {
    int result = kNoPicture;
    // exchange sets the flag and answers its old value in one step, so of two simultaneous callers
    // one reads and the other goes on without waiting.
    if (!ThumbnailBusy().exchange(true)) {
        bool hasScript = false;
        result = GetMediaThumbnail(file, picture, hasScript);
        ThumbnailBusy() = false;
    }
    // The width decides, not the result: a picture 2 pixels wide is replaced while the answer
    // stays kThumbnailTaken.
    if (picture.width < kNarrowest)
        picture = PlaceholderPicture();
    return result;
}

plat::MediaFrame AviVideo::PlaceholderPicture() {
    plat::MediaFrame placeholder;
    const std::string folder = plat::GetResourceFolder();
    if (folder.empty())
        return placeholder;
    std::ifstream in(folder + "/bitmaps/" + std::to_string(kPlaceholderBitmap) + ".bmp",
                     std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    KDIB bitmap;
    // The size test comes first, since the subtraction would wrap for a shorter file. A file that
    // did not open leaves bytes empty and ends here too.
    if (bytes.size() <= kBmpFileHeaderBytes ||
        !bitmap.Attach(bytes.data() + kBmpFileHeaderBytes, bytes.size() - kBmpFileHeaderBytes,
                       nullptr, 0, 0) ||
        bitmap.GetBitsPerPixel() != 24)
        return placeholder;
    const int width = bitmap.GetWidth();
    const int height = bitmap.GetHeight() < 0 ? -bitmap.GetHeight() : bitmap.GetHeight();
    // Rows are padded to a multiple of 4 bytes: width 5 needs 15 bytes and gets a stride of 16.
    const std::size_t stride = (static_cast<std::size_t>(width) * 3 + 3) & ~std::size_t{3};
    placeholder.width = width;
    placeholder.height = height;
    placeholder.rows.assign(stride * static_cast<std::size_t>(height), 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::uint32_t value = bitmap.GetPixel(x, y);
            // Rows are stored bottom up: in a picture 10 high, y 0 goes to row 9.
            std::uint8_t* at = placeholder.rows.data() +
                               static_cast<std::size_t>(height - 1 - y) * stride +
                               static_cast<std::size_t>(x) * 3;
            at[0] = static_cast<std::uint8_t>(value & 0xFF);
            at[1] = static_cast<std::uint8_t>(value >> 8 & 0xFF);
            at[2] = static_cast<std::uint8_t>(value >> 16 & 0xFF);
        }
    return placeholder;
}
