// Baselines for the business file: reading it whole and parsing its named
// values into a hash map (and, when asked, its to-do items into a vector)
// with nothing but the standard library, and the
// plain atomic save of the same bytes (a temporary beside the target, fsync,
// rename, fsync of the folder).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace baseline {

using RawValues = std::unordered_map<std::string, std::vector<unsigned char>>;

// One to-do item as the file holds it: its texts, due and done days and
// its five words.
struct RawToDoItem {
    std::string text, link, reserved, note;
    uint32_t due = 0, done = 0;
    uint16_t words[5] = {};
};

// False when the file cannot be read or its values (or items) are cut
// short.  With `toDo` the to-do list is read too, and the bookmark and
// search lists after it must be empty.
bool RawReadBusinessFile(const std::string& path, RawValues& values,
                         std::vector<RawToDoItem>* toDo = nullptr);
bool AtomicSave(const std::string& path, const std::string& bytes);

} // namespace baseline
