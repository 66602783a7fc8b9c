/*
 * Checks the order of the virtual operations in CModuleObject, on which separately built modules
 * depend. SlotOf turns a pointer to a virtual member into its place in the table, and the test
 * compares those places with a list written in the agreed order. A count of the rows and a derived
 * class then check where the table ends. No object is created and no operation is called.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "interfaces/CModuleObject.h"

namespace c_module_object_test {

// Position (from 1) of a virtual operation in the object's table, read from
// the member pointer as the Itanium C++ ABI lays it out: 1 + byte offset.
template <typename F> size_t SlotOf(F member) {
    // The two words of a member pointer under this ABI. For a virtual member the first holds the
    // place in the table; the second, an adjustment of the object pointer, is not used here.
    struct {
        uintptr_t ptr;
        ptrdiff_t adj;
    } repr;
    // Stops the build where member pointers have another size, since the copy below would then
    // misread them.
    static_assert(sizeof(member) == sizeof(repr));
    // Copied byte by byte because reading a member pointer through a cast to another type is
    // undefined behaviour.
    std::memcpy(&repr, &member, sizeof repr);
    // The added 1 makes the value odd for a virtual operation. If an operation stopped being
    // virtual, this would report it, and the number returned would mean nothing.
    EXPECT_EQ(repr.ptr & 1, 1u) << "not a virtual operation";
    // With 8-byte pointers the third operation has byte offset 16 and is stored as 17: (17 - 1) /
    // 8 + 1 = 3.
    return (repr.ptr - 1) / sizeof(void*) + 1;
}

// Modules are built apart from the program: every operation, the unused
// places included, must sit in its agreed place of the table, in order from
// 1, and the table must end after the 68th.
TEST(ModuleObject, OperationsKeepTheirSlots) {
    // One operation: the slot read from the class, and a name for the failure message.
    struct Case {
        size_t slot;
        const char* name;
    };
    // The order of the rows is the agreement itself, so they must not be sorted or regrouped. A
    // place that is no longer used keeps its row, because dropping the operation would move all
    // those behind it up by one.
    const Case cases[] = {
        {SlotOf(&CModuleObject::Init), "Init"},
        {SlotOf(&CModuleObject::Term), "Term"},
        {SlotOf(&CModuleObject::Unused3), "Unused3"},
        {SlotOf(&CModuleObject::Unused4), "Unused4"},
        {SlotOf(&CModuleObject::GetState), "GetState"},
        {SlotOf(&CModuleObject::SetState), "SetState"},
        {SlotOf(&CModuleObject::FormOp), "FormOp"},
        {SlotOf(&CModuleObject::QueryFormCopy), "QueryFormCopy"},
        {SlotOf(&CModuleObject::QueryForm), "QueryForm"},
        {SlotOf(&CModuleObject::GetCopyClass), "GetCopyClass"},
        {SlotOf(&CModuleObject::Unused11), "Unused11"},
        {SlotOf(&CModuleObject::Unused12), "Unused12"},
        {SlotOf(&CModuleObject::Unused13), "Unused13"},
        {SlotOf(&CModuleObject::Unused14), "Unused14"},
        {SlotOf(&CModuleObject::GetCopyLabel), "GetCopyLabel"},
        {SlotOf(&CModuleObject::GetFieldValue), "GetFieldValue"},
        {SlotOf(&CModuleObject::FormQuery), "FormQuery"},
        {SlotOf(&CModuleObject::Unused18), "Unused18"},
        {SlotOf(&CModuleObject::LookupPrintA), "LookupPrintA"},
        {SlotOf(&CModuleObject::LookupPrintB), "LookupPrintB"},
        {SlotOf(&CModuleObject::FindForm), "FindForm"},
        {SlotOf(&CModuleObject::Unused22), "Unused22"},
        {SlotOf(&CModuleObject::GetFormName), "GetFormName"},
        {SlotOf(&CModuleObject::Reset), "Reset"},
        {SlotOf(&CModuleObject::ResetState), "ResetState"},
        {SlotOf(&CModuleObject::CreateCopy), "CreateCopy"},
        {SlotOf(&CModuleObject::RemoveCopy), "RemoveCopy"},
        {SlotOf(&CModuleObject::OpenCopy), "OpenCopy"},
        {SlotOf(&CModuleObject::ReleaseCopy), "ReleaseCopy"},
        {SlotOf(&CModuleObject::FieldChanged), "FieldChanged"},
        {SlotOf(&CModuleObject::CommitCopy), "CommitCopy"},
        {SlotOf(&CModuleObject::GetFieldCount), "GetFieldCount"},
        {SlotOf(&CModuleObject::GetCopyDataSize), "GetCopyDataSize"},
        {SlotOf(&CModuleObject::GetTextValue), "GetTextValue"},
        {SlotOf(&CModuleObject::GetNumberValue), "GetNumberValue"},
        {SlotOf(&CModuleObject::GetDateValue), "GetDateValue"},
        {SlotOf(&CModuleObject::GetSSNValue), "GetSSNValue"},
        {SlotOf(&CModuleObject::GetCheckValue), "GetCheckValue"},
        {SlotOf(&CModuleObject::GetCheck2Value), "GetCheck2Value"},
        {SlotOf(&CModuleObject::GetPhoneValue), "GetPhoneValue"},
        {SlotOf(&CModuleObject::GetPickValue), "GetPickValue"},
        {SlotOf(&CModuleObject::GetPercentValue), "GetPercentValue"},
        {SlotOf(&CModuleObject::GetNumericValue), "GetNumericValue"},
        {SlotOf(&CModuleObject::TestFieldFlag), "TestFieldFlag"},
        {SlotOf(&CModuleObject::GetFieldStatus), "GetFieldStatus"},
        {SlotOf(&CModuleObject::SetTextValue), "SetTextValue"},
        {SlotOf(&CModuleObject::SetNumberValue), "SetNumberValue"},
        {SlotOf(&CModuleObject::SetDateValue), "SetDateValue"},
        {SlotOf(&CModuleObject::SetSSNValue), "SetSSNValue"},
        {SlotOf(&CModuleObject::SetCheckValue), "SetCheckValue"},
        {SlotOf(&CModuleObject::SetCheck2Value), "SetCheck2Value"},
        {SlotOf(&CModuleObject::SetPhoneValue), "SetPhoneValue"},
        {SlotOf(&CModuleObject::SetPickValue), "SetPickValue"},
        {SlotOf(&CModuleObject::SetPercentValue), "SetPercentValue"},
        {SlotOf(&CModuleObject::SetFieldFlag), "SetFieldFlag"},
        {SlotOf(&CModuleObject::RestoreField), "RestoreField"},
        {SlotOf(&CModuleObject::GetPersonStatus), "GetPersonStatus"},
        {SlotOf(&CModuleObject::GetPersonName1), "GetPersonName1"},
        {SlotOf(&CModuleObject::GetPersonSurname1), "GetPersonSurname1"},
        {SlotOf(&CModuleObject::GetPersonId1), "GetPersonId1"},
        {SlotOf(&CModuleObject::GetPersonName2), "GetPersonName2"},
        {SlotOf(&CModuleObject::GetPersonSurname2), "GetPersonSurname2"},
        {SlotOf(&CModuleObject::GetPersonId2), "GetPersonId2"},
        {SlotOf(&CModuleObject::FindFieldId), "FindFieldId"},
        {SlotOf(&CModuleObject::GetFieldIdType), "GetFieldIdType"},
        {SlotOf(&CModuleObject::MapFieldNumber), "MapFieldNumber"},
        {SlotOf(&CModuleObject::GetNextGroupField), "GetNextGroupField"},
        {SlotOf(&CModuleObject::Query), "Query"},
    };
    // The agreed slot is not written in the rows; it is counted along with them. Two operations
    // swapped in the class fail in both of their rows.
    size_t expected = 1;
    for (const auto& c : cases)
        EXPECT_EQ(c.slot, expected++) << c.name;
    // 68 rows leave the counter at 69, so a row lost from the list is noticed even if it was the
    // last.
    EXPECT_EQ(expected, 69u);

    // A module's own first virtual operation lands right behind the table.
    struct Derived : CModuleObject {
        // Declared just to have a place in the table. Its name must differ from the operations of
        // the base, or it would take over their slot instead of a new one.
        virtual void OwnFirst() {}
    };
    // This finds what the list cannot: an operation added at the end of CModuleObject without a
    // row passes the loop and the count, but pushes this one to 70. A virtual destructor added
    // there would take two places and be noticed as well.
    EXPECT_EQ(SlotOf(&Derived::OwnFirst), 69u);
}

} // namespace c_module_object_test
