/*
 * Checks where CModuleObject's virtual operations sit in its table by decoding member pointers, so
 * no object is made and no operation is called. SlotOf turns a pointer into a position, the test
 * pairs it with the expected number, and the loop names each one that differs. Numbers missing
 * from the list are not checked themselves, but an operation added or removed among them shifts
 * the later ones and fails the test.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "app/CModuleObject.h"

namespace {

// Position (from 1) of a virtual operation in the object's table, read from
// the member pointer as the Itanium C++ ABI lays it out: 1 + byte offset.
template <typename F> size_t SlotOf(F member) {
    struct {
        uintptr_t ptr;
        ptrdiff_t adj;
    } repr;
    // Guards the copy below: a compiler with member pointers of another size stops here instead of
    // giving wrong positions.
    static_assert(sizeof(member) == sizeof(repr));
    std::memcpy(&repr, &member, sizeof repr);
    // An ordinary function's address is even here, so the low bit marks a virtual one. ABI
    // variants that keep the mark in adj, as on 64-bit ARM, would fail this check.
    EXPECT_EQ(repr.ptr & 1, 1u) << "not a virtual operation";
    // With 8-byte pointers the fifth entry lies at offset 32, so ptr is 33 and (33 - 1) / 8 + 1
    // gives 5, the place expected of GetState.
    return (repr.ptr - 1) / sizeof(void*) + 1;
}

} // namespace

// Modules are built apart from the program: every operation must sit in its
// agreed place of the table.
TEST(ModuleObject, OperationsKeepTheirSlots) {
    struct Case {
        size_t slot;
        size_t expected;
        const char* name;
    };
    const Case cases[] = {
        {SlotOf(&CModuleObject::Init), 1, "Init"},
        {SlotOf(&CModuleObject::Term), 2, "Term"},
        {SlotOf(&CModuleObject::GetState), 5, "GetState"},
        {SlotOf(&CModuleObject::SetState), 6, "SetState"},
        {SlotOf(&CModuleObject::FormOp), 7, "FormOp"},
        {SlotOf(&CModuleObject::QueryFormCopy), 8, "QueryFormCopy"},
        {SlotOf(&CModuleObject::QueryForm), 9, "QueryForm"},
        {SlotOf(&CModuleObject::GetCopyClass), 10, "GetCopyClass"},
        {SlotOf(&CModuleObject::GetCopyLabel), 15, "GetCopyLabel"},
        {SlotOf(&CModuleObject::GetFieldValue), 16, "GetFieldValue"},
        {SlotOf(&CModuleObject::FormQuery), 17, "FormQuery"},
        {SlotOf(&CModuleObject::LookupPrintA), 19, "LookupPrintA"},
        {SlotOf(&CModuleObject::LookupPrintB), 20, "LookupPrintB"},
        {SlotOf(&CModuleObject::FindForm), 21, "FindForm"},
        {SlotOf(&CModuleObject::GetFormName), 23, "GetFormName"},
        {SlotOf(&CModuleObject::Reset), 24, "Reset"},
        {SlotOf(&CModuleObject::ResetState), 25, "ResetState"},
        {SlotOf(&CModuleObject::CreateCopy), 26, "CreateCopy"},
        {SlotOf(&CModuleObject::OpenCopy), 28, "OpenCopy"},
        {SlotOf(&CModuleObject::CommitCopy), 31, "CommitCopy"},
        {SlotOf(&CModuleObject::GetFieldCount), 32, "GetFieldCount"},
        {SlotOf(&CModuleObject::GetCopyDataSize), 33, "GetCopyDataSize"},
        {SlotOf(&CModuleObject::GetTextValue), 34, "GetTextValue"},
        {SlotOf(&CModuleObject::GetPercentValue), 42, "GetPercentValue"},
        {SlotOf(&CModuleObject::GetNumericValue), 43, "GetNumericValue"},
        {SlotOf(&CModuleObject::TestFieldFlag), 44, "TestFieldFlag"},
        {SlotOf(&CModuleObject::GetFieldStatus), 45, "GetFieldStatus"},
        {SlotOf(&CModuleObject::SetTextValue), 46, "SetTextValue"},
        {SlotOf(&CModuleObject::SetPercentValue), 54, "SetPercentValue"},
        {SlotOf(&CModuleObject::SetFieldFlag), 55, "SetFieldFlag"},
        {SlotOf(&CModuleObject::RestoreField), 56, "RestoreField"},
        {SlotOf(&CModuleObject::GetPersonStatus), 57, "GetPersonStatus"},
        {SlotOf(&CModuleObject::GetPersonName1), 58, "GetPersonName1"},
        {SlotOf(&CModuleObject::GetPersonId2), 63, "GetPersonId2"},
        {SlotOf(&CModuleObject::FindFieldId), 64, "FindFieldId"},
        {SlotOf(&CModuleObject::GetNextGroupField), 67, "GetNextGroupField"},
        {SlotOf(&CModuleObject::Query), 68, "Query"},
    };
    // EXPECT_EQ lets the loop go on, so one run lists all the operations that moved.
    for (const auto& c : cases)
        EXPECT_EQ(c.slot, c.expected) << c.name;
}
