// An in-memory content module for the holder's tests: a few forms with named
// fields of every type, copies in person classes, a global state that records
// which copies hold data, and a log of the calls that change anything.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "interfaces/CModuleObject.h"

// Answers the content-module interface from plain containers, so a test can lay out forms, run the
// code that uses them and then look at what was stored. Forms sit in a vector and are numbered
// from 1; copies sit in a map keyed by form and copy number, with their values keyed by field type
// and number. Forms must be added before they are queried, because form numbers are checked
// against that vector or index it directly. Setters and getters of the interface share the map,
// and the setters also leave a log line that Logged can look for.
class FakeModule : public CModuleObject {
public:
    struct Field {
        std::string name;
        BYTE type;
        WORD number;
        WORD range; // decimals or pick-list number
    };
    struct Form {
        std::string name; // 8 characters
        // Slots 1 to 9 count the fields of each type and slot 10 holds their sum, so AddForm and
        // AddField have to update both.
        WORD counts[11] = {};
        BYTE classCopies[4] = {}; // [1..3]
        BYTE plainCopies = 0;     // copies outside person classes
        BOOL saved = TRUE;
        BOOL clearedBeforePrint = FALSE;
        std::vector<Field> fields; // field id = index + 1
        // The sum is cut to a byte, so the four counts together must stay at 255 or below.
        BYTE total() const {
            return static_cast<BYTE>(plainCopies + classCopies[1] + classCopies[2] +
                                     classCopies[3]);
        }
    };
    struct Copy {
        // Separate from hasData: CreateCopy sets only this flag, while the interface's value
        // setters and SetState set only hasData.
        bool exists = false;
        bool hasData = false;
        std::map<std::pair<int, int>, std::string> texts; // (type, field)
        std::map<std::pair<int, int>, DWORD> numbers;
        std::map<std::pair<int, int>, BYTE> status;
    };

    // One byte for each pairing of forms 1 to 8 with copies 1 to 8.
    static constexpr WORD kStateSize = 64;

    std::vector<Form> forms;
    std::map<std::pair<int, int>, Copy> copies;
    std::vector<std::string> log;
    std::string person1 = "", surname1 = "", person2 = "", surname2 = "";
    BOOL initResult = TRUE;
    BOOL createResult = TRUE;
    int initCalls = 0, termCalls = 0;
    // A form number of 0 turns this off; CommitCopy tests only the first member.
    std::pair<WORD, BYTE> feeds{0, 0}; // a copy that every commit gives data to
    bool hostileTexts = false;         // fill text buffers to the brim, unterminated

    // Adds a form; returns its number.  `counts` gives fields per type 1..9,
    // named T<type>_<n>.
    WORD AddForm(const std::string& name, std::vector<WORD> counts, BYTE c1, BYTE c2 = 0,
                 BYTE c3 = 0) {
        Form f;
        f.name = name;
        f.classCopies[1] = c1;
        f.classCopies[2] = c2;
        f.classCopies[3] = c3;
        // The list starts at type 1, hence the shift by one. Counts {2, 0, 1} create T1_1, T1_2
        // and T3_1 with field ids 1, 2 and 3, and leave 3 in slot 10. Entries past the ninth are
        // ignored, which keeps the total's slot from being taken for a type.
        for (size_t t = 0; t < counts.size() && t < 9; ++t) {
            f.counts[t + 1] = counts[t];
            for (WORD n = 1; n <= counts[t]; ++n)
                f.fields.push_back({"T" + std::to_string(t + 1) + "_" + std::to_string(n),
                                    static_cast<BYTE>(t + 1), n, 0});
            f.counts[10] = static_cast<WORD>(f.counts[10] + counts[t]);
        }
        forms.push_back(f);
        return static_cast<WORD>(forms.size());
    }
    // Adds a named field of a type to a form; returns its field id.
    WORD AddField(WORD form, const std::string& name, BYTE type, WORD range = 0) {
        // The form must already exist, as its number is not checked here. The type has to be 1 to
        // 9, because slot 10 is the total.
        Form& f = forms[form - 1];
        // Incremented before use, so the new field takes the next number within its type: after
        // T1_1 and T1_2, another field of type 1 gets number 3, whatever its id is.
        const WORD number = ++f.counts[type];
        ++f.counts[10];
        f.fields.push_back({name, type, number, range});
        return static_cast<WORD>(f.fields.size());
    }
    // Looking up a copy that is not there inserts an empty one. Its flags are both false, so
    // reading through here does not make a copy count as existing or filled. Map references stay
    // valid when other copies are inserted.
    Copy& At(WORD form, BYTE copy) { return copies[{form, copy}]; }
    // Arranges a value without a log entry, so that the log holds only what the code under test
    // did. Unlike the interface's setters it marks the copy as existing too.
    void SetText(WORD form, BYTE copy, BYTE type, WORD field, const std::string& v) {
        At(form, copy).exists = At(form, copy).hasData = true;
        At(form, copy).texts[{type, field}] = v;
    }
    void SetNumber(WORD form, BYTE copy, BYTE type, WORD field, DWORD v) {
        At(form, copy).exists = At(form, copy).hasData = true;
        At(form, copy).numbers[{type, field}] = v;
    }
    bool Logged(const std::string& entry) const {
        for (const auto& l : log)
            if (l == entry)
                return true;
        return false;
    }
    // Builds the text that log entries share, so a test can form the same string to search for.
    // Negative trailing numbers are left out: Key("CreateCopy", 1, 2) gives "CreateCopy 1 2", and
    // Key("Set", 1, 2, 4, 3) gives "Set 1 2 4 3".
    static std::string Key(const char* op, int a, int b, int c = -1, int d = -1) {
        std::string s = std::string(op) + " " + std::to_string(a) + " " + std::to_string(b);
        if (c >= 0)
            s += " " + std::to_string(c);
        if (d >= 0)
            s += " " + std::to_string(d);
        return s;
    }

    // The interface.
    BOOL Init(DWORD_PTR, DWORD) override {
        ++initCalls;
        return initResult;
    }
    void Term() override { ++termCalls; }
    void GetState(void* buffer, WORD size) override {
        BYTE state[kStateSize] = {};
        for (const auto& [key, c] : copies)
            if (c.hasData && key.first <= 8 && key.second <= 8)
                state[(key.first - 1) * 8 + key.second - 1] = 1;
        // Built locally first, so a smaller buffer receives just the leading bytes and a larger
        // one keeps its bytes past 64 unchanged.
        std::memcpy(buffer, state, std::min<WORD>(size, kStateSize));
    }
    void SetState(const void* buffer, WORD size) override {
        log.push_back("SetState " + std::to_string(size));
        const BYTE* state = static_cast<const BYTE*>(buffer);
        // Only adds marks: a zero byte does not clear hasData on a copy that has it, and no values
        // are restored. The second bound keeps a short buffer from being read past its end.
        for (int i = 0; i < kStateSize && i < size; ++i)
            if (state[i])
                At(static_cast<WORD>(i / 8 + 1), static_cast<BYTE>(i % 8 + 1)).hasData = true;
    }
    void FormOp(BYTE op, WORD form, BYTE copy, DWORD flag) override {
        // The operation is recorded but changes no form or copy. A flag that turns negative as an
        // int is dropped from the entry by Key.
        log.push_back(Key("FormOp", op, form, copy, static_cast<int>(flag)));
    }
    BOOL QueryFormCopy(BYTE kind, WORD form, BYTE copy) override {
        if (form < 1 || form > forms.size())
            return FALSE;
        // Uses find rather than At, so asking about a copy does not insert it.
        auto it = copies.find({form, copy});
        switch (kind) {
        case COPY_HAS_DATA:
            return it != copies.end() && it->second.hasData;
        case COPY_EXISTS:
            return it != copies.end() && it->second.exists;
        case COPY_LISTABLE:
            // Depends on the form's copy counts alone; a copy can be listable before it has been
            // created or given data.
            return copy >= 1 && copy <= forms[form - 1].total();
        }
        return FALSE;
    }
    BYTE QueryForm(BYTE code, WORD form) override {
        if (form < 1 || form > forms.size())
            return 0;
        // The code for all copies is tested first; codes up to 3 then index classCopies, and
        // larger ones give 0 instead of reading past the array.
        return code == COPIES_ALL ? forms[form - 1].total()
                                  : (code <= 3 ? forms[form - 1].classCopies[code] : 0);
    }
    BYTE GetCopyClass(WORD form, BYTE copy) override {
        const Form& f = forms.at(form - 1);
        // Copies are numbered through the classes in turn. With class counts 2, 1 and 3, copies 1
        // and 2 are class 1, copy 3 is class 2, and 4 onwards are class 3. No upper bound is
        // checked, so a number past the last copy also gives 3.
        if (copy <= f.classCopies[1])
            return 1;
        if (copy <= f.classCopies[1] + f.classCopies[2])
            return 2;
        return 3;
    }
    void GetCopyLabel(WORD, BYTE, char* out, DWORD, DWORD size) override {
        Fill(out, size, "Label");
    }
    void GetFieldValue(WORD form, BYTE copy, BYTE column, WORD row, char* out,
                       DWORD size) override {
        auto& c = At(form, copy);
        // These four types keep their values in texts and the others in numbers, the same split
        // that the typed setters make.
        if (column == 1 || column == 4 || column == 7 || column == 8) {
            Fill(out, size, c.texts[{column, row}]);
        } else {
            // Shown as signed, so a stored 0xFFFFFFFF comes out as "-1".
            const std::string v = std::to_string(static_cast<LONG>(c.numbers[{column, row}]));
            Fill(out, size, v);
        }
    }
    BOOL FormQuery(BYTE code, WORD form) override {
        // Both answers use at(), which throws for a form that does not exist; other codes answer
        // TRUE without looking at the form.
        if (code == FORM_SAVED_WITH_DOCUMENT)
            return forms.at(form - 1).saved;
        if (code == FORM_CLEARED_BEFORE_PRINT)
            return forms.at(form - 1).clearedBeforePrint;
        return TRUE;
    }
    WORD LookupPrintA(WORD) override { return 0; }
    WORD LookupPrintB(WORD, WORD) override { return 0; }
    WORD FindForm(const char* name) override {
        for (size_t i = 0; i < forms.size(); ++i)
            if (forms[i].name == name)
                return static_cast<WORD>(i + 1);
        return 0;
    }
    void GetFormName(WORD form, char* out, DWORD size) override {
        Fill(out, size, forms.at(form - 1).name);
    }
    BOOL Reset() override {
        log.push_back("Reset");
        // Drops the copies with their values and statuses, but keeps the forms and the log, so the
        // entry just written can still be found.
        copies.clear();
        return TRUE;
    }
    void ResetState() override { log.push_back("ResetState"); }
    BOOL CreateCopy(WORD form, BYTE copy) override {
        // Logged before the result is decided, so a refused creation is recorded as well. A
        // successful one leaves values already in the copy as they were.
        log.push_back(Key("CreateCopy", form, copy));
        if (createResult)
            At(form, copy).exists = true;
        return createResult;
    }
    void RemoveCopy(WORD form, BYTE copy) override {
        log.push_back(Key("RemoveCopy", form, copy));
        // Overwrites with an empty copy instead of erasing the entry; queries then answer as if it
        // had never been there.
        copies[{form, copy}] = Copy();
    }
    DWORD OpenCopy(WORD, BYTE) override { return 1; }
    void ReleaseCopy(WORD form, BYTE copy) override {
        log.push_back(Key("ReleaseCopy", form, copy));
    }
    void FieldChanged(WORD, BYTE, WORD) override {}
    void CommitCopy(WORD form, BYTE copy) override {
        log.push_back(Key("CommitCopy", form, copy));
        // Lets a test imitate one form's commit filling another: the fed copy gains data without a
        // log entry of its own.
        if (feeds.first)
            At(feeds.first, feeds.second).hasData = true;
    }
    WORD GetFieldCount(WORD form, BYTE type) override {
        return form >= 1 && form <= forms.size() && type <= 10 ? forms[form - 1].counts[type] : 0;
    }
    WORD GetCopyDataSize(WORD, BYTE) override { return 0; }
    // The type in the key must match the one its setter stores under, here 1 as in SetTextValue. A
    // field that was not set reads as empty text, or as 0 in the numeric getters.
    void GetTextValue(WORD f, BYTE c, WORD n, char* out, DWORD size) override {
        Fill(out, size, At(f, c).texts[{1, n}]);
    }
    LONG GetNumberValue(WORD f, BYTE c, WORD n) override {
        return static_cast<LONG>(At(f, c).numbers[{2, n}]);
    }
    DWORD GetDateValue(WORD f, BYTE c, WORD n) override { return At(f, c).numbers[{3, n}]; }
    void GetSSNValue(WORD f, BYTE c, WORD n, char* out, DWORD size) override {
        Fill(out, size, At(f, c).texts[{4, n}]);
    }
    BYTE GetCheckValue(WORD f, BYTE c, WORD n) override {
        return static_cast<BYTE>(At(f, c).numbers[{5, n}]);
    }
    BYTE GetCheck2Value(WORD f, BYTE c, WORD n) override {
        return static_cast<BYTE>(At(f, c).numbers[{6, n}]);
    }
    void GetPhoneValue(WORD f, BYTE c, WORD n, char* out, DWORD size) override {
        Fill(out, size, At(f, c).texts[{7, n}]);
    }
    void GetPickValue(WORD f, BYTE c, WORD n, char* out, DWORD size) override {
        Fill(out, size, At(f, c).texts[{8, n}]);
    }
    DWORD GetPercentValue(WORD f, BYTE c, WORD n) override { return At(f, c).numbers[{9, n}]; }
    DWORD GetNumericValue(WORD form, BYTE copy, BYTE part, BYTE type, WORD field) override {
        DWORD sum = 0;
        // Sums one field over copies `copy` to `part` inclusive, so 1 and 3 add three copies, and
        // a `part` below `copy` gives 0. The int counter lets the loop end even when `part` is
        // 255, where a byte would wrap.
        for (int c = copy; c <= part; ++c) {
            auto& data = At(form, static_cast<BYTE>(c));
            if (type == 1 || type == 4 || type == 7 || type == 8)
                sum += static_cast<DWORD>(std::atol(data.texts[{type, field}].c_str()));
            else
                sum += data.numbers[{type, field}];
        }
        return sum;
    }
    BOOL TestFieldFlag(WORD f, BYTE c, BYTE type, WORD n, BYTE bit) override {
        // Status bits come from RestoreField; SetFieldFlag stores nothing, so it has no effect on
        // this answer.
        return (At(f, c).status[{type, n}] & bit) != 0;
    }
    BYTE GetFieldStatus(WORD f, BYTE c, BYTE type, WORD n) override {
        return At(f, c).status[{type, n}];
    }
    void SetTextValue(WORD f, BYTE c, WORD n, DWORD_PTR v) override { StoreText(f, c, 1, n, v); }
    void SetNumberValue(WORD f, BYTE c, WORD n, DWORD_PTR v) override {
        StoreNumber(f, c, 2, n, v);
    }
    void SetDateValue(WORD f, BYTE c, WORD n, DWORD_PTR v) override { StoreNumber(f, c, 3, n, v); }
    void SetSSNValue(WORD f, BYTE c, WORD n, DWORD_PTR v) override { StoreText(f, c, 4, n, v); }
    void SetCheckValue(WORD f, BYTE c, WORD n, DWORD_PTR v) override { StoreNumber(f, c, 5, n, v); }
    void SetCheck2Value(WORD f, BYTE c, WORD n, DWORD_PTR v) override {
        StoreNumber(f, c, 6, n, v);
    }
    void SetPhoneValue(WORD f, BYTE c, WORD n, DWORD_PTR v) override { StoreText(f, c, 7, n, v); }
    void SetPickValue(WORD f, BYTE c, WORD n, DWORD_PTR v) override { StoreText(f, c, 8, n, v); }
    void SetPercentValue(WORD f, BYTE c, WORD n, DWORD_PTR v) override {
        StoreNumber(f, c, 9, n, v);
    }
    void SetFieldFlag(WORD, BYTE, BYTE, WORD, BYTE, DWORD) override {}
    void RestoreField(WORD f, BYTE c, BYTE type, WORD n, BYTE status) override {
        log.push_back(Key("RestoreField", f, c, type, n));
        At(f, c).status[{type, n}] = status;
    }
    // Decided by the second person's name alone; an empty first name still gives 1.
    DWORD GetPersonStatus() override { return person2.empty() ? 1 : 2; }
    void GetPersonName1(char* out, DWORD size) override { Fill(out, size, person1); }
    void GetPersonSurname1(char* out, DWORD size) override { Fill(out, size, surname1); }
    void GetPersonId1(char* out, DWORD size) override { Fill(out, size, "123456789"); }
    void GetPersonName2(char* out, DWORD size) override { Fill(out, size, person2); }
    void GetPersonSurname2(char* out, DWORD size) override { Fill(out, size, surname2); }
    void GetPersonId2(char* out, DWORD size) override { Fill(out, size, "987654321"); }
    WORD FindFieldId(WORD form, const char* name) override {
        if (form < 1 || form > forms.size())
            return 0;
        const auto& fields = forms[form - 1].fields;
        for (size_t i = 0; i < fields.size(); ++i)
            if (fields[i].name == name)
                return static_cast<WORD>(i + 1);
        return 0;
    }
    BYTE GetFieldIdType(WORD form, WORD id) override {
        return FieldById(form, id) ? FieldById(form, id)->type : 0;
    }
    WORD MapFieldNumber(WORD form, WORD id) override {
        return FieldById(form, id) ? FieldById(form, id)->number : 0;
    }
    WORD GetNextGroupField(WORD form, WORD id) override {
        return FieldById(form, id) ? FieldById(form, id)->range : 0;
    }
    DWORD Query(WORD code, DWORD_PTR a, DWORD_PTR b, DWORD_PTR, DWORD_PTR) override {
        switch (code) {
        case QUERY_FORM_COUNT:
            return static_cast<DWORD>(forms.size());
        case QUERY_STATE_SIZE:
            return kStateSize;
        case QUERY_FORM_NUMBER:
            // Compares the name from its fifth character on, so "ABCD1040" is found by "1040".
            // Names need at least four characters, or substr throws.
            for (size_t i = 0; i < forms.size(); ++i)
                if (forms[i].name.substr(4) == reinterpret_cast<const char*>(a))
                    return static_cast<DWORD>(i + 1);
            return 0;
        case QUERY_TEXT_5:
        case QUERY_TEXT_63:
        case QUERY_TEXT_7:
        case QUERY_TEXT_8:
        case QUERY_TEXT_19:
        case QUERY_TEXT_64:
            // For the text queries `a` is the output buffer and `b` its size; the text carries the
            // query's code, so a test can tell which one was asked.
            Fill(reinterpret_cast<char*>(a), static_cast<DWORD>(b), "C" + std::to_string(code));
            return 0;
        case QUERY_FORMS_LISTED:
            return static_cast<DWORD>(forms.size());
        }
        return 0;
    }

private:
    // Turns a field id into its entry, or null when the form or id is out of range, which the
    // callers turn into 0. The pointer lasts only until fields or forms are added, since the
    // vectors may move.
    const Field* FieldById(WORD form, WORD id) const {
        if (form < 1 || form > forms.size() || id < 1 || id > forms[form - 1].fields.size())
            return nullptr;
        return &forms[form - 1].fields[id - 1];
    }
    void Fill(char* out, DWORD size, const std::string& text) {
        if (hostileTexts) {
            std::memset(out, 'X', size); // no room left for an end
            return;
        }
        // Cuts long text to fit and ends it with a zero, provided size is not 0.
        std::snprintf(out, size, "%s", text.c_str());
    }
    void StoreText(WORD f, BYTE c, BYTE type, WORD n, DWORD_PTR v) {
        // The entry names the form, copy, type and field but not the value, which has to be read
        // back from the copy.
        log.push_back(Key("Set", f, c, type, n));
        At(f, c).hasData = true;
        // The argument carries a pointer to zero-terminated text, which must not be null; the
        // characters are copied, so the caller's buffer may go afterwards.
        At(f, c).texts[{type, n}] = reinterpret_cast<const char*>(v);
    }
    void StoreNumber(WORD f, BYTE c, BYTE type, WORD n, DWORD_PTR v) {
        log.push_back(Key("Set", f, c, type, n));
        At(f, c).hasData = true;
        // Keeps the low 32 bits of the pointer-sized argument.
        At(f, c).numbers[{type, n}] = static_cast<DWORD>(v);
    }
};

// Makes a FakeModule reachable through a plain function, as a library's
// export would be.
inline FakeModule*& CurrentFakeModule() {
    // An inline function's static is one object across the whole program, so the fixture and the
    // code loading the module see the same pointer. It owns nothing: whoever sets it must clear it
    // before the module is destroyed.
    static FakeModule* module = nullptr;
    return module;
}
// Has the shape the holder's Load accepts, and hands over null when no module is current.
inline void GetFakeModuleObject(CModuleObject** object) {
    *object = CurrentFakeModule();
}
