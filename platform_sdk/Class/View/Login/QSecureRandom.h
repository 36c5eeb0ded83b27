#pragma once

#include <functional>

// Numbers for generated account names and passwords, from the kernel's cryptographic source
// (getrandom) without modulo bias: a guessable generator would hand out guessable passwords.
class QSecureRandom {
public:
    // Uniform in [from, to], bounds included; from when to <= from.
    static int numberBetween(int from, int to);
    // Tests make draws predictable: the source answers a value in [from, to].
    static void setSourceForTesting(std::function<int(int from, int to)> source);
};
