// The stored form of a component's sections: "SSLIST" with its "SShape" elements and their
// "AdjustExprList"; written, read back and written again with the same bytes.
#include "SectionTestSupport.h"
#include "BusiModel/foundation/unCaExceptions.h"

namespace {

// Supplies a component whose second section departs from the first in flags, loop, line factor and
// corrections, so an attribute that is dropped or swapped between sections shows up in the written
// text.
class SectionXmlTest : public SectionTest {
protected:
    // Two sections of a run: one plain, one on a deduction with a factor, a system number
    // that needs escaping and a correction per part.
    TCaComponent* TwoSections()
    {
        TCaComponent* run = NewComp(QStringLiteral("桥架"));
        DrawLine(run, 100);
        TCaSectionShape* second = DrawLine(run, 50);
        second->SetIsAdded(false);
        second->SetIsSelected(true);
        second->SetLoop(QStringLiteral("WL<1>&\"2\""));
        // The factor takes two steps: the expression is set as text, then Calc evaluates it. It is
        // stored as LineModulus="2", while the area and point factors stay at 1.
        second->GetParamList()->SetParamExpr(ModulusCodeLine, QStringLiteral("2"));
        second->GetParamList()->GetItemByCode(ModulusCodeLine)->Calc();
        // The part identifier and the name are joined into the correction's code: "弯头" and "P&1"
        // give "弯头P&1", which is stored with the ampersand escaped.
        second->GetAdjustExprList()->SetAdjustExpr(QStringLiteral("P&1"), QStringLiteral("0.5"), QStringLiteral("弯头"));
        // Index 1 is the correction just added, because the list already holds the default "调整值"
        // at index 0. The blanks around +1 must survive, so trimming the tag would fail the
        // comparison.
        second->GetAdjustExprList()->GetAdjust(1)->SetAdjTag(QStringLiteral(" +1 "));
        return run;
    }
};

} // namespace

TEST_F(SectionXmlTest, TwoSectionsAreWrittenAsExpected)
{
    TCaComponent* run = TwoSections();
    TCaSectionShapeList* list = run->GetSectionShapeList();
    TCaSectionShape* a = list->GetSection(0);
    TCaSectionShape* b = list->GetSection(1);
    // The default correction, expected at the head of both sections' lists. The two blanks after
    // EXPR belong to the stored form.
    const QString adjustA = QStringLiteral(
        "<AdjustExpr NM=\"调整值\" PID=\"\" CA=\"F\" ParamType=\"TCaAdjustExpr\" DE=\"\" CS=\"\" CD=\"调整值\" IS=\"F\" "
        "DET=\"0\" PT=\"1\" ET=\"0\" EP=\"\" AT=\"\" LK=\"F\" GP=\"\" UT=\"米\" DIT=\"2\" DGC=\"\">"
        "<EXPR  EX=\"0\" VL=\"0\" CA=\"F\"></EXPR></AdjustExpr>");
    // Identifiers and shape paths are taken from the live objects, so the text does not depend on
    // the numbers handed out at run time. Each arg call applies only to its own literal, which is
    // why %1 can be used again in every part.
    const QString expected =
        QStringLiteral("<SSLIST ID=\"%1\">").arg(list->GetID()) +
        QStringLiteral("<SShape IAD=\"T\" ISD=\"F\" ID=\"%1\" DSIDP=\"%2\" AreaModulus=\"1\" LineModulus=\"1\" "
                       "PointModulus=\"1\" Loop=\"\"><AdjustExprList ID=\"%3\">")
            .arg(a->GetID(), a->GetDrawShapeIdPath(), a->GetAdjustExprList()->GetID()) +
        adjustA + QStringLiteral("</AdjustExprList></SShape>") +
        QStringLiteral("<SShape IAD=\"F\" ISD=\"T\" ID=\"%1\" DSIDP=\"%2\" AreaModulus=\"1\" LineModulus=\"2\" "
                       "PointModulus=\"1\" Loop=\"WL&lt;1&gt;&amp;&quot;2&quot;\"><AdjustExprList ID=\"%3\">")
            .arg(b->GetID(), b->GetDrawShapeIdPath(), b->GetAdjustExprList()->GetID()) +
        adjustA +
        QStringLiteral(
            "<AdjustExpr NM=\"弯头P&amp;1\" PID=\"P&amp;1\" CA=\"T\" ParamType=\"TCaAdjustExpr\" DE=\"\" CS=\"\" "
            "CD=\"弯头P&amp;1\" IS=\"F\" DET=\"0\" PT=\"1\" ET=\"0\" EP=\"\" AT=\" +1 \" LK=\"F\" GP=\"\" UT=\"米\" "
            "DIT=\"2\" DGC=\"\"><EXPR  EX=\"0.5\" VL=\"0.5\" CA=\"T\"></EXPR></AdjustExpr>") +
        QStringLiteral("</AdjustExprList></SShape></SSLIST>");
    // The whole text is compared, so attribute order and spacing count as well as the values.
    EXPECT_EQ(QString::fromUtf8(Write(list)), expected);
}

TEST_F(SectionXmlTest, AWrittenListReadsBackEqualAndWritesTheSameBytes)
{
    TCaComponent* run = TwoSections();
    const QByteArray bytes = Write(run->GetSectionShapeList());

    // The copy lives in the same project as the original, which still holds the same identifiers.
    // The read must keep the stored ones all the same, or the second write would differ.
    TCaComponent* copy = NewComp(QStringLiteral("桥架"));
    TCaSectionShapeList* read = copy->GetSectionShapeList();
    SAXReadBytes(bytes, read);
    EXPECT_EQ(Write(read), bytes);
    ASSERT_EQ(read->Count(), 2);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        TCaSectionShape* was = run->GetSectionShapeList()->GetSection(i);
        TCaSectionShape* back = read->GetSection(i);
        EXPECT_EQ(back->GetID(), was->GetID());
        EXPECT_EQ(back->GetIsAdded(), was->GetIsAdded());
        EXPECT_EQ(back->GetIsSelected(), was->GetIsSelected());
        EXPECT_EQ(back->GetDrawShapeIdPath(), was->GetDrawShapeIdPath());
        EXPECT_EQ(back->GetLoop(), was->GetLoop());
        EXPECT_EQ(back->GetLineModulusValue(), was->GetLineModulusValue());
        TCaAdjustExprList* adjusts = back->GetAdjustExprList();
        // A new section starts with a default correction, and the stored list contains one too.
        // The stored list has to take its place: the counts stay 1 and 2, where adding to the
        // default would give 2 and 3.
        ASSERT_EQ(adjusts->Count(), was->GetAdjustExprList()->Count()) << "no second 调整值";
        EXPECT_EQ(adjusts->GetID(), was->GetAdjustExprList()->GetID());
        for (int j = 0; j < adjusts->Count(); ++j) {
            TCaAdjustExpr* x = was->GetAdjustExprList()->GetAdjust(j);
            TCaAdjustExpr* y = adjusts->GetAdjust(j);
            EXPECT_EQ(y->GetCode(), x->GetCode());
            // The name is compared with the code because NM and CD carry the same text in the
            // stored form.
            EXPECT_EQ(y->GetName(), x->GetCode());
            EXPECT_EQ(y->GetPartsID(), x->GetPartsID());
            EXPECT_EQ(y->GetParamExpr(), x->GetParamExpr());
            EXPECT_EQ(y->GetUnits(), x->GetUnits());
            EXPECT_EQ(y->GetParamType(), x->GetParamType());
            EXPECT_EQ(y->GetAdjTag(), x->GetAdjTag());
        }
    }
    // The stored path must lead back to the very shape object the original section uses, hence the
    // comparison of pointers.
    EXPECT_EQ(read->GetSection(1)->GetDigitizerShape(), run->GetSectionShapeList()->GetSection(1)->GetDigitizerShape());
}

TEST_F(SectionXmlTest, AFactorSetByTheUserSurvivesWriteAndRead)
{
    TCaComponent* run = NewComp(QStringLiteral("桥架"));
    TCaSectionShape* section = DrawLine(run, 100);
    section->GetParamList()->SetParamExpr(ModulusCodeLine, QStringLiteral("2"));
    section->GetParamList()->GetItemByCode(ModulusCodeLine)->Calc();
    // Length 100 times factor 2, checked before writing so that a later 200 can only be judged
    // against a working original.
    ASSERT_EQ(run->GetLinearTotal(), 200);
    const QByteArray bytes = Write(run->GetSectionShapeList());

    TCaComponent* reopened = NewComp(QStringLiteral("桥架"));
    SAXReadBytes(bytes, reopened->GetSectionShapeList());
    // Section parameters have no elements of their own in the stored form, so the expression has
    // to be rebuilt from the LineModulus attribute. The total is then expected without a call to
    // Calc here.
    EXPECT_EQ(reopened->GetSectionShapeList()->GetSection(0)->GetParamList()->GetParamExprByCode(ModulusCodeLine), "2");
    EXPECT_EQ(reopened->GetLinearTotal(), 200);

    // Files holding "1", or none, read as before.
    TCaComponent* old = NewComp(QStringLiteral("桥架"));
    // Only identifiers and the shape path are given; flags, factors, loop and corrections must
    // come from defaults. The path points at the line drawn above, so the total is 100 times 1.
    SAXReadBytes(QByteArrayLiteral("<SSLIST ID=\"900\"><SShape ID=\"901\" DSIDP=\"") +
                     section->GetDrawShapeIdPath().toUtf8() + QByteArrayLiteral("\"></SShape></SSLIST>"),
                 old->GetSectionShapeList());
    TCaSectionShape* plain = old->GetSectionShapeList()->GetSection(0);
    ASSERT_NE(plain, nullptr);
    EXPECT_TRUE(plain->GetIsAdded());
    EXPECT_EQ(plain->GetLineModulusValue(), 1);
    EXPECT_EQ(plain->GetAdjustExprList()->Count(), 1) << "the default correction when none is stored";
    EXPECT_EQ(old->GetLinearTotal(), 100);
}

TEST_F(SectionXmlTest, AMissingIdentifierFailsTheRead)
{
    // In order: no list ID, no section ID, an ID that is not a number, no correction list ID, a
    // correction without NM, and one without PT. The outer elements of the later texts have their
    // IDs, so the read gets as far as the inner flaw.
    const char* damaged[] = {
        "<SSLIST><SShape ID=\"2\"></SShape></SSLIST>",
        "<SSLIST ID=\"1\"><SShape IAD=\"T\"></SShape></SSLIST>",
        "<SSLIST ID=\"1\"><SShape ID=\"x\"></SShape></SSLIST>",
        "<SSLIST ID=\"1\"><SShape ID=\"2\"><AdjustExprList></AdjustExprList></SShape></SSLIST>",
        "<SSLIST ID=\"1\"><SShape ID=\"2\"><AdjustExprList ID=\"3\"><AdjustExpr PID=\"\" CA=\"F\" DE=\"\" CS=\"\" "
        "CD=\"a\" IS=\"F\" PT=\"1\"></AdjustExpr></AdjustExprList></SShape></SSLIST>",
        "<SSLIST ID=\"1\"><SShape ID=\"2\"><AdjustExprList ID=\"3\"><AdjustExpr NM=\"a\" PID=\"\" CA=\"F\" DE=\"\" "
        "CS=\"\" CD=\"a\" IS=\"F\"></AdjustExpr></AdjustExprList></SShape></SSLIST>",
    };
    for (const char* text : damaged) {
        SCOPED_TRACE(text);
        // A new component for each text keeps a partly read list from affecting the next case.
        TCaComponent* comp = NewComp(QStringLiteral("桥架"));
        EXPECT_THROW(SAXReadBytes(QByteArray(text), comp->GetSectionShapeList()), ECaException);
    }
}

TEST_F(SectionXmlTest, SectionParametersAreNeverWrittenButTheirListCanBeRead)
{
    TCaSectionShapeParamList list;
    list.InitSectionShapeParam();
    QBuffer buf;
    buf.open(QIODevice::WriteOnly);
    EXPECT_THROW((void)list.WriteToStream(&buf), ECaException);
    EXPECT_THROW((void)list.GetParam(0)->WriteToStream(&buf), ECaException);

    TCaSectionShapeParamList read;
    // Of the four CP elements, the one of another class and the one without a class are passed
    // over, leaving x and y. The malformed DET and ET values must not fail the read.
    SAXReadBytes(QByteArrayLiteral(
                     "<ParamList CA=\"F\"><CP ParamType=\"TCaSectionShapeParam\" CA=\"F\" DE=\"2\" CS=\"\" CD=\"x\" "
                     "IS=\"F\" PT=\"1\" DET=\"z\" ET=\"9x\" GP=\"组\"><EXPR  EX=\"[y]*2\" VL=\"0\" CA=\"F\"></EXPR></CP>"
                     "<CP ParamType=\"TCaCompParam\" CD=\"skipped\"/><CP CD=\"no class\"/>"
                     "<CP ParamType=\"TCaSectionShapeParam\" CA=\"F\" DE=\"\" CS=\"\" CD=\"y\" IS=\"F\" PT=\"1\">"
                     "<EXPR  EX=\"4\" VL=\"0\" CA=\"F\"></EXPR></CP></ParamList>"),
                 &read);
    ASSERT_EQ(read.Count(), 2);
    TCaSectionShapeParam* x = read.GetItemByCode(QStringLiteral("x"));
    // Without NM the name falls back to the code; likewise the unreadable DET gives the default
    // display type, and y's absent GP gives the group "其它".
    EXPECT_EQ(x->GetName(), "x");
    EXPECT_EQ(x->GetDispExprType(), deDefDisp);
    EXPECT_EQ(x->GetGroup(), "组");
    EXPECT_EQ(read.GetItemByCode(QStringLiteral("y"))->GetGroup(), "其它");
    // x is listed before y but needs it: y becomes 4 first, then x is 4*2 = 8, replacing the
    // stored 0.
    EXPECT_EQ(read.Calc(), 0);
    EXPECT_EQ(x->GetParamValue(), 8) << "calculated after the parameter it names";
    // This root has neither CA nor parameters, and the read must throw instead of accepting it as
    // an empty list.
    EXPECT_THROW(SAXReadBytes(QByteArrayLiteral("<ParamList></ParamList>"), &read), ECaException);
}
