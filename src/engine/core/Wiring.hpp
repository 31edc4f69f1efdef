#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The references a component cannot work without, as its scene builder sets them. A component names
// them in Component::requiredReferences; the scene manager checks them once, when the builder has
// returned, so an object renamed or left unwired is logged by name instead of silently doing nothing.
class Wiring {
public:
    // `ref` is the field's value: null means the builder never set it.
    Wiring& need(std::string_view field, const void* ref);
    // Every entry set, and at least one.
    template <class T> Wiring& needAll(std::string_view field, const std::vector<T*>& refs) {
        bool whole = !refs.empty();
        for (auto* r : refs) whole = whole && r != nullptr;
        return need(field, whole ? this : nullptr);
    }

    const std::vector<std::string>& missing() const { return missing_; }
    int checked() const { return checked_; }

private:
    std::vector<std::string> missing_;
    int checked_ = 0;
};

// One reference a built scene lacks.
struct WiringFault {
    std::string object;    // the path of the object the component is on
    std::string component; // the component's class
    std::string field;
    std::string describe() const;
};

// What a scene's check found: the references missing, and how many were looked at.
struct WiringReport {
    std::vector<WiringFault> faults;
    int checked = 0;
};

} // namespace engine
