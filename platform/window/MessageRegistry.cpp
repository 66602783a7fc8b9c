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
    auto it = byFolded_.find(Folded(name));
    return it == byFolded_.end() ? 0 : it->second;
}

UINT MessageRegistry::Register(const std::string& name) {
    if (name.empty()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    if (UINT id = Find(name))
        return id;
    if (names_.size() > kLast - kFirst) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return 0;
    }
    names_.push_back(name);
    UINT id = kFirst + static_cast<UINT>(names_.size() - 1);
    byFolded_[Folded(name)] = id;
    return id;
}

std::string MessageRegistry::NameOf(UINT id) const {
    if (!IsRegistered(id) || id - kFirst >= names_.size())
        return std::string();
    return names_[id - kFirst];
}

} // namespace platform

UINT RegisterWindowMessage(LPCTSTR name) {
    return platform::MessageRegistry::Instance().Register(name ? name : "");
}
