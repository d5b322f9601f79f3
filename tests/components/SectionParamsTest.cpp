// A section keeps its standard parameters without making them until they are asked for: what
// it answers, and the list it then makes, match a section that held its list from the start,
// whatever the section went through before.
#include "SectionTestSupport.h"
#include <QRegularExpression>
#include <functional>

namespace {

// Takes twin sections through the same calls, one that makes its parameter list before it is
// attached and one that is not asked for it, and compares what the two answer, store and list. The
// order of the comparisons matters: Dump needs the list and so makes it, which is why the answers
// and the stored text of a section without a list are taken before its first Dump. The tests share
// the precision entry ParamValue of the project FPrj, so code that sets it removes it again.
// Sections drawn on one component also affect each other, because a drawing tells the component's
// sections of a change.
class SectionParamsTest : public SectionTest {
protected:
    // A line of ALength drawn for AComp; with AEager the section makes its list before it is
    // attached, so it never goes without one.
    TCaSectionShape* DrawLineAs(TCaComponent* AComp, double ALength, bool AEager)
    {
        // The list is made inside the callback and not on the returned section, since by then the
        // section would already have been attached without one.
        return AttachOnLine(AComp, ALength, [AEager](TCaSectionShape& s) {
            if (AEager)
                (void)s.GetParamList();
        });
    }
    // Everything a parameter list shows of itself and its parameters.
    static QStringList Dump(TCaSectionShapeParamList* AList)
    {
        // The first entry describes the list itself and each later one a parameter, in list order.
        // A caller that wants to compare parameters alone drops the first entry with mid(1).
        QStringList out;
        out << QStringLiteral("list %1 %2 %3 %4").arg(AList->Count()).arg(AList->Calced()).arg(AList->GetInCalc())
                   .arg(AList->GetCode() + AList->GetName());
        for (int i = 0; i < AList->Count(); ++i) {
            TCaSectionShapeParam* p = AList->GetParam(i);
            // The expression object is read beside the parameter's own getters, so two parameters
            // that show the same text over a different inner state do not pass as equal.
            const TCaExpr* e = p->GetParamExprObj();
            out << QStringList{p->ClassName(), p->GetCode(), p->GetName(), p->GetGroup(),
                               QString::number(p->GetParamType()), p->GetParamExpr(), p->GetDefExpr(),
                               e->GetExpr(), QString::number(e->GetValue()), QString::number(e->GetCalced()),
                               QString::number(p->Calced()), QString::number(p->ErrType()), p->ErrProp(),
                               QString::number(p->GetScriptResult()), QString::number(p->GetIsSumItem()),
                               QString::number(p->GetISLock()), QString::number(p->GetDigits()),
                               p->GetDigitizerCode(), p->GetUnits(), QString::number(p->GetDispExprType()),
                               p->GetAdjTag(), p->GetCalcScript(), p->GetParamResult()}
                       .join(QLatin1Char('|'));
        }
        return out;
    }
    // What the section answers without its list, under several precisions of a value.
    QStringList Answers(TCaSectionShape* ASection)
    {
        // The calculated state is read before the factors, so it shows what the history left
        // behind and not what the reads below might change.
        QStringList out{ASection->GetName(), ASection->GetLayType(), QString::number(ASection->Calced())};
        // -99 is no precision here but the mark for a pass without any entry; the passes after it
        // set -3, 0 and 1.
        for (int digits : {-99, -3, 0, 1}) {
            if (digits == -99)
                FPrj->FPrecisions.remove(QStringLiteral("ParamValue"));
            else
                FPrj->FPrecisions[QStringLiteral("ParamValue")] = digits;
            out << QStringLiteral("%1 %2 %3")
                       .arg(ASection->GetAreaModulusValue())
                       .arg(ASection->GetLineModulusValue())
                       .arg(ASection->GetPointModulusValue());
        }
        // Without this the last digits, 1, would stay in the project and round the values of
        // whatever the test reads next.
        FPrj->FPrecisions.remove(QStringLiteral("ParamValue"));
        return out;
    }
    // The stored section without what tells two sections apart (identifiers, shape path).
    static QString Stored(TCaSectionShape* ASection)
    {
        // The blank before the name is part of the match, so an attribute whose name merely ends
        // in ID stays. For example, ' ID="12" Loop="WL1"' becomes ' Loop="WL1"'.
        static const QRegularExpression ids(QStringLiteral(" (ID|DSIDP)=\"[^\"]*\""));
        return QString::fromUtf8(Write(ASection)).remove(ids);
    }
};

} // namespace

TEST_F(SectionParamsTest, AnySequenceOfCallsEndsAsWithTheListMadeFirst)
{
    // APlain: the twin that keeps to the list's own calls (a copy from a section with its list).
    using TStep = TSectionStep;
    // A step gets the section to change, the source for a copy, and whether the section is the
    // twin with its list. Steps that need only the first leave the others unnamed.
    const TStep calc = [](TCaSectionShape* s, TCaSectionShape*, bool) { s->Calc(); };
    // The owner is given as the sender, so the section sees the message as one that comes down to
    // it from above.
    const TStep changed = [](TCaSectionShape* s, TCaSectionShape*, bool) { s->Notify(s->GetOwner(), downMsg); };
    const TStep copy = [](TCaSectionShape* s, TCaSectionShape* src, bool plain) {
        // For the twin with its list the source makes its own first, so that copy runs from list
        // to list. The other twin copies from the source as its history left it.
        if (plain)
            (void)src->GetParamList();
        s->Assign(src);
    };
    const TStep ask = [](TCaSectionShape* s, TCaSectionShape*, bool) { (void)s->GetParamList(); };
    // The two names differ only in the zero before the point. A factor read as .5 is written as
    // 0.5 further down, so names with such a number check that both twins treat the text alike.
    const TStep rename = [](TCaSectionShape* s, TCaSectionShape*, bool) { s->SetName(QStringLiteral("灯.5")); };
    const TStep renameCase = [](TCaSectionShape* s, TCaSectionShape*, bool) { s->SetName(QStringLiteral("灯0.5")); };
    const TStep layType = [](TCaSectionShape* s, TCaSectionShape*, bool) { s->SetLayType(QStringLiteral("明敷")); };
    const TStep read = [](TCaSectionShape* s, TCaSectionShape*, bool) {
        // One factor is given as 1 and the other two are missing, so an explicit standard factor
        // and an absent one are both covered.
        s->ReadAttributes(TCaSAXAttributes{{QStringLiteral("ID"), QStringLiteral("77")},
                                           {QStringLiteral("AreaModulus"), QStringLiteral("1")},
                                           {QStringLiteral("Loop"), QStringLiteral("WL1")}});
    };
    const TStep readFactor = [](TCaSectionShape* s, TCaSectionShape*, bool) {
        // The factor differs from the standard 1 and lacks its leading zero, so the twins have to
        // agree on the stored text as well as on the value.
        s->ReadAttributes(TCaSAXAttributes{{QStringLiteral("ID"), QStringLiteral("78")},
                                           {QStringLiteral("LineModulus"), QStringLiteral(".5")}});
    };
    // Each history has its name, the steps for the source and the steps for both twins. The source
    // steps must not contain a copy, because they run with a null source.
    const std::vector<TSectionHistory> cases = {
        {"new", {}, {}},
        {"calculated", {}, {calc}},
        {"calculated, then told of a change", {}, {calc, changed}},
        {"told of a change before a calculation", {}, {changed}},
        {"calculated again after a change", {}, {calc, changed, calc}},
        {"renamed (a bare point number, then only its case)", {}, {rename, renameCase, calc}},
        {"given a laying mode it has no parameter for", {}, {layType}},
        {"read with factors of 1", {}, {changed, read}},
        {"read with a factor of .5", {}, {calc, readFactor, calc}},
        {"copied from a new section", {}, {calc, copy}},
        {"copied from a calculated section", {calc}, {copy}},
        {"copied from a section told of a change", {calc, changed}, {calc, copy, calc}},
        {"copied from a section with a factor", {readFactor}, {copy}},
        {"asked for its list, then copied from a calculated section", {calc}, {calc, ask, copy}},
        {"asked for its list, then copied from a new section", {}, {ask, calc, copy}},
    };
    FPrj->FPrjUnits = QStringLiteral("米");
    TCaComponent* run = NewComp(QStringLiteral("桥架"));
    // Each history runs twice, with a source that made its list early and with one that did not,
    // as a copy may start from either.
    for (const TSectionHistory& c : cases)
        for (bool sourceEager : {false, true}) {
            SCOPED_TRACE(std::string(c.Name) + (sourceEager ? ", source with its list" : ""));
            TCaSectionShape* source = DrawLineAs(run, 40, sourceEager);
            TCaSectionShape* lazy = DrawLineAs(run, 100, false);
            TCaSectionShape* eager = DrawLineAs(run, 100, true);
            // After the drawing, which tells every section of the component of a change.
            for (const TStep& step : c.Source)
                step(source, nullptr, false);
            // The section without a list goes first in every step. The other twin's copy makes the
            // source's list, and after that there would be no source without a list left to copy
            // from.
            for (const TStep& step : c.Steps) {
                step(lazy, source, false);
                step(eager, source, true);
            }
            // Compared before the Dump below, which makes the missing list and with it ends the
            // state under test.
            EXPECT_EQ(Answers(lazy), Answers(eager));
            EXPECT_EQ(Stored(lazy), Stored(eager));
            EXPECT_EQ(Dump(lazy->GetParamList()), Dump(eager->GetParamList()));
            EXPECT_EQ(Answers(lazy), Answers(eager)) << "and the same with the list made";
        }
}

// The twin with its list serves as the reference, and the test never asks the other one for its
// list. Comparing for exact equality requires both ways to round to the same double, not just to a
// close one.
TEST_F(SectionParamsTest, FactorsWithoutTheListAreTheListsUnderEveryPrecision)
{
    TCaComponent* run = NewComp(QStringLiteral("桥架"));
    TCaSectionShape* lazy = DrawLineAs(run, 100, false);
    TCaSectionShape* eager = DrawLineAs(run, 100, true);
    // Coarse precisions round the factor "1" away; out-of-range ones wrap as the rounding's
    // digits do.
    for (int digits : {-128, -20, -16, -15, -10, -3, -2, -1, 0, 1, 2, 5, 22, 23, 127, 128, 200, 255, 256, 300, -129}) {
        // The digits lie on both sides of the limits of 8-bit numbers: taken as a signed 8-bit
        // number, 128 would be -128 and 300 would be 44.
        FPrj->FPrecisions[QStringLiteral("ParamValue")] = digits;
        SCOPED_TRACE(digits);
        for (auto value : {&TCaSectionShape::GetAreaModulusValue, &TCaSectionShape::GetLineModulusValue,
                           &TCaSectionShape::GetPointModulusValue})
            EXPECT_EQ((lazy->*value)(), (eager->*value)());
    }
    FPrj->FPrecisions.remove(QStringLiteral("ParamValue"));
    // With the entry gone the factor is exactly 1 again, so no rounded answer of the loop was
    // kept.
    EXPECT_EQ(lazy->GetLineModulusValue(), 1);
}

// Sections of one component go through an edit, a renaming and copies, to show that a change to
// one section's parameters stays with that section.
TEST_F(SectionParamsTest, AnEditedParameterIsThatSectionsOnly)
{
    TCaComponent* run = NewComp(QStringLiteral("桥架"));
    TCaSectionShape* first = DrawLine(run, 100);
    TCaSectionShape* second = DrawLine(run, 50);
    TCaSectionShape* third = DrawLine(run, 10);
    // Calculated before the edit, so the sections have settled values that a wrongly shared
    // parameter would disturb.
    run->GetSectionShapeList()->Calc();
    second->GetParamList()->SetParamExpr(ModulusCodeLine, QStringLiteral("2"));
    // The edited parameter is calculated by itself, so the new factor counts without a calculation
    // of the whole list.
    second->GetParamList()->GetItemByCode(ModulusCodeLine)->Calc();
    EXPECT_EQ(first->GetLineModulusValue(), 1);
    EXPECT_EQ(second->GetLineModulusValue(), 2);
    EXPECT_EQ(third->GetParamList()->GetParamExprByCode(ModulusCodeLine), "1");
    // 100 + 100 + 10 = 210: the factor 2 doubles the middle section alone.
    EXPECT_EQ(run->GetLinearTotal(), 100 + 2 * 50 + 10);
    // The new name has to reach sections in different states: one not asked for its list, one with
    // an edited factor and one whose list was only read.
    run->SetName(QStringLiteral("线槽"));
    for (TCaSectionShape* s : {first, second, third})
        EXPECT_EQ(s->GetName(), "线槽");

    // A copy takes the edited factor, and an edit of the copy leaves its source.
    TCaSectionShape* copy = DrawLine(run, 100);
    // The copy receives the factor 2 by way of the parameters; its own shape was drawn with a
    // length of 100.
    copy->Assign(second);
    EXPECT_EQ(copy->GetLineModulusValue(), 2);
    copy->GetParamList()->SetParamExpr(ModulusCodeLine, QStringLiteral("3"));
    copy->GetParamList()->GetItemByCode(ModulusCodeLine)->Calc();
    EXPECT_EQ(second->GetLineModulusValue(), 2);
    EXPECT_EQ(copy->GetLineModulusValue(), 3);
    // A standard section copied over an edited one gives up the edit.
    copy->Assign(first);
    EXPECT_EQ(copy->GetLineModulusValue(), 1);
    // The first entry is left out because it holds the calculation state of the lists, which may
    // differ. The rest can match only because both sections are 100 long: the measured parameters
    // are read live from the section.
    EXPECT_EQ(Dump(copy->GetParamList()).mid(1), Dump(first->GetParamList()).mid(1));
}

// One section keeps its standard factors and one has an edited area factor, and both go through
// writing and reading into a second component.
TEST_F(SectionParamsTest, SavedAndReadSectionsWriteTheSameBytesAndReadTheirFactors)
{
    TCaComponent* run = NewComp(QStringLiteral("桥架"));
    TCaSectionShape* plain = DrawLine(run, 100);
    TCaSectionShape* factor = DrawLine(run, 50);
    factor->GetParamList()->SetParamExpr(ModulusCodeArea, QStringLiteral("1.5"));
    factor->GetParamList()->GetItemByCode(ModulusCodeArea)->Calc();
    run->Calc();
    const QByteArray bytes = Write(run->GetSectionShapeList());
    // The search text holds the three attributes side by side, so it checks their order and the
    // short form 1 as well as the values.
    EXPECT_TRUE(bytes.contains("AreaModulus=\"1\" LineModulus=\"1\" PointModulus=\"1\""));
    EXPECT_TRUE(bytes.contains("AreaModulus=\"1.5\" LineModulus=\"1\" PointModulus=\"1\""));

    TCaComponent* reopened = NewComp(QStringLiteral("桥架"));
    SAXReadBytes(bytes, reopened->GetSectionShapeList());
    ASSERT_EQ(reopened->GetSectionShapeList()->Count(), 2);
    // Written before the read sections are calculated: what was read has to be enough to give the
    // same bytes.
    EXPECT_EQ(Write(reopened->GetSectionShapeList()), bytes);
    reopened->GetSectionShapeList()->Calc();
    // Both sides are calculated again, so that the texts compared next come from sections in the
    // same state.
    run->GetSectionShapeList()->Calc();
    // Nothing is drawn for the second component. Its total of 150 has to come from the shapes the
    // stored sections refer to.
    EXPECT_EQ(reopened->GetLinearTotal(), run->GetLinearTotal());
    EXPECT_EQ(Write(reopened->GetSectionShapeList()), Write(run->GetSectionShapeList())) << "calculated both";
    TCaSectionShape* readPlain = reopened->GetSectionShapeList()->GetSection(0);
    TCaSectionShape* readFactor = reopened->GetSectionShapeList()->GetSection(1);
    // The factors are asked for before the Dump calls below make the test's first request for the
    // lists of the read sections.
    EXPECT_EQ(readFactor->GetAreaModulusValue(), 1.5);
    EXPECT_EQ(readPlain->GetAreaModulusValue(), 1);
    EXPECT_EQ(Dump(readPlain->GetParamList()), Dump(plain->GetParamList()));
    EXPECT_EQ(Dump(readFactor->GetParamList()), Dump(factor->GetParamList()));
}

TEST_F(SectionParamsTest, ARestoredSectionGetsTheParametersOfANewOne)
{
    TCaComponent* run = NewComp(QStringLiteral("桥架"));
    DrawLine(run, 100);
    DrawLine(run, 50);
    TCaSectionShapeList* list = run->GetSectionShapeList();
    TCaSectionShapeListMemenTo snapshot;
    snapshot.MemenTo(list);
    // Kept as text because the section itself is deleted next; the restored one is found again by
    // its position.
    const QString before = Stored(list->GetSection(1));
    list->Delete(1);
    snapshot.RestoreTo(list);
    ASSERT_EQ(list->Count(), 2);
    EXPECT_EQ(Stored(list->GetSection(1)), before);
    // Drawn only after the restoring, which would remove a section added since the snapshot. The
    // length of 50 is that of the deleted section, so the live measures agree.
    TCaSectionShape* fresh = DrawLineAs(run, 50, true);
    TCaSectionShape* restored = list->GetSection(1);
    EXPECT_EQ(Answers(restored), Answers(fresh));
    EXPECT_EQ(Dump(restored->GetParamList()), Dump(fresh->GetParamList()));
}

// The component's characteristic parameters are copied when a section is attached: later
// changes of the component reach neither sections made with the copies nor ones made without.
TEST_F(SectionParamsTest, CharacteristicParametersAreTheOnesOfTheAttachTime)
{
    // One pair of twins is attached before the component gets the parameter and one pair after it.
    TCaComponent* run = NewComp(QStringLiteral("桥架"));
    TCaSectionShape* before = DrawLineAs(run, 10, false);
    TCaSectionShape* beforeEager = DrawLineAs(run, 10, true);
    TCaCompParamList* params = run->GetParamList();
    ASSERT_NE(params->AddParam(QStringLiteral("宽度"), QStringLiteral("宽度"), QStringLiteral("200"), false,
                               ParamGroupCharacter, ptNumber, pitCommon, etEditBox),
              nullptr);
    // This pair is attached while the expression is 200. The later change to 300 must not show in
    // either section.
    TCaSectionShape* after = DrawLineAs(run, 10, false);
    TCaSectionShape* afterEager = DrawLineAs(run, 10, true);
    params->SetParamExpr(QStringLiteral("宽度"), QStringLiteral("300"));
    // A calculation gives the sections an occasion to fetch the component's parameters again, and
    // neither kind may use it.
    for (TCaSectionShape* s : {before, beforeEager, after, afterEager})
        s->Calc();
    EXPECT_EQ(Dump(before->GetParamList()), Dump(beforeEager->GetParamList()));
    // -1 means the code is not in the list: a parameter added later does not reach a section
    // already attached.
    EXPECT_EQ(before->GetParamList()->IndexOfCode(QStringLiteral("宽度")), -1);
    EXPECT_EQ(Dump(after->GetParamList()), Dump(afterEager->GetParamList()));
    EXPECT_EQ(after->GetParamList()->GetParamExprByCode(QStringLiteral("宽度")), "200");
}

// Sections on several threads at once, as the open builds them: each makes, calculates and
// reads its own, the precision sample they share is only read.
TEST_F(SectionParamsTest, SectionsOnSeveralThreadsAnswerAsOnOne)
{
    // The lambda captures nothing and each section lives on its thread's own stack, so the runs
    // can be compared by the text they return.
    const auto work = [] {
        QStringList out;
        for (int i = 0; i < 200; ++i) {
            TCaSectionShape section;
            // The names repeat as 灯0, 灯1 and 灯2, so several threads work with equal texts at the
            // same time.
            section.SetName(QStringLiteral("灯%1").arg(i % 3));
            section.Calc();
            out << QString::number(section.GetLineModulusValue()) + section.GetName();
            // Of the 200 sections only numbers 0, 50, 100 and 150 are asked for their list; the
            // others answer without that request.
            if (i % 50 == 0)
                out << Dump(section.GetParamList());
        }
        return out;
    };
    ExpectSameOnFourThreads(work);
}

// Without its factor parameter a section writes the factor it read last, as its expression
// stored it; a copy takes the parameters but not what was read.
TEST_F(SectionParamsTest, WithoutItsFactorParameterASectionWritesTheFactorItRead)
{
    TCaComponent* run = NewComp(QStringLiteral("桥架"));
    // Cuts the three factor attributes out of the written section. Without a match the captured
    // text is empty, so a missing attribute fails the comparison.
    const auto written = [this](TCaSectionShape* s) {
        static const QRegularExpression factors(QStringLiteral("AreaModulus=\"[^\"]*\" LineModulus=\"[^\"]*\" "
                                                               "PointModulus=\"[^\"]*\""));
        return factors.match(QString::fromUtf8(Write(s))).captured();
    };
    // The code must still be in the list, because IndexOfCode gives -1 for one that is not there.
    const auto drop = [](TCaSectionShape* s, const QString& ACode) {
        TCaSectionShapeParamList* params = s->GetParamList();
        params->Delete(params->IndexOfCode(ACode));
    };
    TCaSectionShape* plain = DrawLine(run, 10);
    // A read without factor attributes counts as a read of 1 for all three, and that is what
    // appears once the parameter is gone.
    plain->ReadAttributes(TCaSAXAttributes{{QStringLiteral("ID"), QStringLiteral("70")}});
    drop(plain, ModulusCodeLine);
    EXPECT_EQ(written(plain), "AreaModulus=\"1\" LineModulus=\"1\" PointModulus=\"1\"");

    TCaSectionShape* read = DrawLine(run, 10);
    read->ReadAttributes(TCaSAXAttributes{{QStringLiteral("ID"), QStringLiteral("71")},
                                          {QStringLiteral("AreaModulus"), QStringLiteral("2")},
                                          {QStringLiteral("LineModulus"), QStringLiteral(".5")}});
    // The parameters still exist here. The factor read as .5 comes out as 0.5, and the point
    // factor that was not given as 1.
    EXPECT_EQ(written(read), "AreaModulus=\"2\" LineModulus=\"0.5\" PointModulus=\"1\"");
    // The copied parameters all hold 1, while the section still remembers 2 and .5 from its own
    // read.
    read->Assign(DrawLine(run, 10));
    EXPECT_EQ(written(read), "AreaModulus=\"1\" LineModulus=\"1\" PointModulus=\"1\"") << "the copied parameters";
    // Dropping the line and area parameters brings the remembered 2 and 0.5 to light; the point
    // factor still has its parameter.
    drop(read, ModulusCodeLine);
    drop(read, ModulusCodeArea);
    EXPECT_EQ(written(read), "AreaModulus=\"2\" LineModulus=\"0.5\" PointModulus=\"1\"");
    // A new read replaces the remembered factors even where the attributes are missing, so 2 and
    // 0.5 do not linger.
    read->ReadAttributes(TCaSAXAttributes{{QStringLiteral("ID"), QStringLiteral("71")}});
    EXPECT_EQ(written(read), "AreaModulus=\"1\" LineModulus=\"1\" PointModulus=\"1\"") << "read again without factors";
}
