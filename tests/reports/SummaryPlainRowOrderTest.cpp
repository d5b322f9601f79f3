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

// Rounds of rows with names drawn from APool, placed at once and added one by one. Every
// fourth round may hold a row named like a group, when the pool's last name is one.
void ExpectPlacedAsAdded(const QStringList& APool, quint32 ASeed)
{
    QRandomGenerator random(ASeed);
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE(round);
        const qsizetype choices = round % 4 == 0 ? APool.size() : APool.size() - 1;
        TCaSummaryPlainViewItem added, placed;
        const int count = random.bounded(1, 30);
        for (int i = 0; i < count; ++i) {
            const QString name = APool[random.bounded(choices)];
            ASSERT_GE(added.Add(Row(name, i).release()), 0);
            placed.AppendArrived(Row(name, i).release());
        }
        placed.PlaceArrivedRows();
        EXPECT_EQ(Order(placed), Order(added));
    }
}

} // namespace

TEST(SummaryPlainRowOrder, PlacingArrivedRowsEqualsAddingOneByOne)
{
    ExpectPlacedAsAdded({QStringLiteral("灯具"), QStringLiteral("插座"), QStringLiteral("开关"), QStringLiteral("a"),
                         QStringLiteral("B"), QString(), QStringLiteral("灯具1"), QStringLiteral("地上工程")},
                        119);
}

// Names alike in their first eight code units, one continuing another with U+0000, and equal
// names held as different texts: the order then rests on the whole names and on arrival.
TEST(SummaryPlainRowOrder, NamesAlikeAtTheStartArePlacedAsAddedOneByOne)
{
    const QString long1 = QStringLiteral("接线盒子甲乙丙丁A");
    const QString withNul = QStringLiteral("构件0001") + QChar(0) + u'x';
    ExpectPlacedAsAdded({long1, QString(long1.constData(), long1.size()), QStringLiteral("接线盒子甲乙丙丁"),
                         QStringLiteral("接线盒子甲乙丙丁B"), QStringLiteral("构件0001"), withNul,
                         QString(withNul.constData(), withNul.size()), QStringLiteral("构件00010"),
                         QStringLiteral("其它工程")},
                        7);
}
