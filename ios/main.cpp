/*
 * Hands the process arguments to gameClientMain and exits with its result.
 */
#include "ios/GameClientMain.h"

int main(int argc, char** argv) {
    return gameClientMain(argc, argv);
}
