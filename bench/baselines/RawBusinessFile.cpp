/*
 * Reads a whole business file into memory and takes it apart with one moving cursor, and saves
 * bytes through a temporary file and a rename. RawReadBusinessFile fills the named values first,
 * then hands the same cursor to ReadToDo if the caller wants the list. The cursor's ok flag is
 * never set back once a read falls short, so loops can test it once per item.
 */
#include "bench/baselines/RawBusinessFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>

namespace baseline {
namespace {

struct Reader {
    const unsigned char* p;
    const unsigned char* end;
    bool ok = true;
    // Low byte first: 34 12 gives 0x1234. With too few bytes left it returns 0 and does not move.
    uint32_t Get(int bytes) {
        if (end - p < bytes) {
            ok = false;
            return 0;
        }
        uint32_t v = 0;
        for (int i = 0; i < bytes; ++i)
            v |= static_cast<uint32_t>(p[i]) << (8 * i);
        p += bytes;
        return v;
    }
    // The archive's string: a byte length, 0xFF then a word, 0xFFFF then
    // a double word.
    bool String(std::string& s) {
        // Length 200 is one byte, C8; 300 is FF 2C 01.
        uint32_t length = Get(1);
        if (length == 0xFF) {
            length = Get(2);
            if (length == 0xFFFF)
                length = Get(4);
        }
        if (!ok || static_cast<size_t>(end - p) < length)
            return ok = false;
        s.assign(reinterpret_cast<const char*>(p), length);
        p += length;
        return true;
    }
    uint32_t Count() {
        const uint32_t count = Get(2);
        return count == 0xFFFF ? Get(4) : count;
    }
};

// The list's count, then per item a class tag (the first one followed by
// the class's schema and name) and the item's fields.
bool ReadToDo(Reader& in, std::vector<RawToDoItem>& items) {
    const uint32_t count = in.Count();
    items.clear();
    items.reserve(count);
    for (uint32_t i = 0; i < count && in.ok; ++i) {
        // Any other tag is just these two bytes, with no schema or name after it.
        if (in.Get(2) == 0xFFFF) {
            in.Get(2);
            const uint32_t nameLength = in.Get(2);
            if (static_cast<size_t>(in.end - in.p) < nameLength)
                return false;
            in.p += nameLength;
        }
        RawToDoItem& item = items.emplace_back();
        in.String(item.text);
        in.String(item.link);
        item.due = in.Get(4);
        item.done = in.Get(4);
        in.String(item.reserved);
        for (uint16_t& word : item.words)
            word = static_cast<uint16_t>(in.Get(2));
        in.String(item.note);
    }
    // Two more counts must follow the items, both zero, or the read fails.
    return in.ok && in.Count() == 0 && in.Count() == 0;
}

bool WriteAllTo(int fd, const char* data, size_t size) {
    while (size > 0) {
        // write may take only part of the data, so the loop goes on from where it stopped.
        ssize_t n = ::write(fd, data, size);
        if (n <= 0)
            return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

} // namespace

bool RawReadBusinessFile(const std::string& path, RawValues& values,
                         std::vector<RawToDoItem>* toDo) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st;
    std::string bytes;
    // If fstat fails, bytes stays empty and the version read below fails.
    if (::fstat(fd, &st) == 0)
        bytes.resize(static_cast<size_t>(st.st_size));
    size_t got = 0;
    while (got < bytes.size()) {
        ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (n <= 0)
            break;
        got += static_cast<size_t>(n);
    }
    ::close(fd);
    if (got != bytes.size())
        return false;
    Reader in{reinterpret_cast<const unsigned char*>(bytes.data()),
              reinterpret_cast<const unsigned char*>(bytes.data()) + bytes.size()};
    in.Get(4); // version
    const uint32_t count = in.Get(4);
    values.clear();
    values.reserve(count);
    for (uint32_t i = 0; i < count && in.ok; ++i) {
        uint32_t nameLength = in.Get(1);
        if (nameLength == 0xFF) {
            nameLength = in.Get(2);
            if (nameLength == 0xFFFF)
                nameLength = in.Get(4);
        }
        if (static_cast<size_t>(in.end - in.p) < nameLength)
            return false;
        std::string name(reinterpret_cast<const char*>(in.p), nameLength);
        in.p += nameLength;
        const uint32_t length = in.Get(2);
        // A length cut short reads as 0 and would pass the size test, so ok is tested as well.
        if (!in.ok || static_cast<size_t>(in.end - in.p) < length)
            return false;
        values[std::move(name)].assign(in.p, in.p + length);
        in.p += length;
    }
    if (toDo && in.ok)
        return ReadToDo(in, *toDo);
    return in.ok;
}

bool AtomicSave(const std::string& path, const std::string& bytes) {
    // The same folder keeps the rename within one file system, where it replaces path in one step.
    const std::string temp = path + ".baseline-tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    // The data must reach the disk before the rename gives it the real name.
    bool ok = WriteAllTo(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
    // close stands first so that it runs even after a failed write.
    ok = ::close(fd) == 0 && ok;
    if (!ok || ::rename(temp.c_str(), path.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    // Syncing the folder makes the rename itself last. A false from here on comes with the new
    // file already in place.
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0)
        return false;
    ok = ::fsync(dir) == 0;
    ::close(dir);
    return ok;
}

} // namespace baseline
