// The value callback: each code reaches its forwarder with the widths its
// row gives, aliases behave like their codes, and what no row answers leaves
// the caller's word alone.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "app/testing/HolderFixture.h"
#include "printing/CPrintRowSource.h"
#include "printing/GetPrintValue.h"

namespace get_print_value_test {

// Records every read with its arguments and answers with a number made of
// them, so that a cut argument shows.
class RecordingModule : public FakeModule {
public:
    // While this is empty a text read answers with its own call, without the size. Once set, it
    // replaces the answer of all text reads, but the log still shows the call.
    std::string longText;

    DWORD GetPersonStatus() override { return Note("Status", 2); }
    void GetPersonId1(char* out, DWORD size) override { Text("Id1", out, size); }
    void GetPersonId2(char* out, DWORD size) override { Text("Id2", out, size); }
    void GetPersonName1(char* out, DWORD size) override { Text("Name1", out, size); }
    void GetPersonSurname1(char* out, DWORD size) override { Text("Surname1", out, size); }
    void GetPersonName2(char* out, DWORD size) override { Text("Name2", out, size); }
    void GetPersonSurname2(char* out, DWORD size) override { Text("Surname2", out, size); }
    LONG GetNumberValue(WORD f, BYTE c, WORD n) override {
        // 0xFFFFFFF6 is -10 as a signed number. It must reach the caller's word with all 32 bits,
        // which a detour through a narrower type would spoil.
        return static_cast<LONG>(Note(Args("Number", f, c, n), 0xFFFFFFF6u));
    }
    void GetTextValue(WORD f, BYTE c, WORD n, char* out, DWORD size) override {
        Text(Args("Text", f, c, n), out, size);
    }
    void GetPickValue(WORD f, BYTE c, WORD n, char* out, DWORD size) override {
        Text(Args("Pick", f, c, n), out, size);
    }
    void GetSSNValue(WORD f, BYTE c, WORD n, char* out, DWORD size) override {
        Text(Args("SSN", f, c, n), out, size);
    }
    void GetPhoneValue(WORD f, BYTE c, WORD n, char* out, DWORD size) override {
        Text(Args("Phone", f, c, n), out, size);
    }
    BYTE GetCheckValue(WORD f, BYTE c, WORD n) override {
        return static_cast<BYTE>(Note(Args("Check", f, c, n), 1));
    }
    DWORD GetDateValue(WORD f, BYTE c, WORD n) override { return Note(Args("Date", f, c, n), 3); }
    DWORD GetPercentValue(WORD f, BYTE c, WORD n) override {
        return Note(Args("Percent", f, c, n), 4);
    }
    BYTE GetCheck2Value(WORD f, BYTE c, WORD n) override {
        return static_cast<BYTE>(Note(Args("Check2", f, c, n), 5));
    }
    // The two byte arguments come before the field number here, so part and type are third and
    // fourth in the log and the field is last.
    DWORD GetNumericValue(WORD f, BYTE c, BYTE part, BYTE type, WORD n) override {
        return Note(Args("Numeric", f, c, part, type, n), 6);
    }
    void GetFieldValue(WORD f, BYTE c, BYTE column, WORD row, char* out, DWORD size) override {
        Text(Args("Field", f, c, column, row), out, size);
    }
    BOOL QueryFormCopy(BYTE kind, WORD f, BYTE c) override {
        return static_cast<BOOL>(Note(Args("QueryFormCopy", kind, f, c), 7));
    }
    DWORD OpenCopy(WORD f, BYTE c) override { return Note(Args("OpenCopy", f, c), 8); }
    DWORD Query(WORD code, DWORD_PTR a, DWORD_PTR b, DWORD_PTR c, DWORD_PTR d) override {
        // The form number is tested first, so it is answered here whatever its code is. The answer
        // is 0x22345, which has a bit above the lower sixteen so that a missing cut shows. The
        // first argument is read up to its NUL, so the caller has to pass a terminated string.
        if (code == QUERY_FORM_NUMBER && a)
            return Note("FormNumber " + std::string(reinterpret_cast<const char*>(a)),
                        0x12345u + 0x10000u);
        // Codes below 40 go on to the base class and get its answers instead of the 9 given below.
        if (code < 40)
            return FakeModule::Query(code, a, b, c, d);
        return Note(Args("Query", code, a, b, c, d), 9);
    }

    // All bits set marks an argument that was not given and is left out of the text. A real
    // argument with that value would vanish from the log too.
    static std::string Args(const char* name, DWORD_PTR a, DWORD_PTR b, DWORD_PTR c = ~0ull,
                            DWORD_PTR d = ~0ull, DWORD_PTR e = ~0ull) {
        std::string s = std::string(name) + " " + std::to_string(a) + " " + std::to_string(b);
        for (DWORD_PTR v : {c, d, e})
            if (v != ~0ull)
                s += " " + std::to_string(v);
        return s;
    }

private:
    DWORD Note(const std::string& call, DWORD answer) {
        log.push_back(call);
        return answer;
    }
    void Text(const std::string& call, char* out, DWORD size) {
        // The size is logged with the call, so the expected strings also pin the buffer size that
        // the callback promises to the module.
        log.push_back(call + " /" + std::to_string(size));
        const std::string text = longText.empty() ? call : longText;
        // strncpy pads with zeros up to size but adds no NUL when the text fills it, so the last
        // byte is set by hand. The size must be at least 1. Because of the padding even a short
        // answer writes the whole size, and a size that is too large hits the guard byte in
        // Callback::Text.
        std::strncpy(out, text.c_str(), size);
        out[size - 1] = 0;
    }
};

struct Callback : HolderFixture {
    RecordingModule recording;
    void SetUp() override {
        HolderFixture::SetUp();
        // The recording module has to be in place before Load, which gets its module through
        // GetFakeModuleObject. The log is cleared last so that calls made while loading do not
        // count in the tests.
        CurrentFakeModule() = &recording;
        ASSERT_TRUE(holder.Load(GetFakeModuleObject, Dir().c_str()));
        recording.log.clear();
    }

    // Calls the callback with a word of 0xAAAAAAAA at `out`.
    DWORD Word(WORD code, DWORD_PTR a = 0, DWORD_PTR b = 0, DWORD_PTR c = 0, DWORD_PTR d = 0,
               DWORD_PTR e = 0) {
        // No answer in these tests has this value, so a word that comes back unchanged means that
        // nothing was stored.
        DWORD word = 0xAAAAAAAAu;
        GetPrintValue(code, &word, a, b, c, d, e);
        return word;
    }
    std::string Text(WORD code, DWORD_PTR a = 0, DWORD_PTR b = 0, DWORD_PTR c = 0,
                     DWORD_PTR d = 0) {
        // Eight extra bytes filled with '#' follow the space that the module may use. The first of
        // them is checked after the call.
        char buffer[kPrintAnswerSize + 8];
        std::memset(buffer, '#', sizeof buffer);
        GetPrintValue(code, buffer, a, b, c, d, 0);
        EXPECT_EQ(buffer[kPrintAnswerSize], '#') << "wrote past the module's buffer";
        return buffer;
    }
    std::string Last() const { return recording.log.empty() ? "" : recording.log.back(); }
};

// Values whose upper bits show when a width is cut.
constexpr DWORD_PTR kForm = 0x70065, kCopy = 0x1203, kField = 0x30009, kBig = 0x1234567899ull;

// The arguments carry bits above the width their forwarder takes. A form 0x70065 must arrive as
// 0x65, 101; a copy 0x1203 as 3; a field 0x30009 as 9. The large value 0x1234567899 keeps its
// lower 32 bits, 0x34567899 or 878082201.
TEST_F(Callback, EachCodeReachesItsForwarderWithItsWidths) {
    struct Case {
        WORD code;
        bool text;
        DWORD_PTR a, b, c, d, e;
        const char* call;
        DWORD word; // words only
    };
    const Case cases[] = {
        {1, false, 0, 0, 0, 0, 0, "Status", 2},
        {2, true, 0, 0, 0, 0, 0, "Id1 /128", 0},
        {3, true, 0, 0, 0, 0, 0, "Id2 /128", 0},
        {4, true, 0, 0, 0, 0, 0, "Name1 /128", 0},
        {5, true, 0, 0, 0, 0, 0, "Surname1 /128", 0},
        {6, true, 0, 0, 0, 0, 0, "Name2 /128", 0},
        {7, true, 0, 0, 0, 0, 0, "Surname2 /128", 0},
        {9, false, kForm, kCopy, kField, 0, 0, "Number 101 3 9", 0xFFFFFFF6u},
        {10, true, kForm, kCopy, kField, 0, 0, "Text 101 3 9 /128", 0},
        {11, true, kForm, kCopy, kField, 0, 0, "Pick 101 3 9 /128", 0},
        {12, true, kForm, kCopy, kField, 0, 0, "SSN 101 3 9 /128", 0},
        {13, true, kForm, kCopy, kField, 0, 0, "Phone 101 3 9 /128", 0},
        {14, false, kForm, kCopy, kField, 0, 0, "Check 101 3 9", 1},
        {15, false, kForm, kCopy, kField, 0, 0, "Date 101 3 9", 3},
        {16, false, kForm, kCopy, kField, 0, 0, "Percent 101 3 9", 4},
        {17, false, kForm, kCopy, kField, 0, 0, "Check2 101 3 9", 5},
        {18, false, kForm, kCopy, 0x704, 0x902, kField, "Numeric 101 3 4 2 9", 6},
        {19, true, kForm, kCopy, 0x701, kField, 0, "Field 101 3 1 9 /128", 0},
        {20, false, 0x304, kForm, kCopy, 0, 0, "QueryFormCopy 4 101 3", 7},
        {22, false, kForm, kCopy, 0, 0, 0, "OpenCopy 101 3", 8},
        {49, false, 0x10045, kBig, 2, 3, 4, "Query 69 878082201 2 3 4", 9},
        {50, false, 70, 65, 0, 0, kBig, "Query 70 65 0 0 878082201", 9},
    };
    for (const Case& c : cases) {
        // A code and the one 24 above it must behave alike, so 9 is run again as 33 and 22 as 46.
        // The skip below is for 49 and 50, whose sums 73 and 74 are no aliases.
        for (WORD code : {c.code, static_cast<WORD>(c.code + 24)}) {
            if (code > 48 && code != c.code)
                continue;
            SCOPED_TRACE(code);
            recording.log.clear();
            if (c.text) {
                const std::string answer = Text(code, c.a, c.b, c.c, c.d);
                // The module answers with the call without its size suffix, so the part of the
                // expected call before " /" is the expected text.
                EXPECT_EQ(answer, std::string(c.call).substr(0, std::string(c.call).find(" /")));
            } else {
                DWORD word = 0xAAAAAAAAu;
                GetPrintValue(code, &word, c.a, c.b, c.c, c.d, c.e);
                EXPECT_EQ(word, c.word);
            }
            // One callback must cause exactly one module call; a second read would show here even
            // if the answer were right.
            ASSERT_EQ(recording.log.size(), 1u);
            EXPECT_EQ(Last(), c.call);
        }
    }
}

// RecordingModule does not override these three calls, so the log lines come from FakeModule. The
// first argument 0x380 arrives as its low byte, 128, and 0x100000001 as 1. Codes 45, 47 and 48 are
// the aliases of 21, 23 and 24.
TEST_F(Callback, EventsStoreNothing) {
    const struct {
        WORD code;
        DWORD_PTR a, b, c, d;
        const char* call;
    } cases[] = {
        {21, 0x380, kForm, kCopy, 0x100000001ull, "FormOp 128 101 3 1"},
        {45, 0x380, kForm, kCopy, 0, "FormOp 128 101 3 0"},
        {23, kForm, kCopy, 0, 0, "RemoveCopy 101 3"},
        {47, kForm, kCopy, 0, 0, "RemoveCopy 101 3"},
        {24, kForm, kCopy, 0, 0, "CommitCopy 101 3"},
        {48, kForm, kCopy, 0, 0, "CommitCopy 101 3"},
    };
    for (const auto& c : cases) {
        recording.log.clear();
        DWORD word = 0xAAAAAAAAu;
        GetPrintValue(c.code, &word, c.a, c.b, c.c, c.d, 0);
        EXPECT_EQ(word, 0xAAAAAAAAu) << c.code;
        ASSERT_EQ(recording.log.size(), 1u) << c.code;
        EXPECT_EQ(Last(), c.call) << c.code;
    }
}

TEST_F(Callback, Code8TurnsTheFormCodeIntoSixteenBits) {
    for (WORD code : {8, 32}) {
        char buffer[kPrintAnswerSize];
        // Code 8 uses one buffer both ways: the form code is read from it and the number is
        // written over it. The letters "IN" would remain in the upper half of the word if only
        // sixteen bits were stored.
        std::memset(buffer, 0x77, sizeof buffer);
        std::strcpy(buffer, "TXIN");
        GetPrintValue(code, buffer, 0, 0, 0, 0, 0);
        DWORD word = 0;
        std::memcpy(&word, buffer, sizeof word);
        EXPECT_EQ(word, 0x2345u) << "the upper half is cleared";
        EXPECT_EQ(Last(), "FormNumber TXIN");
    }
    // A form code with no end inside the module's buffer is read within it.
    char unterminated[kPrintAnswerSize + 16];
    // There is no NUL anywhere in the buffer, so the read can end only by its own limit, one
    // character short of kPrintAnswerSize.
    std::memset(unterminated, 'Q', sizeof unterminated);
    GetPrintValue(8, unterminated, 0, 0, 0, 0, 0);
    EXPECT_EQ(Last(), "FormNumber " + std::string(kPrintAnswerSize - 1, 'Q'));
}

TEST_F(Callback, QueriesWithOutPassThePointerOn) {
    for (WORD code : {51, 52}) {
        DWORD word = 0xAAAAAAAAu;
        GetPrintValue(code, &word, 0x10063, 5, 6, 7, 8);
        EXPECT_EQ(word, 0xAAAAAAAAu);
        // For these codes the caller's pointer itself becomes the query's first argument and the
        // others move one place along, so the fifth value, 8, is not passed. The module's answer
        // of 9 is not stored either.
        EXPECT_EQ(Last(),
                  RecordingModule::Args("Query", 99, reinterpret_cast<DWORD_PTR>(&word), 5, 6, 7));
    }
}

TEST_F(Callback, UnansweredCodesLeaveOutAlone) {
    for (WORD code : {0, 54, 55, 200, 0xFFFF}) {
        EXPECT_EQ(Word(code, 1, 2, 3, 4, 5), 0xAAAAAAAAu) << code;
        // The log is not cleared inside the loop, so it must stay empty over all the codes: an
        // unknown code never gets as far as the module.
        EXPECT_TRUE(recording.log.empty()) << code;
    }
}

TEST_F(Callback, WithoutAHolderEveryCodeStoresZero) {
    // The global holder is taken away for this test and put back below. The checks in between are
    // EXPECTs, which go on after a failure, so the restore is still reached.
    CFormModule* holderBefore = CFormModule::SetFormModule(nullptr);
    // Codes that no row answers, such as 0 and 54, store zero here although they leave the word
    // alone when a holder is set.
    for (WORD code : {0, 1, 8, 10, 21, 33, 51, 53, 54, 999})
        EXPECT_EQ(Word(code, 1, 2, 3), 0u) << code;
    char text[8] = "ABCDEFG";
    GetPrintValue(10, text, 1, 1, 1, 0, 0);
    EXPECT_STREQ(text, "");
    // The zero is stored as four bytes whatever the code would have answered. That empties a text,
    // but the bytes from index 4 on stay.
    EXPECT_EQ(std::string(text + 4, 3), "EFG") << "only the first 32 bits";
    // A null out pointer must be accepted when there is no holder.
    GetPrintValue(1, nullptr, 0, 0, 0, 0, 0);
    CFormModule::SetFormModule(holderBefore);
    EXPECT_TRUE(recording.log.empty());
}

TEST_F(Callback, ALongModuleTextIsCut) {
    recording.longText = std::string(300, 'L');
    EXPECT_EQ(Text(5), std::string(kPrintAnswerSize - 1, 'L'));
    // Code 34 is the alias of 10, so the cut is checked for a read without arguments and for one
    // with a form, copy and field.
    EXPECT_EQ(Text(34, 1, 1, 1), std::string(kPrintAnswerSize - 1, 'L'));
}

struct FakeRowSource : CPrintRowSource {
    PrintFieldRecord* seen = nullptr;
    DWORD seenSize = 0;
    void GetRowValue(char* out, DWORD size, PrintFieldRecord* request) override {
        // The request pointer is kept as it came, so the test can tell the caller's own record
        // from a copy.
        seen = request;
        seenSize = size;
        std::strcpy(out, "1,234");
    }
};

TEST_F(Callback, Code53AsksTheRowSourceAtA) {
    FakeRowSource source;
    PrintFieldRecord record{};
    char text[kPrintTextSize] = "old";
    // The first argument is the address of the row source and the second that of the request. The
    // answer is written straight into the caller's buffer, with kPrintTextSize as its size rather
    // than the size used for module texts.
    GetPrintValue(53, text, reinterpret_cast<DWORD_PTR>(&source),
                  reinterpret_cast<DWORD_PTR>(&record), 0, 0, 0);
    EXPECT_STREQ(text, "1,234");
    EXPECT_EQ(source.seen, &record);
    EXPECT_EQ(source.seenSize, kPrintTextSize);

    std::strcpy(text, "old");
    // The old text must be replaced by an empty one, so a caller does not print a value left from
    // the field before.
    GetPrintValue(53, text, 0, reinterpret_cast<DWORD_PTR>(&record), 0, 0, 0);
    EXPECT_STREQ(text, "") << "no print map, no value";
}

} // namespace get_print_value_test
