/*
 * Checks that played system sounds are recorded in order, repeats included, and traced.
 */
#include "runtime/services/SystemSound.h"

#include <gtest/gtest.h>

#include "runtime/foundation/Trace.h"

namespace services {
namespace {

TEST(SystemSound, PlayedSoundsAreKeptInOrderUntilReset) {
    SystemSound::resetForTesting();
    // The trace is shared with other code, so clearing it makes the first entry below belong to
    // the first sound played.
    foundation::Trace::clear();

    AudioServicesPlaySystemSound(kSystemSoundID_Vibrate);
    AudioServicesPlaySystemSound(1007);
    AudioServicesPlaySystemSound(kSystemSoundID_Vibrate);

    EXPECT_EQ(SystemSound::playedSounds(), (std::vector<unsigned>{4095, 1007, 4095}));
    EXPECT_EQ(foundation::Trace::entries().front(), "SystemSound.play:4095");
    SystemSound::resetForTesting();
    EXPECT_TRUE(SystemSound::playedSounds().empty());
}

}  // namespace
}  // namespace services
