/*
 * Checks that registering a product without a code fails once the highest code is taken, while
 * saving under that code explicitly still works.
 */
#include "sales/productpanel.h"
#include "salesfixture.h"

using namespace sales;
using sales_testing::SalesFixture;

namespace {

using ProductPanel = SalesFixture;

TEST_F(ProductPanel, NoProductIsStoredOnceTheCodesAreUsedUp)
{
    // The largest 32-bit signed value is taken, so one more than the highest stored code no longer
    // fits.
    run(data, QStringLiteral("INSERT INTO 商品マスタ (code, 名称) VALUES (2147483647, '最後の品')"));
    商品詳細 d;
    d.名称 = QStringLiteral("もう一つ");
    const 商品詳細登録結果 r = Entry商品詳細(data, d);
    EXPECT_EQ(r.status, 商品詳細登録結果::Status::Failed);
    EXPECT_TRUE(r.error);
    EXPECT_EQ(data.scalar(QStringLiteral("SELECT count(*) FROM 商品マスタ")).toInt(), 1);

    // A code given keeps working at the top of the range.
    d.code = 2147483647;
    EXPECT_EQ(Entry商品詳細(data, d).status, 商品詳細登録結果::Status::Saved);
    EXPECT_EQ(data.scalar(QStringLiteral("SELECT 名称 FROM 商品マスタ WHERE code = 2147483647")).toString(), "もう一つ");
}

} // namespace
