/*
 * Checks that the text DateTimeToStr writes is read back unchanged by TryStrToDateTime and
 * survives the conversion to a day number, and that text which is not one whole valid date is
 * refused.
 */
#include "BusiModel/foundation/unSysUtils.h"
#include <gtest/gtest.h>

TEST(DateText, TheTextReadsBackToTheSameDateAndTime)
{
    const QDateTime stamp(QDate(2024, 2, 29), QTime(7, 5, 9), Qt::LocalTime);
    EXPECT_EQ(DateTimeToStr(stamp), QStringLiteral("2024-02-29 07:05:09"));
    EXPECT_EQ(DateTimeToStr(QDateTime(QDate(2024, 3, 1), QTime(0, 0))), QStringLiteral("2024-03-01"))
        << "midnight writes the date alone";
    QDateTime back;
    ASSERT_TRUE(TryStrToDateTime(DateTimeToStr(stamp), back));
    EXPECT_EQ(back, stamp);
    // Compared as text, which shows whole seconds, so the trip through the day number is checked
    // to the second and not below.
    EXPECT_EQ(DateTimeToStr(DaysToDateTime(DateTimeToDays(stamp))), DateTimeToStr(stamp));
}

TEST(DateText, OnlyWholeValidDatesAreRead)
{
    const struct {
        const char* Text;
        bool Ok;
        QDateTime Value;
    } cases[] = {
        {"2023/1/5", true, QDateTime(QDate(2023, 1, 5), QTime(0, 0))},
        {" 2023-01-05 8:30 ", true, QDateTime(QDate(2023, 1, 5), QTime(8, 30))},
        {"2023-01-05 23:59:59", true, QDateTime(QDate(2023, 1, 5), QTime(23, 59, 59))},
        {"2023-02-30", false, {}},
        {"2023-01-05 24:00", false, {}},
        {"2023-01/05", false, {}},
        {"2023-01-05x", false, {}},
        {"abc", false, {}},
        {"", false, {}},
        {"45000", false, {}},
    };
    for (const auto& c : cases) {
        QDateTime out;
        EXPECT_EQ(TryStrToDateTime(QString::fromLatin1(c.Text), out), c.Ok) << c.Text;
        // A refused text is checked by its return value alone; what out then holds is left open.
        if (c.Ok) {
            EXPECT_EQ(out, c.Value) << c.Text;
        }
    }
}
