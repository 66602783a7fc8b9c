// Base of the drawing objects (pens, brushes, fonts, bitmaps, palettes,
// regions).  The object owns its handle: destroying it deletes the handle.
// FromHandle gives the owning object, or a stand-in that lives as long as
// the handle, for handles made elsewhere (stock objects, ::Create* calls).
#pragma once

#include "platform/gdi/GdiDefs.h"

class CGdiObject {
public:
    CGdiObject() = default;
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;
    virtual ~CGdiObject();

    HGDIOBJ m_hObject = nullptr;

    operator HGDIOBJ() const { return m_hObject; }
    HGDIOBJ GetSafeHandle() const { return m_hObject; }
    static CGdiObject* FromHandle(HGDIOBJ h);
    BOOL Attach(HGDIOBJ h);
    HGDIOBJ Detach();
    BOOL DeleteObject();
    BOOL CreateStockObject(int index);
    BOOL UnrealizeObject() { return m_hObject != nullptr; }
    int GetObject(int count, LPVOID buffer) const;
    UINT GetObjectType() const;
    BOOL operator==(const CGdiObject& o) const { return m_hObject == o.m_hObject; }
    BOOL operator!=(const CGdiObject& o) const { return m_hObject != o.m_hObject; }
};

// Free-function forms used by code that holds bare handles.
HGDIOBJ GetStockObject(int index);
BOOL DeleteObject(HGDIOBJ h);
int GetObject(HGDIOBJ h, int count, LPVOID buffer);
DWORD GetObjectType(HGDIOBJ h);
