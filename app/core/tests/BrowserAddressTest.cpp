/*
 * Runs a table of addresses through IsOpenableAddress and compares each answer with the expected
 * one; a null pointer is checked separately.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/core/BrowserAddress.h"

TEST(BrowserAddress, OnlyWebAndMailAddressesWithoutBreaksPass) {
    struct Case {
        std::string address;
        BOOL open;
    };
    const Case cases[] = {
        {"http://example.org/", TRUE},
        {"HTTPS://EXAMPLE.ORG/a?b=c&d=%20", TRUE},
        {"MailTo:someone@example.org?subject=Hi", TRUE},
        {"hTtP:relative", TRUE},
        {"", FALSE},
        {"http", FALSE},
        {"https", FALSE},
        {"file:///etc/passwd", FALSE},
        {"javascript:x", FALSE},
        {"/bin/sh", FALSE},
        {"C:\\x.exe", FALSE},
        {"-e", FALSE},
        {"www.example.org", FALSE},
        {" http://example.org", FALSE},
        {"http://example.org/a b", FALSE},
        {"http://example.org/\tb", FALSE},
        {"http://example.org/\nb", FALSE},
        {"http://example.org/\x7f", FALSE},
        {"http://example.org/\xa0", FALSE},
        {"http://example.org/\"-x", FALSE},
        {"http://example.org/caf\xe9", TRUE},
        {"http://" + std::string(kMaxBrowserAddress - 7, 'a'), TRUE},
        {"http://" + std::string(kMaxBrowserAddress - 6, 'a'), FALSE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsOpenableAddress(c.address.c_str()), c.open) << c.address;
    EXPECT_FALSE(IsOpenableAddress(nullptr));
}
