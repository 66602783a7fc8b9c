// The framework's exceptions: thrown by pointer, caught as CException*, each
// knowing its own class and describing itself within the caller's buffer.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <functional>
#include <string>

#include "platform/core/CArchiveException.h"
#include "platform/core/CFileException.h"
#include "platform/core/CMemoryException.h"
#include "platform/core/CResourceException.h"

TEST(Exceptions, EachKindIsCaughtAsCExceptionAndDescribesItself) {
    // Each row keeps its throw in a lambda, so one loop can run the same checks on every kind.
    const struct {
        const char* what;
        std::function<void()> raise;
        CRuntimeClass* cls;
        const char* inMessage;
    } cases[] = {
        {"memory", [] { AfxThrowMemoryException(); }, RUNTIME_CLASS(CMemoryException), "memory"},
        {"resource", [] { AfxThrowResourceException(); }, RUNTIME_CLASS(CResourceException),
         "resource"},
        {"file",
         [] { AfxThrowFileException(CFileException::fileNotFound, 2, "C:\\QOR\\ACME.QOR"); },
         RUNTIME_CLASS(CFileException), "ACME.QOR"},
        {"archive", [] { AfxThrowArchiveException(CArchiveException::endOfFile, "ACME.QOR"); },
         RUNTIME_CLASS(CArchiveException), "ACME.QOR"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Declared outside the try so that the checks run after the handler; the object thrown by
        // pointer lives until Delete.
        CException* caught = nullptr;
        try {
            c.raise();
        } catch (CException* e) {
            caught = e;
        }
        ASSERT_NE(caught, nullptr);
        EXPECT_TRUE(caught->IsKindOf(c.cls));
        EXPECT_TRUE(caught->IsKindOf(RUNTIME_CLASS(CException)));

        char text[256];
        // Starts at 99 so that the zero checked below proves the call set it.
        UINT help = 99;
        EXPECT_TRUE(caught->GetErrorMessage(text, sizeof text, &help));
        EXPECT_EQ(help, 0u);
        std::string message(text);
        // Both sides are put in lower case, so the match does not depend on case. The cast to
        // unsigned char is needed because tolower is undefined for negative values.
        for (char& ch : message)
            ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        std::string wanted(c.inMessage);
        for (char& ch : wanted)
            ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        EXPECT_NE(message.find(wanted), std::string::npos) << text;

        // A short buffer gets the start of the text, always terminated.
        char small[6];
        std::memset(small, '#', sizeof small);
        EXPECT_TRUE(caught->GetErrorMessage(small, sizeof small));
        // Six bytes hold five characters and the nul; a length of exactly five shows that the text
        // was both ended and not cut shorter than necessary.
        EXPECT_EQ(std::strlen(small), sizeof small - 1);
        EXPECT_EQ(std::string(small), std::string(text).substr(0, sizeof small - 1));
        // Whoever catches the pointer must release it, once the last check has used it.
        caught->Delete();
    }
}
