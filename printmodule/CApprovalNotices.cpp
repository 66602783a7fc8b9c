/*
 * Picks the approval notice for a layout family and hands it out as one block of NUL-terminated
 * lines closed by an empty line. Size and Copy both go through Block, so the size a caller
 * reserves and the bytes it receives come from the same choice. The texts are constants, and no
 * state is kept between calls.
 */
#include "printmodule/CApprovalNotices.h"

#include <cstring>

namespace {

// Each literal's own terminator is the empty line that ends the block.
constexpr char kFederal[] = "NOTICE\0"
                            "The forms that this edition of Quorvane prints in this\0"
                            "layout are not approved for filing with the federal\0"
                            "Internal Revenue Service. They are for your own use only:\0"
                            "they may not be sent in as a return or a report. To file any\0"
                            "return, use the official forms of the Internal Revenue Service.\0";

// A macro, so that the compiler can join the note's literal to the same text. It ends in an
// explicit NUL, which lets the note follow as further lines.
#define QOR_STATE_NOTICE                                                                           \
    "NOTICE\0"                                                                                     \
    "The forms that this edition of Quorvane prints in this\0"                                     \
    "layout are not approved for filing with the revenue\0"                                        \
    "service of your state. They are for your own use only.\0"                                     \
    "To file, print the forms with the Graphic Forms or the\0"                                     \
    "Laser Graphic Forms option of the Print dialog, or\0"                                         \
    "fill in the state's forms by hand.\0"

constexpr char kState[] = QOR_STATE_NOTICE;
constexpr char kStateWithNote[] =
    QOR_STATE_NOTICE "Note: the state approves the sales tax returns that this\0"
                     "edition prints, which may be filed as printed. It does not\0"
                     "approve the annual reconciliation: print that one with a\0"
                     "graphic option or complete it by hand.\0";

#undef QOR_STATE_NOTICE

// sizeof counts the NULs between lines and the closing one, where strlen would stop at 6, after
// NOTICE. A change to a text's length must be matched here.
static_assert(sizeof kFederal == 298);
static_assert(sizeof kState == 311);
static_assert(sizeof kStateWithNote == 523);

// The match is exact, case included, and a null family matches no code.
bool Is(const char* family, const char* code) {
    return family && std::strcmp(family, code) == 0;
}

} // namespace

// Any family not named here, null included, gets the state notice. The block has static storage,
// so callers must not free it.
const char* CApprovalNotices::Block(const char* family, int& size) {
    if (Is(family, "VA")) {
        size = sizeof kStateWithNote;
        return kStateWithNote;
    }
    if (Is(family, "LX") || Is(family, "SE")) {
        size = sizeof kFederal;
        return kFederal;
    }
    size = sizeof kState;
    return kState;
}

int CApprovalNotices::Size(const char* family) {
    int size = 0;
    Block(family, size);
    return size;
}

// The buffer must hold Size(family) bytes for the same family, for example 523 for VA. A null
// buffer copies nothing.
void CApprovalNotices::Copy(const char* family, char* buffer) {
    int size = 0;
    const char* block = Block(family, size);
    if (buffer)
        std::memcpy(buffer, block, static_cast<size_t>(size));
}
