/*
 * Joins a folder and a file name into a path and opens a stream on it for writing.
 */
#include "app/matches/htmlstream.h"

#include "framework/base/direntry.h"

namespace {

// The separator between a folder and the names in it.
constexpr char kFolderSeparator = '/';

} // namespace

HTMLstream::HTMLstream(const SString& path, std::ios::openmode mode)
    : std::fstream(static_cast<const char*>(path), mode) {}

SString FolderPathWithSlash(const DirEntry& folder) {
    SString path = folder.GetFull();
    const unsigned length = path.Len();
    // The length is tested first because an empty path has no last character; "out" becomes
    // "out/", while "out/" stays as it is.
    if (length == 0 || path.GetStr()[length - 1] != kFolderSeparator)
        path += kFolderSeparator;
    return path;
}

std::unique_ptr<HTMLstream> OpenHtmlFileStream(const DirEntry& folder, const SString& fileName) {
    auto stream =
        std::make_unique<HTMLstream>(FolderPathWithSlash(folder) + fileName, std::ios::out);
    // Returning null here also destroys the stream that failed to open.
    if (!stream->is_open())
        return nullptr;
    return stream;
}
