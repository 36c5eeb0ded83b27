#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace foundation {

// NSClassFromString for classes derived from Base: a name-to-factory table. It is filled
// explicitly at start-up; registering from static initialisers in a static library does not
// work, because the linker drops object files nothing refers to and the lookup then fails
// without a word.
template <class Base>
class ClassRegistry {
public:
    using Factory = std::function<std::shared_ptr<Base>()>;

    static ClassRegistry& shared() {
        static ClassRegistry registry;
        return registry;
    }

    // A second add under the same name replaces the first.
    void add(std::string name, Factory factory) {
        std::lock_guard lock(mutex_);
        factories_[std::move(name)] = std::move(factory);
    }

    // A new instance of the named class; nullptr when no class has that name.
    std::shared_ptr<Base> create(std::string_view name) const {
        Factory factory;
        {
            std::lock_guard lock(mutex_);
            const auto found = factories_.find(name);
            if (found == factories_.end() || !found->second) {
                return nullptr;
            }
            factory = found->second;
        }
        return factory();
    }

    bool contains(std::string_view name) const {
        std::lock_guard lock(mutex_);
        return factories_.find(name) != factories_.end();
    }

    std::vector<std::string> names() const {
        std::lock_guard lock(mutex_);
        std::vector<std::string> registered;
        for (const auto& [name, factory] : factories_) {
            registered.push_back(name);
        }
        return registered;
    }

    void clearForTesting() {
        std::map<std::string, Factory, std::less<>> dropped;
        std::lock_guard lock(mutex_);
        dropped.swap(factories_);
    }

private:
    mutable std::mutex mutex_;
    std::map<std::string, Factory, std::less<>> factories_;
};

}  // namespace foundation
