#include "app/dialogs/filedialog.h"

#include "platform/system/uiservice.h"

void FileDialog::AddFilter(const SString& description, const SString& pattern) {
    filters.emplace_back(description, pattern);
}

bool FileDialog::DoModal() {
    std::vector<plat::FileFilter> offered;
    for (const auto& [description, pattern] : filters)
        offered.push_back(plat::FileFilter{description.GetStr(), pattern.GetStr()});
    std::string path = fileName.GetStr();
    if (!plat::GetUiService().ChooseFile(owner, (flags & OpenFile) != 0, offered, path))
        return false;
    fileName = SString(path.c_str());
    return true;
}
