#include "platform/network/reachability.h"

#include <QCoreApplication>
#include <QNetworkInformation>

namespace plat {

Reachability GetNetworkReachability() {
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

bool ReachesInternet(Reachability reachability) {
    return reachability == Reachability::Online || reachability == Reachability::Unknown;
}

} // namespace plat
