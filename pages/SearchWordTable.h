// The words met while the search index is built, each numbered in the order
// it was first met.  Nearly every word of a page was met before, so looking
// one up again must be cheap: an open-addressed array of hashes and numbers
// over one buffer holding every word's bytes, a probe or two and one compare
// a word, and no allocation but for a new word.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class SearchWordTable {
public:
    // The word's number; a word not met before gets the next one and
    // `added` is set.
    uint32_t Intern(std::string_view word, bool& added);
    size_t Size() const { return m_ends.size(); }
    bool Empty() const { return m_ends.empty(); }
    // Forgets every word and gives back the memory.
    void Clear();

    // Eight bytes at a time: a word's bytes one by one through a multiply
    // each cost more than the rest of its lookup.
    static uint32_t Hash(std::string_view word);

private:
    struct Slot {
        uint32_t hash = 0;
        uint32_t number = kEmpty;
    };
    static constexpr uint32_t kEmpty = 0xFFFFFFFFu;

    std::string_view Word(uint32_t number) const;
    void Grow();

    std::vector<Slot> m_slots;  // a power of two, at most half used
    std::vector<size_t> m_ends; // per number: where its bytes end in m_bytes
    std::string m_bytes;
};
