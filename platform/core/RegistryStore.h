// The registry's contents: a tree of keys, each with named values, held in
// one text file in the Windows directory ("REGISTRY.TXT").  The file reads
// like this:
//
//   [HKEY_LOCAL_MACHINE\SOFTWARE\Tarvick Technology\Rudovi\2.0]
//   @=sz:C:\RUDOVI\RUDOVI.EXE
//   EXE=sz:C:\RUDOVI\RUDOVI.EXE
//   Count=dword:42
//   Blob=hex:01 02 ff
//   Multi=hex(7):61 00 00
//
// One section per key (full path from its root); "@" is the key's default
// value.  Names and text escape '%', CR, LF, NUL, '=' (in value names) and
// '\' or ']' (in key names) as %25, %0D, %0A, %00, %3D, %5C, %5D; a value
// really named "@" is written %40.  Any other '%' stands for itself, so
// "%1" in a hand-written command needs no escape.  Bytes are kept as
// Windows-1252.  Lines starting with ';' are comments.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/WinTypes.h"

namespace platform {

class RegistryStore {
public:
    struct Value {
        std::string name; // empty for the default value
        DWORD type = 0;
        std::string data; // REG_SZ data includes its terminating NUL
    };
    struct Key {
        std::string name;
        std::vector<Value> values;
        std::vector<std::unique_ptr<Key>> children; // sorted, case-insensitive

        Key* Child(const std::string& name) const;
        Key* AddChild(const std::string& name);
        bool RemoveChild(const std::string& name);
        Value* FindValue(const std::string& name);
        bool RemoveValue(const std::string& name);
    };

    // The host path of the registry file.
    static std::string FilePath();

    // Reads the file; a missing file is an empty registry.  False when the
    // file is damaged: what could be read is there, `Error` says where.
    bool Load();
    bool Save() const;
    // Saves unless the contents are still exactly what Load read, so a
    // change that changes nothing never rewrites the file.
    bool SaveChanges() const;
    bool Parse(const std::string& text);
    std::string Serialize() const;
    const std::string& Error() const { return m_error; }

    // Path components from the tree's top ("HKEY_LOCAL_MACHINE", ...).
    Key* Find(const std::vector<std::string>& path);
    Key* Create(const std::vector<std::string>& path);
    bool Remove(const std::vector<std::string>& path);

private:
    Key m_root;
    std::string m_error;
    bool m_loadedFile = false;
    std::string m_loaded; // the file's text as Load read it
};

} // namespace platform
