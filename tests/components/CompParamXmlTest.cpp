/*
 * Checks how a parameter list is written to XML and read back, through a streaming reader and a
 * separate DOM reading. Write() turns a list into bytes and SAXReadBytes fills another list from
 * them; comparing the lists, and then the bytes of a second write, covers both directions.
 * OneParam() and AllRequired build small documents by hand, so that single attributes can be
 * dropped, damaged or added. The readings differ in strictness: the streaming one raises EXMLError
 * for a missing required attribute, while the DOM one takes empty text or keeps the field.
 */
#include "ComponentTestSupport.h"
#include "BusiModel/components/unCaDigitizerParam.h"
#include "BusiModel/foundation/unCaSAXHandler.h"
#include <QBuffer>
#include <QDomDocument>
#include <QRegularExpression>

namespace {

class ParamXmlTest : public ComponentTest {
protected:
    // A failed save is reported with EXPECT, because ASSERT cannot leave a function that returns a
    // value; the test then goes on with whatever bytes were written.
    static QByteArray Write(TCaCompParamList& AList)
    {
        QBuffer buf;
        buf.open(QIODevice::WriteOnly);
        EXPECT_EQ(SaveToXMLStream(&AList, &buf), 0);
        return buf.data();
    }
    // A CPLIST with one parameter whose start tag holds the attributes given.
    static QByteArray OneParam(const QString& AAttrs)
    {
        // The expression refers to [a], which the document does not define, yet carries the value
        // 2 and a calculated flag. Reading 2 back therefore shows that the stored value is taken
        // over.
        return (QStringLiteral("<CPLIST CA=\"T\"><CP ParamType=\"TCaCompParam\" ") + AAttrs +
                QStringLiteral("><EXPR  EX=\"[a]+1\" VL=\"2\" CA=\"T\"></EXPR></CP></CPLIST>"))
            .toUtf8();
    }
};

// Tests split this text at blanks and replace parts of it literally. Keep one blank between
// attributes, none inside a value, and CD, IS and DET next to each other. PET, PIT, NT, DDI, ISC,
// ICD and ICK are absent because they have defaults.
const QString AllRequired = QStringLiteral(
    "CA=\"T\" DE=\"1\" CS=\"\" CD=\"长度\" IS=\"F\" DET=\"0\" PT=\"1\" ET=\"0\" EP=\"\" AT=\"\" LK=\"F\" GP=\"g\" UT=\"m\" "
    "DIT=\"2\" DGC=\"\"");

} // namespace

TEST_F(ParamXmlTest, AWrittenListReadsBackEqualAndWritesTheSameBytes)
{
    FList->InitCompParam();
    // Code, expression, script and tag contain characters that XML reserves, and the script also
    // has the comma and line break that matter to its one-line written form.
    TCaCompParam* p = AddNumber("长<度>", "[安装高度]*2 & \"x\"");
    p->SetCalcScript("a = 1\nb,c\n\"q\"");
    p->SetAdjTag(" 1'5 ");
    p->SetUnits("mm");
    p->SetNotes("备注\t1");
    p->SetDropDownItem("水平敷设方式");
    p->SetIsChecked(false);
    p->SetIsChanged(true);
    p->SetDigits(3);
    p->Calc();
    FList->Calc();
    const QByteArray bytes = Write(*FList);

    TCaCompParamList read;
    SAXReadBytes(bytes, &read);
    EXPECT_TRUE(read.Equals(FList));
    ExpectIndexInStep(read);
    EXPECT_EQ(read.GetItemByCode("面积")->ClassName(), "TCaDigitizerParam");
    TCaCompParam* back = read.GetItemByCode("长<度>");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetCalcScript(), "a = 1\nb,c\n\"q\"");
    EXPECT_EQ(back->GetNotes(), "备注\t1");
    EXPECT_FALSE(back->GetIsChecked());
    EXPECT_TRUE(back->GetIsChanged());
    // The written text has no attribute for the name; after reading, it equals the code.
    EXPECT_EQ(back->GetName(), "长<度>");
    EXPECT_EQ(Write(read), bytes);
}

// A read list gives back the spare room of its arrays at its end tag: the same edits on it and
// on the list it was written from keep both alike, with the code index in step.
TEST_F(ParamXmlTest, AReadListTakesEditsAsTheListItWasWrittenFrom)
{
    FList->InitCompParam();
    AddNumber("根数", "3");
    AddNumber("导线长度", "[根数]*2");
    TCaCompParamList read;
    SAXReadBytes(Write(*FList), &read);
    ExpectIndexInStep(read);
    // Both lists go through the same edits in the same order, so any difference at the end comes
    // from how the read list was built.
    for (TCaCompParamList* list : {FList, &read}) {
        SCOPED_TRACE(list == FList ? "written" : "read");
        list->AddParam("X", "X", "[导线长度]+1", false, "计算参数", ptNumber, pitCommon, etEditBox);
        auto p = std::make_unique<TCaCompParam>();
        p->SetOwner(list);
        p->SetCode("Y");
        p->SetName("Y");
        // Inserting at 0 shifts the other parameters, so their positions in the code index have to
        // move along. release() hands the parameter to the list.
        list->Insert(0, p.release());
        list->GetItemByCode("Y")->SetCode("Y2");
        list->GetItemByCode("X")->SetParamExpr("[导线长度]+[根数]");
        list->Remove(list->GetParam(3));
        ExpectIndexInStep(*list);
        list->Calc();
        // 导线长度 is 3*2 = 6, and X adds 根数: 6 + 3 = 9. This holds as long as the parameter removed
        // from position 3 is neither of these two.
        EXPECT_EQ(list->GetItemByCode("X")->GetExprValue(), 9);
    }
    EXPECT_EQ(CodesOf(read), CodesOf(*FList));
    EXPECT_EQ(Write(read), Write(*FList));
}

// Units, group and digitiser code: parameters with the same text hold it once, and each
// parameter's own edits, copies and readings stay its own.
TEST_F(ParamXmlTest, UnitsGroupAndDigitizerCodeStayEachParametersOwn)
{
    TCaCompParam* p = AddNumber("P", "1");
    TCaCompParam* q = AddNumber("Q", "2");
    // Null and empty are distinct: an unset text is null, while setting "" further down gives one
    // that is empty but not null.
    EXPECT_TRUE(p->GetUnits().isNull());
    EXPECT_TRUE(p->GetDigitizerCode().isNull());
    for (TCaCompParam* x : {p, q}) {
        x->SetUnits("m");
        x->SetGroup("计算参数");
        x->SetDigitizerCode("Area");
    }
    // Both parameters held equal texts up to here. Changing one must replace its own text and not
    // alter what the other reads.
    p->SetUnits("mm");
    p->SetGroup("g");
    p->SetDigitizerCode("");
    EXPECT_EQ(p->GetUnits(), "mm");
    EXPECT_EQ(p->GetGroup(), "g");
    EXPECT_TRUE(p->GetDigitizerCode().isEmpty());
    EXPECT_FALSE(p->GetDigitizerCode().isNull());
    EXPECT_EQ(q->GetUnits(), "m");
    EXPECT_EQ(q->GetGroup(), "计算参数");
    EXPECT_EQ(q->GetDigitizerCode(), "Area");
    QVariant units;
    EXPECT_EQ(q->GetProp("Units", units), 0);
    EXPECT_EQ(units.toString(), "m");
    EXPECT_EQ(q->SetProp("DigitizerCode", QStringLiteral("Length")), 0);
    EXPECT_EQ(q->GetDigitizerCode(), "Length");

    // A copy takes the texts and changes them apart from its source.
    TCaCompParam copy;
    copy.Assign(q);
    EXPECT_EQ(copy.GetUnits(), "m");
    EXPECT_EQ(copy.GetGroup(), "计算参数");
    EXPECT_EQ(copy.GetDigitizerCode(), "Length");
    copy.SetUnits(QString());
    EXPECT_TRUE(copy.GetUnits().isNull());
    EXPECT_EQ(q->GetUnits(), "m");

    // Written and read back, each parameter has its own again, in the same bytes.
    const QByteArray bytes = Write(*FList);
    EXPECT_TRUE(bytes.contains("GP=\"g\" UT=\"mm\" DIT=\"2\" DGC=\"\""));
    EXPECT_TRUE(bytes.contains("GP=\"计算参数\" UT=\"m\" DIT=\"2\" DGC=\"Length\""));
    TCaCompParamList read;
    SAXReadBytes(bytes, &read);
    ASSERT_EQ(read.Count(), 2);
    EXPECT_EQ(read.GetItemByCode("P")->GetUnits(), "mm");
    EXPECT_EQ(read.GetItemByCode("P")->GetDigitizerCode(), "");
    EXPECT_EQ(read.GetItemByCode("Q")->GetGroup(), "计算参数");
    EXPECT_EQ(read.GetItemByCode("Q")->GetDigitizerCode(), "Length");
    // Changing the unit to km and back to m has to end in the same bytes, and the list that was
    // written keeps its own unit meanwhile.
    read.GetItemByCode("Q")->SetUnits("km");
    EXPECT_EQ(q->GetUnits(), "m");
    read.GetItemByCode("Q")->SetUnits("m");
    EXPECT_EQ(Write(read), bytes);

    // The DOM reading clears what an element does not carry, as it always did.
    QDomDocument doc;
    ASSERT_TRUE(doc.setContent(QStringLiteral("<CP CD=\"Q\"/>")));
    EXPECT_EQ(q->ReadFromXMLNode(doc.documentElement()), 0);
    EXPECT_TRUE(q->GetUnits().isEmpty());
    EXPECT_TRUE(q->GetGroup().isEmpty());
    EXPECT_TRUE(q->GetDigitizerCode().isEmpty());
    EXPECT_EQ(p->GetUnits(), "mm");
}

TEST_F(ParamXmlTest, TheTextHasTheAttributesInOrderWithEscapedTexts)
{
    TCaCompParamList empty;
    EXPECT_EQ(Write(empty), "<CPLIST CA=\"F\"></CPLIST>");

    TCaCompParam* p = AddText("外径", "a<b");
    p->SetDefExpr("\"d\"");
    // Script lines are joined by commas, and a line with a blank is put in quotes: x y and z
    // become "x y",z. Those quotes are then escaped for the attribute.
    p->SetCalcScript("x y\nz");
    p->SetGroup("g&h");
    // Writing changes the parameter itself: the input type is common before the write and input
    // after it, which is why PIT is 1 in the text.
    EXPECT_EQ(p->GetParamInputType(), pitCommon);
    EXPECT_EQ(QString::fromUtf8(Write(*FList)),
              "<CPLIST CA=\"F\"><CP CA=\"F\" ParamType=\"TCaCompParam\" DE=\"&quot;d&quot;\" CS=\"&quot;x y&quot;,z\" "
              "CD=\"外径\" IS=\"F\" DET=\"0\" PT=\"2\" PET=\"0\" PIT=\"1\" ET=\"0\" EP=\"\" AT=\"\" LK=\"F\" GP=\"g&amp;h\" "
              "UT=\"\" DIT=\"2\" DGC=\"\" NT=\"\" DDI=\"\" ISC=\"F\" ICD=\"F\" ICK=\"T\">"
              "<EXPR  EX=\"a&lt;b\" VL=\"0\" CA=\"F\"></EXPR></CP></CPLIST>");
    EXPECT_EQ(p->GetParamInputType(), pitInput) << "an outer diameter is written as an input parameter";
}

TEST_F(ParamXmlTest, MissingOptionalAttributesReadTheirDefaults)
{
    TCaCompParamList read;
    SAXReadBytes(OneParam(AllRequired), &read);
    ASSERT_EQ(read.Count(), 1);
    TCaCompParam* p = read.GetParam(0);
    EXPECT_TRUE(read.Calced());
    EXPECT_EQ(p->GetCode(), "长度");
    EXPECT_EQ(p->GetParamType(), ptNumber);
    EXPECT_EQ(p->GetParamEditType(), etEditBox);
    EXPECT_EQ(p->GetParamInputType(), pitCommon);
    EXPECT_EQ(p->GetNotes(), "");
    EXPECT_EQ(p->GetDropDownItem(), "");
    EXPECT_FALSE(p->GetIsSumCharacter());
    EXPECT_TRUE(p->GetIsChecked());
    EXPECT_FALSE(p->GetIsChanged());
    EXPECT_EQ(p->GetRealParamExpr(), "[a]+1");
    // The value comes from VL and the calculated flag from CA, without evaluating the expression.
    EXPECT_EQ(p->GetExprValue(), 2);
    EXPECT_TRUE(p->Calced());
    // Optional numbers that are no numbers read their defaults too.
    TCaCompParamList bad;
    // One value is no number and the other is below the range. Both fall back to the default,
    // whereas the same kind of damage in a required number fails the read.
    SAXReadBytes(OneParam(AllRequired + " PET=\"x\" PIT=\"-1\""), &bad);
    EXPECT_EQ(bad.GetParam(0)->GetParamEditType(), etEditBox);
    EXPECT_EQ(bad.GetParam(0)->GetParamInputType(), pitCommon);
    // A reserved length always shows its expression: its DET is not read.
    TCaCompParamList resv;
    QString attrs = AllRequired;
    // DET="x" would raise an error for another code, so a read that succeeds shows that the
    // attribute is passed over here. The replacement needs the exact sequence of the three
    // attributes.
    attrs.replace("CD=\"长度\" IS=\"F\" DET=\"0\"", "CD=\"预留长度\" IS=\"F\" DET=\"x\"");
    SAXReadBytes(OneParam(attrs), &resv);
    EXPECT_EQ(resv.GetParam(0)->GetDispExprType(), deDisp);
}

TEST_F(ParamXmlTest, AMissingRequiredAttributeFailsTheRead)
{
    const char* required[] = {"CA", "DE", "CS", "CD", "IS", "DET", "PT", "ET", "EP", "AT", "LK", "GP", "UT", "DIT", "DGC"};
    for (const char* name : required) {
        SCOPED_TRACE(name);
        QStringList attrs = AllRequired.split(' ');
        // The equals sign belongs to the match: without it, removing DE would take DET along. The
        // CA attributes of the list and the expression stay, so the one missing is the
        // parameter's.
        attrs.erase(std::remove_if(attrs.begin(), attrs.end(),
                                   [&](const QString& a) { return a.startsWith(QString::fromLatin1(name) + '='); }),
                    attrs.end());
        TCaCompParamList read;
        try {
            SAXReadBytes(OneParam(attrs.join(' ')), &read);
            ADD_FAILURE() << "read";
        } catch (const EXMLError& e) {
            EXPECT_TRUE(e.Message().contains(QString::fromLatin1(name))) << e.Message().toStdString();
        }
        EXPECT_EQ(read.Count(), 0) << "the damaged parameter is not kept";
        ExpectIndexInStep(read);
    }
    // The damage covers text, a fraction, an empty value and a number out of range. A required
    // number gets no default for any of them.
    for (const char* damaged : {"PT=\"x\"", "DET=\"1.5\"", "ET=\"\"", "DIT=\"two\"", "PT=\"300\""}) {
        SCOPED_TRACE(damaged);
        QString attrs = AllRequired;
        const QString name = QString::fromLatin1(damaged).section('=', 0, 0);
        // The leading blank keeps ET from matching inside DET.
        attrs.replace(QRegularExpression(" " + name + "=\"[^\"]*\""), QString(" ") + damaged);
        attrs.replace(QRegularExpression("^" + name + "=\"[^\"]*\""), damaged);
        TCaCompParamList read;
        EXPECT_THROW(SAXReadBytes(OneParam(attrs), &read), EXMLError);
    }
}

TEST_F(ParamXmlTest, UnknownClassesElementsAndDeepNestingAreSkipped)
{
    const QByteArray one = OneParam(AllRequired);
    QByteArray text = one;
    // The first addition names an unknown class, the second a class that is no parameter, the
    // third none at all. They are skipped without an error, so one parameter remains.
    text.replace("</CPLIST>",
                 "<CP ParamType=\"TNoSuchClass\" CD=\"x\"></CP>"
                 "<CP ParamType=\"TCaCompParamList\"></CP>"
                 "<CP CD=\"no class\"></CP>"
                 "<OTHER a=\"1\"></OTHER></CPLIST>");
    // Unknown elements nested deeply inside a parameter and its expression are skipped;
    // nesting beyond the reader's limit is a damaged file.
    const auto nested = [](int levels) {
        // Builds balanced tags: two levels give <X><X></X></X>. The text stays well-formed, so a
        // refusal is due to the depth alone.
        QByteArray deep;
        for (int i = 0; i < levels; ++i)
            deep += "<X>";
        for (int i = 0; i < levels; ++i)
            deep += "</X>";
        return deep;
    };
    QByteArray skipped = text;
    // 500 levels inside the expression element are passed over, and 5000 are refused. EX sits in
    // the start tag, so the expression is unaffected by what is nested below it.
    skipped.replace("</EXPR>", nested(500) + "</EXPR>");
    TCaCompParamList read;
    SAXReadBytes(skipped, &read);
    ASSERT_EQ(read.Count(), 1);
    EXPECT_EQ(read.GetParam(0)->GetRealParamExpr(), "[a]+1");
    QByteArray tooDeep = text;
    tooDeep.replace("</EXPR>", nested(5000) + "</EXPR>");
    TCaCompParamList refused;
    EXPECT_THROW(SAXReadBytes(tooDeep, &refused), EXMLError);
    // Broken XML: the reader's error, what was read stays.
    TCaCompParamList broken;
    // Cutting five bytes leaves the list's end tag as </CP. The parameter before it was already
    // complete, which is why it is kept.
    EXPECT_THROW(SAXReadBytes(one.left(one.size() - 5), &broken), EXMLError);
    EXPECT_EQ(broken.Count(), 1);
}

TEST_F(ParamXmlTest, TheDomReadingTakesItsAttributes)
{
    QDomDocument doc;
    // The first element leaves out attributes that the streaming reader insists on, such as CA and
    // CS. Those without a parameter class are skipped, so two of the four are kept.
    ASSERT_TRUE(doc.setContent(QStringLiteral(
        "<CPLIST>"
        "<CP ParamType=\"TCaCompParam\" DE=\"1\" CD=\"长度\" PT=\"1\" PIT=\"2\" AT=\"3\" GP=\"g\" LK=\"T\" UT=\"m\" "
        "DIT=\"4\" DGC=\"Area\" NT=\"not read\"><EXPR EX=\".5*2\"/></CP>"
        "<CP ParamType=\"TCaDigitizerParam\" CD=\"面积\"/>"
        "<CP CD=\"no class\"/>"
        "<CP ParamType=\"TCaCompParamList\" CD=\"not a parameter\"/>"
        "</CPLIST>")));
    FList->ReadFromXMLNode(doc.documentElement());
    ASSERT_EQ(FList->Count(), 2);
    ExpectIndexInStep(*FList);
    TCaCompParam* p = FList->GetItemByCode("长度");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetName(), "长度");
    EXPECT_EQ(p->GetDefExpr(), "1");
    EXPECT_EQ(p->GetParamType(), ptNumber);
    EXPECT_EQ(p->GetParamInputType(), pitDispose);
    EXPECT_EQ(p->GetAdjTag(), "3");
    EXPECT_EQ(p->GetGroup(), "g");
    EXPECT_TRUE(p->GetISLock());
    EXPECT_EQ(p->GetUnits(), "m");
    EXPECT_EQ(p->GetDigits(), 4);
    EXPECT_EQ(p->GetDigitizerCode(), "Area");
    EXPECT_EQ(p->GetNotes(), "");
    // Reading puts the missing zero before the decimal point: .5*2 is stored as 0.5*2.
    EXPECT_EQ(p->GetRealParamExpr(), "0.5*2");
    TCaCompParam* area = FList->GetItemByCode("面积");
    EXPECT_EQ(area->ClassName(), "TCaDigitizerParam");
    EXPECT_EQ(area->GetDefExpr(), "") << "a missing attribute reads as empty text";
    EXPECT_EQ(area->GetParamType(), ptText) << "a missing number keeps the field";
}
