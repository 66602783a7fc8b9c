// A file system that fails one chosen call, to show what a save leaves on
// the disk when the write, the flush to the disk, the rename or the flush of
// the folder fails at any step.  With no failure chosen it counts the calls,
// so a test can first learn how many steps a save takes and then fail each.
#pragma once

#include <cerrno>
#include <map>

#include "platform/core/FileOps.h"

class FaultyFileOps : public platform::FileOps {
public:
    enum Call { kWrite, kFsync, kRename, kSyncFolder };
    static constexpr Call kCalls[] = {kWrite, kFsync, kRename, kSyncFolder};
    static const char* Name(Call call) {
        static const char* const names[] = {"write", "fsync", "rename", "folder fsync"};
        return names[call];
    }

    FaultyFileOps() = default;
    // Fails the `nth` call (from 1) of kind `call` with `error`.
    FaultyFileOps(Call call, int nth, int error = EIO) : m_call(call), m_nth(nth), m_error(error) {}

    int Seen(Call call) const {
        auto it = m_seen.find(call);
        return it == m_seen.end() ? 0 : it->second;
    }
    bool Failed() const { return m_failed; }

    ssize_t Write(int fd, const void* data, size_t size) override {
        return Hit(kWrite) ? Fail() : FileOps::Write(fd, data, size);
    }
    int Fsync(int fd) override { return Hit(kFsync) ? Fail() : FileOps::Fsync(fd); }
    int Rename(const std::string& from, const std::string& to) override {
        return Hit(kRename) ? Fail() : FileOps::Rename(from, to);
    }
    int SyncFolder(const std::string& folder) override {
        return Hit(kSyncFolder) ? Fail() : FileOps::SyncFolder(folder);
    }

private:
    bool Hit(Call call) { return ++m_seen[call] == m_nth && call == m_call; }
    int Fail() {
        m_failed = true;
        errno = m_error;
        return -1;
    }

    Call m_call = kWrite;
    int m_nth = 0;
    int m_error = EIO;
    bool m_failed = false;
    std::map<Call, int> m_seen;
};
