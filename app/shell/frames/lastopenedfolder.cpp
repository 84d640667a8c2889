/*
 * Holds one folder string for the whole run, written by RememberOpenedFile and checked against the
 * disk at each LastOpenedFolder call.
 */
#include "app/shell/frames/lastopenedfolder.h"

#include "app/settings/chessparams.h"
#include "app/settings/settingssets.h"
#include "framework/base/direntry.h"

#include <filesystem>
#include <system_error>

namespace {

std::string& OpenedFolder() {
    static std::string folder;
    return folder;
}

} // namespace

std::string LastOpenedFolder() {
    const std::string& folder = OpenedFolder();
    std::error_code error;
    // The error_code overload makes a missing folder read as false instead of throwing.
    return !folder.empty() && std::filesystem::is_directory(folder, error) ? folder : std::string();
}

void RememberOpenedFile(const std::string& path) {
    // An empty path leaves folder and setting unchanged.
    if (path.empty())
        return;
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    OpenedFolder() = absolute.parent_path().string();
    if (ChessParams* chess = GetChessSettings())
        chess->LastOpen = DirEntry(SString(absolute.string().c_str())).GetPath();
}
