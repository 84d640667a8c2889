#include "app/engines/tablebaseaccess.h"

#include <atomic>

namespace ChessEngine64 {

namespace {
std::atomic<TablebaseAccess*> installedTablebaseAccess{nullptr};
} // namespace

TablebaseAccess* TablebaseAccess::Get() {
    return installedTablebaseAccess.load();
}

void TablebaseAccess::Install(TablebaseAccess* access) {
    installedTablebaseAccess = access;
}

} // namespace ChessEngine64
