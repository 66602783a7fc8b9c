/*
 * Implements the string on one std::string, m_s. The substring and editing methods clamp indexes
 * and counts that are out of range instead of failing, and the searches return -1 when nothing is
 * found. Left, Right and the one-argument Mid end in the two-argument Mid, and Format ends in
 * FormatV. Code that writes into the text directly takes a pointer from GetBuffer and then calls
 * ReleaseBuffer to set the length again.
 */
#include "platform/core/CString.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/core/Cp1252.h"

namespace {

// Covers the space and codes 9 to 13, independent of the locale; the Windows-1252 no-break space
// is not trimmed.
bool IsSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

} // namespace

int CString::Compare(LPCTSTR s) const {
    return std::strcmp(m_s.c_str(), s ? s : "");
}

int CString::CompareNoCase(LPCTSTR s) const {
    return cp1252::CompareNoCase(m_s.c_str(), s);
}

CString CString::Mid(int first) const {
    return Mid(first, GetLength() - (first < 0 ? 0 : first));
}

// first is clamped before count is measured against the rest, so substr cannot throw and first +
// count is never computed, which could overflow. On "abcdef", Mid(4, 10) cuts count to 2 and gives
// "ef".
CString CString::Mid(int first, int count) const {
    int len = GetLength();
    if (first < 0)
        first = 0;
    if (first > len)
        first = len;
    if (count < 0)
        count = 0;
    if (count > len - first)
        count = len - first;
    return CString(m_s.substr(static_cast<size_t>(first), static_cast<size_t>(count)));
}

CString CString::Left(int count) const {
    return Mid(0, count);
}

// Clamps count itself because the start depends on it: on "abcdef", Right(2) becomes Mid(4, 2).
CString CString::Right(int count) const {
    int len = GetLength();
    if (count < 0)
        count = 0;
    if (count > len)
        count = len;
    return Mid(len - count, count);
}

CString CString::SpanIncluding(LPCTSTR set) const {
    size_t n = std::strspn(m_s.c_str(), set ? set : "");
    return CString(m_s.substr(0, n));
}

CString CString::SpanExcluding(LPCTSTR set) const {
    size_t n = std::strcspn(m_s.c_str(), set ? set : "");
    return CString(m_s.substr(0, n));
}

void CString::MakeUpper() {
    for (char& c : m_s)
        c = static_cast<char>(cp1252::ToUpper(static_cast<unsigned char>(c)));
}

void CString::MakeLower() {
    for (char& c : m_s)
        c = static_cast<char>(cp1252::ToLower(static_cast<unsigned char>(c)));
}

void CString::MakeReverse() {
    std::reverse(m_s.begin(), m_s.end());
}

int CString::Replace(TCHAR from, TCHAR to) {
    int n = 0;
    for (char& c : m_s) {
        if (c == from) {
            c = to;
            ++n;
        }
    }
    return n;
}

int CString::Replace(LPCTSTR from, LPCTSTR to) {
    if (!from || !*from)
        return 0;
    // Copied first, since either argument may point into this string's own buffer, which the loop
    // changes.
    std::string f(from), t(to ? to : "");
    int n = 0;
    size_t pos = 0;
    while ((pos = m_s.find(f, pos)) != std::string::npos) {
        m_s.replace(pos, f.size(), t);
        // Steps over the inserted text so that it is not searched again: replacing "a" by "aa" in
        // "aba" gives "aabaa" and returns 2.
        pos += t.size();
        ++n;
    }
    return n;
}

int CString::Remove(TCHAR ch) {
    size_t before = m_s.size();
    m_s.erase(std::remove(m_s.begin(), m_s.end(), ch), m_s.end());
    return static_cast<int>(before - m_s.size());
}

// Passes through a C string, so a NUL character inserts nothing.
int CString::Insert(int index, TCHAR ch) {
    return Insert(index, std::string(1, ch).c_str());
}

int CString::Insert(int index, LPCTSTR s) {
    if (index < 0)
        index = 0;
    if (index > GetLength())
        index = GetLength();
    m_s.insert(static_cast<size_t>(index), s ? s : "");
    return GetLength();
}

// A negative index becomes 0 without shortening count: on "abcdef", Delete(-1, 2) leaves "cdef"
// and returns 4. A count beyond the end is cut off by erase.
int CString::Delete(int index, int count) {
    if (index < 0)
        index = 0;
    if (index < GetLength() && count > 0)
        m_s.erase(static_cast<size_t>(index), static_cast<size_t>(count));
    return GetLength();
}

void CString::TrimLeft() {
    size_t i = 0;
    while (i < m_s.size() && IsSpace(m_s[i]))
        ++i;
    m_s.erase(0, i);
}

void CString::TrimLeft(TCHAR ch) {
    size_t i = 0;
    while (i < m_s.size() && m_s[i] == ch)
        ++i;
    m_s.erase(0, i);
}

void CString::TrimLeft(LPCTSTR set) {
    size_t i = m_s.find_first_not_of(set ? set : "");
    // npos means that no character lies outside the set, so the whole string goes. A null set
    // trims nothing.
    m_s.erase(0, i == std::string::npos ? m_s.size() : i);
}

void CString::TrimRight() {
    while (!m_s.empty() && IsSpace(m_s.back()))
        m_s.pop_back();
}

void CString::TrimRight(TCHAR ch) {
    while (!m_s.empty() && m_s.back() == ch)
        m_s.pop_back();
}

void CString::TrimRight(LPCTSTR set) {
    size_t i = m_s.find_last_not_of(set ? set : "");
    // Keeps everything up to the last character outside the set: "ab--" with "-" finds 1 and
    // erases from 2.
    m_s.erase(i == std::string::npos ? 0 : i + 1);
}

int CString::Find(TCHAR ch, int start) const {
    if (start < 0 || start >= GetLength())
        return -1;
    size_t p = m_s.find(ch, static_cast<size_t>(start));
    return p == std::string::npos ? -1 : static_cast<int>(p);
}

int CString::Find(LPCTSTR s, int start) const {
    // Unlike the character search, start may equal the length, where an empty search text still
    // matches: on "abc", Find("", 3) returns 3.
    if (!s || start < 0 || start > GetLength())
        return -1;
    size_t p = m_s.find(s, static_cast<size_t>(start));
    return p == std::string::npos ? -1 : static_cast<int>(p);
}

int CString::ReverseFind(TCHAR ch) const {
    size_t p = m_s.rfind(ch);
    return p == std::string::npos ? -1 : static_cast<int>(p);
}

int CString::FindOneOf(LPCTSTR set) const {
    size_t p = m_s.find_first_of(set ? set : "");
    return p == std::string::npos ? -1 : static_cast<int>(p);
}

void CString::Format(LPCTSTR format, ...) {
    va_list args;
    va_start(args, format);
    FormatV(format, args);
    va_end(args);
}

// Formats twice, first to measure and then to write. The first pass uses a copy because vsnprintf
// consumes its va_list.
void CString::FormatV(LPCTSTR format, va_list args) {
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (n < 0) {
        m_s.clear();
        return;
    }
    // One extra byte holds the terminator. As m_s stays untouched until the assign, an argument
    // may point into this very string.
    std::vector<char> buf(static_cast<size_t>(n) + 1);
    std::vsnprintf(buf.data(), buf.size(), format, args);
    m_s.assign(buf.data(), static_cast<size_t>(n));
}

// Growing fills the new places with NULs and raises GetLength until ReleaseBuffer is called; a
// smaller minLength does not shrink the string. The pointer holds until the string next changes
// its storage.
LPTSTR CString::GetBuffer(int minLength) {
    if (minLength > GetLength())
        m_s.resize(static_cast<size_t>(minLength));
    return m_s.data();
}

LPTSTR CString::GetBufferSetLength(int length) {
    m_s.resize(static_cast<size_t>(length < 0 ? 0 : length));
    return m_s.data();
}

// A negative length means up to the first NUL: after GetBuffer(10) and writing "hello" the length
// becomes 5. A length above the current size is cut to it, so this call cannot extend the text.
void CString::ReleaseBuffer(int newLength) {
    if (newLength < 0)
        newLength = static_cast<int>(std::strlen(m_s.c_str()));
    if (static_cast<size_t>(newLength) > m_s.size())
        newLength = GetLength();
    m_s.resize(static_cast<size_t>(newLength));
}
