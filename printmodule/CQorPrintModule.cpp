/*
 * Answers the calls of the print interface, mostly without state: font questions go to
 * CFontTables, notices to CApprovalNotices, and form codes are compared here. Values that the
 * module lacks are fetched through m_callback, so SetCallback has to come before the calls that
 * need them. The Format calls and BuildScanLine check their pointers and then hand the caller's
 * buffer to a CValueFormatter made for that one call. Only the callback and the interval clock
 * last from one call to the next.
 */
#include "printmodule/CQorPrintModule.h"

#include <chrono>
#include <cstring>

#include "printmodule/CApprovalNotices.h"
#include "printmodule/CFontTables.h"
#include "printmodule/CPrintText.h"
#include "printmodule/CValueFormatter.h"

namespace {

// A null text matches nothing, so the family and form tests below accept null.
bool Is(const char* text, const char* wanted) {
    return text && std::strcmp(text, wanted) == 0;
}

} // namespace

DWORD CQorPrintModule::SteadyTick() {
    using namespace std::chrono;
    // The cast keeps the low 32 bits, so the count starts again at 0 after about 49.7 days.
    return static_cast<DWORD>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// Null takes the callback away again and answers 0.
int CQorPrintModule::SetCallback(QOR_PRINTVALUE_PROC callback) {
    m_callback.Set(callback);
    return callback ? 1 : 0;
}

int CQorPrintModule::CheckInterval() {
    const DWORD now = m_tick();
    // Unsigned difference: a tick count that wrapped still measures right.
    if (m_ticked && now - m_lastTick <= kIntervalMs)
        return 0;
    m_ticked = true;
    // Only an answer of 1 moves the mark; if refused calls moved it too, frequent polling would
    // never get another 1.
    m_lastTick = now;
    return 1;
}

void CQorPrintModule::GetVersion(char* buffer) {
    if (buffer)
        std::strcpy(buffer, "1.1");
}

int CQorPrintModule::GetFamilyKind(const char* family) {
    return Is(family, "ZZ") ? 9 : 10;
}

int CQorPrintModule::UsesOcrFont(const char* family, const char* formId) {
    return Is(family, "MN") && (Is(formId, "N95MNES1") || Is(formId, "N95MNES2")) ? 1 : 0;
}

// The result has three meanings. Another family gives 0; a code without text comes back as itself,
// so 25 gives 25; a code with text gives its size with the NUL, so 15 copies "CPA" and gives 4. An
// empty buffer tells the second case from the third.
int CQorPrintModule::GetPrintCode(const char* family, int code, char* buffer) {
    if (buffer)
        buffer[0] = 0;
    if (!Is(family, "LX"))
        return 0;
    const char* text = CFontTables::PrintCode(code);
    if (!text)
        return code;
    if (buffer)
        std::strcpy(buffer, text);
    return static_cast<int>(std::strlen(text)) + 1;
}

WORD CQorPrintModule::GetFontHeight(const char*, const char*, int kind) {
    return CFontTables::Height(kind);
}

WORD CQorPrintModule::GetFontSize(const char*, const char*, int kind) {
    return CFontTables::Size(kind);
}

void CQorPrintModule::GetSoftFontNames(const char*, char* buffer) {
    CFontTables::SoftFontNames(buffer);
}

// A kind outside the table leaves `out` as the caller had it, since the result of Describe is not
// passed on.
void CQorPrintModule::GetFontDesc(const char* family, const char* formId, int kind,
                                  FontDescription* out) {
    if (out)
        CFontTables::Describe(kind, UsesOcrFont(family, formId) != 0, *out);
}

int CQorPrintModule::GetCharWidths(int kind, const char* text, int32_t* widths) {
    return CFontTables::CharWidths(kind, text, widths);
}

void CQorPrintModule::GetPageOffsets(const char*, const char*, double* left, double* top) {
    if (left)
        *left = 0;
    if (top)
        *top = 0;
}

// To be asked before GetApprovalNotice, which writes exactly this many bytes and is told no buffer
// size.
int CQorPrintModule::GetApprovalNoticeSize(const char* family) {
    return CApprovalNotices::Size(family);
}

void CQorPrintModule::GetApprovalNotice(const char* family, char* buffer) {
    CApprovalNotices::Copy(family, buffer);
}

int CQorPrintModule::HasScanLine(WORD formCode, WORD) {
    // These are the codes for which CScanLineBuilder::Build makes a line; a code added in one
    // place belongs in the other too.
    switch (formCode) {
    case 2002:
    case 2003:
    case 2004:
    case 2007:
    case 2008:
    case 2009:
    case 2013:
        return 1;
    default:
        return 0;
    }
}

int CQorPrintModule::TestFormCode2014(WORD formCode, WORD) {
    return formCode == 2014 ? 1 : 0;
}

int CQorPrintModule::UsesProgramValue(WORD formCode, WORD) {
    return formCode == 2001 || formCode == 2012 ? 1 : 0;
}

int CQorPrintModule::HasJoinedText(WORD formCode) {
    return formCode == 2012 ? 1 : 0;
}

// Joins the value of the next field to the text, with a blank between: "Ann" at field 12 and "Lee"
// at field 13 give "Ann Lee". Code 2012 gives 0, even when a null pointer stops the work; any
// other code is returned unchanged and the text is not touched.
int CQorPrintModule::AppendJoinedText(WORD formCode, char* text, const ValueAddress* address) {
    if (formCode != 2012)
        return formCode;
    if (!text || !address)
        return 0;
    const std::string next =
        m_callback.AskText(PV_FIELD_VALUE, address->form, address->copy, address->kind,
                           static_cast<WORD>(address->field + 1));
    // Load and Store both hold the text to kPrintTextSize, so a long second value loses its end.
    CPrintText::Store(text, CPrintText::Load(text) + " " + next);
    return 0;
}

// Writes the kind through the caller's pointer and returns that same pointer, with 0 for a code
// that has no entry. Kinds 10 and 11 lie beyond CFontTables, whose lookups refuse them.
WORD* CQorPrintModule::GetFontKindOverride(WORD* kind, WORD formCode) {
    if (!kind)
        return nullptr;
    switch (formCode) {
    case 2015:
        *kind = 8;
        break;
    case 2016:
    case 2009:
        *kind = 9;
        break;
    case 2017:
        *kind = 10;
        break;
    case 2018:
        *kind = 11;
        break;
    default:
        *kind = 0;
        break;
    }
    return kind;
}

int CQorPrintModule::IsOcrKind(WORD kind, const char*) {
    return kind == 9 ? 1 : 0;
}

int CQorPrintModule::GetPclFontEscape(int kind, const char* family, const char* formId,
                                      char* buffer) {
    return CFontTables::PclEscape(kind, UsesOcrFont(family, formId) != 0, buffer);
}

SHORT CQorPrintModule::GetHorizontalOffset(const char*, const char*) {
    return 0;
}

SHORT CQorPrintModule::GetVerticalOffset(const char*, const char*) {
    return 0;
}

int CQorPrintModule::GetColumnPosition(const char*, const char*, int column, int, int) {
    // Column 3 falls on 0 and column 4 on 72; smaller columns come out negative, column 1 at -144.
    return column * 72 - 216;
}

int CQorPrintModule::GetRowPosition(const char*, const char*, int row) {
    // Row 1 falls on 90 and row 2 on 210.
    return row * 120 - 30;
}

void CQorPrintModule::GetExtraValue(char* buffer, DWORD_PTR a, DWORD_PTR b) {
    // The callback gets `b` ahead of `a`, the reverse of this method's own order.
    m_callback.Ask(PV_EXTRA_VALUE, buffer, b, a);
}

void CQorPrintModule::GetProgramValue(char* buffer, PrintFieldRecord* record, void* context) {
    // The context goes first and the record second, again unlike the parameter list; both travel
    // as plain numbers.
    m_callback.Ask(PV_ROW_VALUE, buffer, reinterpret_cast<DWORD_PTR>(context),
                   reinterpret_cast<DWORD_PTR>(record));
}

void CQorPrintModule::BuildScanLine(WORD formCode, WORD, BYTE copy, char* text,
                                    PrintFieldRecord* record, ValueAddress*) {
    if (text && record)
        CValueFormatter(m_callback).BuildScanLine(formCode, copy, text, *record);
}

void CQorPrintModule::FormatNumber(WORD formCode, WORD entryType, BYTE copy, char* text,
                                   PrintFieldRecord* record, ValueAddress* rows) {
    // `rows` is not checked here and may reach the formatter as null, while a null text or record
    // ends the call with nothing changed.
    if (text && record)
        CValueFormatter(m_callback).FormatNumber(formCode, entryType, copy, text, *record, rows);
}

void CQorPrintModule::FormatAmount(WORD formCode, WORD entryType, BYTE copy, char* text,
                                   PrintFieldRecord* record, ValueAddress* rows) {
    // Amounts take the same path as numbers, so a change to FormatNumber changes both.
    FormatNumber(formCode, entryType, copy, text, record, rows);
}

void CQorPrintModule::FormatReserved1(WORD, WORD, BYTE, char*, PrintFieldRecord*, ValueAddress*) {}

void CQorPrintModule::FormatReserved2(WORD, WORD, BYTE, char*, PrintFieldRecord*, ValueAddress*) {}

void CQorPrintModule::FormatReserved3(WORD, WORD, BYTE, char*, PrintFieldRecord*, ValueAddress*) {}

void CQorPrintModule::FormatSSN(WORD, WORD, BYTE, char* text, PrintFieldRecord*, ValueAddress*) {
    if (text)
        CValueFormatter(m_callback).FormatSSN(text);
}

void CQorPrintModule::FormatPhone(WORD formCode, WORD, BYTE, char* text, PrintFieldRecord*,
                                  ValueAddress*) {
    if (text)
        CValueFormatter(m_callback).FormatPhone(formCode, text);
}

void CQorPrintModule::FormatText(WORD formCode, WORD, BYTE, char* text, PrintFieldRecord* record,
                                 ValueAddress*) {
    if (text && record)
        CValueFormatter(m_callback).FormatText(formCode, text, *record);
}
