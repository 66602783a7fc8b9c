// What the form window keeps about the one form copy it shows: the loaded
// layout, where the page is scrolled, the current field and its entry text.
#pragma once

#include "forms/FormLayout.h"
#include "platform/core/WinTypes.h"

struct FormHeader {
    static constexpr int kEntrySize = 101;
    static constexpr int kModeForm = 101;

    WORD firstFieldShown = 0;
    // Offset of the current field record; 0 until navigation makes one current.
    WORD currentRecord = 0;
    FormLayout layout;
    WORD form = 0;
    BYTE copy = 0;
    WORD fieldId = 0;
    short scrollX = 0;
    short scrollY = 0;
    // The current field relative to the view.
    short fieldX = 0;
    short fieldY = 0;
    short clientHeight = 0;
    short clientWidth = 0;
    short pageLeft = 0;
    short pageTop = 0;
    short pageRight = 0;
    short pageBottom = 0;
    WORD overrideState = 0;
    // 1: the caret stands right-aligned in the field.
    WORD alignment = 0;
    short caretIndex = 0;
    short entryLength = 0;
    char entry[kEntrySize] = {};
    BYTE entryWidths[kEntrySize] = {};
    BYTE changed = 0;
    // 1 while the current field is being typed into (or a check cell held).
    short editState = 0;
    // How editing began: 0 normally, 1 by a click, 2 through an override.
    short entryKind = 0;
    // 1 once a changed value was taken from the editor.
    short valueEdited = 0;
    // Editable characters of the current field.
    short fieldWidth = 0;
    BYTE copyHeldData = 0;
    HWND editor = nullptr;
    short mode = kModeForm;
    // The current field record's fixed part, as navigation last left it.
    BYTE current[layout::kFieldHead] = {};
};
