#pragma once

#include <string>

// The device identifier scripts read as "macAddress": a generated UUID kept in the keychain item
// "deviceIdentifier", so that it stays the same after the application is deleted and installed
// again. It is personal data: it never goes to the log.
//
// When the keychain refuses to store a new identifier, the one generated is kept for the rest of
// the process, so that scripts never see an empty identifier and see the same one on every call.
std::string uniqueDeviceIdentifier();

// A new upper-case UUID text, 36 characters with hyphens.
std::string getuuid();

// Forgets the identifier kept for the process, as a new process would.
void resetDeviceIdentifierForTesting();
