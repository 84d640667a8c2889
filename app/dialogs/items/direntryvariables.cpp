#include "app/dialogs/items/direntryvariables.h"

#include "app/core/texts/messagecatalog.h"
#include "app/dialogs/controls/pathcontrols.h"
#include "app/dialogs/filedialog.h"

#include <algorithm>

DirEntryVariable::DirEntryVariable(const SString& name, const DirEntry& path, const SString& label)
    : PrimitiveVariable<DirEntry>(name, label, path) {}

DirEntryVariable::DirEntryVariable(const SString& name, const DirEntry& path, std::int32_t textId)
    : PrimitiveVariable<DirEntry>(name, textId, path) {}

std::unique_ptr<DialogItem> DirEntryVariable::Clone() const {
    return std::make_unique<DirEntryVariable>(*this);
}

std::unique_ptr<RZAutoDialogControl> DirEntryVariable::NewControl() {
    auto control = std::make_unique<RZControlDirEntry>(
        GetLabel(false), name, value,
        Link(this, static_cast<Link::Function>(&DirEntryVariable::ConfigureChooser)));
    control->typed = typed;
    return control;
}

long DirEntryVariable::ConfigureChooser(void* dialog) {
    SetupFileDialog(*static_cast<FileDialog*>(dialog));
    return 0;
}

int DirEntryVariable::GetPreferredWidth() const {
    return std::min(std::max(300, minWidth), maxWidth);
}

void DirEntryVariable::AddAllFilesFilter(FileDialog& dialog) {
    dialog.AddFilter(GetPlainMessageText(AllFilesMessage) + " (*.*)", SString("*.*"));
}

void DirEntryVariable::SetupFileDialog(FileDialog& dialog) const {
    dialog.SetFileName(value.GetFull());
    std::string extension;
    for (const char c : std::string(initialValue.GetExtension().GetStr()))
        if (c != '*' && c != '.' && c != ';' && c != '?')
            extension += c;
    if (!extension.empty()) {
        SString ext(extension.c_str());
        ext.ToLower();
        SString description = ext;
        description[0u] = static_cast<char>(std::toupper(static_cast<unsigned char>(ext[0u])));
        dialog.AddFilter(description + " (*." + ext + ")", SString("*.") + ext);
        dialog.SetDefaultExtension(ext);
    }
    AddAllFilesFilter(dialog);
}

ExeDirEntryVariable::ExeDirEntryVariable(const SString& name, const DirEntry& path,
                                         std::int32_t textId)
    : DirEntryVariable(name, path, textId) {}

std::unique_ptr<DialogItem> ExeDirEntryVariable::Clone() const {
    return std::make_unique<ExeDirEntryVariable>(*this);
}

void ExeDirEntryVariable::SetupFileDialog(FileDialog& dialog) const {
    dialog.SetFileName(value.GetFull());
    dialog.SetDefaultExtension(SString("exe"));
    dialog.AddFilter(SString("Exe (*.exe)"), SString("*.exe"));
    AddAllFilesFilter(dialog);
}

BmpDirEntryVariable::BmpDirEntryVariable(const SString& name, const DirEntry& path,
                                         std::int32_t textId)
    : DirEntryVariable(name, path, textId) {}

std::unique_ptr<DialogItem> BmpDirEntryVariable::Clone() const {
    return std::make_unique<BmpDirEntryVariable>(*this);
}

void BmpDirEntryVariable::SetupFileDialog(FileDialog& dialog) const {
    dialog.SetDefaultExtension(SString("jpg"));
    dialog.AddFilter(SString("JPEG (*.jpg)"), SString("*.jpg"));
    dialog.AddFilter(SString("Windows Bitmaps (*.bmp)"), SString("*.bmp"));
    AddAllFilesFilter(dialog);
}

DBDirEntryVariable::DBDirEntryVariable(const SString& name, const DirEntry& path,
                                       std::int32_t textId)
    : DirEntryVariable(name, path, textId) {}

std::unique_ptr<DialogItem> DBDirEntryVariable::Clone() const {
    return std::make_unique<DBDirEntryVariable>(*this);
}

void DBDirEntryVariable::SetupFileDialog(FileDialog& dialog) const {
    dialog.SetDefaultExtension(SString("rzh"));
    dialog.AddFilter(GetMessageText(DatabaseMessage) + " (*.rzh)", SString("*.rzh"));
    AddAllFilesFilter(dialog);
}

PathDirEntryVariable::PathDirEntryVariable(const SString& name, const DirEntry& path,
                                           const SString& label)
    : DirEntryVariable(name, path, label) {}

std::unique_ptr<DialogItem> PathDirEntryVariable::Clone() const {
    return std::make_unique<PathDirEntryVariable>(*this);
}

std::unique_ptr<RZAutoDialogControl> PathDirEntryVariable::NewControl() {
    return std::make_unique<RZControlPathDirEntry>(GetLabel(false), name, value, Link());
}
