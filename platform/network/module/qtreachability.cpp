// Qt's network information, in a module of its own (libardenixnetwork.so) that the program
// opens on its first question about the network: Qt Network and the libraries it brings
// (Kerberos, libproxy, brotli) stay out of the start of every program that links the
// platform's network part.
#include "platform/network/reachability.h"

#include <QCoreApplication>
#include <QNetworkInformation>

namespace {

plat::Reachability QtReachability() {
    using plat::Reachability;
    // The backends need the application object of the process.
    if (!QCoreApplication::instance())
        return Reachability::Unknown;
    if (!QNetworkInformation::instance() &&
        !QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability))
        return Reachability::Unknown;
    switch (QNetworkInformation::instance()->reachability()) {
    case QNetworkInformation::Reachability::Disconnected:
        return Reachability::Disconnected;
    case QNetworkInformation::Reachability::Local:
        return Reachability::Local;
    case QNetworkInformation::Reachability::Site:
        return Reachability::Site;
    case QNetworkInformation::Reachability::Online:
        return Reachability::Online;
    case QNetworkInformation::Reachability::Unknown:
        break;
    }
    return Reachability::Unknown;
}

} // namespace

// What the system reports now, as the number of its plat::Reachability value.
extern "C" __attribute__((visibility("default"))) int ArdenixNetworkReachability() {
    return static_cast<int>(QtReachability());
}
