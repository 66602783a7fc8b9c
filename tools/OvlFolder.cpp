/*
 * Converts both ways between files on disk and named entries, holding no state of its own. Pack
 * goes through its folders, turns file names back into entry names, sorts and checks them, and
 * only then reads the contents into an OvlWriter. Extract does the reverse from a parsed listing,
 * under names from EncodeName, which DecodeName undoes. Text lists go one way: a .lines source is
 * converted when packed, but Extract writes the raw NUL-terminated bytes.
 */
#include "tools/OvlFolder.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "platform/core/HexDigit.h"

namespace fs = std::filesystem;

namespace ovl {

namespace {

constexpr char kLinesSuffix[] = ".lines";
constexpr size_t kLinesSuffixLength = sizeof(kLinesSuffix) - 1;

bool EndsWith(const std::string& s, const char* suffix, size_t n) {
    return s.size() >= n && s.compare(s.size() - n, n, suffix) == 0;
}

// Takes unsigned char so that bytes from 0x80 up compare as large values and get escaped. A
// percent sign is refused since DecodeName reads it as the start of an escape.
bool IsPlain(unsigned char c) {
    return c > 0x20 && c < 0x7F && c != '%' && c != '/' && c != '\\';
}

std::string ReadWhole(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    if (!f)
        throw std::runtime_error("cannot open " + p.string());
    std::string s((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    if (f.bad())
        throw std::runtime_error("cannot read " + p.string());
    return s;
}

} // namespace

std::string OvlFolder::EncodeName(const std::string& entryName) {
    static const char kHex[] = "0123456789ABCDEF";
    // A file needs a name, so the empty entry name becomes a lone percent sign. No other entry
    // name gives that, as a real percent sign is written %25.
    if (entryName.empty())
        return "%";
    std::string out;
    for (size_t i = 0; i < entryName.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(entryName[i]);
        if (IsPlain(c) && !(i == 0 && c == '.')) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
    }
    // Keep an entry that itself ends in ".lines" from being read back as a
    // text-list source.
    if (EndsWith(out, kLinesSuffix, kLinesSuffixLength))
        out.replace(out.size() - kLinesSuffixLength, 1, "%2E");
    return out;
}

std::string OvlFolder::DecodeName(const std::string& fileName) {
    if (fileName == "%")
        return std::string();
    std::string out;
    for (size_t i = 0; i < fileName.size(); ++i) {
        if (fileName[i] != '%') {
            out += fileName[i];
            continue;
        }
        // A digit past the end counts as -1, so a cut-off escape such as a final %4 fails the same
        // way as a wrong digit.
        const int hi = i + 1 < fileName.size() ? platform::HexDigit(fileName[i + 1]) : -1;
        const int lo = i + 2 < fileName.size() ? platform::HexDigit(fileName[i + 2]) : -1;
        if (hi < 0 || lo < 0)
            throw std::invalid_argument("bad %HH escape in file name " + fileName);
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
    }
    return out;
}

// Cuts at newlines, drops one carriage return at a line's end and closes each piece with NUL.
// A\r\n\nB gives A, NUL, NUL, B, NUL: a last line without a newline still counts, while a newline
// at the very end opens no further line.
std::vector<uint8_t> OvlFolder::LinesToTexts(const std::string& source) {
    std::vector<uint8_t> out;
    size_t start = 0;
    while (start < source.size()) {
        size_t end = source.find('\n', start);
        const size_t next = end == std::string::npos ? source.size() : end + 1;
        if (end == std::string::npos)
            end = source.size();
        if (end > start && source[end - 1] == '\r')
            --end;
        out.insert(out.end(), source.begin() + static_cast<std::ptrdiff_t>(start),
                   source.begin() + static_cast<std::ptrdiff_t>(end));
        out.push_back(0);
        start = next;
    }
    return out;
}

OvlWriter OvlFolder::Pack(const std::vector<std::string>& folders) {
    struct Item {
        std::string name;
        fs::path path;
        bool lines;
    };
    std::vector<Item> items;
    for (const std::string& folder : folders) {
        if (!fs::is_directory(folder))
            throw std::runtime_error("not a folder: " + folder);
        for (const fs::directory_entry& de : fs::directory_iterator(folder)) {
            const std::string file = de.path().filename().string();
            if (file.empty() || file[0] == '.' || !de.is_regular_file())
                continue;
            // Tested on the name before decoding: a%2Elines is an ordinary file for the entry
            // a.lines, while a.lines is a text list for the entry a.
            const bool lines = EndsWith(file, kLinesSuffix, kLinesSuffixLength);
            const std::string stem =
                lines ? file.substr(0, file.size() - kLinesSuffixLength) : file;
            try {
                items.push_back(Item{DecodeName(stem), de.path(), lines});
            } catch (const std::invalid_argument& e) {
                throw std::runtime_error(de.path().string() + ": " + e.what());
            }
        }
    }
    std::sort(items.begin(), items.end(),
              [](const Item& a, const Item& b) { return a.name < b.name; });
    // Sorting made equal names neighbours. They must be caught here, for example with files a and
    // a.lines, because Add would silently replace the first one's data.
    for (size_t i = 1; i < items.size(); ++i)
        if (items[i].name == items[i - 1].name)
            throw std::runtime_error("two files give the entry '" + items[i].name + "': " +
                                     items[i - 1].path.string() + " and " + items[i].path.string());

    OvlWriter writer;
    for (const Item& item : items) {
        const std::string bytes = ReadWhole(item.path);
        try {
            if (item.lines)
                writer.Add(item.name, LinesToTexts(bytes));
            else
                writer.Add(item.name, bytes);
        } catch (const std::invalid_argument& e) {
            throw std::runtime_error(item.path.string() + ": " + e.what());
        }
    }
    return writer;
}

void OvlFolder::Extract(const OvlListing& listing, const std::string& folder) {
    fs::create_directories(folder);
    for (const Entry& e : listing.GetEntries()) {
        const fs::path p = fs::path(folder) / EncodeName(e.name);
        std::ofstream f(p, std::ios::binary | std::ios::trunc);
        if (!f)
            throw std::runtime_error("cannot create " + p.string());
        f.write(reinterpret_cast<const char*>(e.data.data()),
                static_cast<std::streamsize>(e.data.size()));
        // Flushing forces buffered bytes out so that a full disk is reported here; the destructor
        // would swallow the error.
        if (!f.flush())
            throw std::runtime_error("cannot write " + p.string());
    }
}

} // namespace ovl
