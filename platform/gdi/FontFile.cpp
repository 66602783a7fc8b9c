#include "platform/gdi/FontFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <vector>

namespace platform {
namespace {

// One page of the file as read.
struct FontFilePage {
    unsigned long index = 0;
    unsigned long size = 0; // bytes held: fewer than a page at the end of the file
    unsigned long used = 0; // when last read, for dropping the least used
    unsigned char bytes[FontFile::kPage];
};

// The stream FreeType reads through: its record comes first, so the
// FT_Stream FreeType hands back is this object.
struct FontFileStream {
    FT_StreamRec record{};
    int fd = -1;
    unsigned long clock = 0;
    std::vector<std::unique_ptr<FontFilePage>> pages;
};

bool ReadAt(int fd, unsigned long offset, unsigned char* to, unsigned long count,
            unsigned long& got) {
    got = 0;
    while (got < count) {
        const ssize_t n = ::pread(fd, to + got, count - got, static_cast<off_t>(offset + got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return n == 0;
        got += static_cast<unsigned long>(n);
    }
    return true;
}

const FontFilePage* PageOf(FontFileStream& s, unsigned long index) {
    FontFilePage* least = nullptr;
    for (const std::unique_ptr<FontFilePage>& p : s.pages) {
        if (p->index == index) {
            p->used = ++s.clock;
            return p.get();
        }
        if (!least || p->used < least->used)
            least = p.get();
    }
    if (s.pages.size() < FontFile::kPages) {
        s.pages.push_back(std::make_unique<FontFilePage>());
        least = s.pages.back().get();
    }
    least->index = index;
    least->used = ++s.clock;
    if (!ReadAt(s.fd, index * FontFile::kPage, least->bytes, FontFile::kPage, least->size))
        least->size = 0;
    return least;
}

// FreeType's read call: a count of 0 is a seek, answered 0 when it is
// within the file.  Otherwise the bytes read, fewer at the end of the file
// (or when the file has shrunk since the face was opened).
unsigned long ReadStream(FT_Stream stream, unsigned long offset, unsigned char* buffer,
                         unsigned long count) {
    auto* s = reinterpret_cast<FontFileStream*>(stream);
    if (count == 0)
        return offset > stream->size ? 1 : 0;
    if (offset >= stream->size)
        return 0;
    count = std::min(count, stream->size - offset);
    unsigned long got = 0;
    if (count > 2 * FontFile::kPage) {
        // A whole table FreeType keeps: read straight into its buffer.
        ReadAt(s->fd, offset, buffer, count, got);
        return got;
    }
    while (got < count) {
        const unsigned long at = offset + got;
        const FontFilePage* page = PageOf(*s, at / FontFile::kPage);
        const unsigned long within = at % FontFile::kPage;
        if (within >= page->size)
            break;
        const unsigned long n = std::min(count - got, page->size - within);
        std::memcpy(buffer + got, page->bytes + within, n);
        got += n;
    }
    return got;
}

void CloseStream(FT_Stream stream) {
    auto* s = reinterpret_cast<FontFileStream*>(stream);
    ::close(s->fd);
    delete s;
}

} // namespace

FT_Error FontFile::OpenFace(FT_Library library, const char* path, long index, FT_Face* face) {
    *face = nullptr;
    const int fd = path ? ::open(path, O_RDONLY | O_CLOEXEC) : -1;
    if (fd < 0)
        return FT_Err_Cannot_Open_Resource;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return FT_Err_Cannot_Open_Resource;
    }
    auto stream = std::make_unique<FontFileStream>();
    stream->fd = fd;
    stream->record.size = static_cast<unsigned long>(st.st_size);
    stream->record.descriptor.value = fd;
    stream->record.read = ReadStream;
    stream->record.close = CloseStream;
    FT_Open_Args args{};
    args.flags = FT_OPEN_STREAM;
    args.stream = &stream.release()->record;
    // FreeType closes the stream (and so frees it) with the face, and also
    // when the face does not open.
    return FT_Open_Face(library, &args, index, face);
}

} // namespace platform
