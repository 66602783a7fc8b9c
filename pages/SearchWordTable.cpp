#include "pages/SearchWordTable.h"

#include <stdexcept>

uint32_t SearchWordTable::Hash(std::string_view word) {
    uint32_t h = kSeed;
    for (char c : word)
        h = Add(h, c);
    return Mix(h);
}

uint32_t SearchWordTable::Mix(uint32_t h) {
    // FNV-1a alone leaves the low bits that pick the slot weak.
    h ^= h >> 16;
    h *= 0x85EBCA6Bu;
    h ^= h >> 13;
    h *= 0xC2B2AE35u;
    h ^= h >> 16;
    return h;
}

namespace {

// Words are short: a loop beats a call to memcmp.
bool SameWord(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i])
            return false;
    return true;
}

} // namespace

std::string_view SearchWordTable::Word(uint32_t number) const {
    const size_t start = number == 0 ? 0 : m_ends[number - 1];
    return std::string_view(m_bytes).substr(start, m_ends[number] - start);
}

uint32_t SearchWordTable::Intern(std::string_view word, uint32_t hash, bool& added) {
    if ((m_ends.size() + 1) * 2 > m_slots.size())
        Grow();
    const size_t mask = m_slots.size() - 1;
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
        Slot& slot = m_slots[i];
        if (slot.number == kEmpty) {
            if (m_ends.size() >= kEmpty)
                throw std::length_error("too many words to index");
            m_bytes.append(word);
            m_ends.push_back(m_bytes.size());
            slot.hash = hash;
            slot.number = static_cast<uint32_t>(m_ends.size() - 1);
            added = true;
            return slot.number;
        }
        if (slot.hash == hash && SameWord(Word(slot.number), word)) {
            added = false;
            return slot.number;
        }
    }
}

void SearchWordTable::Grow() {
    std::vector<Slot> slots(m_slots.empty() ? 1024 : m_slots.size() * 2);
    const size_t mask = slots.size() - 1;
    for (const Slot& slot : m_slots) {
        if (slot.number == kEmpty)
            continue;
        size_t i = slot.hash & mask;
        while (slots[i].number != kEmpty)
            i = (i + 1) & mask;
        slots[i] = slot;
    }
    m_slots.swap(slots);
}

void SearchWordTable::Clear() {
    std::vector<Slot>().swap(m_slots);
    std::vector<size_t>().swap(m_ends);
    std::string().swap(m_bytes);
}
