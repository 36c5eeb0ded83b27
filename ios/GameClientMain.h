#pragma once

// The client process behind main: installs the platform SDK's screens and the device's payment
// services, then runs the application on the device. Returns the process's exit code.
int gameClientMain(int argc, char** argv);
