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
    // `added` is set.  `hash` is Hash(word), which a reader cutting words
    // out of a text can work out byte by byte as it copies them (Add each
    // byte to kSeed, then Mix).
    uint32_t Intern(std::string_view word, uint32_t hash, bool& added);
    uint32_t Intern(std::string_view word, bool& added) { return Intern(word, Hash(word), added); }
    size_t Size() const { return m_ends.size(); }
    bool Empty() const { return m_ends.empty(); }
    // Forgets every word and gives back the memory.
    void Clear();

    static constexpr uint32_t kSeed = 2166136261u;
    static uint32_t Add(uint32_t hash, char c) {
        return (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    }
    static uint32_t Mix(uint32_t hash);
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
