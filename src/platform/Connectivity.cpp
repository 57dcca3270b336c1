#include "platform/Connectivity.h"

#include <QtNetwork/QNetworkInformation>

namespace platform {

bool QtConnectivity::isOnline() const
{
    using Info = QNetworkInformation;
    Info* info = Info::instance();
    if (!info || !info->supports(Info::Feature::Reachability)) {
        if (!Info::loadBackendByFeatures(Info::Feature::Reachability))
            Info::loadDefaultBackend();
        info = Info::instance();
    }
    // Without a way to know, the network is assumed to be there: the operation itself will tell.
    if (!info || !info->supports(Info::Feature::Reachability))
        return true;
    switch (info->reachability()) {
    case Info::Reachability::Unknown:
    case Info::Reachability::Online:
        return true;
    case Info::Reachability::Disconnected:
    case Info::Reachability::Local:
    case Info::Reachability::Site:
        return false;
    }
    return true;
}

} // namespace platform
