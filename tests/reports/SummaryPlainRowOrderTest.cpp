// Rows placed all at once after a build stand where Add would have put them one by one.
#include "Forms/reports/unCaSummaryPlainView.h"
#include <QRandomGenerator>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A row of the display name; the name tells the rows apart.
std::unique_ptr<TCaSummaryPlainViewItem> Row(const QString& ADisplayName, int ANumber)
{
    auto row = std::make_unique<TCaSummaryPlainViewItem>();
    row->SetDisplayName(ADisplayName);
    row->SetName(QString::number(ANumber));
    return row;
}

QStringList Order(const TCaSummaryPlainViewItem& AParent)
{
    QStringList names;
    for (int i = 0; i < AParent.Count(); ++i)
        names << AParent.GetNode(i)->GetDisplayName() + u'#' + AParent.GetNode(i)->GetName();
    return names;
}

} // namespace

TEST(SummaryPlainRowOrder, PlacingArrivedRowsEqualsAddingOneByOne)
{
    const QStringList pool{QStringLiteral("灯具"), QStringLiteral("插座"), QStringLiteral("开关"), QStringLiteral("a"),
                           QStringLiteral("B"), QString(), QStringLiteral("灯具1"), QStringLiteral("地上工程")};
    QRandomGenerator random(119);
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE(round);
        // Every fourth round may hold a row named like a group.
        const qsizetype choices = round % 4 == 0 ? pool.size() : pool.size() - 1;
        TCaSummaryPlainViewItem added, placed;
        const int count = random.bounded(1, 30);
        for (int i = 0; i < count; ++i) {
            const QString name = pool[random.bounded(choices)];
            ASSERT_GE(added.Add(Row(name, i).release()), 0);
            placed.AppendArrived(Row(name, i).release());
        }
        placed.PlaceArrivedRows();
        EXPECT_EQ(Order(placed), Order(added));
    }
}
