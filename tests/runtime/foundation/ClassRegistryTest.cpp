/*
 * Checks a registry that maps class names to factories and builds objects through a common base
 * type. The registry is shared by the process, so the test empties it at both ends.
 */
#include <gtest/gtest.h>
#include <memory>
#include <string>

#include "runtime/foundation/ClassRegistry.h"

namespace foundation {
namespace {

struct Adapter {
    virtual ~Adapter() = default;
    virtual int sdkType() const { return 0; }
};

struct ChannelAdapter : Adapter {
    int sdkType() const override { return 28; }
};

TEST(ClassRegistryTest, CreatesRegisteredClassesByName) {
    ClassRegistry<Adapter>& registry = ClassRegistry<Adapter>::shared();
    registry.clearForTesting();
    registry.add("SDKAbstract", [] { return std::make_shared<Adapter>(); });
    registry.add("PlatformQelPlay", [] { return std::make_shared<ChannelAdapter>(); });

    EXPECT_EQ(registry.create("PlatformQelPlay")->sdkType(), 28);
    EXPECT_EQ(registry.create("SDKAbstract")->sdkType(), 0);
    // Both objects are alive during the comparison, so different pointers prove that each call
    // builds a new one.
    EXPECT_NE(registry.create("SDKAbstract"), registry.create("SDKAbstract"));
    EXPECT_EQ(registry.create("Unknown"), nullptr);
    EXPECT_EQ(registry.create(""), nullptr);
    EXPECT_TRUE(registry.contains("SDKAbstract"));

    // Adding a known name replaces its factory: the same name now gives 28 where it gave 0.
    registry.add("SDKAbstract", [] { return std::make_shared<ChannelAdapter>(); });
    EXPECT_EQ(registry.create("SDKAbstract")->sdkType(), 28);
    registry.clearForTesting();
    EXPECT_FALSE(registry.contains("SDKAbstract"));
}

}  // namespace
}  // namespace foundation
