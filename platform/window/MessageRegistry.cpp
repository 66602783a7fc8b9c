/*
 * Gives window message names numeric ids that stay the same for the life of the process. A name's
 * id is kFirst plus its place in m_names, and m_byFolded leads from the lower-cased name back to
 * it. Names differing only in case therefore share one id, and NameOf returns the spelling
 * registered first.
 */
#include "platform/window/internal/MessageRegistry.h"

#include "platform/core/Cp1252.h"
#include "platform/core/WinError.h"
#include "platform/window/WinUser.h"

namespace platform {

MessageRegistry& MessageRegistry::Instance() {
    static MessageRegistry registry;
    return registry;
}

std::string MessageRegistry::Folded(const std::string& name) {
    std::string folded = name;
    for (char& c : folded)
        c = static_cast<char>(cp1252::ToLower(static_cast<unsigned char>(c)));
    return folded;
}

UINT MessageRegistry::Find(const std::string& name) const {
    auto it = m_byFolded.find(Folded(name));
    return it == m_byFolded.end() ? 0 : it->second;
}

UINT MessageRegistry::Register(const std::string& name) {
    if (name.empty()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    if (UINT id = Find(name))
        return id;
    // Lets kLast itself be given out: with kLast - kFirst names stored there is room for one more,
    // and after that registration fails.
    if (m_names.size() > kLast - kFirst) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return 0;
    }
    m_names.push_back(name);
    UINT id = kFirst + static_cast<UINT>(m_names.size() - 1);
    m_byFolded[Folded(name)] = id;
    return id;
}

std::string MessageRegistry::NameOf(UINT id) const {
    if (!IsRegistered(id) || id - kFirst >= m_names.size())
        return std::string();
    return m_names[id - kFirst];
}

} // namespace platform

UINT RegisterWindowMessage(LPCTSTR name) {
    // A null name becomes an empty one, which Register refuses with ERROR_INVALID_PARAMETER.
    return platform::MessageRegistry::Instance().Register(name ? name : "");
}
