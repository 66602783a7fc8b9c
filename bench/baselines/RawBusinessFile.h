// Baselines for the business file: reading it whole and parsing its named
// values into a hash map with nothing but the standard library, and the
// plain atomic save of the same bytes (a temporary beside the target, fsync,
// rename, fsync of the folder).
#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

namespace baseline {

using RawValues = std::unordered_map<std::string, std::vector<unsigned char>>;

// False when the file cannot be read or its values are cut short.
bool RawReadBusinessFile(const std::string& path, RawValues& values);
bool AtomicSave(const std::string& path, const std::string& bytes);

} // namespace baseline
