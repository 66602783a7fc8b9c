// The approval notices: runs of NUL-terminated lines ended by an empty line.
// Their sizes count every byte, terminators included.
#pragma once

class CApprovalNotices {
public:
    static int Size(const char* family);
    // Copies exactly Size(family) bytes.
    static void Copy(const char* family, char* buffer);

private:
    static const char* Block(const char* family, int& size);
};
