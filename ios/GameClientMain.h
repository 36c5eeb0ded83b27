#pragma once

// The client process behind main: installs the platform SDK's screens and the device's payment
// services, then runs the application on the device. Returns the process's exit code.
int gameClientMain(int argc, char** argv);

// What gameClientMain installs before the run: the application's classes, the platform SDK's
// screens and the device's payment services. Programs that run the client in their own way (the
// benchmarks) install the same.
void installGameClient();
