#include "app/core/window/dialoghost.h"

#include <atomic>

namespace {

std::atomic<DialogHost*> installedHost{nullptr};

} // namespace

DialogHost& GetDialogHost() {
    static DialogHost plainHost;
    DialogHost* host = installedHost.load();
    return host ? *host : plainHost;
}

DialogHost* SetDialogHost(DialogHost* host) {
    return installedHost.exchange(host);
}
