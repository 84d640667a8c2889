#pragma once
// Path variables of generated pages, shown as a path chooser with a browse button: a file
// (DirEntryVariable, with the file kinds of programs, pictures and databases) or a folder
// (PathDirEntryVariable). Each file kind prepares the file chooser with its filters. No
// fields beyond the variable's part are written to data buffers.
#include "app/dialogs/items/primitivevariable.h"

class FileDialog;

// A file path; the file chooser offers the extension of the initial path.
class DirEntryVariable : public PrimitiveVariable<DirEntry> {
public:
    // The catalog message of the all-files filter.
    static constexpr std::int32_t AllFilesMessage = 83;

    DirEntryVariable(const SString& name, const DirEntry& path, const SString& label);
    DirEntryVariable(const SString& name, const DirEntry& path, std::int32_t textId);
    std::int32_t GetKind() const override { return KindDirEntryVariable; }
    std::unique_ptr<DialogItem> Clone() const override;
    // A path chooser whose file chooser this variable prepares.
    std::unique_ptr<RZAutoDialogControl> NewControl() override;
    double GetHeightRows() const override { return 2.0; }
    // 300 pixels, within minWidth .. maxWidth.
    int GetPreferredWidth() const override;
    // Prepares the file chooser about to be shown: the current path, the filter of the
    // initial path's extension and the all-files filter.
    virtual void SetupFileDialog(FileDialog& dialog) const;

    // Whether the path may be typed as well as chosen: its chooser shows an edit field.
    bool typed = false;

protected:
    // Adds the all-files filter.
    static void AddAllFilesFilter(FileDialog& dialog);

private:
    long ConfigureChooser(void* dialog);
};

// A program file.
class ExeDirEntryVariable : public DirEntryVariable {
public:
    ExeDirEntryVariable(const SString& name, const DirEntry& path, std::int32_t textId);
    std::int32_t GetKind() const override { return KindExeDirEntryVariable; }
    std::unique_ptr<DialogItem> Clone() const override;
    void SetupFileDialog(FileDialog& dialog) const override;
};

// A picture file.
class BmpDirEntryVariable : public DirEntryVariable {
public:
    BmpDirEntryVariable(const SString& name, const DirEntry& path, std::int32_t textId);
    std::int32_t GetKind() const override { return KindBmpDirEntryVariable; }
    std::unique_ptr<DialogItem> Clone() const override;
    void SetupFileDialog(FileDialog& dialog) const override;
};

// A database file.
class DBDirEntryVariable : public DirEntryVariable {
public:
    // The catalog message of the database filter.
    static constexpr std::int32_t DatabaseMessage = 1121;

    DBDirEntryVariable(const SString& name, const DirEntry& path, std::int32_t textId);
    std::int32_t GetKind() const override { return KindDBDirEntryVariable; }
    std::unique_ptr<DialogItem> Clone() const override;
    void SetupFileDialog(FileDialog& dialog) const override;
};

// A folder, chosen with the folder chooser.
class PathDirEntryVariable : public DirEntryVariable {
public:
    PathDirEntryVariable(const SString& name, const DirEntry& path, const SString& label);
    std::int32_t GetKind() const override { return KindPathDirEntryVariable; }
    std::unique_ptr<DialogItem> Clone() const override;
    std::unique_ptr<RZAutoDialogControl> NewControl() override;
};
