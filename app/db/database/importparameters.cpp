/*
 * Keeps one program-wide source function, created on first use, and runs it at each request, so
 * the settings are never cached here.
 */
#include "app/db/database/importparameters.h"

#include <utility>

namespace {

TreeImportSource& InstalledTreeSource() {
    static TreeImportSource source;
    return source;
}

} // namespace

void SetTreeImportSource(TreeImportSource source) {
    InstalledTreeSource() = std::move(source);
}

TreeImportSettings GetTreeImportSettings() {
    const TreeImportSource& source = InstalledTreeSource();
    return source ? source() : TreeImportSettings();
}
