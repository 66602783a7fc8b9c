// The framework string: a counted run of Windows-1252 bytes.  Text stays in
// that encoding everywhere in memory and in stored files; conversion to UTF-8
// happens only where text meets fonts, the screen, file names and the
// clipboard (see Cp1252.h).
#pragma once

#include <cstdarg>
#include <string>

#include "platform/core/WinTypes.h"

// The length is kept apart from the bytes, so a NUL may stand inside the text and GetLength counts
// it. Whatever goes through LPCTSTR, such as Compare or the conversion operator, sees the text
// only up to the first NUL.
class CString {
public:
    CString() = default;
    CString(const CString&) = default;
    CString(CString&&) noexcept = default;
    // Implicit, so a literal can stand where a CString is wanted; null gives an empty string.
    CString(LPCTSTR s) : m_s(s ? s : "") {}
    // Copies exactly length bytes, NULs included, so the caller must have that many readable. A
    // length of zero or less gives an empty string.
    CString(LPCTSTR s, int length) : m_s(s ? std::string(s, length > 0 ? length : 0) : "") {}
    CString(TCHAR ch, int repeat = 1) : m_s(repeat > 0 ? repeat : 0, ch) {}
    // Takes the same bytes under another pointer type; null is handled by the constructor it
    // delegates to.
    CString(const unsigned char* s) : CString(reinterpret_cast<LPCTSTR>(s)) {}
    // Explicit, so a std::string does not turn into a CString unnoticed. It keeps embedded NULs,
    // which the pointer constructor would cut at.
    explicit CString(std::string s) : m_s(std::move(s)) {}

    CString& operator=(const CString&) = default;
    CString& operator=(CString&&) noexcept = default;
    CString& operator=(LPCTSTR s) {
        m_s = s ? s : "";
        return *this;
    }
    CString& operator=(TCHAR ch) {
        m_s.assign(1, ch);
        return *this;
    }

    int GetLength() const { return static_cast<int>(m_s.size()); }
    BOOL IsEmpty() const { return m_s.empty(); }
    void Empty() { m_s.clear(); }
    // An index outside 0 to GetLength() - 1 throws std::out_of_range; a negative one becomes a
    // huge size_t and fails the same test. SetAt keeps the same rule.
    TCHAR GetAt(int i) const { return m_s.at(static_cast<size_t>(i)); }
    TCHAR operator[](int i) const { return GetAt(i); }
    void SetAt(int i, TCHAR ch) { m_s.at(static_cast<size_t>(i)) = ch; }
    // The pointer is borrowed and ends with the next change to the string or its destruction.
    // Variadic calls do not apply this conversion, so pass GetString() to Format.
    operator LPCTSTR() const { return m_s.c_str(); }
    LPCTSTR GetString() const { return m_s.c_str(); }
    const std::string& str() const { return m_s; }

    CString& operator+=(const CString& s) {
        m_s += s.m_s;
        return *this;
    }
    // A null pointer appends nothing.
    CString& operator+=(LPCTSTR s) {
        if (s)
            m_s += s;
        return *this;
    }
    CString& operator+=(TCHAR ch) {
        m_s += ch;
        return *this;
    }
    friend CString operator+(const CString& a, const CString& b) { return CString(a.m_s + b.m_s); }
    friend CString operator+(const CString& a, LPCTSTR b) { return CString(a.m_s + (b ? b : "")); }
    friend CString operator+(LPCTSTR a, const CString& b) {
        return CString(std::string(a ? a : "") + b.m_s);
    }
    friend CString operator+(const CString& a, TCHAR b) { return CString(a.m_s + b); }
    friend CString operator+(TCHAR a, const CString& b) {
        return CString(std::string(1, a) + b.m_s);
    }

    int Compare(LPCTSTR s) const;
    int CompareNoCase(LPCTSTR s) const;
    // Both collating forms use the plain comparisons, so no locale takes part in the order.
    int Collate(LPCTSTR s) const { return Compare(s); }
    int CollateNoCase(LPCTSTR s) const { return CompareNoCase(s); }

    CString Mid(int first) const;
    CString Mid(int first, int count) const;
    CString Left(int count) const;
    CString Right(int count) const;
    CString SpanIncluding(LPCTSTR set) const;
    CString SpanExcluding(LPCTSTR set) const;

    void MakeUpper();
    void MakeLower();
    void MakeReverse();
    int Replace(TCHAR from, TCHAR to);
    int Replace(LPCTSTR from, LPCTSTR to);
    int Remove(TCHAR ch);
    int Insert(int index, TCHAR ch);
    int Insert(int index, LPCTSTR s);
    int Delete(int index, int count = 1);

    void TrimLeft();
    void TrimLeft(TCHAR ch);
    void TrimLeft(LPCTSTR set);
    void TrimRight();
    void TrimRight(TCHAR ch);
    void TrimRight(LPCTSTR set);
    // Trimming the right end first leaves fewer characters for TrimLeft to move down.
    void Trim() {
        TrimRight();
        TrimLeft();
    }

    int Find(TCHAR ch, int start = 0) const;
    int Find(LPCTSTR s, int start = 0) const;
    int ReverseFind(TCHAR ch) const;
    int FindOneOf(LPCTSTR set) const;

    // The attribute counts the hidden this as argument 1, so the format is 2 and the values start
    // at 3.
    void Format(LPCTSTR format, ...) __attribute__((format(printf, 2, 3)));
    void FormatV(LPCTSTR format, va_list args);
    // Loads string-table entry `id` of the program's resources.
    BOOL LoadString(UINT id);

    LPTSTR GetBuffer(int minLength);
    LPTSTR GetBufferSetLength(int length);
    void ReleaseBuffer(int newLength = -1);
    void FreeExtra() { m_s.shrink_to_fit(); }

private:
    std::string m_s;
};

// Compares the full counted text, while the pointer forms below stop at the first NUL. A
// three-byte text of a, NUL, b equals the literal "a" there, but not CString("a") here.
inline bool operator==(const CString& a, const CString& b) {
    return a.str() == b.str();
}
inline bool operator==(const CString& a, LPCTSTR b) {
    return a.Compare(b) == 0;
}
inline bool operator==(LPCTSTR a, const CString& b) {
    return b.Compare(a) == 0;
}
inline bool operator!=(const CString& a, const CString& b) {
    return !(a == b);
}
inline bool operator!=(const CString& a, LPCTSTR b) {
    return !(a == b);
}
inline bool operator!=(LPCTSTR a, const CString& b) {
    return !(b == a);
}
// Bytes are ordered as unsigned values, as in strcmp, so accented Windows-1252 letters sort after
// "z".
inline bool operator<(const CString& a, const CString& b) {
    return a.str() < b.str();
}
inline bool operator<(const CString& a, LPCTSTR b) {
    return a.Compare(b) < 0;
}
inline bool operator>(const CString& a, LPCTSTR b) {
    return a.Compare(b) > 0;
}
inline bool operator<=(const CString& a, LPCTSTR b) {
    return a.Compare(b) <= 0;
}
inline bool operator>=(const CString& a, LPCTSTR b) {
    return a.Compare(b) >= 0;
}

// Hashes the same bytes that the CString equality compares, so equal strings hash alike; keys
// differing in case are different keys.
template <> struct std::hash<CString> {
    size_t operator()(const CString& s) const noexcept { return std::hash<std::string>()(s.str()); }
};
