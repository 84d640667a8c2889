/*
 * Moves entries into the user's trash in two steps: the record in "info" is created first and
 * thereby reserves the name, then the entry is renamed into "files". If the second step fails, the
 * record is removed again. Names are tried in turn until one is free in both folders.
 */
#include "app/core/files/trashcan.h"

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <string>

#include <fcntl.h>
#include <unistd.h>

namespace {

// The path as the record's "Path=" value: every byte but the unreserved ones and '/' escaped.
std::string TrashInfoEscapedPath(const std::string& path) {
    static const char* const hex = "0123456789ABCDEF";
    std::string escaped;
    for (const char c : path) {
        // Through unsigned char, bytes from 128 up stay positive, so the shift below gives an
        // index from 0 to 15. A blank, 0x20, becomes "%20"; the two UTF-8 bytes C3 A9 become
        // "%C3%A9".
        const auto byte = static_cast<unsigned char>(c);
        const bool plain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                           (byte >= '0' && byte <= '9') || byte == '/' || byte == '-' ||
                           byte == '_' || byte == '.' || byte == '~';
        if (plain) {
            escaped += c;
        } else {
            escaped += '%';
            escaped += hex[byte >> 4];
            escaped += hex[byte & 15];
        }
    }
    return escaped;
}

std::string TrashInfoRecord(const std::filesystem::path& original) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char date[32] = {};
    std::strftime(date, sizeof date, "%Y-%m-%dT%H:%M:%S", &local);
    return "[Trash Info]\nPath=" + TrashInfoEscapedPath(original.string()) +
           "\nDeletionDate=" + date + "\n";
}

// Creates the record file exclusively, so that two deletions never share a name; -1 when the
// name is taken or the folder cannot be written.
int CreateTrashInfoExclusively(const std::filesystem::path& info) {
    return ::open(info.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
}

bool WriteWholeTrashRecord(int fd, const std::string& text) {
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        // A signal interrupted the call before anything was written, so the same bytes are tried
        // again.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        // write may take only part of the text; the loop goes on with the rest.
        written += static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

std::filesystem::path UserTrashFolder() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is ignored in favour of the default folder, so the trash does not
    // depend on the working directory.
    if (dataHome != nullptr && dataHome[0] == '/')
        return std::filesystem::path(dataHome) / "Trash";
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home != nullptr ? home : "/") / ".local/share/Trash";
}

std::error_code MoveToTrash(const std::filesystem::path& path) {
    const std::filesystem::path trash = UserTrashFolder();
    std::error_code error;
    for (const char* part : {"files", "info"}) {
        std::filesystem::create_directories(trash / part, error);
        if (error)
            return error;
        std::filesystem::permissions(trash / part, std::filesystem::perms::owner_all, error);
    }
    const std::string base = path.filename().string();
    for (int attempt = 1; attempt < 10000; ++attempt) {
        // The first try keeps the plain name, later ones append the attempt: "a.txt", "a.txt.2",
        // "a.txt.3".
        const std::string name = attempt == 1 ? base : base + "." + std::to_string(attempt);
        const std::filesystem::path info = trash / "info" / (name + ".trashinfo");
        const int fd = CreateTrashInfoExclusively(info);
        if (fd < 0) {
            // Only a taken name leads to another try; other errors would recur with every name and
            // end the move.
            if (errno == EEXIST)
                continue;
            return {errno, std::generic_category()};
        }
        const bool recorded = WriteWholeTrashRecord(fd, TrashInfoRecord(path));
        ::close(fd);
        const std::filesystem::path stored = trash / "files" / name;
        std::error_code ignored;
        // An entry may lie in "files" without a record. The rename could replace it, so such a
        // name is passed over.
        if (recorded && std::filesystem::symlink_status(stored, ignored).type() ==
                            std::filesystem::file_type::not_found) {
            // rename() moves a link as itself and fails across file systems: the entry stays.
            std::filesystem::rename(path, stored, error);
            if (!error)
                return {};
        } else if (!recorded) {
            error = std::make_error_code(std::errc::io_error);
        }
        // Reached whenever the entry was not moved: the record just created must not remain
        // without its entry.
        std::filesystem::remove(info, ignored);
        if (error)
            return error;
    }
    // All 9999 names were taken.
    return std::make_error_code(std::errc::file_exists);
}
