// Objects named by handles, the way menus, accelerator tables, global memory
// blocks and processes are: a handle is a number, not a pointer, so a handle
// that was freed, never made or made up finds nothing instead of freed
// memory.  Handles come from a counter (first, first + step, ...) that skips
// every handle still live, so no handle ever names two live objects; a table
// given a count wraps round after that many handles, one without never does.
// Handles are kept pointer-sized, so a 64-bit handle is never cut to 32 bits.
//
// The table takes no lock: a table shared between threads is guarded by its
// owner, who usually needs the lock across more than one call anyway.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <utility>

#include "platform/core/WinTypes.h"

namespace platform {

template <class T, class H = HANDLE> class HandleTable {
public:
    explicit HandleTable(uintptr_t first = 1, uintptr_t step = 1, uintptr_t count = 0)
        : m_first(first), m_step(step), m_count(count) {}

    // The new object's handle; null only when a wrapping table has every
    // one of its handles live.
    H Add(T object) {
        for (uintptr_t tries = 0; m_count == 0 || tries < m_count; ++tries) {
            uintptr_t key = m_first + m_issued * m_step;
            ++m_issued;
            if (m_count != 0 && m_issued == m_count)
                m_issued = 0;
            if (key != 0 && m_objects.try_emplace(key, std::move(object)).second)
                return ToHandle(key);
        }
        return nullptr;
    }

    // Puts an object under a handle the caller chose (a fixed memory block
    // is named by its address); false when the handle is null or taken.
    bool AddAt(H handle, T object) {
        uintptr_t key = ToKey(handle);
        return key != 0 && m_objects.try_emplace(key, std::move(object)).second;
    }

    // Null for a null, unknown or removed handle.  The object stays where it
    // is until it is removed, whatever else is added.
    T* Find(H handle) {
        auto it = m_objects.find(ToKey(handle));
        return it == m_objects.end() ? nullptr : &it->second;
    }
    const T* Find(H handle) const {
        auto it = m_objects.find(ToKey(handle));
        return it == m_objects.end() ? nullptr : &it->second;
    }

    bool Remove(H handle) { return m_objects.erase(ToKey(handle)) != 0; }

    // The handle of the first live object (in handle order) that `match`
    // accepts; null if none does.
    template <class Match> H FindHandle(Match match) const {
        for (const auto& [key, object] : m_objects)
            if (match(object))
                return ToHandle(key);
        return nullptr;
    }

    // The same from the other end: the last live object (in handle order)
    // below `below`, or of all when `below` is null, that `match` accepts.
    template <class Match> H FindLastHandle(Match match, H below = nullptr) const {
        auto it = below ? m_objects.lower_bound(ToKey(below)) : m_objects.end();
        while (it != m_objects.begin()) {
            --it;
            if (match(it->second))
                return ToHandle(it->first);
        }
        return nullptr;
    }

    size_t Size() const { return m_objects.size(); }

private:
    static uintptr_t ToKey(H handle) { return reinterpret_cast<uintptr_t>(handle); }
    static H ToHandle(uintptr_t key) { return reinterpret_cast<H>(key); }

    std::map<uintptr_t, T> m_objects;
    uintptr_t m_first;
    uintptr_t m_step;
    uintptr_t m_count;
    uintptr_t m_issued = 0;
};

} // namespace platform
