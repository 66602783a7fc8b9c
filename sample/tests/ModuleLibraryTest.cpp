// The module as the program meets it: a library loaded by its Windows name,
// bound through its export, driven only through the interface object.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "interfaces/CModuleObject.h"
#include "platform/core/Library.h"

namespace module_library_test {

// Loads the module library for each test and hands over an interface object that is initialised
// and reset, so a test can call it straight away. Both pointers start as null because TearDown
// runs even when an ASSERT ends SetUp early: null tells it which steps were never reached and need
// no undoing.
struct LoadedModule : ::testing::Test {
    HMODULE lib = nullptr;
    CModuleObject* module = nullptr;

    void SetUp() override {
        // Set before the load, so the folder is known by the time QORMOD.DLL is looked up. The
        // last argument 1 replaces a value inherited from the environment.
        setenv("QOR_MODULE_DIR", QOR_SAMPLE_BIN_DIR, 1);
        lib = LoadLibrary("QORMOD.DLL");
        ASSERT_NE(lib, nullptr);
        // GetProcAddress knows nothing of the function's signature. The cast supplies it and has
        // to match what the library exports.
        auto get = reinterpret_cast<QOR_GETMODULEOBJECT_PROC>(
            GetProcAddress(lib, QOR_MODULE_OBJECT_EXPORT));
        ASSERT_NE(get, nullptr);
        get(&module);
        // The export delivers the object through its out parameter, so a pointer that is still
        // null means nothing was delivered.
        ASSERT_NE(module, nullptr);
        ASSERT_TRUE(module->Init(0, 0));
        module->ResetState();
        ASSERT_TRUE(module->Reset());
    }
    void TearDown() override {
        // Term runs code that lives in the library, so it has to come before FreeLibrary.
        if (module)
            module->Term();
        if (lib)
            FreeLibrary(lib);
    }
};

// A caller's buffer of `size` bytes with guard bytes behind it.
struct Guarded {
    // Has to stay larger than the largest size a test passes. With 9 as the largest, 55 guard
    // bytes remain.
    char bytes[64];
    // The long text that the sweep stores holds no '#', so any character of it that lands in the
    // guard area shows.
    explicit Guarded() { std::memset(bytes, '#', sizeof bytes); }
    // Looks only at the bytes from `size` on; what lies below belongs to the called method. With
    // size 0 all 64 bytes must be untouched.
    bool Intact(size_t size) const {
        for (size_t i = size; i < sizeof bytes; ++i)
            if (bytes[i] != '#')
                return false;
        return true;
    }
};

TEST_F(LoadedModule, BindsAndAnswersTheStartUpQueries) {
    // Only the low 16 bits of the answer are compared, here and in the next query.
    EXPECT_EQ(module->Query(QUERY_FORM_COUNT, 0, 0, 0, 0) & 0xFFFF, 117u);
    EXPECT_GT(module->Query(QUERY_STATE_SIZE, 0, 0, 0, 0) & 0xFFFF, 0u);
    // Query takes pointer-sized integers, so the name travels as a cast address. The query takes
    // the name without its I0QO prefix, while GetFormName below gives the full one.
    EXPECT_EQ(module->Query(QUERY_FORM_NUMBER, reinterpret_cast<DWORD_PTR>("TXIN"), 0, 0, 0), 109u);
    // Exactly eight characters and the closing NUL.
    char name[9];
    module->GetFormName(109, name, sizeof name);
    EXPECT_STREQ(name, "I0QOTXIN");
    // The same object on every call, so the program's pointer stays good.
    CModuleObject* again = nullptr;
    reinterpret_cast<QOR_GETMODULEOBJECT_PROC>(GetProcAddress(lib, QOR_MODULE_OBJECT_EXPORT))(
        &again);
    EXPECT_EQ(again, module);
}

TEST_F(LoadedModule, RecalculatesThroughTheInterface) {
    module->SetNumberValue(2, 1, 1, 90000);
    module->SetNumberValue(2, 1, 2, 10000);
    module->FieldChanged(2, 1, module->FindFieldId(2, "L1"));
    EXPECT_EQ(module->GetNumberValue(2, 1, 3), 80000);
    EXPECT_TRUE(module->QueryFormCopy(COPY_HAS_DATA, 2, 1));
}

// Every slot, with numbers inside and outside the catalogue and small
// buffers: nothing is written past the buffer and nothing breaks.
TEST_F(LoadedModule, EverySlotAnswersAnyArgumentWithinTheBuffer) {
    // 0 and 0xFFFF lie outside the catalogue, whose forms run from 1 to 117.
    const WORD forms[] = {0, 1, 2, 9, 12, 109, 110, 111, 113, 114, 0xFFFF};
    const BYTE copies[] = {0, 1, 3, 4, 9, 255};
    const WORD fields[] = {0, 1, 2, 5, 40, 0xFFFF};
    // No room at all, room for the NUL only, for one character and the NUL, and for a full form
    // name.
    const DWORD sizes[] = {0, 1, 2, 9};
    static const char kLong[] = "a text far longer than any field of the catalogue keeps for "
                                "itself, so that every setter has to cut it";
    const auto text = reinterpret_cast<DWORD_PTR>(kLong);
    for (int i = 0; i < 2; ++i) {
        module->Unused3();
        module->Unused4();
        module->Unused11();
        module->Unused12();
        module->Unused13();
        module->Unused14();
        module->Unused18();
        module->Unused22();
    }
    for (WORD form : forms) {
        for (DWORD size : sizes) {
            // A new buffer for each call, so that one overrun is not reported again for the next
            // size.
            Guarded g;
            module->GetFormName(form, g.bytes, size);
            EXPECT_TRUE(g.Intact(size));
        }
        // Results are dropped in calls like these: the test asks only that they return.
        module->FormQuery(1, form);
        module->FormQuery(8, form);
        module->LookupPrintA(form);
        module->LookupPrintB(form, 1);
        for (BYTE code = 0; code <= 5; ++code)
            module->QueryForm(code, form);
        for (BYTE type = 0; type <= 11; ++type)
            module->GetFieldCount(form, type);
        for (WORD field : fields) {
            module->GetFieldIdType(form, field);
            module->MapFieldNumber(form, field);
            module->GetNextGroupField(form, field);
        }
        module->FindFieldId(form, "L1");
        for (BYTE copy : copies) {
            // Comes before the field calls, so that where form and copy are valid they have a copy
            // to work on.
            module->CreateCopy(form, copy);
            for (BYTE kind : {0, 1, 4, 128, 255})
                module->QueryFormCopy(kind, form, copy);
            for (BYTE op : {2, 4, 32, 128, 255})
                module->FormOp(op, form, copy, 1);
            module->GetCopyClass(form, copy);
            module->OpenCopy(form, copy);
            module->GetCopyDataSize(form, copy);
            for (WORD field : fields) {
                module->SetTextValue(form, copy, field, text);
                module->SetSSNValue(form, copy, field, text);
                module->SetPhoneValue(form, copy, field, text);
                module->SetPickValue(form, copy, field, text);
                // A null text follows the long one, so the same field meets both.
                module->SetTextValue(form, copy, field, 0);
                module->SetNumberValue(form, copy, field, 0xFFFFFFFF);
                module->SetDateValue(form, copy, field, 64468);
                module->SetCheckValue(form, copy, field, 1);
                module->SetCheck2Value(form, copy, field, 1);
                module->SetPercentValue(form, copy, field, 5000);
                module->FieldChanged(form, copy, field);
                for (BYTE type = 0; type <= 11; ++type) {
                    module->SetFieldFlag(form, copy, type, field, 2, 1);
                    module->RestoreField(form, copy, type, field, 0xFF);
                    module->GetFieldStatus(form, copy, type, field);
                    module->TestFieldFlag(form, copy, type, field, 1);
                    module->GetNumericValue(form, copy, 255, type, field);
                    for (DWORD size : sizes) {
                        Guarded g;
                        module->GetFieldValue(form, copy, type, field, g.bytes, size);
                        EXPECT_TRUE(g.Intact(size));
                    }
                }
                for (DWORD size : sizes) {
                    // One buffer for each getter, so an overrun in one cannot be hidden or caused
                    // by another.
                    Guarded g[4];
                    module->GetTextValue(form, copy, field, g[0].bytes, size);
                    module->GetSSNValue(form, copy, field, g[1].bytes, size);
                    module->GetPhoneValue(form, copy, field, g[2].bytes, size);
                    module->GetPickValue(form, copy, field, g[3].bytes, size);
                    for (const Guarded& one : g)
                        EXPECT_TRUE(one.Intact(size));
                }
                module->GetNumberValue(form, copy, field);
                module->GetDateValue(form, copy, field);
                module->GetCheckValue(form, copy, field);
                module->GetCheck2Value(form, copy, field);
                module->GetPercentValue(form, copy, field);
            }
            for (DWORD size : sizes) {
                Guarded g;
                module->GetCopyLabel(form, copy, g.bytes, 0, size);
                EXPECT_TRUE(g.Intact(size));
            }
            // These come last because the calls above need the copy; the next round creates its
            // own.
            module->CommitCopy(form, copy);
            module->ReleaseCopy(form, copy);
            module->RemoveCopy(form, copy);
        }
    }
    for (DWORD size : sizes) {
        Guarded g[6];
        module->GetPersonName1(g[0].bytes, size);
        module->GetPersonSurname1(g[1].bytes, size);
        module->GetPersonId1(g[2].bytes, size);
        module->GetPersonName2(g[3].bytes, size);
        module->GetPersonSurname2(g[4].bytes, size);
        module->GetPersonId2(g[5].bytes, size);
        for (const Guarded& one : g)
            EXPECT_TRUE(one.Intact(size));
        // These codes are given a buffer and its size, so they get the guard check.
        for (WORD code : {5, 7, 8, 19, 63, 64}) {
            Guarded q;
            module->Query(code, reinterpret_cast<DWORD_PTR>(q.bytes), size, 0, 0);
            EXPECT_TRUE(q.Intact(size)) << code;
        }
    }
    EXPECT_GE(module->GetPersonStatus(), 1u);
    for (WORD code = 0; code < 100; ++code)
        if (code != 3 && !(code >= 5 && code <= 8) && code != 19 && code != 63 && code != 64)
            module->Query(code, 0, 0, 0, 0);
    module->Query(QUERY_FORM_NUMBER, 0, 0, 0, 0);
    module->FindForm(nullptr);
    module->FindFieldId(2, nullptr);

    // Gives the saved state something to show. The copy is taken before the two resets, so form 2
    // having data at the end proves that SetState brought it back.
    module->SetNumberValue(2, 1, 1, 5);
    // The size has to be asked first, because the caller provides the memory. It is passed on as a
    // WORD, which holds up to 65535 bytes.
    std::vector<BYTE> state(module->Query(QUERY_STATE_SIZE, 0, 0, 0, 0));
    module->GetState(state.data(), static_cast<WORD>(state.size()));
    module->GetState(nullptr, 10);
    module->SetState(nullptr, 10);
    module->ResetState();
    module->Reset();
    module->SetState(state.data(), static_cast<WORD>(state.size()));
    EXPECT_TRUE(module->QueryFormCopy(COPY_HAS_DATA, 2, 1));
}

} // namespace module_library_test
