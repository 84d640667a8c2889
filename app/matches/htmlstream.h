#pragma once
// The file stream that the tournament page and the web publisher write their HTML files with,
// and the helpers that make a folder's path and open a stream on a file in a folder.
#include "framework/base/sstring.h"

#include <fstream>
#include <ios>
#include <memory>

class DirEntry;

// A character file stream opened at construction; other programs may read and write the file
// meanwhile. The destructor closes it.
class HTMLstream : public std::fstream {
public:
    // Opens the file at path in the mode (the writers use std::ios::out: created or emptied).
    HTMLstream(const SString& path, std::ios::openmode mode);
    ~HTMLstream() override = default;
};

// The folder's full path ending in one folder separator.
SString FolderPathWithSlash(const DirEntry& folder);
// A new stream writing the file name in the folder; null when the file cannot be opened.
std::unique_ptr<HTMLstream> OpenHtmlFileStream(const DirEntry& folder, const SString& fileName);
