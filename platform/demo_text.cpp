// Until the program itself exists, `make run` shows that the build works.
#include <cstdio>

#include "platform/CString.h"

int main() {
    CString s;
    s.Format("%s %d", "Quorvane platform layer built,", 1);
    std::printf("%s\n", static_cast<LPCTSTR>(s));
    return 0;
}
