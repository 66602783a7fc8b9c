// Shared body of the framework's maps.  Walks go in key order; a POSITION
// names one entry and stays valid until that entry is removed.
#pragma once

#include <map>
#include <stdexcept>

#include "platform/core/CObject.h"
#include "platform/core/Position.h"

// Keeps its entries in a std::map and hands out each entry's address as a POSITION.
// GetStartPosition gives the first entry, GetNextAssoc copies one out and moves the position on
// until it is null. That works because std::map never moves an entry while others come and go.
// Keys are converted from KARG to K for each access, so K needs an ordering.
template <typename K, typename KARG, typename V, typename VARG> class CMapBase : public CObject {
    using Map = std::map<K, V>;
    using Entry = typename Map::value_type;

public:
    explicit CMapBase(int nBlockSize = 10) { (void)nBlockSize; }
    CMapBase(const CMapBase&) = delete;
    CMapBase& operator=(const CMapBase&) = delete;

    int GetCount() const { return static_cast<int>(m_map.size()); }
    int GetSize() const { return GetCount(); }
    BOOL IsEmpty() const { return m_map.empty(); }
    // Only remembers the size for GetHashTableSize; an ordered map has no buckets.
    void InitHashTable(UINT nHashSize, BOOL bAllocNow = TRUE) {
        (void)bAllocNow;
        m_nHashTableSize = nHashSize;
    }
    UINT GetHashTableSize() const { return m_nHashTableSize; }

    // A missing key leaves rValue untouched.
    BOOL Lookup(KARG key, V& rValue) const {
        auto it = m_map.find(K(key));
        if (it == m_map.end())
            return FALSE;
        rValue = it->second;
        return TRUE;
    }
    // Adds a missing key with an empty value, null for pointer maps; use Lookup to test without
    // inserting.
    V& operator[](KARG key) { return m_map[K(key)]; }
    void SetAt(KARG key, VARG newValue) { m_map[K(key)] = newValue; }
    BOOL RemoveKey(KARG key) { return m_map.erase(K(key)) ? TRUE : FALSE; }
    void RemoveAll() { m_map.clear(); }

    POSITION GetStartPosition() const { return m_map.empty() ? nullptr : Pos(&*m_map.begin()); }
    void GetNextAssoc(POSITION& rNextPosition, K& rKey, V& rValue) const {
        const Entry* e = reinterpret_cast<const Entry*>(rNextPosition);
        if (e == nullptr || rNextPosition == BEFORE_START_POSITION)
            throw std::invalid_argument("CMap: no entry at this position");
        rKey = e->first;
        rValue = e->second;
        // A POSITION is no iterator, so the entry is looked up again by key to find its successor.
        auto it = m_map.find(e->first);
        ++it;
        rNextPosition = it == m_map.end() ? nullptr : Pos(&*it);
    }

private:
    static POSITION Pos(const Entry* e) {
        return reinterpret_cast<POSITION>(const_cast<Entry*>(e));
    }

    Map m_map;
    UINT m_nHashTableSize = 17;
};
