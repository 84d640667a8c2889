#pragma once
// The program's open and save dialog around the platform's file dialog. The caller adds
// filters, a default extension, a title and a starting path, shows it and returns the chosen
// path, or every chosen path when several may be picked. Two rules of the program's own: a new file
// type replaces the extension in the name field, and the answer gets the default extension
// unless its extension is one the filters offer.
#include "app/core/files/direntrylist.h"
#include "framework/base/direntry.h"
#include "framework/base/sstring.h"
#include "platform/dialogs/filedialog.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

class FileDialogData;

// The platform dialog of a FileDialog: it tells the data of a new file type.
class RZFileDialog : public plat::CFileDialog {
public:
    RZFileDialog(FileDialogData& data, bool open, plat::DWORD flags, plat::CWnd* parent);
    // Notes the change and puts the new type's extension on the starting name.
    void OnTypeChange() override;

private:
    FileDialogData& data;
};

// The buffers the platform dialog reads and fills, and the dialog itself.
class FileDialogData {
public:
    // The size of the file buffer: the chars a path or a multiple selection may take.
    static constexpr std::size_t FileChars = 2000;
    // The longest title.
    static constexpr std::size_t TitleChars = 256;

    FileDialogData(bool save, bool multiple, bool shareAware, plat::CWnd* parent);

    // The file buffer: the starting path, after the run the answer.
    std::vector<char> file;
    // The filters: description and pattern list, each ended by a zero byte, the whole by an
    // empty text. It grows with the filters added, so no list is cut short.
    std::string filter;
    std::string title;
    bool save = false;
    bool multiple = false;
    bool typeChanged = false;
    RZFileDialog dialog;

    // The text of the file buffer up to its first zero byte.
    SString FileText() const { return SString(file.data()); }
    // The pattern list of the filter (1-based index); empty for 0 or beyond the list.
    SString FilterPatterns(std::uint32_t index) const;
};

class FileDialog {
public:
    // Options of the constructor: exactly SaveFile gives a save dialog, anything else an open
    // dialog with the bits below.
    static constexpr int OpenFile = 0;
    static constexpr int SaveFile = 2;
    static constexpr int MultipleSelection = 0x100;
    static constexpr int ShareAware = 0x400;

    // A dialog over the parent (may be null); the frame-window manager counts it open over
    // the parent while it exists.
    FileDialog(plat::HWND parent, int options);
    // The manager hears it close.
    virtual ~FileDialog();
    FileDialog(const FileDialog&) = delete;
    FileDialog& operator=(const FileDialog&) = delete;

    // The starting path (its folder is where the dialog opens); a text holding ".*." is
    // ignored, a longer one cut to the buffer.
    void SetFileName(const SString& name);
    // Adds a filter: its description and its patterns ("*.pgn;*.rzh").
    void AddFilter(const SString& description, const SString& patterns);
    // Adds the filter "*.<extension>": "<description> (*.<extension>)", or "<extension>-Format"
    // without a description.
    void AddFilterForExtension(const SString& description, const SString& extension);
    // The window title (at most 256 characters).
    void SetTitle(const SString& text);
    // Whether a save asks before a chosen file that exists is replaced (it does unless told).
    void SetAskToReplace(bool ask);
    // The extension (without dot) the answer gets unless a filter offers its own.
    void SetDefaultExtension(const SString& extension) { defaultExtension = extension; }
    // Shows the dialog; true when the user chose a file. False for Cancel, and without a
    // window while dialogs are not allowed.
    bool DoModal();

    // The chosen path with the default-extension rule applied.
    SString GetFileName() const;
    // GetFileName as a path; subclasses may change what it answers.
    virtual DirEntry Run() { return DirEntry(GetFileName()); }
    // Adds every chosen path of a multiple selection (one file: that path) with tag 0.
    void GetSelectedFiles(DirEntryList& list) const;
    // The pattern list of the filter chosen when the dialog closed; empty when none.
    SString GetSelectedFilterPattern() const;
    // Whether the user chose another file type while the dialog was open.
    bool WasFilterTypeChanged() const { return data->typeChanged; }

    SString GetDefaultExtension() const { return defaultExtension; }
    // The filters in the order they were added: description, patterns.
    std::vector<std::pair<SString, SString>> GetFilters() const;
    plat::HWND GetOwner() const { return parent.m_hWnd; }
    // The platform dialog (for tests and subclasses that look at its record).
    RZFileDialog& GetPlatformDialog() { return data->dialog; }

private:
    plat::CWnd parent;
    std::unique_ptr<FileDialogData> data;
    SString defaultExtension;
};

// A file dialog for a path: the path's folder is made when it is missing, and the path is the
// starting name.
class SelectFileDialog : public FileDialog {
public:
    SelectFileDialog(plat::HWND parent, int options, const DirEntry& path);
};
