// One entry of a print or preview run's job list: a form page, a laser page,
// a note statement or a register statement.  Entries are copied whole
// between the list and its users.
#pragma once

#include "platform/core/WinTypes.h"

class CFormModule;

#pragma pack(push, 1)
struct PrintItem {
    WORD type;
    DWORD print;
    char layoutName[10];
    // A laser form's name (at most 9 characters), or the base name of a
    // downloaded print-form file, which may be as long as a file name.
    char laserName[256];
    WORD printSet;
    WORD form;
    BYTE copy;
    WORD targetForm;
    BYTE targetCopy;
    BYTE statementPart;
    WORD statementField;
    WORD flags;
    CFormModule* holder;
};
#pragma pack(pop)

// PrintItem::type.
enum : WORD {
    PRINT_ITEM_TEXT = 1,
    PRINT_ITEM_GRAPHIC = 2,
    PRINT_ITEM_LASER = 3,
    PRINT_ITEM_NOTE = 4,
    PRINT_ITEM_REGISTER = 5,
};

// PrintItem::flags.
enum : WORD {
    PRINT_FLAG_1 = 0x01,
    PRINT_FLAG_2 = 0x02,
    PRINT_FLAG_STATEMENT = 0x04,
    PRINT_FLAG_CONDITION = 0x08,
    PRINT_FLAG_RESOURCE_PAGE = 0x10,
    PRINT_FLAG_FILE_PAGE = 0x20,
};

// Selections of CPrintItemList::LoadTask.
enum : WORD {
    PRINT_SELECT_TEXT = 0x01,
    PRINT_SELECT_GRAPHIC = 0x02,
    PRINT_SELECT_LASER = 0x04,
    PRINT_SELECT_REGISTERS = 0x08,
    PRINT_SELECT_NOTES = 0x10,
    PRINT_SELECT_ANY_CONDITION = 0x20,
    PRINT_SELECT_ALL = 0x40,
};
