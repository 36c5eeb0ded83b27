#pragma once

#include <string>

#include "runtime/foundation/Value.h"

class QeHTTPConnection;

// Hears how a connection ended: once, on the main thread.
class QeHTTPConnectionDelegate {
public:
    virtual ~QeHTTPConnectionDelegate() = default;
    virtual void didFinishConnection(QeHTTPConnection& connection, const std::string& body) = 0;
    // -1 failed, timed out or not started; -2 finished with no body.
    virtual void didFailConnection(QeHTTPConnection& connection, int code) = 0;
};
