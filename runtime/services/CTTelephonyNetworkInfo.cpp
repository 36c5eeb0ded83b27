/*
 * Holds one process-wide radio record whose carrier, technology and SIM flag are set independently
 * and cleared together.
 */
#include "runtime/services/CTTelephonyNetworkInfo.h"

namespace services {

CTTelephonyNetworkInfo& CTTelephonyNetworkInfo::shared() {
    static CTTelephonyNetworkInfo info;
    return info;
}

void CTTelephonyNetworkInfo::resetForTesting() {
    carrier_.reset();
    radioTechnology_.clear();
    simInserted_ = false;
}

}  // namespace services
