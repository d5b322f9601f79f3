// The work table the table dialogs copy a picked table into: filling, the role row, columns
// added and removed, selected cells, and the rows' cell properties.
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "Drawing/recognition/unCaCADMainEquipmentMsg.h"
#include "Drawing/recognition/unCaWorkTable.h"
#include <gtest/gtest.h>

namespace {

QStringList FieldNames(const TCaWorkColList& ACols)
{
    QStringList names;
    for (int i = 0; i < ACols.Count(); ++i)
        names << ACols.Col(i)->FieldName;
    return names;
}

QStringList Values(const TCaWorkRow& ARow)
{
    QStringList values;
    for (int i = 0; i < ARow.WorkCellList()->Count(); ++i)
        values << ARow.WorkCellList()->Cell(i)->Value;
    return values;
}

// Cells point at the column objects in Cols, and members are destroyed in reverse order, so Rows,
// declared last, goes while its columns still exist.
class WorkTableTest : public ::testing::Test {
protected:
    // 3 x 4, the second row empty, the third column empty in both other rows.
    void Fill()
    {
        TCaCADMainEquipmentMsg msg;
        // The texts run row by row, so the text at row r, column c has index r * 4 + c; 0.3 at
        // index 11 is row 2, column 3.
        msg.SetTable({" 灯 ", "T5", "", "2.5", "", "", "", "", "插座", "", "", "0.3"}, 3, 4);
        FillWorkTable(msg, Cols, Rows);
    }
    TCaWorkColList Cols;
    TCaWorkRowList Rows;
};

TEST_F(WorkTableTest, FillingGivesTheRoleRowAndTheDataRowsWithoutEmptyRowsOrColumns)
{
    Fill();
    // Names keep the number of the source column: dropping the third leaves a gap, and Prop4 isn't
    // renumbered.
    EXPECT_EQ(FieldNames(Cols), (QStringList{"Prop1", "Prop2", "Prop4"}));
    ASSERT_EQ(Rows.Count(), 3);
    // Row 0 is the role row, with 空 for a column that has no role yet; data rows start at 1.
    EXPECT_EQ(Values(*Rows.Row(0)), (QStringList{"空", "空", "空"}));
    EXPECT_EQ(Values(*Rows.Row(1)), (QStringList{"灯", "T5", "2.5"})) << "texts are trimmed";
    // An empty cell stays as long as another row fills its column: T5 in the row above keeps
    // Prop2.
    EXPECT_EQ(Values(*Rows.Row(2)), (QStringList{"插座", "", "0.3"}));
    for (int r = 0; r < Rows.Count(); ++r)
        for (int c = 0; c < Cols.Count(); ++c)
            EXPECT_EQ(Rows.Row(r)->WorkCellList()->Cell(c)->WorkCol, Cols.Col(c));
}

TEST_F(WorkTableTest, TextsAreConvertedThenTrimmedAndTheRowsLeftOutAreTold)
{
    TCaCADMainEquipmentMsg msg;
    msg.SetTable({"a", "b", "", "", "c", "-"}, 3, 2);
    // A list rather than a single number also catches a second call.
    QList<int> removed;
    // The conversion may give blanks around its result, or a blank for a text.
    FillWorkTable(
        msg, Cols, Rows, [](const QString& AText) { return AText == QLatin1String("-") ? QStringLiteral(" ") : AText + QLatin1Char(' '); },
        [&removed](int ARow) { removed << ARow; });
    // The middle row's texts are converted from empty to one blank, so they count as empty only
    // after trimming. The role row plus "a" and "c" make 3.
    ASSERT_EQ(Rows.Count(), 3);
    EXPECT_EQ(Values(*Rows.Row(1)), (QStringList{"a", "b"}));
    EXPECT_EQ(Values(*Rows.Row(2)), (QStringList{"c", ""})) << "converted, then trimmed";
    EXPECT_EQ(removed, QList<int>{1}) << "the index in the result";
}

TEST_F(WorkTableTest, AnAddedColumnTakesTheFirstFreeName)
{
    Fill();
    // Counting starts at 0, and Prop1, Prop2 and Prop4 are taken, so Prop0 is free. The role row
    // gets 空 in the new column and data rows an empty text.
    TCaWorkCol* first = AddWorkColumn(Cols, Rows, 1);
    EXPECT_EQ(first->FieldName, QStringLiteral("Prop0"));
    EXPECT_EQ(FieldNames(Cols), (QStringList{"Prop1", "Prop0", "Prop2", "Prop4"}));
    EXPECT_EQ(Values(*Rows.Row(0)), (QStringList{"空", "空", "空", "空"}));
    EXPECT_EQ(Values(*Rows.Row(1)), (QStringList{"灯", "", "T5", "2.5"}));
    const struct {
        int Pos;
        const char* Name;
    } added[] = {{99, "Prop4"}, {-1, "Prop5"}};
    // The last column was Prop4. With PROP3 in its place the numbers 0 to 3 are taken and 4 is
    // free again, hence Prop4 and then Prop5 below.
    Cols.Col(3)->FieldName = QStringLiteral("PROP3");   // names compare letter case aside
    for (const auto& a : added) {
        TCaWorkCol* col = AddWorkColumn(Cols, Rows, a.Pos);
        EXPECT_EQ(col->FieldName, QString::fromLatin1(a.Name)) << a.Pos;
        EXPECT_EQ(Cols.IndexOf(col), Cols.Count() - 1) << "beyond the end appends";
    }
}

TEST_F(WorkTableTest, SelectedCellsGiveTheirNamesAndNeighboursCanMerge)
{
    Fill();
    // The marks are set on the role row alone, and the calls on Rows below give their answers from
    // them.
    TCaWorkRow* role = Rows.Row(0);
    const struct {
        bool Sel[3];
        int Names;
        int Last;
        // True when the selected columns are neighbours: 1 and 2 are, 0 and 2 have a gap between
        // them.
        bool Continue;
    } cases[] = {{{true, false, true}, 2, 2, false}, {{false, true, true}, 2, 2, true}, {{false, false, false}, 0, 0, false}};
    for (const auto& c : cases) {
        role->ClearAllPropItemSelState();
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(role->SetPropItemSelStateByFieldName(Cols.Col(i)->FieldName, c.Sel[i]), 0);
        QStringList names;
        EXPECT_EQ(Rows.GetSelFieldNameList(&names), c.Last);
        EXPECT_EQ(names.size(), c.Names);
        EXPECT_EQ(Rows.HasContinueSelField(), c.Continue);
    }
    EXPECT_EQ(role->SetPropItemSelStateByFieldName(QStringLiteral("Prop9"), true), -1);
    // -1 means the question can't be answered, for want of a list to fill or of any row; 0 with an
    // empty list means nothing is selected.
    EXPECT_EQ(Rows.GetSelFieldNameList(nullptr), -1);
    TCaWorkRowList none;
    QStringList names;
    EXPECT_EQ(none.GetSelFieldNameList(&names), -1);
    EXPECT_FALSE(none.HasContinueSelField());
}

TEST_F(WorkTableTest, RowsReadAndWriteTheirCellsAsPropertiesButIndexIsNoCell)
{
    Fill();
    TCaWorkRow* row = Rows.Row(1);
    QVariant v;
    ASSERT_EQ(row->GetProp(QStringLiteral("Prop2"), v), 0);
    EXPECT_EQ(v.toString(), QStringLiteral("T5"));
    // The number is stored as text, so it reads back as "3.5". A result of 0 is success, and an
    // unknown name gives something else.
    EXPECT_EQ(row->SetProp(QStringLiteral("Prop4"), 3.5), 0);
    EXPECT_EQ(row->GetValueByName(QStringLiteral("Prop4")), QStringLiteral("3.5"));
    EXPECT_NE(row->SetProp(QStringLiteral("Prop9"), QStringLiteral("x")), 0);
    ASSERT_EQ(row->GetProp(QStringLiteral("IsRelation"), v), 0) << "published first";

    // A column named "Index" is read only through GetEditProp.
    TCaWorkCol* index = AddWorkColumn(Cols, Rows, 0);
    // Only PropName changes here, and the cell is then found as Index, so the property lookup
    // doesn't go by FieldName.
    index->PropName = QStringLiteral("Index");
    row->WorkCellList()->SetCellValue(0, QStringLiteral("cell"));
    // Still holds the value of IsRelation; emptied so that the check sees only what this call
    // gives.
    v = QVariant();
    (void)row->GetProp(QStringLiteral("Index"), v);
    EXPECT_NE(v.toString(), QStringLiteral("cell"));
    ASSERT_EQ(row->GetEditProp(QStringLiteral("Index"), v), 0);
    EXPECT_EQ(v.toString(), QStringLiteral("cell"));
}

TEST_F(WorkTableTest, DeletedRoleColumnsClearTheNewSetsAndCopiesKeepTheirOwnSets)
{
    Fill();
    // The role row's cell gives Prop1 the name role. That links the column to the name in each
    // row's new set, which is what deleting it clears below.
    ASSERT_EQ(Rows.Row(0)->SetProp(QStringLiteral("Prop1"), QStringLiteral("构件名称")), 0);
    Rows.Row(1)->NewCompSet()->SetName(QStringLiteral("灯"));
    Rows.Row(1)->NewCompSet()->SetCompModel(QStringLiteral("T5"));
    TCaWorkRow copy;
    // Copied before the deletion, so the name that survives in the copy at the end shows that the
    // two sets are separate objects.
    copy.Assign(Rows.Row(1));
    EXPECT_EQ(Values(copy), Values(*Rows.Row(1)));
    EXPECT_NE(copy.NewCompSet(), Rows.Row(1)->NewCompSet());
    EXPECT_EQ(copy.NewCompSet()->GetName(), QStringLiteral("灯"));

    const QStringList gone{"Prop1"};
    // Both calls are needed: this one takes the cells out of the rows, the next one the columns
    // out of Cols. The cells go first, while the columns they point to still exist.
    Rows.DelFields(&gone);
    Cols.ClearColsByFieldNameList(gone);
    EXPECT_EQ(FieldNames(Cols), (QStringList{"Prop2", "Prop4"}));
    EXPECT_EQ(Values(*Rows.Row(1)), (QStringList{"T5", "2.5"}));
    EXPECT_EQ(Rows.Row(1)->NewCompSet()->GetName(), QString()) << "the name role went";
    EXPECT_EQ(Rows.Row(1)->NewCompSet()->GetCompModel(), QStringLiteral("T5")) << "the model role stayed";
    EXPECT_EQ(copy.NewCompSet()->GetName(), QStringLiteral("灯"));
}

TEST_F(WorkTableTest, ARelatedSetIsOwnedWhileHeldAndNotFreedWithTheRow)
{
    auto kept = std::make_unique<TCaComponentSet>();
    kept->SetName(QStringLiteral("WL1"));
    {
        TCaWorkRow row;
        row.SetRelatedCompSet(new TCaComponentSet);   // freed when replaced
        // Must be the last set given to this row: a further one would free kept's object, which
        // the unique_ptr frees again at the end of the test.
        row.SetRelatedCompSet(kept.get());
        EXPECT_EQ(row.GetRelatedCompSetName(), QStringLiteral("WL1"));
        TCaWorkRow copy;
        copy.Assign(&row);
        EXPECT_EQ(copy.RelatedCompSet(), nullptr) << "not copied";
    }
    EXPECT_EQ(kept->GetName(), QStringLiteral("WL1")) << "the row's end leaves it to its filler";
    TCaSegment segment;
    segment.SetLineSeg({{1, 2}, {3, 4}});
    // e is the second of the two points, {3, 4}.
    EXPECT_EQ(segment.GetLineSeg().e.x, 3);
}

} // namespace
