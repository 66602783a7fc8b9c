// A file's stamp stands for what was read only when nothing about the file
// moved and the read came well after its last change.
#include <gtest/gtest.h>
#include <string>

#include "platform/core/FileStamp.h"
#include "platform/testing/TempWindowsDir.h"

namespace file_stamp_test {

using platform::FileStamp;

struct FileStamps : TempWindowsDir {};

TEST_F(FileStamps, AReadSoonAfterTheLastChangeIsNotTrusted) {
    WriteFile("A.TXT", "one");
    const FileStamp stamp = FileStamp::Of(Path("A.TXT"));
    ASSERT_TRUE(stamp.exists);
    // Two looks at an untouched file must compare equal, or no stamp could ever be current.
    EXPECT_EQ(FileStamp::Of(Path("A.TXT")), stamp);
    const int64_t grain = FileStamp::kTimeGrain;
    struct Case {
        int64_t readAt;
        bool current;
    } cases[] = {
        {stamp.modified, false},
        {stamp.modified + grain, false},
        {stamp.modified + grain + 1, true},
    };
    // The stamp is compared with itself, so only the read time decides. The limit is strict:
    // exactly one grain after the change is still too soon, one unit more is enough.
    for (const Case& c : cases)
        EXPECT_EQ(stamp.StillCurrent(stamp, c.readAt), c.current) << c.readAt - stamp.modified;
}

TEST_F(FileStamps, ARewriteOrAMissingFileBreaksTheStamp) {
    WriteFile("A.TXT", "one");
    const FileStamp before = FileStamp::Of(Path("A.TXT"));
    // Ten grains on, the read time cannot be the reason for a refusal; only the changed or missing
    // file can.
    const int64_t later = before.modified + 10 * FileStamp::kTimeGrain;
    WriteFile("A.TXT", "three");
    EXPECT_FALSE(before.StillCurrent(FileStamp::Of(Path("A.TXT")), later));
    const FileStamp missing = FileStamp::Of(Path("NONE.TXT"));
    EXPECT_FALSE(missing.exists);
    EXPECT_FALSE(before.StillCurrent(missing, later));
}

} // namespace file_stamp_test
