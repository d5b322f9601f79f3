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
void ExpectPlacedAsAdded(const QStringList& APool, quint32 ASeed, int AMaxRows = 30)
{
    QRandomGenerator random(ASeed);
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE(round);
        const qsizetype choices = round % 4 == 0 ? APool.size() : APool.size() - 1;
        TCaSummaryPlainViewItem added, placed;
        const int count = random.bounded(1, AMaxRows);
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

// Names that share a start (none, short or long), differ in one byte of a code unit only (low
// or high), end where the others share their start, or differ only after eight units past
// it; and many rows at once, so that most code units take part in the order.
TEST(SummaryPlainRowOrder, NamesSharingTheirStartArePlacedAsAddedOneByOne)
{
    const QString full = QStringLiteral("镀锌钢管DN25丝接");
    quint32 seed = 23;
    for (const qsizetype length : {0, 1, 2, 3, 4, 5, 10}) {
        const QString start = full.first(length);
        SCOPED_TRACE(start.toStdString());
        QStringList pool{start,
                         start + QChar(0x00FF),
                         start + QChar(0x0100),
                         start + QChar(0x01FF),
                         start + QChar(0xFFFF),
                         start + QChar(0xD83D) + QChar(0xDE00),
                         start + QStringLiteral("12345678A"),
                         start + QStringLiteral("12345678B"),
                         start + QStringLiteral("12345678"),
                         start + QStringLiteral("1234567"),
                         start + QStringLiteral("1234") + QChar(0x0100),
                         start + QStringLiteral("1234") + QChar(0x00FF) + u'9',
                         start + QChar(0) + QChar(0),
                         start + QChar(0)};
        ExpectPlacedAsAdded(pool, seed++);
        pool.append(QStringLiteral("地下工程"));
        ExpectPlacedAsAdded(pool, seed++);
        QRandomGenerator random(seed++);
        QStringList many;
        for (int i = 0; i < 300; ++i) {
            QString name = start;
            for (int k = random.bounded(0, 14); k > 0; --k)
                name += QChar(char16_t(random.bounded(0, 3) == 0 ? random.bounded(0, 0x10000) : u'0' + random.bounded(0, 3)));
            many.append(name);
        }
        many.append(QStringLiteral("其它工程"));
        ExpectPlacedAsAdded(many, seed++, 500);
    }
}
