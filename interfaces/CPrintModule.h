// The print module's interface object.  The print module is a separate shared
// library that knows the laser-form families: their fonts, printer codes,
// approval notices and the printed shape of values.  It keeps no document
// data; every value it needs it asks of the program through the value
// callback that the program registers with SetCallback.
//
// THE SLOT ORDER IS FIXED.  The library is built apart from the program and
// called through the virtual table: the 37 declarations below keep their
// order and nothing is inserted, removed or reordered.  There is no virtual
// destructor, since one would add slots; the object is static in the library
// and nobody deletes it.
//
// Texts cross as NUL-terminated Windows-1252 strings in buffers the caller
// owns.  The value texts that operations 18 and 27 to 36 edit in place live in
// buffers of at least kPrintTextSize bytes, and no result grows past
// kPrintTextSize - 1 characters.
#pragma once

#include "platform/core/WinTypes.h"

// Size of the text buffers that the value operations edit, terminator
// included.
constexpr DWORD kPrintTextSize = 260;
// Size of the buffers the module hands the callback for text answers; the
// program writes at most kPrintAnswerSize - 1 characters and the NUL.
constexpr DWORD kPrintAnswerSize = 128;

#pragma pack(push, 1)
// One value of the content module.
struct ValueAddress {
    WORD form;
    BYTE copy;
    BYTE copy2;
    BYTE kind; // field type 1 to 9
    WORD field;
};
static_assert(sizeof(ValueAddress) == 7, "ValueAddress is a packed 7-byte record");

// The layout record of one printed field, built by the form print maps.
struct PrintFieldRecord {
    BYTE line;   // 1-based
    BYTE column; // 1-based
    BYTE width;  // characters
    ValueAddress address;
    BYTE flagsA;
    BYTE flagsB;
    WORD decimals;
    WORD row; // 1-based into the row table, 0 = none
    WORD formCode;
};
static_assert(sizeof(PrintFieldRecord) == 18, "PrintFieldRecord is a packed 18-byte record");
#pragma pack(pop)

// PrintFieldRecord::flagsA.
enum : BYTE {
    PRINT_A_RIGHT = 0x01,
    PRINT_A_CENTRE = 0x04,
    PRINT_A_NO_POINT = 0x08,
    PRINT_A_NO_POINT_LASER = 0x10,
    PRINT_A_ZERO = 0x20,
    PRINT_A_UPPER = 0x40,
    PRINT_A_NO_THOUSANDS = 0x80,
};

// PrintFieldRecord::flagsB.
enum : BYTE {
    PRINT_B_DASH_OTHERS = 0x01,
    PRINT_B_ZERO_PAD = 0x02,
    PRINT_B_ALNUM_ONLY = 0x04,
    PRINT_B_BLANK_OTHERS = 0x08,
    PRINT_B_PARENTHESES = 0x10,
    PRINT_B_SPACED = 0x20,
    PRINT_B_ALNUM_BLANK_ONLY = 0x40,
    PRINT_B_STRIP_ZEROS = 0x80,
};

// What GetFontDesc fills: a logical font up to its pitch-and-family byte,
// then the face name, a constant text of the library.
struct FontDescription {
    int32_t height; // > 0 cell height, < 0 character height, device units
    int32_t width;
    int32_t escapement;
    int32_t orientation;
    int32_t weight;
    BYTE italic;
    BYTE underline;
    BYTE strikeOut;
    BYTE charSet;
    BYTE outPrecision;
    BYTE clipPrecision;
    BYTE quality;
    BYTE pitchAndFamily;
    const char* faceName;
};

// The value callback: (code, out, a to e).  `out` is the caller's 32-bit
// result word or text buffer; a to e are pointer-sized, as some codes carry
// addresses.  Each code reads only the widths the program's table gives.
typedef void (*QOR_PRINTVALUE_PROC)(WORD code, void* out, DWORD_PTR a, DWORD_PTR b, DWORD_PTR c,
                                    DWORD_PTR d, DWORD_PTR e);

// Codes the module asks.  25 to 48 mean the same to the program as 1 to 24.
enum : WORD {
    PV_PERSON_STATUS = 1,
    PV_PERSON_ID1 = 2,
    PV_PERSON_ID2 = 3,
    PV_PERSON_NAME1 = 4,
    PV_PERSON_SURNAME1 = 5,
    PV_PERSON_NAME2 = 6,
    PV_PERSON_SURNAME2 = 7,
    PV_FORM_NUMBER = 8,
    PV_NUMBER_VALUE = 9,
    PV_TEXT_VALUE = 10,
    PV_PICK_VALUE = 11,
    PV_SSN_VALUE = 12,
    PV_PHONE_VALUE = 13,
    PV_CHECK_VALUE = 14,
    PV_DATE_VALUE = 15,
    PV_PERCENT_VALUE = 16,
    PV_CHECK2_VALUE = 17,
    PV_NUMERIC_VALUE = 18,
    PV_FIELD_VALUE = 19,
    PV_QUERY_FORM_COPY = 20,
    PV_FORM_OP = 21,
    PV_FORM_STATE = 22,
    PV_REMOVE_COPY = 23,
    PV_COMMIT_COPY = 24,
    PV_ALIAS_OFFSET = 24,
    PV_QUERY = 49,
    PV_QUERY2 = 50,
    PV_QUERY_OUT = 51,
    PV_QUERY_OUT2 = 52,
    PV_ROW_VALUE = 53,
    PV_EXTRA_VALUE = 54,
};

class CPrintModule {
public:
    // 0: registers the value callback (null clears it); 1 when not null.
    virtual int SetCallback(QOR_PRINTVALUE_PROC callback) = 0;
    // 1: 1 on the first call and whenever more than 20 s passed since the
    // last 1, else 0.
    virtual int CheckInterval() = 0;
    // 2: the module's version text.
    virtual void GetVersion(char* buffer) = 0;
    // 3: how many font kinds the family uses.
    virtual int GetFamilyKind(const char* family) = 0;
    // 4: 1 when kind 0 is the OCR font for this family and form.
    virtual int UsesOcrFont(const char* family, const char* formId) = 0;
    // 5: a family's printer code text; its length + 1, or the number itself.
    virtual int GetPrintCode(const char* family, int code, char* buffer) = 0;
    // 6, 7: cell height and base-line offset of a font kind (0 past kind 9).
    virtual WORD GetFontHeight(const char* family, const char* formId, int kind) = 0;
    virtual WORD GetFontSize(const char* family, const char* formId, int kind) = 0;
    // 8: the 74-byte block of soft-font names.
    virtual void GetSoftFontNames(const char* family, char* buffer) = 0;
    // 9: the logical font of a kind; kinds above 9 leave `out` alone.
    virtual void GetFontDesc(const char* family, const char* formId, int kind,
                             FontDescription* out) = 0;
    // 10: fixed widths of a text's characters; 0 when the caller measures.
    virtual int GetCharWidths(int kind, const char* text, int32_t* widths) = 0;
    // 11: page offsets in inches.
    virtual void GetPageOffsets(const char* family, const char* formId, double* left,
                                double* top) = 0;
    // 12, 13: the approval notice block of a family and its size in bytes.
    virtual int GetApprovalNoticeSize(const char* family) = 0;
    virtual void GetApprovalNotice(const char* family, char* buffer) = 0;
    // 14 to 17: what a print-form code asks for.
    virtual int HasScanLine(WORD formCode, WORD entryType) = 0;
    virtual int TestFormCode2014(WORD formCode, WORD entryType) = 0;
    virtual int UsesProgramValue(WORD formCode, WORD entryType) = 0;
    virtual int HasJoinedText(WORD formCode) = 0;
    // 18: appends the next field's text for form code 2012; 0, else the code.
    virtual int AppendJoinedText(WORD formCode, char* text, const ValueAddress* address) = 0;
    // 19: the font kind a print-form code prints with; null for null.
    virtual WORD* GetFontKindOverride(WORD* kind, WORD formCode) = 0;
    // 20: 1 for the OCR kind.
    virtual int IsOcrKind(WORD kind, const char* family) = 0;
    // 21: the PCL font-selection escape of a kind.
    virtual int GetPclFontEscape(int kind, const char* family, const char* formId,
                                 char* buffer) = 0;
    // 22, 23: position adjustments in 300-dpi dots.
    virtual SHORT GetHorizontalOffset(const char* family, const char* formId) = 0;
    virtual SHORT GetVerticalOffset(const char* family, const char* formId) = 0;
    // 24, 25: positions in decipoints of a character column and a line.
    virtual int GetColumnPosition(const char* family, const char* formId, int column, int unused1,
                                  int unused2) = 0;
    virtual int GetRowPosition(const char* family, const char* formId, int row) = 0;
    // 26: passes callback code 54 on.
    virtual void GetExtraValue(char* buffer, DWORD_PTR a, DWORD_PTR b) = 0;
    // 27: the program's own value text of a field (callback code 53).
    virtual void GetProgramValue(char* buffer, PrintFieldRecord* record, void* context) = 0;
    // 28 to 36: the printed shape of a value text, edited in place.
    virtual void BuildScanLine(WORD formCode, WORD entryType, BYTE copy, char* text,
                               PrintFieldRecord* record, ValueAddress* rows) = 0;
    virtual void FormatNumber(WORD formCode, WORD entryType, BYTE copy, char* text,
                              PrintFieldRecord* record, ValueAddress* rows) = 0;
    virtual void FormatAmount(WORD formCode, WORD entryType, BYTE copy, char* text,
                              PrintFieldRecord* record, ValueAddress* rows) = 0;
    virtual void FormatReserved1(WORD formCode, WORD entryType, BYTE copy, char* text,
                                 PrintFieldRecord* record, ValueAddress* rows) = 0;
    virtual void FormatReserved2(WORD formCode, WORD entryType, BYTE copy, char* text,
                                 PrintFieldRecord* record, ValueAddress* rows) = 0;
    virtual void FormatReserved3(WORD formCode, WORD entryType, BYTE copy, char* text,
                                 PrintFieldRecord* record, ValueAddress* rows) = 0;
    virtual void FormatSSN(WORD formCode, WORD entryType, BYTE copy, char* text,
                           PrintFieldRecord* record, ValueAddress* rows) = 0;
    virtual void FormatPhone(WORD formCode, WORD entryType, BYTE copy, char* text,
                             PrintFieldRecord* record, ValueAddress* rows) = 0;
    virtual void FormatText(WORD formCode, WORD entryType, BYTE copy, char* text,
                            PrintFieldRecord* record, ValueAddress* rows) = 0;

protected:
    ~CPrintModule() = default;
};

// The library's one export, by this name, with C linkage: stores the address
// of the module's static object into *object and returns `object`.
#define QOR_PRINT_MODULE_EXPORT "GetPrintModule"
typedef CPrintModule** (*QOR_GETPRINTMODULE_PROC)(CPrintModule** object);
