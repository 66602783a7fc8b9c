// bpepack: packs files with the program's byte-pair codec, for sample content.
//
//   bpepack IN OUT
//       packs IN into OUT (the layout the print-form reader expands).
//   bpepack --xwd OUT.XWD "display title" "description" PAGE...
//       builds a print-form file from up to 15 PCL pages.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "printing/BpeCompressor.h"

namespace {

using Bytes = std::vector<BYTE>;

// Replaces what out held. An empty file is a success and gives an empty vector.
bool ReadFile(const char* path, Bytes& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

bool WriteFile(const char* path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // Flushing first brings errors of buffered bytes into the stream state. A failed open also
    // ends here as false.
    return static_cast<bool>(out.flush());
}

// Copies text into a NUL-terminated header field of the given width.
bool PutText(Bytes& header, size_t offset, size_t width, const std::string& text) {
    // One byte must stay free for the closing zero, which the zero-filled header already supplies:
    // a field of 16 takes at most 15 characters.
    if (text.size() >= width)
        return false;
    std::memcpy(header.data() + offset, text.data(), text.size());
    return true;
}

// Stores the low byte first, so 1000 (0x03E8) becomes E8 03. The value must not exceed 0xFFFF;
// callers check this beforehand.
void PutWord(Bytes& header, size_t offset, size_t value) {
    header[offset] = static_cast<BYTE>(value & 0xFF);
    header[offset + 1] = static_cast<BYTE>(value >> 8);
}

int BuildPrintForm(int argc, char** argv) {
    const std::string out = argv[2];
    // Five arguments precede the pages: program, --xwd, output, title and description. Wrong
    // arguments return 2, file errors 1.
    const int pages = argc - 5;
    if (pages < 1 || pages > 15) {
        std::fprintf(stderr, "bpepack: a print-form file holds 1 to 15 pages\n");
        return 2;
    }
    // Without a separator find_last_of gives npos, and adding 1 wraps it to 0, so the whole name
    // is kept. The cut is at the first dot: out/P7.XWD gives P7.
    std::string base = out.substr(out.find_last_of("/\\") + 1);
    base = base.substr(0, base.find('.'));
    // The size is the sum of the fields: 40 + 16 + 48 + 128 for texts, 2 for the page count and 15
    // * 2 for the packed sizes. Size slots of absent pages stay zero.
    Bytes header(264, 0);
    if (!PutText(header, 0, 40, "Quorvane Print Form") || !PutText(header, 40, 16, base) ||
        !PutText(header, 56, 48, argv[3]) || !PutText(header, 104, 128, argv[4])) {
        std::fprintf(stderr, "bpepack: a name, title or description is too long\n");
        return 2;
    }
    PutWord(header, 232, static_cast<size_t>(pages));
    Bytes body;
    for (int i = 0; i < pages; ++i) {
        Bytes page;
        if (!ReadFile(argv[5 + i], page)) {
            std::fprintf(stderr, "bpepack: cannot read %s\n", argv[5 + i]);
            return 1;
        }
        const Bytes packed = BpeCompressor::Compress(page.data(), page.size());
        // The size slot has two bytes; a larger value would lose its upper part.
        if (packed.size() > 0xFFFF) {
            std::fprintf(stderr, "bpepack: %s packs to more than 65535 bytes\n", argv[5 + i]);
            return 1;
        }
        // The pages follow the header without gaps, so a page starts at 264 plus the sizes before
        // it.
        PutWord(header, 234 + 2 * static_cast<size_t>(i), packed.size());
        body.insert(body.end(), packed.begin(), packed.end());
    }
    // The file is written after all pages were read and packed, so a bad page leaves an existing
    // output untouched.
    header.insert(header.end(), body.begin(), body.end());
    if (!WriteFile(out.c_str(), header)) {
        std::fprintf(stderr, "bpepack: cannot write %s\n", out.c_str());
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // Six arguments guarantee an output name, both texts and at least one page, which
    // BuildPrintForm reads without checking.
    if (argc >= 2 && std::strcmp(argv[1], "--xwd") == 0 && argc >= 6)
        return BuildPrintForm(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: bpepack IN OUT\n"
                             "       bpepack --xwd OUT.XWD \"display title\" \"description\" "
                             "PAGE...\n");
        return 2;
    }
    Bytes input;
    if (!ReadFile(argv[1], input)) {
        std::fprintf(stderr, "bpepack: cannot read %s\n", argv[1]);
        return 1;
    }
    // This form writes the packed bytes alone, with no header.
    if (!WriteFile(argv[2], BpeCompressor::Compress(input.data(), input.size()))) {
        std::fprintf(stderr, "bpepack: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
