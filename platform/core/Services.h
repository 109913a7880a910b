#pragma once
// The few engine-wide services (the profile store, tweens, audio…), reached through the runtime
// by their type instead of through singletons. The runtime does not own them.

#include <stdexcept>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

namespace bh {

class Services {
public:
    template <class T>
    void provide(T& service) { map_[std::type_index(typeid(T))] = &service; }
    template <class T>
    void withdraw() { map_.erase(std::type_index(typeid(T))); }

    template <class T>
    T* find() const {
        auto it = map_.find(std::type_index(typeid(T)));
        return it == map_.end() ? nullptr : static_cast<T*>(it->second);
    }
    // A missing service is a set-up fault of the program, not of the content.
    template <class T>
    T& get() const {
        if (T* s = find<T>()) return *s;
        throw std::logic_error(std::string("service not provided: ") + typeid(T).name());
    }

private:
    std::unordered_map<std::type_index, void*> map_;
};

}  // namespace bh
