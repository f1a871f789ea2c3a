#pragma once

#include <stdexcept>

namespace zq {

/// Base of a service that has one owner and is reached from everywhere while that owner keeps it alive.
template <class Service>
class ProcessWide {
public:
    static bool Exists() { return s_current != nullptr; }

    static Service& Current() {
        if (!s_current) throw std::logic_error("a service was used outside its lifetime");
        return static_cast<Service&>(*s_current);
    }

private:
    // Only the service itself is one.
    friend Service;

    ProcessWide() {
        if (s_current) throw std::logic_error("a service was created twice");
        s_current = this;
    }
    ~ProcessWide() { s_current = nullptr; }
    ProcessWide(const ProcessWide&) = delete;
    ProcessWide& operator=(const ProcessWide&) = delete;

    static inline ProcessWide* s_current = nullptr;
};

}  // namespace zq
