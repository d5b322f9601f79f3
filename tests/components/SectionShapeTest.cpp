// Section shapes drawn on real digitised shapes: their measures, adjust expressions, modulus
// factors and parameters, the list's totals, deletion with the shape, and the snapshot.
#include "SectionTestSupport.h"
#include "BusiModel/components/unCaDigitizerParam.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unPropUtils.h"
#include "BusiModel/shapes/unCaShapeNote.h"
#include "BusiModel/shapes/unCaShapeSegment.h"

namespace {

// Draws sections through the fixture and checks the figures that run from the shape through the
// section's adjustments and factors to the totals of its list and component. Changes travel up the
// same way, while a downMsg runs from the list down to a section's parameters and adjustments.
// Sections and shapes are tied to each other: deleting one takes the other along, so a pointer
// kept across a deletion may no longer be used. The project's unit FPrjUnits decides what an
// adjustment is worth, so tests that expect 10 to count as 10 set it before they read a value.
class SectionShapeTest : public SectionTest {
protected:
    static void SetModulus(TCaSectionShape* ASection, const QString& ACode, const QString& AExpr)
    {
        // ACode must be a code the list holds, as the parameter found by it is calculated at once.
        // After that the factor is current.
        ASection->GetParamList()->SetParamExpr(ACode, AExpr);
        ASection->GetParamList()->GetItemByCode(ACode)->Calc();
    }
    static void SetAdjust(TCaSectionShape* ASection, const QString& AExpr)
    {
        // Works on the first adjustment, the one a new section already has. Unlike SetModulus it
        // calculates nothing: it marks the expression as uncalculated, so the next read of the
        // value works it out.
        ASection->GetAdjustExprList()->GetAdjust(0)->SetParamExpr(AExpr);
        ASection->GetAdjustExprList()->GetAdjust(0)->SetCalced(false);
    }
    // A parameter whose calculation raises.
    class TThrowingParam : public TCaSectionShapeParam {
    public:
        // Throws whatever the expression says, so the error arises within the list's own
        // calculation. An expression that cannot be resolved would instead be recorded in the
        // parameter.
        int Calc() override { throw ECaException(QStringLiteral("坏了")); }
    };
    // Keeps the list's order, so a comparison with the result checks the order as well as the
    // codes.
    static QStringList Codes(const TCaSectionShapeParamList& AList)
    {
        QStringList codes;
        for (int i = 0; i < AList.Count(); ++i)
            codes << AList.GetParam(i)->GetCode();
        return codes;
    }
};

} // namespace

TEST_F(SectionShapeTest, TheListTotalsApplyAdjustmentsAndFactors)
{
    FPrj->FPrjUnits = QStringLiteral("米");   // an adjust value of 10 is 10 in the project's unit
    TCaComponent* run = NewComp(QStringLiteral("桥架"));
    EXPECT_EQ(run->GetLinearTotal(), 0) << "an empty list gives 0";
    EXPECT_EQ(run->GetPointCount(), 0);
    EXPECT_EQ(run->GetArea(), 0);
    TCaSectionShape* first = DrawLine(run, 100);
    TCaSectionShape* second = DrawLine(run, 50);
    EXPECT_EQ(first->GetLinearTotal(), 100);
    SetAdjust(second, QStringLiteral("10"));
    SetModulus(second, ModulusCodeLine, QStringLiteral("2"));
    EXPECT_EQ(first->GetAdjustValue(), 0);
    EXPECT_EQ(second->GetLineAdjust(), 10);
    // The adjustment is added before the factor applies: 100 + (50 + 10) x 2 = 220. Applying the
    // factor first would give 210.
    EXPECT_EQ(run->GetLinearTotal(), 220);
    EXPECT_EQ(run->GetSectionShapeList()->GetSectionCount(), 2);
    EXPECT_EQ(run->GetSegmentCount(), 2) << "segments take no adjustment and no factor";

    TCaComponent* device = NewComp(QStringLiteral("灯"), QStringLiteral("点"));
    TCaSectionShape* points = Draw(device, TCaShapePoint::StaticClass(), {{0, 0}, {5, 0}, {9, 9}});
    SetAdjust(points, QStringLiteral("1.9"));
    // Both numbers have fractions on purpose: the count uses 1 of 1.9 and 2 of 2.5, giving 8,
    // although the adjustment itself still reads 1.9.
    SetModulus(points, ModulusCodePoint, QStringLiteral("2.5"));
    EXPECT_EQ(points->GetPointAdjust(), 1.9);
    // An adjustment answers only for the section's own kind, so the 1.9 of a point section is 0 as
    // a length or an area.
    EXPECT_EQ(points->GetLineAdjust(), 0);
    EXPECT_EQ(points->GetAreaAdjust(), 0);
    EXPECT_EQ(device->GetPointCount(), 8) << "(3 + 1) x 2";

    TCaComponent* floor = NewComp(QStringLiteral("地面"), QStringLiteral("面"));
    const std::initializer_list<TGPointF> square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    Draw(floor, TCaShapeArea::StaticClass(), square);
    TCaSectionShape* hole = Draw(floor, TCaShapeArea::StaticClass(), {{0, 0}, {5, 0}, {5, 4}, {0, 4}});
    // A shape that is not added counts as a deduction: 5 x 4 gives -20, which leaves 100 - 20 = 80
    // for the component.
    hole->GetDigitizerShape()->SetIsAdded(false);
    EXPECT_EQ(hole->GetArea(), -20);
    EXPECT_EQ(hole->GetDigitizerValue(), -20);
    EXPECT_EQ(floor->GetArea(), 80) << "the deduction counts negatively";
}

// The measured totals are read without their names' look-up: the same values as the property
// reads by name, for the section and its list, in any case of the name.
TEST_F(SectionShapeTest, MeasuredTotalsReadByNameAsThePropertiesGiveThem)
{
    FPrj->FPrjUnits = QStringLiteral("米");
    TCaComponent* run = NewComp(QStringLiteral("桥架"));
    TCaSectionShape* first = Draw(run, TCaShapeLine::StaticClass(), {{0, 0}, {30, 40}, {30, 100}});
    TCaSectionShape* second = DrawLine(run, 50);
    SetAdjust(second, QStringLiteral("10"));
    TCaComponent* floor = NewComp(QStringLiteral("地面"), QStringLiteral("面"));
    Draw(floor, TCaShapeArea::StaticClass(), {{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    // Sections and lists, of lines and of an area, since both kinds of object answer the totals by
    // name.
    const std::vector<const TCaBaseItem*> items = {first, second, run->GetSectionShapeList(),
                                                   floor->GetSectionShapeList(),
                                                   floor->GetSectionShapeList()->GetSection(0)};
    for (const TCaBaseItem* item : items)
        for (const char* name : {"LinearTotal", "linearTOTAL", "Area", "PointCount", "pointcount", "SegmentCount",
                                 "Name", "NoSuchProp", ""}) {
            SCOPED_TRACE(name);
            QVariant fast, named;
            // The status is compared as well as the value, so a name that is no property has to be
            // turned down in the same way by both reads.
            const int fastStatus = item->GetProp(QString::fromLatin1(name), fast);
            const int namedStatus = GetPropValue(item, QString::fromLatin1(name), named);
            EXPECT_EQ(fastStatus, namedStatus);
            // The types are compared separately because QVariant can find an int and a double of
            // the same value equal.
            EXPECT_EQ(fast.typeId(), named.typeId());
            EXPECT_EQ(fast, named);
        }
    QVariant total;
    ASSERT_EQ(run->GetSectionShapeList()->GetProp(QStringLiteral("LinearTotal"), total), 0);
    // The first line measures 50 + 60 = 110, the second 50 with an adjustment of 10, together 170.
    EXPECT_EQ(total.toDouble(), 170);
}

TEST_F(SectionShapeTest, MeasuresAndValuesFollowTheKindOfTheShape)
{
    TCaComponent* run = NewComp(QStringLiteral("桥架"));
    TCaSectionShape* line = Draw(run, TCaShapeLine::StaticClass(), {{0, 0}, {30, 40}, {30, 100}});
    EXPECT_EQ(line->GetDigiterType(), tdtLines);
    EXPECT_EQ(line->GetPointCount(), 3);
    EXPECT_EQ(line->GetSegmentCount(), 2);
    // The first stretch is the diagonal of a 30 by 40 rectangle, 50 long, and the second is 60
    // long.
    EXPECT_EQ(line->GetLinearTotal(), 110);
    EXPECT_EQ(line->GetDigitizerValue(), 110);
    EXPECT_EQ(line->GetName(), "桥架") << "the component's name";
    run->SetName(QStringLiteral("线槽"));
    EXPECT_EQ(line->GetName(), "线槽") << "always the component's current name";

    // This is the line drawn above, fetched through its list. Clearing the path cuts its link to
    // the shape, and the measures fall to 0 instead of keeping their last values.
    TCaSectionShape* unlinked = run->GetSectionShapeList()->GetSection(0);
    unlinked->SetDrawShapeIdPath(QString());
    EXPECT_EQ(unlinked->GetLinearTotal(), 0);
    EXPECT_EQ(unlinked->GetDigiterType(), tdtNone);
    EXPECT_EQ(unlinked->GetDigitizerValue(), 0);

    TCaComponent* riser = NewComp(QStringLiteral("立管"));
    TCaSectionShape* vertical = DrawLine(riser, 10);
    // In a vertical component the value no longer comes from the drawn length of 10 but from the
    // component's parameter 垂直长度, and it is 0 as long as that is missing.
    riser->SetCompDirect(cdVertical);
    EXPECT_EQ(vertical->GetDigitizerValue(), 0) << "no vertical length parameter";
    TCaCompParam* length = riser->GetParamList()->AddParam(QStringLiteral("垂直长度"), QStringLiteral("垂直长度"),
                                                           QStringLiteral("3"), false, QStringLiteral("计算参数"),
                                                           ptNumber, pitCommon, etEditBox);
    length->Calc();
    length->SetUnits(QStringLiteral("m"));
    // The value is given in millimetres, so 3 m become 3000. Changing the unit to mm takes effect
    // without another calculation and gives 3.
    EXPECT_EQ(vertical->GetDigitizerValue(), 3000);
    length->SetUnits(QStringLiteral("mm"));
    EXPECT_EQ(vertical->GetDigitizerValue(), 3);
}

TEST_F(SectionShapeTest, TheKindIsTheShapesAlsoWhenTheLinkChanges)
{
    TCaComponent* comp = NewComp(QStringLiteral("桥架"));
    // Pairs each shape class with the kind its sections must report; a note has no measurable kind
    // and gives tdtNone.
    const std::pair<TCaShapeGraphicClass, TDigitizerType> kinds[] = {
        {TCaShapeArea::StaticClass(), tdtArea},   {TCaShapeSegment::StaticClass(), tdtSegment},
        {TCaShapeLine::StaticClass(), tdtLines},  {TCaShapePoint::StaticClass(), tdtPoint},
        {TCaShapeNote::StaticClass(), tdtNone},
    };
    std::vector<TCaSectionShape*> drawn;
    for (const auto& [cls, kind] : kinds) {
        drawn.push_back(Draw(comp, cls, {{0, 0}, {10, 0}, {10, 10}}));
        EXPECT_EQ(drawn.back()->GetDigiterType(), kind) << int(kind);
    }
    // Asked in turns, and with the link moved to a shape of another kind.
    TCaSectionShape* moved = Draw(comp, TCaShapeLine::StaticClass(), {{0, 0}, {10, 0}});
    for (size_t i = 0; i < drawn.size(); ++i) {
        // Only the link changes, not the section, so its kind must be taken from the newly linked
        // shape.
        moved->SetDrawShapeIdPath(drawn[i]->GetDrawShapeIdPath());
        EXPECT_EQ(moved->GetDigiterType(), kinds[i].second) << i;
        // Asking a section of another kind in between would reveal an answer remembered from the
        // last question. The remainder lets the last section be followed by the first.
        EXPECT_EQ(drawn[(i + 1) % drawn.size()]->GetDigiterType(), kinds[(i + 1) % drawn.size()].second) << i;
    }
    moved->SetDrawShapeIdPath(QString());
    EXPECT_EQ(moved->GetDigiterType(), tdtNone);
}

TEST_F(SectionShapeTest, BluePrintIDIsTheFirstThreeIdentifiersOfThePath)
{
    TCaSectionShape section;
    // An identifier is needed below the first three: 1\2\3\4 gives 1\2\3, but 1\2\3 by itself
    // gives an empty text.
    const std::pair<const char*, const char*> cases[] = {
        {"1\\2\\3\\4\\5", "1\\2\\3"}, {"1\\2\\3\\4", "1\\2\\3"}, {"1\\2\\3", ""}, {"1\\2", ""}, {"", ""}};
    for (const auto& [path, id] : cases) {
        section.SetDrawShapeIdPath(QString::fromLatin1(path));
        EXPECT_EQ(section.GetBluePrintID(), id) << path;
    }
}

TEST_F(SectionShapeTest, TheDefaultAdjustmentIsConvertedIntoTheProjectsLengthUnit)
{
    struct Case {
        const char* Kind;
        TCaShapeGraphicClass Graphic;
        const char* Units;
        double Total;
    };
    // An adjustment of 2 is entered in the unit of its kind and comes out in millimetres: 2 m are
    // 2000, 2 square metres are 2000000, and a count of 2 stays 2.
    const Case cases[] = {{"线", TCaShapeLine::StaticClass(), "米", 2000},
                          {"面", TCaShapeArea::StaticClass(), "平方米", 2000000},
                          {"点", TCaShapePoint::StaticClass(), "个", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Kind);
        TCaComponent* comp = NewComp(QStringLiteral("构件"), QString::fromUtf8(c.Kind));
        TCaSectionShape* section = Draw(comp, c.Graphic, {{0, 0}, {10, 0}, {10, 10}});
        TCaAdjustExprList* adjusts = section->GetAdjustExprList();
        // Stops the test if there is no adjustment, as the next line fetches the first one.
        ASSERT_EQ(adjusts->Count(), 1);
        TCaAdjustExpr* adjust = adjusts->GetAdjust(0);
        EXPECT_EQ(adjust->GetCode(), "调整值");
        EXPECT_EQ(adjust->GetName(), "调整值");
        EXPECT_EQ(adjust->GetParamExpr(), "0");
        EXPECT_EQ(adjust->GetUnits(), c.Units);
        EXPECT_EQ(section->GetAdjustValue(), 0);
        SetAdjust(section, QStringLiteral("2"));
        EXPECT_EQ(section->GetAdjustValue(), c.Total);
    }
    TCaComponent* comp = NewComp(QStringLiteral("构件"), QStringLiteral("线"));
    TCaAdjustExpr* adjust = DrawLine(comp, 1)->GetAdjustExprList()->GetAdjust(0);
    // The adjustment's own value is rounded to three places, 1.23456 to 1.235, whatever unit the
    // project has. Only the section's adjust value is converted.
    for (const char* units : {"毫米", "米", ""}) {
        FPrj->FPrjUnits = QString::fromUtf8(units);
        adjust->SetParamExpr(QStringLiteral("1.23456"));
        adjust->Calc();
        EXPECT_EQ(adjust->GetParamValue(), 1.235) << units;
        // Puts the adjustment back to an uncalculated 0, so the 1.235 of this pass cannot stand in
        // for the result of the next.
        adjust->SetParamExpr(QStringLiteral("0"));
        adjust->SetCalced(false);
    }
}

TEST_F(SectionShapeTest, PartCorrectionsAreKeptOncePerPartAndResolveNoName)
{
    TCaComponent* run = NewComp(QStringLiteral("桥架"));
    TCaAdjustExprList* adjusts = DrawLine(run, 10)->GetAdjustExprList();
    adjusts->SetAdjustExpr(QStringLiteral("P1"), QStringLiteral("1"), QStringLiteral("弯头"));
    // The part is found without regard to case, so p1 replaces the expression of P1. The list
    // keeps two entries, the default adjustment and this one.
    adjusts->SetAdjustExpr(QStringLiteral("p1"), QStringLiteral("3"), QStringLiteral("弯头"));
    ASSERT_EQ(adjusts->Count(), 2);
    // The code is made of the type and the part, with the part spelt as it was when first given.
    EXPECT_EQ(adjusts->GetAdjust(1)->GetCode(), "弯头P1");
    EXPECT_EQ(adjusts->GetAdjustExpr(QStringLiteral("P1")), "3");
    // The default adjustment adds 0 and the part 3 m, which makes 3000 mm.
    EXPECT_EQ(adjusts->GetAdjustValue(), 3000);
    double v = 0;
    // Not even the code of an adjustment in the same list resolves, so one adjustment cannot refer
    // to another.
    EXPECT_FALSE(adjusts->GetAdjust(1)->GetValueByName(QStringLiteral("调整值"), v));
    EXPECT_FALSE(adjusts->GetValueByName(QStringLiteral("调整值"), v));
    // The default adjustment already has this code, and a second use is refused by an assertion.
    EXPECT_THROW(adjusts->GetAdjust(1)->SetCode(QStringLiteral("调整值")), EAssertionFailed);
    // Deleting by part removes the correction and leaves the default adjustment; asking for the
    // part afterwards gives an empty expression, not an error.
    adjusts->DeleteAdjustExpr(QStringLiteral("P1"));
    EXPECT_EQ(adjusts->Count(), 1);
    EXPECT_EQ(adjusts->GetAdjustExpr(QStringLiteral("P1")), QString());
}

TEST_F(SectionShapeTest, ANewSectionHoldsTheStandardParametersThenTheCharacteristicOnes)
{
    TCaComponent* run = NewComp(QStringLiteral("桥架"));
    // Both parameters are added before the line is drawn, because a section takes the
    // characteristic parameters over when it is attached.
    run->GetParamList()->AddParam(QStringLiteral("材质"), QStringLiteral("材质"), QStringLiteral("钢"), false,
                                  QStringLiteral("特征参数"), ptText, pitCommon, etEditBox);
    run->GetParamList()->AddParam(QStringLiteral("宽度"), QStringLiteral("宽度"), QStringLiteral("[DIA]+200"), false,
                                  QStringLiteral("特征参数"), ptNumber, pitCommon, etEditBox);
    TCaSectionShape* section = DrawLine(run, 100);
    TCaSectionShapeParamList* params = section->GetParamList();
    // Seven standard parameters come first, then the component's two in the order they were added.
    EXPECT_EQ(Codes(*params), QStringList({"构件名称", "面积", "总线长", "顶点数", "面积系数", "长度系数", "点系数",
                                           "材质", "宽度"}));
    for (const QString& code : {ModulusCodeArea, ModulusCodeLine, ModulusCodePoint}) {
        EXPECT_EQ(params->GetItemByCode(code)->GetParamValue(), 1) << code.toStdString();
        EXPECT_EQ(params->GetParamExprByCode(code), "1") << code.toStdString();
    }
    EXPECT_EQ(params->GetItemByCode(QStringLiteral("宽度"))->GetParamValue(), 200) << "DIA is 0";
    EXPECT_EQ(params->GetItemByCode(QStringLiteral("宽度"))->GetGroup(), "特征参数");
    EXPECT_EQ(params->GetParamExprByCode(QStringLiteral("构件名称")), "桥架");
    EXPECT_EQ(params->GetParamExprByCode(QStringLiteral("总线长")), "100") << "read live from the section";
    EXPECT_EQ(params->GetParamUnitByCode(QStringLiteral("面积")), "平方毫米");
    EXPECT_EQ(params->GetParamUnitByCode(QStringLiteral("顶点数")), "个");
    // An unknown code gives an empty text, so callers can ask without checking first.
    EXPECT_EQ(params->GetParamExprByCode(QStringLiteral("没有")), QString());
    // A digitizer parameter cannot be set.
    params->SetParamExpr(QStringLiteral("总线长"), QStringLiteral("5"));
    EXPECT_EQ(params->GetParamExprByCode(QStringLiteral("总线长")), "100");
}

TEST_F(SectionShapeTest, TheParameterListChecksAddsAndOrdersByReferences)
{
    // The list belongs to no section; InitSectionShapeParam alone gives it the standard parameters
    // whose codes and names the checks below collide with.
    TCaSectionShapeParamList list;
    list.InitSectionShapeParam();
    // Caught by hand because the message is checked too. FAIL ends the test if nothing is thrown.
    try {
        list.AddModulusParam(QStringLiteral("长度系数"), QStringLiteral("x"), QString(), ptNumber);
        FAIL();
    } catch (const ECaException& e) {
        EXPECT_EQ(e.Message(), "参数代号重复,无法新增!");
    }
    try {
        // The code is new but the name is taken: codes and names each have to be unique.
        list.AddParam(QStringLiteral("新"), QStringLiteral("面积"), QString(), false, QString(), ptText);
        FAIL();
    } catch (const ECaException& e) {
        EXPECT_EQ(e.Message(), "参数名称重复,无法新增!");
    }
    // This parameter has no owner. The list refuses it, so SetOwner has to come before the adding.
    auto foreign = std::make_unique<TCaSectionShapeParam>();
    try {
        list.IOwningList::Add(std::move(foreign));
        FAIL();
    } catch (const ECaException& e) {
        EXPECT_EQ(e.Message(), "该参数父项不是自身,链接有问题，无法新增!");
    }
    EXPECT_EQ(list.GetUniqueParamCode(QStringLiteral("新")), "新");
    EXPECT_EQ(list.GetUniqueParamCode(QStringLiteral("面积")), "面积_1");
    // The two parameters refer to each other, a cycle that has no correct order of calculation.
    list.AddParam(QStringLiteral("面积_1"), QStringLiteral("面积_1"), QStringLiteral("[b]"), false, QString(), ptNumber);
    list.AddParam(QStringLiteral("b"), QStringLiteral("b"), QStringLiteral("[面积_1]+1"), false, QString(), ptNumber);
    // 面积_1 is taken by now, so the search goes on to the next number.
    EXPECT_EQ(list.GetUniqueParamCode(QStringLiteral("面积")), "面积_2");
    std::vector<qint32> order(size_t(list.Count()));
    list.GetSortIndexArray(order);
    // A sorted copy must read 0, 1, 2 and so on up to the count, which proves that no index is
    // missing or doubled without demanding a certain order.
    std::vector<qint32> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < list.Count(); ++i)
        EXPECT_EQ(sorted[size_t(i)], i) << "every parameter once, also in a cycle";
    // The caller provides the array, one place for each parameter. A shorter one raises an error
    // before the sort can be relied on.
    std::vector<qint32> tooShort(2);
    EXPECT_THROW(list.GetSortIndexArray(tooShort), ECaException);

    list.TransParamGroup();
    EXPECT_EQ(list.GetItemByCode(QStringLiteral("面积"))->GetGroup(), "图形信息");
    EXPECT_EQ(list.GetItemByCode(QStringLiteral("长度系数"))->GetGroup(), "数字化系数");

    auto grouped = std::make_unique<TCaSectionShapeParam>();
    grouped->SetOwner(&list);
    grouped->SetCode(QStringLiteral("孤"));
    grouped->SetName(QStringLiteral("孤"));
    grouped->SetGroup(QStringLiteral("无组"));
    // Kept because the move below hands the parameter to the list and leaves grouped empty.
    TCaSectionShapeParam* raw = grouped.get();
    list.InsertByGroup(std::move(grouped));
    // No other parameter has this group, so there is no group to join and it lands just behind the
    // first parameter.
    EXPECT_EQ(list.IndexOf(raw), 1);
}

TEST_F(SectionShapeTest, AFailingCalculationLeavesTheListUncalculated)
{
    TCaComponent* run = NewComp(QStringLiteral("桥架"));
    TCaSectionShapeParamList* params = DrawLine(run, 100)->GetParamList();
    EXPECT_EQ(params->Calc(), 0);
    EXPECT_TRUE(params->Calced());
    // Clears the calculated state of the first run; otherwise a true left from before could not be
    // told from a new one.
    params->Notify(nullptr, downMsg);
    EXPECT_FALSE(params->Calced());
    auto failing = std::make_unique<TThrowingParam>();
    // The owner is set before the adding, since the list turns away a parameter that is not its
    // own.
    failing->SetOwner(params);
    failing->SetCode(QStringLiteral("坏"));
    failing->SetName(QStringLiteral("坏"));
    ASSERT_GE(params->IOwningList::Add(std::move(failing)), 0);
    EXPECT_EQ(params->Calc(), 0) << "the error does not reach the caller";
    // The return value of 0 is the same as after a good run, so Calced is what tells the two apart
    // here.
    EXPECT_FALSE(params->Calced()) << "stale values are not taken for current ones";
}

TEST_F(SectionShapeTest, DeletingASectionRemovesItsShapeFromTheBlueprint)
{
    TCaComponent* run = NewComp(QStringLiteral("桥架"));
    TCaSectionShape* first = DrawLine(run, 100);
    TCaSectionShape* second = DrawLine(run, 50);
    ASSERT_EQ(FPage->Drawn().Count(), 2);
    // Fetched before the deletion, so the shape that remains can be recognised by its address.
    TCaDigitizerShape* secondShape = second->GetDigitizerShape();
    // From here on first points to a deleted section and must not be used.
    run->GetSectionShapeList()->Delete(0);
    ASSERT_EQ(FPage->Drawn().Count(), 1);
    EXPECT_EQ(FPage->Drawn().GetItem(0), secondShape);
    (void)first;

    // Deleting the shape first takes its section with it.
    FPage->Drawn().Delete(0);
    // Only the shape was deleted, yet the list of sections is empty too: the link works in both
    // directions.
    EXPECT_EQ(run->GetSectionShapeList()->Count(), 0);

    TCaSectionShape* third = DrawLine(run, 30);
    // Extract hands the section over to the caller, so the unique_ptr has to free it. Its shape
    // leaves the page all the same.
    auto extracted = std::unique_ptr<TObject>(run->GetSectionShapeList()->Extract(third));
    EXPECT_EQ(FPage->Drawn().Count(), 0) << "an extracted section frees its shape";
    EXPECT_EQ(run->GetSectionShapeList()->Remove(nullptr), -1);
}

TEST_F(SectionShapeTest, RestoringTheSnapshotRecreatesDeletedSectionsAndRemovesAddedOnes)
{
    TCaComponent* run = NewComp(QStringLiteral("桥架"));
    // The middle section gets a page of its own, so the restoring has to find the right list for
    // the shape.
    TSectionPage* second = NewPage(QStringLiteral("二层"));
    DrawLine(run, 100);
    DrawLine(run, 50, second);
    DrawLine(run, 20);
    TCaSectionShapeList* sections = run->GetSectionShapeList();
    // In metres the adjustment of 10 counts as 10 in the total checked at the end.
    FPrj->FPrjUnits = QStringLiteral("米");
    SetAdjust(sections->GetSection(1), QStringLiteral("10"));
    sections->GetSection(1)->SetLoop(QStringLiteral("WL1"));
    sections->GetSection(0)->SetLoop(QStringLiteral("WL2"));
    // The paths are copied as text because the section and its shape are deleted before they are
    // compared.
    const QString middlePath = sections->GetSection(1)->GetIDPath();
    const QString middleShapePath = sections->GetSection(1)->GetDrawShapeIdPath();
    TCaSectionShapeListMemenTo snapshot;
    snapshot.MemenTo(sections);
    ASSERT_EQ(snapshot.Count(), 3);

    // Three kinds of change follow the snapshot: a section deleted, one edited and one added.
    sections->Delete(1);
    sections->GetSection(0)->SetLoop(QStringLiteral("WL9"));
    ASSERT_EQ(second->Drawn().Count(), 0);
    DrawLine(run, 7);
    // The lines of 100, 20 and the added 7; the deleted one was on the other page.
    ASSERT_EQ(FPage->Drawn().Count(), 3);

    snapshot.RestoreTo(sections);
    ASSERT_EQ(sections->Count(), 3);
    EXPECT_EQ(sections->GetSection(1)->GetIDPath(), middlePath) << "back at its old position";
    EXPECT_EQ(second->Drawn().Count(), 1) << "its shape is recreated in its list";
    EXPECT_EQ(sections->GetSection(1)->GetDrawShapeIdPath(), middleShapePath);
    EXPECT_EQ(sections->GetSection(1)->GetLinearTotal(), 50);
    EXPECT_EQ(sections->GetSection(1)->GetLineAdjust(), 10) << "its adjustment came back";
    EXPECT_EQ(sections->GetSection(1)->GetLoop(), QStringLiteral("WL1"));
    EXPECT_EQ(sections->GetSection(0)->GetLoop(), QStringLiteral("WL2")) << "a kept section takes its loop back";
    // The link is restored from both ends: the section knows its shape, and the recreated shape
    // names the section's path.
    EXPECT_EQ(sections->GetSection(1)->GetDigitizerShape()->GetSectionShapeIdPath(), middlePath);
    EXPECT_EQ(FPage->Drawn().Count(), 2) << "the added section went with its shape";
    // 100 + (50 + 10) + 20 = 180.
    EXPECT_EQ(run->GetLinearTotal(), 180) << "the added section went, the adjustment is counted";
}

TEST_F(SectionShapeTest, ListsCopyTheirSectionsAndEqualOnlyWhenEmpty)
{
    TCaComponent* run = NewComp(QStringLiteral("桥架"));
    TCaSectionShape* section = DrawLine(run, 100);
    SetModulus(section, ModulusCodeLine, QStringLiteral("3"));
    TCaComponent* copy = NewComp(QStringLiteral("桥架"));
    // The list is copied but no shape is drawn, so both lists now have a section on the same line.
    // The factor 3 gives 300 for the copy.
    copy->GetSectionShapeList()->Assign(run->GetSectionShapeList());
    ASSERT_EQ(copy->GetSectionShapeList()->Count(), 1);
    EXPECT_EQ(copy->GetLinearTotal(), 300) << "the copy shares the shape and takes the factors";
    EXPECT_FALSE(copy->GetSectionShapeList()->Equals(run->GetSectionShapeList()))
        << "one section each with the same data, but a section equals no other";
    // Merging appends without looking for equal sections, so the list grows from 1 to 2.
    copy->GetSectionShapeList()->MergeSectionShape(run->GetSectionShapeList());
    EXPECT_EQ(copy->GetSectionShapeList()->Count(), 2);
    TCaSectionShapeList a, b;
    // Lists with sections can never be equal, as no section equals another; two empty lists have
    // nothing to compare.
    EXPECT_TRUE(a.Equals(&b));
    // The copies would free the shared shape: drop them without their BeforeDele.
    copy->GetSectionShapeList()->Assign(&a);
    // The original shape is still on its page, though the copies that shared it are gone.
    EXPECT_EQ(FPage->Drawn().Count(), 1);
}

TEST_F(SectionShapeTest, DigitizerParametersReadTheDrawnSectionsOfAllPages)
{
    TCaComponent* run = NewComp(QStringLiteral("电缆"));
    TSectionPage* second = NewPage(QStringLiteral("二层"));
    DrawLine(run, 1000);
    DrawLine(run, 2500, second);
    TCaCompParam* total = run->GetParamList()->GetItemByCode(QStringLiteral("总线长"));
    // The parameter found under this code must be the measuring kind, as the checks below depend
    // on values read from the drawing.
    ASSERT_EQ(total->ClassName(), "TCaDigitizerParam");
    EXPECT_EQ(total->GetParamExpr(), "3500");
    EXPECT_EQ(total->GetParamValue(), 3500);
    EXPECT_EQ(total->GetParamResult(), "3500");
    EXPECT_EQ(total->GetUnits(), "毫米");
    EXPECT_EQ(run->GetParamList()->GetParamUnitByCode(QStringLiteral("面积")), "平方毫米");
    EXPECT_EQ(run->GetParamList()->GetParamUnitByCode(QStringLiteral("线段数")), "个");
    EXPECT_EQ(run->GetParamList()->GetParamUnitByCode(QStringLiteral("图形颜色")), QString());
    // The tag is added to the measured length, 3500 + 100, and shows in the value and the result
    // alike.
    total->SetAdjTag(QStringLiteral("+100"));
    EXPECT_EQ(total->GetParamValue(), 3600);
    EXPECT_EQ(total->GetParamResult(), "3600");

    TCaCompParam* points = run->GetParamList()->GetItemByCode(QStringLiteral("顶点数"));
    // Two lines with two vertices each, counted over both pages.
    EXPECT_EQ(points->GetParamExpr(), "4");
    // Expression, value and result are each set to 12, and none of it sticks: the count is read
    // from the drawing every time.
    points->SetParamExpr(QStringLiteral("12"));
    points->SetParamValue(12);
    points->SetParamResult(QStringLiteral("12"));
    EXPECT_EQ(points->GetParamExpr(), "4");
    EXPECT_EQ(points->GetParamValue(), 4);

    TCaCompParam* type = run->GetParamList()->GetItemByCode(QStringLiteral("数字化类型"));
    EXPECT_EQ(type->GetParamResult(), "线");
    // Unlike the measured parameters this one can be set, and doing so turns the component's
    // shapes on both pages into areas.
    type->SetParamExpr(QStringLiteral("面"));
    // The graphic is fetched anew after each change, since the shape then has one of another
    // class.
    for (TSectionPage* page : {FPage, second})
        EXPECT_TRUE(dynamic_cast<TCaShapeArea*>(static_cast<TCaDigitizerShape*>(page->Drawn().GetItem(0))->ShapeGraphic()));
    type->SetParamExpr(QStringLiteral("线"));
    for (TSectionPage* page : {FPage, second})
        EXPECT_TRUE(dynamic_cast<TCaShapeLine*>(static_cast<TCaDigitizerShape*>(page->Drawn().GetItem(0))->ShapeGraphic()));
    type->SetParamExpr(QStringLiteral("圆"));
    EXPECT_TRUE(dynamic_cast<TCaShapeLine*>(static_cast<TCaDigitizerShape*>(FPage->Drawn().GetItem(0))->ShapeGraphic()))
        << "an unknown type changes nothing";
    // The lengths have survived the way from line to area and back.
    EXPECT_EQ(run->GetLinearTotal(), 3500);

    // Outside a project component the measured value is empty.
    TCaCompParamList loose;
    loose.InitCompParam();
    EXPECT_EQ(loose.GetItemByCode(QStringLiteral("总线长"))->GetParamExpr(), QString());
    EXPECT_EQ(loose.GetItemByCode(QStringLiteral("总线长"))->GetParamValue(), 0);
}

TEST_F(SectionShapeTest, SectionParametersShowTypesTagsAndTheirCalculationErrors)
{
    TCaComponent* run = NewComp(QStringLiteral("桥架"));
    TCaSectionShapeParamList* params = DrawLine(run, 100)->GetParamList();
    params->AddParam(QStringLiteral("a"), QStringLiteral("a"), QStringLiteral("10"), false, QString(), ptNumber);
    TCaSectionShapeParam* a = params->GetItemByCode(QStringLiteral("a"));
    a->SetAdjTag(QStringLiteral(" 2.5 "));
    a->Calc();
    // The blanks around the tag do not matter for a number: 10 + 2.5 = 12.5.
    EXPECT_EQ(a->GetParamValue(), 12.5);
    EXPECT_EQ(a->GetParamResult(), "12.5");
    a->SetParamType(ptText);
    // For a text the tag is appended and not added, with its blanks kept.
    EXPECT_EQ(a->GetParamResult(), "10 2.5 ") << "a text shows the tag as written";
    EXPECT_EQ(a->GetChsParamType(), "文本");
    a->SetChsParamType(QStringLiteral("数值"));
    EXPECT_EQ(a->GetParamType(), ptNumber);
    // A type name that is not known leaves the type as it was.
    a->SetChsParamType(QStringLiteral("别的"));
    EXPECT_EQ(a->GetParamType(), ptNumber);
    a->SetParamType(ptScriptText);
    // A type without a display name is shown as 未知.
    EXPECT_EQ(a->GetChsParamType(), "未知");
    a->SetParamType(ptNumber);

    params->AddParam(QStringLiteral("b"), QStringLiteral("长"), QStringLiteral("[a]*2"), false, QString(), ptNumber);
    TCaSectionShapeParam* b = params->GetItemByCode(QStringLiteral("b"));
    EXPECT_EQ(b->GetParamSimExpr(), "a*2");
    EXPECT_EQ(b->GetParamChsExpr(), "a×2") << "earlier parameters by name, signs for display";
    b->SetParamChsExpr(QStringLiteral("a＋1"));
    // Input in display form is turned back into the stored form: the full-width plus becomes + and
    // the name goes into brackets.
    EXPECT_EQ(b->GetParamExpr(), "[a]+1");
    // Here the reference is replaced by its value, so the text shows what is being calculated: a
    // is 10 plus its tag of 2.5.
    EXPECT_EQ(b->GetParamMathExpr(), "12.5+1");
    double v = -1;
    // The edits of its type have left a uncalculated, so it cannot be used yet; once it is
    // calculated, the same expression succeeds.
    EXPECT_EQ(b->CalcExpr(QStringLiteral("[a]*0+[DIA]"), v), -1) << "a name resolves only to a calculated sibling";
    a->Calc();
    EXPECT_EQ(b->CalcExpr(QStringLiteral("[a]*0+[DIA]"), v), 0);
    EXPECT_EQ(v, 0);

    // No object up the owner chain runs scripts: the script is skipped.
    b->SetCalcScript(QStringLiteral("x = 1"));
    params->Calc();
    EXPECT_EQ(b->ErrType(), ceCorrect);
    // 12.5 + 1, with the tag of a already counted.
    EXPECT_EQ(b->GetParamValue(), 13.5);

    b->SetParamExpr(QStringLiteral("[没有]+1"));
    // A name that cannot be resolved throws nothing. The parameter records the kind of error and
    // the property at fault, and its value drops from 13.5 to 0.
    b->Calc();
    EXPECT_EQ(b->ErrType(), ceCantCalced);
    EXPECT_EQ(b->ErrProp(), "ParamExpr");
    EXPECT_EQ(b->GetParamResult(), "错误");
    EXPECT_EQ(b->GetParamValue(), 0);
    // Codes are compared without regard to case, so A collides with the existing a. The refused
    // change leaves the old code in place.
    EXPECT_THROW(b->SetCode(QStringLiteral("A")), EAssertionFailed);
    EXPECT_EQ(b->GetCode(), "b");
}

// Scripts, tags and error properties are held apart, only where one is set.
TEST_F(SectionShapeTest, ACopiedSectionParameterTakesScriptAndTagButKeepsItsOwnError)
{
    TCaComponent* run = NewComp(QStringLiteral("桥架"));
    TCaSectionShapeParamList* first = DrawLine(run, 100)->GetParamList();
    TCaSectionShapeParamList* second = DrawLine(run, 50)->GetParamList();
    first->AddParam(QStringLiteral("a"), QStringLiteral("a"), QStringLiteral("[没有]+1"), false, QString(), ptNumber);
    second->AddParam(QStringLiteral("a"), QStringLiteral("a"), QStringLiteral("10"), false, QString(), ptNumber);
    TCaSectionShapeParam* failed = first->GetItemByCode(QStringLiteral("a"));
    TCaSectionShapeParam* source = second->GetItemByCode(QStringLiteral("a"));
    // Gives the parameter an error of its own before the copy, so there is something the copy
    // could wrongly overwrite.
    failed->Calc();
    ASSERT_EQ(failed->ErrProp(), "ParamExpr");
    EXPECT_FALSE(failed->Equals(source));
    source->SetAdjTag(QStringLiteral(" 2 "));
    source->SetCalcScript(QStringLiteral("x = 1\ny = 2"));

    failed->Assign(source);
    EXPECT_EQ(failed->GetAdjTag(), " 2 ");
    EXPECT_EQ(failed->GetCalcScript(), "x = 1\ny = 2");
    EXPECT_EQ(failed->GetParamExpr(), "10");
    EXPECT_EQ(failed->ErrProp(), "ParamExpr") << "the error's property stays its own";
    // Equal although their error properties differ: the comparison looks at what a copy takes
    // over, not at the outcome of a calculation.
    EXPECT_TRUE(failed->Equals(source));

    // Edits of the source after the copy leave the copy as it is.
    source->SetAdjTag(QString());
    source->SetCalcScript(QString());
    EXPECT_EQ(failed->GetAdjTag(), " 2 ");
    EXPECT_EQ(failed->GetCalcScript(), "x = 1\ny = 2");
    EXPECT_FALSE(failed->Equals(source));
    // A missing tag is worth 0, and the copied one still gives 2 from its text with blanks.
    EXPECT_EQ(source->GetAdjTagValue(), 0);
    EXPECT_EQ(failed->GetAdjTagValue(), 2);

    // The copied expression has not been calculated here yet; marking it so makes the calculation
    // due.
    failed->SetCalced(false);
    failed->Calc();
    EXPECT_EQ(failed->ErrType(), ceCorrect);
    // A calculation that succeeds clears the error left by the earlier one, and 10 + 2 gives 12.
    EXPECT_EQ(failed->ErrProp(), "");
    EXPECT_EQ(failed->GetParamValue(), 12);
}

TEST_F(SectionShapeTest, ChangesOfACorrectionReachTheComponent)
{
    TCaComponent* run = NewComp(QStringLiteral("桥架"));
    TCaSectionShape* section = DrawLine(run, 100);
    TCaSectionShapeList* sections = run->GetSectionShapeList();
    // Calculating the list also calculates its section with both of that section's lists, which is
    // the state the change below has to undo.
    EXPECT_EQ(sections->Calc(), 0);
    EXPECT_TRUE(section->Calced());
    EXPECT_TRUE(section->GetParamList()->Calced());
    EXPECT_TRUE(section->GetAdjustExprList()->Calced());
    // Set by hand, so that a false afterwards can only come from the change.
    run->SetCalced(true);
    // The message climbs from the adjustment list over the section and its list to the component,
    // and each of them loses its calculated state.
    section->GetAdjustExprList()->SetAdjustExpr(QStringLiteral("P1"), QStringLiteral("2"), QStringLiteral("弯头"));
    EXPECT_FALSE(section->Calced());
    EXPECT_FALSE(sections->Calced());
    EXPECT_FALSE(run->Calced()) << "the component recalculates its quantities";

    // Calculated again first, because after the change above the flags would be false without any
    // message.
    sections->Calc();
    sections->Notify(nullptr, downMsg);
    EXPECT_FALSE(section->GetParamList()->Calced()) << "a downMsg reaches the section's parameters";
    EXPECT_FALSE(section->GetAdjustExprList()->Calced());
}

TEST_F(SectionShapeTest, ASectionTravelsWithItsShapeAndItsComponent)
{
    TCaComponent* run = NewComp(QStringLiteral("桥架"));
    TCaSectionShape* section = DrawLine(run, 100);
    // The related objects are walked as a chain: null gives the first one, the shape, then the
    // shape gives the component, and the component ends the walk with null.
    TObject* shape = section->QueryRelativeObject(nullptr);
    EXPECT_EQ(shape, section->GetDigitizerShape());
    EXPECT_EQ(section->QueryRelativeObject(shape), run);
    EXPECT_EQ(section->QueryRelativeObject(run), nullptr);
    EXPECT_FALSE(section->Equals(section)) << "a section equals no object";

    TTestProject other;
    EXPECT_EQ(section->AddToProject(&other, nullptr, nullptr), nullptr) << "its list cannot place a copy there";
    TCaSectionShape counterpart;
    // Registers the counterpart as what the section has become in the other project. From then on
    // that object is returned and no copy is attempted.
    other.AddMark(section, &counterpart);
    EXPECT_EQ(section->AddToProject(&other, nullptr, nullptr), &counterpart);

    TCaCompParam* total = run->GetParamList()->GetItemByCode(QStringLiteral("总线长"));
    // Without a target the copy belongs to the caller, so it is held in a unique_ptr.
    std::unique_ptr<TObject> copy(total->AddToProject(&other, nullptr, nullptr));
    ASSERT_NE(copy, nullptr);
    // The copy has to keep its class, or it would no longer read its value from the drawing.
    EXPECT_EQ(copy->ClassName(), "TCaDigitizerParam");
    EXPECT_EQ(total->AddToProject(&other, nullptr, run), nullptr) << "only a digitizer parameter is placed";
}
