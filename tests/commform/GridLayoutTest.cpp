// A grid's layout as component text and as a file: what is written, what a text read into
// another grid changes, the header answers, hidden columns and the round trip.
#include "BusiModel/foundation/unCaExceptions.h"
#include "CommForm/data/unCaComponentText.h"
#include "CommForm/unZephraGrid.h"
#include "TestSupport.h"
#include <QRegularExpression>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using testsupport::ReadFileBytes;
using testsupport::WriteFileBytes;

namespace {

// Checks that a grid's settings and columns survive being written as component text and read into
// another grid. SetUp moves many properties of A away from their defaults while B stays bare, so
// whatever shows up in B came through the text. Reading answers 0 on success, -1 for a text that
// cannot be taken and -2 when the header names another class. Reading leaves the receiving grid's
// own name alone, so the tests swap the name in the header before they compare the texts of two
// grids.
QString U(const char* AText) { return QString::fromUtf8(AText); }

// Q_OBJECT gives the class a meta object with its own name; without it Qt would report the base
// class and the header would say TZephraGrid. It is also why the moc output is included at the end
// of the file.
class TOtherGrid : public TZephraGrid {
    Q_OBJECT
};

class TMuteGrid : public TZephraGrid {
public:
    // An empty layout text, which SaveGridDataToFile has to answer with -1 before it creates a
    // file.
    QString GridDataToString() const override { return QString(); }
};

class GridLayoutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        A.setObjectName(U("zqgA"));
        B.setObjectName(U("zqgB"));
        A.AddColumn(U("Name"), U("名称"), 160);
        TZephraColumn* value = A.AddColumn(U("Value"), U("数值"), 80, tgbsEllipsis);
        value->SetAlignment(Qt::AlignRight);
        value->SetReadOnly(true);
        // Quotes inside the mask make the writer double them and the reader undo that.
        value->SetEditMask(U("0.00;'x'"));
        // The font is changed on a copy, so nothing reaches the column before SetFont.
        QFont bold = value->Font();
        bold.setBold(true);
        bold.setPointSize(11);
        value->SetFont(bold);
        value->Title()->SetColor(QColor(1, 2, 3));
        TZephraColumn* hidden = A.AddColumn(U("Memo"), U("备注"), 70);
        // A hidden column is written with width -1, so its 70 pixels do not travel with the text.
        hidden->SetVisible(false);
        A.SetGridViewState(gvTreeGrid);
        A.SetCellMargin(5);
        A.SetIndentLineColor(Qt::red);
        A.SetOptions(A.Options() | goEditing);
        // Set once the columns exist, because the number of fixed columns is checked against a
        // range as it is set.
        A.SetFixedCols(1);
    }
    TZephraGrid A;
    TZephraGrid B;
};

TEST_F(GridLayoutTest, TheTextIsOneObjectWithThePropertiesInTheirOrder)
{
    const QString text = A.GridDataToString();
    ASSERT_TRUE(text.startsWith(U("object zqgA: TZephraGrid\r\n"))) << text.toStdString();
    EXPECT_TRUE(text.endsWith(U("\r\nend\r\n")));
    // Finds a line feed without a carriage return in front of it. One at the very start would
    // escape the pattern, but the check of the header rules that out.
    EXPECT_FALSE(text.contains(QRegularExpression(U("[^\\r]\\n"))));
    // Chinese captions as character codes: the text is plain ASCII.
    EXPECT_TRUE(text.contains(U("Title.Caption = #21517#31216"))) << text.toStdString();
    // Each quote of the mask is doubled and the whole is quoted again, so 0.00;'x' ends in three
    // quotes.
    EXPECT_TRUE(text.contains(U("EditMask = '0.00;''x'''")));
    EXPECT_TRUE(text.contains(U("Version = '1.0.1'")));
    EXPECT_TRUE(text.contains(U("Options = [goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect, goEditing]")));
    // Defaults of the base grid are not written; the hidden column writes -1 as its width.
    EXPECT_FALSE(text.contains(U("DefaultColWidth")));
    EXPECT_FALSE(text.contains(U("ScrollBars")));
    EXPECT_FALSE(text.contains(U("IndentOptions")));
    EXPECT_TRUE(text.contains(U("Width = -1")));

    // Parsed back into an object, so that names and order can be compared exactly instead of by
    // searching the text.
    const TCaTextObject o = ComponentTextToObject(text);
    QStringList names;
    for (const TCaTextProperty& p : o.Properties)
        names << p.Name;
    // Columns stands here twice, and the entry at index 1 is the one that holds the items.
    // FixedCols comes last, so that the columns have been read by the time its range is checked.
    const QStringList expected = {U("ImeSrc"), U("Columns"), U("Version"), U("TitleRows"), U("CellMargin"),
                                  U("DefaultDropDownRows"), U("Space"), U("GridViewState"), U("CellAutoShowHint"),
                                  U("MouseDownEnterEditorMode"), U("InplaceEditorCursor"), U("IndentLineColor"),
                                  U("IndentBGColor"), U("IndentBoxLength"), U("IndentBoxMargin"), U("RootObjectLayer"),
                                  U("DrawExpandCellCol"), U("EditorMode"), U("Options"), U("Columns"), U("FixedCols")};
    EXPECT_EQ(names, expected);
    // Stops the test on a mismatch, since the lines below index into the items.
    ASSERT_EQ(o.Properties[1].Value.Items.size(), 3u);
    QStringList columnNames;
    for (const TCaTextProperty& p : o.Properties[1].Value.Items[1])
        columnNames << p.Name;
    // Item 1 is the Value column. Counted from 0, ImeMode has index 19, which the check below
    // uses; a property added before it moves that index.
    EXPECT_EQ(columnNames, (QStringList{U("Alignment"), U("ButtonStyle"), U("CanEdit"), U("Color"), U("EditMask"),
                                        U("DropDownRows"), U("Font.Name"), U("Font.Size"), U("Font.Style"),
                                        U("FieldName"), U("InplaceEditorCursor"), U("ReadOnly"), U("Title.Alignment"),
                                        U("Title.Caption"), U("Title.Color"), U("Title.Font.Name"), U("Title.Font.Size"),
                                        U("Title.Font.Style"), U("UserIme"), U("ImeMode"), U("Visible"), U("Width")}));
    // Before any layout was read the mode follows UserIme, so it is written.
    EXPECT_EQ(o.Properties[1].Value.Items[1][19].Value.Text, U("zqimClose"));
    EXPECT_EQ(o.Properties.back().Value.Int, 1);
}

TEST_F(GridLayoutTest, ALayoutOfAnotherGridChangesOnlyTheGridItIsReadInto)
{
    const QString textA = A.GridDataToString();
    // This column has to disappear: a collection with items replaces the existing columns, so the
    // count is 3 and not 4.
    B.AddColumn(U("Old"), U("旧"), 50);
    EXPECT_EQ(B.StringToGridData(textA), 0);
    EXPECT_EQ(B.objectName(), U("zqgB"));
    ASSERT_EQ(B.Columns()->Count(), 3);
    EXPECT_EQ(B.Columns()->GetColumn(0)->FieldName(), U("Name"));
    EXPECT_EQ(B.Columns()->GetColumn(0)->Title()->Caption(), U("名称"));
    EXPECT_EQ(B.Columns()->GetColumn(0)->Width(), 160);
    const TZephraColumn* value = B.Columns()->GetColumn(1);
    EXPECT_EQ(value->Alignment(), Qt::AlignRight);
    EXPECT_EQ(value->ButtonStyle(), tgbsEllipsis);
    EXPECT_TRUE(value->ReadOnly());
    EXPECT_EQ(value->EditMask(), U("0.00;'x'"));
    EXPECT_TRUE(value->Font().bold());
    EXPECT_EQ(value->Font().pointSize(), 11);
    EXPECT_EQ(value->Title()->Color(), QColor(1, 2, 3));
    // Hidden comes back hidden, and -1 keeps the new column's default width.
    const TZephraColumn* hidden = B.Columns()->GetColumn(2);
    EXPECT_FALSE(hidden->Visible());
    hidden = nullptr;
    // Shown for a moment to read its real width, which is the default 100 and not A's 70.
    B.Columns()->GetColumn(2)->SetVisible(true);
    EXPECT_EQ(B.Columns()->GetColumn(2)->Width(), 100);
    // Hidden again, or the comparison with A's text further down would differ in Visible and
    // Width.
    B.Columns()->GetColumn(2)->SetVisible(false);
    EXPECT_EQ(B.GridViewState(), gvTreeGrid);
    EXPECT_EQ(B.CellMargin(), 5);
    EXPECT_EQ(B.IndentLineColor(), QColor(Qt::red));
    EXPECT_TRUE(B.Options() & goEditing);
    EXPECT_EQ(B.FixedCols(), 1);
    EXPECT_EQ(B.StoredVersion(), U("1.0.1"));
    // B now writes A's layout under its own name; A is as it was.
    QString renamed = textA;
    // The name in the header is the only difference allowed between the two texts.
    renamed.replace(U("object zqgA:"), U("object zqgB:"));
    EXPECT_EQ(B.GridDataToString(), renamed);
    EXPECT_EQ(A.GridDataToString(), textA);
}

TEST_F(GridLayoutTest, BadHeadersAndDamagedTextsChangeNothing)
{
    B.AddColumn(U("Old"), U("旧"), 50);
    const QString before = B.GridDataToString();
    const QString good = A.GridDataToString();
    QString formClass = good;
    formClass.replace(U(": TZephraGrid\r\n"), U(": TfrmMain\r\n"));
    QString upper = good;
    // The keyword object has to be in lower case, unlike the class name, which is compared without
    // case.
    upper.replace(0, 1, U("O"));
    QString lowerClass = good;
    lowerClass.replace(U(": TZephraGrid\r\n"), U(": tzephragrid\r\n"));
    QString badValue = good;
    // CellMargin comes after Columns in the text. A reader that applied values as it met them
    // would already have replaced the columns when it reached this one.
    badValue.replace(U("CellMargin = 5"), U("CellMargin = 'x'"));
    QString unknown = good;
    unknown.replace(U("CellMargin = 5"), U("NoSuchThing = 5"));
    // Opens items inside items two levels beyond the limit, which has to end in a return code and
    // not in ever deeper recursion.
    QString deep = U("object zqgB: TZephraGrid\r\n  Columns = ");
    for (int i = 0; i < MaxComponentTextDepth + 2; ++i)
        deep += U("<item X = ");
    struct Case {
        QString text;
        int result;
    };
    const Case cases[] = {
        {formClass, -2},
        {upper, -1},
        {U("object zqgB: TZephraGrid"), -1},   // no line break at all
        {QString(good).replace(U("\r\n"), U("\n")), -1},
        {QString(), -1},
        {good.left(good.size() / 2), -1},      // cut off
        {badValue, -1},
        {unknown, -1},
        {deep, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(B.StringToGridData(c.text), c.result) << c.text.left(60).toStdString();
        // The whole layout is compared after each case, so a change left behind by a refused text
        // shows up at once. The FixedCols case stands outside the table because its columns have
        // been taken by the time it fails.
        EXPECT_EQ(B.GridDataToString(), before) << c.text.left(60).toStdString();
    }
    // The range check of FixedCols runs as it is set, after the columns were taken.
    EXPECT_EQ(B.StringToGridData(QString(good).replace(U("FixedCols = 1"), U("FixedCols = 9"))), -1);
    // The class compares without case.
    EXPECT_EQ(B.StringToGridData(lowerClass), 0);
    EXPECT_EQ(B.Columns()->Count(), 3);
}

TEST_F(GridLayoutTest, AnEmptyCollectionKeepsTheColumns)
{
    // The name x is foreign to the grid but does not matter, as only the class decides whether a
    // text is accepted.
    const QString text = U("object x: TZephraGrid\r\n  Columns = <>\r\n  CellMargin = 7\r\nend\r\n");
    EXPECT_EQ(A.StringToGridData(text), 0);
    EXPECT_EQ(A.Columns()->Count(), 3);
    // The rest of the text is still applied, so an empty collection is not an error.
    EXPECT_EQ(A.CellMargin(), 7);
    EXPECT_EQ(A.objectName(), U("zqgA"));
}

TEST_F(GridLayoutTest, AnotherClassAnswersMinusTwo)
{
    TOtherGrid other;
    other.setObjectName(U("zqgOther"));
    const QString otherText = other.GridDataToString();
    EXPECT_TRUE(otherText.startsWith(U("object zqgOther: TOtherGrid\r\n")));
    // TOtherGrid derives from TZephraGrid and is refused all the same, in both directions: the
    // class names have to match, and inheritance does not count.
    EXPECT_EQ(A.StringToGridData(otherText), -2);
    EXPECT_EQ(other.StringToGridData(A.GridDataToString()), -2);
}

TEST_F(GridLayoutTest, WriteReadWriteGivesEqualTextAndEqualFiles)
{
    TZephraColumn* odd = A.AddColumn(U("Odd"), U("引号'\t换行\r\n😀"), 55);
    odd->SetImeMode(zqimOpen);
    odd->SetImeName(U("输入法"));
    odd->Title()->SetCaption(QString());
    // These properties are left out of the text at their defaults, so they are changed here to
    // take part in the round trip.
    A.SetDefaultRowHeight(30);
    A.SetScrollBars(ssVertical);
    A.SetIndentOptions(0);
    const QString first = A.GridDataToString();
    EXPECT_EQ(B.StringToGridData(first), 0);
    QString renamed = first;
    renamed.replace(U("object zqgA:"), U("object zqgB:"));
    EXPECT_EQ(B.GridDataToString(), renamed);
    // The parser and the writer undo each other without a grid in between.
    EXPECT_EQ(ComponentObjectToText(ComponentTextToObject(first)), first);

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString f1 = dir.filePath(U("布局1.txt"));
    const QString f2 = dir.filePath(U("布局2.txt"));
    EXPECT_EQ(A.SaveGridDataToFile(f1), 0);
    const QByteArray bytes = ReadFileBytes(f1);
    EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF"));
    // Files are GBK without a byte order mark. As long as the text is plain ASCII, the bytes are
    // the same as in UTF-8.
    EXPECT_EQ(bytes, QByteArray(QStringEncoder("GBK").encode(first)));
    TZephraGrid c;
    // The same name as A, so the two files can be compared byte for byte without swapping names.
    c.setObjectName(U("zqgA"));
    EXPECT_EQ(c.LoadGridDataFromFile(f1), 0);
    EXPECT_EQ(c.SaveGridDataToFile(f2), 0);
    EXPECT_EQ(ReadFileBytes(f2), bytes);

    // A missing file raises; a grid without text writes no file.
    EXPECT_THROW((void)c.LoadGridDataFromFile(dir.filePath(U("none.txt"))), EFOpenError);
    // An empty text is refused before the file is opened, so not even an empty file is left
    // behind.
    TMuteGrid mute;
    EXPECT_EQ(mute.SaveGridDataToFile(dir.filePath(U("mute.txt"))), -1);
    EXPECT_FALSE(QFile::exists(dir.filePath(U("mute.txt"))));
    // A damaged file is a return code.
    WriteFileBytes(dir.filePath(U("bad.txt")), "object zqgA: TZephraGrid\r\n  Columns = <");
    // The file opens but its collection is never closed; that is answered like any damaged text,
    // and only failing to open raises.
    EXPECT_EQ(c.LoadGridDataFromFile(dir.filePath(U("bad.txt"))), -1);
}

} // namespace

#include "GridLayoutTest.moc"
