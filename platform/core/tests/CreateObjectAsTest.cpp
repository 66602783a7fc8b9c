// Objects made by class name come back only as the kind asked for; one of
// another kind is deleted (the leak checker of the sanitizer build sees it).
#include <gtest/gtest.h>
#include <memory>

#include "platform/core/CreateObjectAs.h"
#include "platform/core/tests/ArchiveTestClasses.h"

namespace create_object_as_test {

TEST(CreateObjectAs, GivesTheObjectOnlyAsTheKindAskedFor) {
    std::unique_ptr<CTestItem> item(CreateObjectAs<CTestItem>(RUNTIME_CLASS(CTestItem)));
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->IsKindOf(RUNTIME_CLASS(CTestItem)));
    std::unique_ptr<CObject> base(CreateObjectAs<CObject>(RUNTIME_CLASS(CTestItem)));
    EXPECT_NE(base, nullptr);

    EXPECT_EQ(CreateObjectAs<COtherItem>(RUNTIME_CLASS(CTestItem)), nullptr);
    EXPECT_EQ(CreateObjectAs<CDynamicOnly>(RUNTIME_CLASS(CDynamicOnly)), nullptr);
    EXPECT_EQ(CreateObjectAs<CTestItem>(nullptr), nullptr);
}

} // namespace create_object_as_test
