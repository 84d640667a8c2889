#pragma once
// The file chooser the program's pages open: a file name to start from, filters and a
// default extension, shown through the platform's user-interface service.
#include "framework/base/sstring.h"
#include "platform/system/messagequeue.h"

#include <string>
#include <vector>

class FileDialog {
public:
    // Flags of the constructor: the chooser opens a file (else it names one to save).
    static constexpr int OpenFile = 1;

    // A chooser over the owner window (may be null).
    FileDialog(plat::HWND owner, int flags) : owner(owner), flags(flags) {}

    // The file name the chooser starts with.
    void SetFileName(const SString& name) { fileName = name; }
    // Adds a filter: its description and its pattern ("*.pgn").
    void AddFilter(const SString& description, const SString& pattern);
    // The extension the chooser proposes for a typed name.
    void SetDefaultExtension(const SString& extension) { defaultExtension = extension; }
    // Shows the chooser; true when the user confirmed a file (GetFileName then holds it).
    bool DoModal();

    SString GetFileName() const { return fileName; }
    SString GetDefaultExtension() const { return defaultExtension; }
    // The filters in the order they were added: description, pattern.
    const std::vector<std::pair<SString, SString>>& GetFilters() const { return filters; }
    plat::HWND GetOwner() const { return owner; }

private:
    plat::HWND owner = nullptr;
    int flags = 0;
    SString fileName;
    SString defaultExtension;
    std::vector<std::pair<SString, SString>> filters;
};
