/*
 * Numbers words in order of first meeting. The bytes of all words lie end to end in one buffer,
 * m_ends marks where each stops, and the slots map a hash to a number. Intern probes from the
 * hash's slot until it meets the word or an empty slot, and adds the word there.
 */
#include "pages/SearchWordTable.h"

#include <cstring>
#include <stdexcept>

uint32_t SearchWordTable::Hash(std::string_view word) {
    // The length seeds the hash because the tail is padded with zeros: "a" and "a" followed by a
    // NUL would otherwise give the same tail.
    uint64_t h = word.size() * 0x9E3779B97F4A7C15u;
    size_t i = 0;
    for (; i + 8 <= word.size(); i += 8) {
        uint64_t chunk;
        std::memcpy(&chunk, word.data() + i, 8);
        h = (h ^ chunk) * 0xFF51AFD7ED558CCDu;
        h ^= h >> 32;
    }
    if (i < word.size()) {
        uint64_t tail = 0;
        for (size_t k = i; k < word.size(); ++k)
            tail |= static_cast<uint64_t>(static_cast<unsigned char>(word[k])) << (8 * (k - i));
        h = (h ^ tail) * 0xC4CEB9FE1A85EC53u;
    }
    h ^= h >> 29;
    h *= 0xBF58476D1CE4E5B9u;
    h ^= h >> 32;
    return static_cast<uint32_t>(h);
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
    // With "tax" and "form" stored, m_ends is 3, 7, so word 1 is bytes 3 up to 7.
    const size_t start = number == 0 ? 0 : m_ends[number - 1];
    return std::string_view(m_bytes.data() + start, m_ends[number] - start);
}

uint32_t SearchWordTable::Intern(std::string_view word, bool& added) {
    // Growing before the probe keeps at least half the slots empty, which guarantees that the loop
    // below ends. The first 1024 slots take 512 words.
    if ((m_ends.size() + 1) * 2 > m_slots.size())
        Grow();
    const uint32_t hash = Hash(word);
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
        // Slots move by their stored hash under the new mask; the words are already distinct, so
        // none is compared.
        size_t i = slot.hash & mask;
        while (slots[i].number != kEmpty)
            i = (i + 1) & mask;
        slots[i] = slot;
    }
    m_slots.swap(slots);
}

void SearchWordTable::Clear() {
    // Swapping with a temporary frees the storage, where clear() may keep the capacity.
    std::vector<Slot>().swap(m_slots);
    std::vector<size_t>().swap(m_ends);
    std::string().swap(m_bytes);
}
