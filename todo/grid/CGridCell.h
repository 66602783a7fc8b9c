// One cell's value and display properties.  Every property has an unset
// value, so a partly filled cell can be laid over another: what the grid
// shows is the stored cell merged over the column default over the grid
// default.
#pragma once

#include <vector>

#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"

class CGdiObject;

class CGridCell {
public:
    // Bits of the border property.
    enum : short {
        BorderLeft = 1,
        BorderTop = 2,
        BorderRight = 4,
        BorderBottom = 8,
        BorderSunken = 0x1000,
        BorderRaised = 0x2000,
    };
    // Bits of the alignment property.
    enum : short {
        AlignRight = 2,
        AlignCenter = 4,
        AlignBottom = 0x10,
        AlignVCenter = 0x20,
    };
    static constexpr COLORREF kNoColor = 0xFFFFFFFF;

    // Where something `size` long starts between `low` and `high` by the
    // alignment bits `align`: across (right, centred or left) or, when
    // `vertical`, down (bottom, centred or top); `margin` keeps it off the
    // end it is aligned to.
    static int AlignedStart(int align, bool vertical, int low, int high, int size, int margin);

    CGridCell();
    CGridCell(const CGridCell&) = default;
    CGridCell& operator=(const CGridCell&) = default;
    ~CGridCell() = default;

    void Reset();
    int CopyFrom(const CGridCell& source);
    int CopyTo(CGridCell& target) const { return target.CopyFrom(*this); }
    int MergeFrom(const CGridCell& source);
    int MergeTo(CGridCell& target) const { return target.MergeFrom(*this); }

    int SetText(LPCTSTR text);
    int AppendText(LPCTSTR text);
    int GetText(CString& text) const;
    const CString& GetText() const { return m_text; }
    int SetMask(LPCTSTR mask);
    int GetMask(CString& mask) const;
    int SetLabel(LPCTSTR label);
    int GetLabel(CString& label) const;
    const CString& GetLabel() const { return m_label; }

    int SetBool(int value);
    int GetBool() const;
    int ParseBool(LPCTSTR text, int& value) const;

    int SetNumber(double value);
    int SetDecimals(int decimals);
    int GetDecimals() const { return m_decimals; }
    double GetNumber() const;
    int GetNumber(double& value) const;
    int GetNumber(float& value) const;
    long GetLong() const;
    int GetInt() const;
    int ParseNumber(LPCTSTR text, double& value) const;
    // The number held with the value, whatever the text says.
    double GetStoredNumber() const { return m_number; }

    int SetDate(int day, int month, int year);
    int GetDate(int& day, int& month, int& year) const;
    int SetTime(int seconds, int minutes, int hours);
    int GetTime(int& seconds, int& minutes, int& hours) const;
    int SetTriple1(int a, int b, int c);
    int GetTriple1(int& a, int& b, int& c) const;
    int SetTriple2(int a, int b, int c);
    int GetTriple2(int& a, int& b, int& c) const;

    int SetRange(int low, int high) { return SetRange(double(low), double(high)); }
    int SetRange(double low, double high);
    int GetRangeLow(int& low) const;
    int GetRangeHigh(int& high) const;
    int GetRangeLow(double& low) const;
    int GetRangeHigh(double& high) const;
    int SetRangeFlag(int flag);
    int GetRangeFlag() const { return m_rangeSet; }

    int SetKind(int kind);
    int GetKind() const { return m_kind; }
    int SetValueWords(int word1, int word2);
    int GetValueWord1() const { return m_valueWord1; }
    int GetValueWord2() const { return m_valueWord2; }
    int SetExtraValue(int value);
    int GetExtraValue() const { return m_extraValue; }
    int SetTextColor(COLORREF c);
    COLORREF GetTextColor() const { return m_textColor; }
    int SetBackColor(COLORREF c);
    COLORREF GetBackColor() const { return m_backColor; }
    int SetHTextColor(COLORREF c);
    COLORREF GetHTextColor() const { return m_hTextColor; }
    int SetHBackColor(COLORREF c);
    COLORREF GetHBackColor() const { return m_hBackColor; }
    int SetAlignment(int alignment);
    int GetAlignment() const { return m_alignment; }
    int SetBorder(int border);
    int GetBorder() const { return m_border; }
    int SetHandle(HGDIOBJ handle);
    int SetHandle(const CGdiObject* object);
    HGDIOBJ GetHandle() const { return m_handle; }
    int SetFont(HFONT font);
    int SetFont(const CGdiObject* font);
    HFONT GetFont() const { return m_font; }
    int SetBitmap(HBITMAP bitmap);
    int SetBitmap(const CGdiObject* bitmap);
    HBITMAP GetBitmap() const { return m_bitmap; }
    int SetReadOnly(int value);
    int GetReadOnly() const { return m_readOnly; }
    int SetCellType(int id);
    int GetCellType() const { return m_cellType; }
    int SetCellTypeEx(int param);
    int GetCellTypeEx() const { return m_cellTypeParam; }
    int SetSourceCol(int col);
    int GetSourceCol() const { return m_sourceCol; }
    int SetSourceIndex(int index);
    int GetSourceIndex() const { return m_sourceIndex; }

    int SetJoin(int start, int col, int row);
    // 1 when the cell is not joined.
    int GetJoin(int& start, int& col, int& row) const;
    int IsJoined() const { return m_joined; }
    int ClearJoin();

    // The old block is freed; null when the block can not be made.
    BYTE* AllocData(int length);
    BYTE* GetData() { return m_dataPresent ? m_data.data() : nullptr; }
    const BYTE* GetData() const { return m_dataPresent ? m_data.data() : nullptr; }
    int GetDataLength() const { return m_dataPresent ? static_cast<int>(m_data.size()) : 0; }
    int FreeData();

private:
    int m_kind = -1;
    CString m_text;
    CString m_mask;
    CString m_label;
    double m_number = 0;
    short m_valueWord1 = 0;
    short m_decimals = 2;
    short m_valueWord2 = 0;
    short m_dateTime[3] = {};
    short m_triple1[3] = {};
    short m_triple2[3] = {};
    double m_rangeLow = 0;
    double m_rangeHigh = 0;
    short m_rangeSet = -1;
    short m_extraValue = -1;
    COLORREF m_textColor = kNoColor;
    COLORREF m_backColor = kNoColor;
    COLORREF m_hTextColor = kNoColor;
    COLORREF m_hBackColor = kNoColor;
    short m_alignment = -1;
    short m_border = -1;
    HGDIOBJ m_handle = nullptr;
    HFONT m_font = nullptr;
    HBITMAP m_bitmap = nullptr;
    short m_readOnly = -1;
    int m_cellType = -1;
    int m_cellTypeParam = -1;
    int m_dataPresent = 0;
    std::vector<BYTE> m_data;
    int m_joined = 0;
    int m_joinStart = 0;
    int m_joinCol = 0;
    int m_joinRow = 0;
    short m_sourceCol = -1;
    short m_sourceIndex = -1;
};
