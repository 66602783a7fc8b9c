#include "app/core/CQORDataObject.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "platform/core/CArchive.h"
#include "platform/core/Cp1252.h"

IMPLEMENT_SERIAL(CQORDataObject, CObject, 0)

namespace {

// A name in the archive's stored form for a CString, written from the bytes
// the store already keeps: thousands of values make no string each.
void WriteName(CArchive& ar, const std::string& name) {
    const size_t length = name.size();
    if (length < 255) {
        ar << static_cast<BYTE>(length);
    } else if (length < 0xFFFE) {
        ar << static_cast<BYTE>(0xFF) << static_cast<WORD>(length);
    } else {
        ar << static_cast<BYTE>(0xFF) << static_cast<WORD>(0xFFFF) << static_cast<DWORD>(length);
    }
    ar.Write(name.data(), static_cast<UINT>(length));
}

} // namespace

void CQORDataObject::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        // A failed save keeps everything: the document stays modified and
        // can be saved elsewhere.
        ar << static_cast<DWORD>(m_values.size());
        for (const auto& [key, block] : m_values) {
            WriteName(ar, key.second);
            ar << static_cast<WORD>(block.size());
            if (!block.empty())
                ar.Write(block.data(), static_cast<UINT>(block.size()));
        }
        m_toDoList.Serialize(ar);
        m_bookmarks.Serialize(ar);
        m_searches.Serialize(ar);
        return;
    }
    try {
        // The to-do list is emptied only once the values are in: the values'
        // pool asks the heap for large pieces, and a large request made just
        // after thousands of small items were freed first sweeps every one of
        // them together; freed just before the list is read, their places
        // are taken again by the items read.
        m_values.clear();
        m_pool.release();
        m_bookmarks.RemoveAll();
        m_searches.RemoveAll();
        DWORD count = 0;
        ar >> count;
        // The count is not trusted: every value read must be there.
        for (DWORD i = 0; i < count; ++i) {
            CString name;
            WORD length = 0;
            ar >> name >> length;
            Block block(length, &m_pool);
            if (length && ar.Read(block.data(), length) != length)
                ar.ThrowAt(CArchiveException::endOfFile, "named value");
            Key key = MakeKey(name);
            // A file keeps its values in the store's order, so each one
            // normally goes in at the end without a search.
            if (m_values.empty() || m_values.rbegin()->first < key) {
                m_values.emplace_hint(m_values.end(), std::move(key), std::move(block));
                continue;
            }
            // A name stored twice keeps its last value.
            m_values.try_emplace(std::move(key)).first->second = std::move(block);
        }
        m_toDoList.RemoveAll();
        m_toDoList.Serialize(ar);
        m_bookmarks.Serialize(ar);
        m_searches.Serialize(ar);
    } catch (...) {
        RemoveAll();
        throw;
    }
}

CQORDataObject::Key CQORDataObject::MakeKey(const CString& name) {
    // All the bytes of the name, a NUL among them included: two stored
    // names that differ only after a NUL are two values.
    std::string upper = name.str();
    for (char& c : upper)
        c = static_cast<char>(cp1252::ToUpper(static_cast<unsigned char>(c)));
    return {std::move(upper), name.str()};
}

BOOL CQORDataObject::GetValue(LPCTSTR name, void* buffer) const {
    auto it = m_values.find(MakeKey(name));
    if (it == m_values.end())
        return FALSE;
    if (!it->second.empty())
        std::memcpy(buffer, it->second.data(), it->second.size());
    return TRUE;
}

BOOL CQORDataObject::GetValue(LPCTSTR name, void* buffer, size_t size) const {
    auto it = m_values.find(MakeKey(name));
    if (it == m_values.end() || it->second.size() != size)
        return FALSE;
    if (size)
        std::memcpy(buffer, it->second.data(), size);
    return TRUE;
}

DWORD CQORDataObject::GetStartPageStage() const {
    DWORD stage = 0;
    if (!GetValue("PUZ_MODE", stage) || stage < 1 || stage > 3)
        return 1;
    return stage;
}

BOOL CQORDataObject::SetValue(LPCTSTR name, const void* bytes, WORD length) {
    Key key = MakeKey(name);
    m_values.erase(key);
    try {
        Block block(length, &m_pool);
        if (length)
            std::memcpy(block.data(), bytes, length);
        m_values.emplace(std::move(key), std::move(block));
    } catch (const std::bad_alloc&) {
        return FALSE;
    }
    return TRUE;
}

BOOL CQORDataObject::RemoveValue(LPCTSTR name) {
    return m_values.erase(MakeKey(name)) > 0;
}

WORD CQORDataObject::GetValueSize(LPCTSTR name) const {
    auto it = m_values.find(MakeKey(name));
    return it == m_values.end() ? 0 : static_cast<WORD>(it->second.size());
}

BOOL CQORDataObject::HasValue(LPCTSTR name) const {
    return m_values.count(MakeKey(name)) > 0;
}

CString CQORDataObject::GetValueText(LPCTSTR name) const {
    auto it = m_values.find(MakeKey(name));
    if (it == m_values.end())
        return CString();
    const auto& block = it->second;
    const auto end = std::find(block.begin(), block.end(), BYTE(0));
    return CString(std::string(block.begin(), end));
}

CQORDataObject::Values::const_iterator CQORDataObject::FindFrom(LPCTSTR name,
                                                                bool strictlyAfter) const {
    const std::string upper = MakeKey(name).first;
    auto it = m_values.lower_bound({upper, std::string()});
    if (strictlyAfter) {
        while (it != m_values.end() && it->first.first == upper)
            ++it;
    }
    return it;
}

CString CQORDataObject::FindNameAtOrAfter(LPCTSTR name, CString* storedName) const {
    auto it = FindFrom(name, false);
    if (storedName)
        *storedName = it == m_values.end() ? CString() : CString(it->first.second);
    return it == m_values.end() ? CString() : CString(it->first.first);
}

CString CQORDataObject::FindNameAfter(LPCTSTR name, CString* storedName) const {
    auto it = FindFrom(name, true);
    if (storedName)
        *storedName = it == m_values.end() ? CString() : CString(it->first.second);
    return it == m_values.end() ? CString() : CString(it->first.first);
}

void CQORDataObject::RemoveAll() {
    m_values.clear();
    // Nothing is left in the pools: the next file read starts them afresh.
    m_pool.release();
    m_toDoList.RemoveAll();
    m_bookmarks.RemoveAll();
    m_searches.RemoveAll();
}

void CQORDataObject::SetModifiedHook(const std::function<void()>& hook) {
    m_bookmarks.SetModifiedHook(hook);
    m_searches.SetModifiedHook(hook);
}
