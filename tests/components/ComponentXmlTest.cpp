// The component's file: every stored field comes back, the bytes written again are the same,
// older files read with their defaults and upgrades, and damaged files fail with the reader's
// error.
#include "SectionTestSupport.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unCaSAXHandler.h"
#include "BusiModel/foundation/regexpr/unFloorText.h"
#include "BusiModel/shapes/unCaShadowShape.h"
#include "BusiModel/shapes/unCaShapeNote.h"
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Answers empty bytes both for an empty file and for one that can't be opened. A caller has to
// rule out empty bytes first, or two unreadable files would compare as equal.
QByteArray FileBytes(const QString& APath)
{
    QFile f(APath);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The element as the component writes it.
QByteArray WrittenBytes(TCaComponent* AComp)
{
    QBuffer buf;
    buf.open(QIODevice::WriteOnly);
    // A fatal ASSERT needs a function that returns void, so a failed save is reported here and the
    // bytes are returned anyway.
    EXPECT_EQ(SaveToXMLStream(AComp, &buf), 0);
    return buf.data();
}

// A component without owner, read from the bytes.
std::unique_ptr<TCaComponent> ReadComp(const QByteArray& ABytes, TObject* AOwner = nullptr)
{
    auto comp = std::make_unique<TCaComponent>();
    // The owner is set before the read, because the reader can ask the project for its file
    // version while it handles the attributes.
    if (AOwner)
        comp->SetOwner(AOwner);
    SAXReadBytes(ABytes, comp.get());
    return comp;
}

// The smallest element every reader accepts, with the extra attribute text.
QByteArray MinimalComp(const QByteArray& AExtra = QByteArray(), const QByteArray& ABody = QByteArray())
{
    // The extra text is put straight after the last attribute, so it must begin with a space. The
    // damage tests cut pieces out of this text by exact match, so a change of its spelling or
    // spacing has to be repeated there.
    return "<COMP ID=\"7\" NM=\"n\" CA=\"F\" CCD=\"c\" SEL=\"F\" FL=\"1\" TIT=\"\" NT=\"\" CD=\"d\" AAQ=\"T\"" + AExtra +
           ">" + ABody + "</COMP>";
}

// Compares two components field by field and then their sub-components by position. The trace
// grows with each level, for example root/0/0 for the first child of the first child. A fatal
// mismatch leaves only the level it occurs in, and the caller goes on with the next sibling.
void ExpectSameStoredFields(TCaComponent* A, TCaComponent* B, const QString& AWhere)
{
    SCOPED_TRACE(AWhere.toStdString());
    EXPECT_EQ(A->GetID(), B->GetID());
    EXPECT_EQ(A->GetName(), B->GetName());
    EXPECT_EQ(A->Calced(), B->Calced());
    EXPECT_EQ(A->GetCompCode(), B->GetCompCode());
    EXPECT_EQ(A->GetSelected(), B->GetSelected());
    EXPECT_EQ(A->GetFloorText(), B->GetFloorText());
    EXPECT_EQ(A->GetTieInType(), B->GetTieInType());
    EXPECT_EQ(A->GetNotesText(), B->GetNotesText());
    EXPECT_EQ(A->GetCode(), B->GetCode());
    EXPECT_EQ(A->GetIsPrjBondVal(), B->GetIsPrjBondVal());
    EXPECT_EQ(A->GetBluePrintIDPathList(), B->GetBluePrintIDPathList());
    EXPECT_EQ(A->GetVisible(), B->GetVisible());
    EXPECT_EQ(A->GetIsMainEquipment(), B->GetIsMainEquipment());
    EXPECT_EQ(A->GetComponentSetIDPath(), B->GetComponentSetIDPath());
    EXPECT_EQ(A->GetCompSummaryIDPath(), B->GetCompSummaryIDPath());
    EXPECT_EQ(A->GetTemplateGUID(), B->GetTemplateGUID());
    EXPECT_EQ(A->GetTempCompIdPath(), B->GetTempCompIdPath());
    EXPECT_EQ(A->GetCompDirect(), B->GetCompDirect());
    EXPECT_EQ(A->GetFromSysComp(), B->GetFromSysComp());
    EXPECT_EQ(A->GetIsParasitic(), B->GetIsParasitic());
    EXPECT_EQ(A->GetHostCategoryList(), B->GetHostCategoryList());
    EXPECT_EQ(A->GetLoopIDPath(), B->GetLoopIDPath());
    EXPECT_EQ(A->GetLocation(), B->GetLocation());
    EXPECT_EQ(A->GetLocationModified(), B->GetLocationModified());
    EXPECT_EQ(A->GetIsShadowMasterComp(), B->GetIsShadowMasterComp());
    EXPECT_EQ(A->GetIsVerSubComp(), B->GetIsVerSubComp());
    EXPECT_EQ(A->GetPipeCompIDPath(), B->GetPipeCompIDPath());
    EXPECT_EQ(A->GetVerticalSubCompList(), B->GetVerticalSubCompList());
    EXPECT_EQ(A->GetRelationTerminalsLst(), B->GetRelationTerminalsLst());
    EXPECT_EQ(A->GetSpanCompIDPathList(), B->GetSpanCompIDPathList());
    EXPECT_EQ(A->GetRegionShapeIDPathList(), B->GetRegionShapeIDPathList());
    // This getter works out a key that was left empty, so the comparison can change both
    // components. Bytes that must match the file have to be written before it.
    EXPECT_EQ(A->GetSummaryUniqueKey(), B->GetSummaryUniqueKey());
    EXPECT_EQ(A->GetGUID(), B->GetGUID());
    EXPECT_EQ(A->GetParentID(), B->GetParentID());
    EXPECT_TRUE(A->GetParamList()->Equals(B->GetParamList()));
    // The counts must agree before the loop, since the index runs over A and is used on B as well.
    ASSERT_EQ(A->GetSectionShapeList()->Count(), B->GetSectionShapeList()->Count());
    for (int i = 0; i < A->GetSectionShapeList()->Count(); ++i) {
        EXPECT_EQ(A->GetSectionShapeList()->GetSection(i)->GetID(), B->GetSectionShapeList()->GetSection(i)->GetID());
        EXPECT_EQ(A->GetSectionShapeList()->GetSection(i)->GetDrawShapeIdPath(),
                  B->GetSectionShapeList()->GetSection(i)->GetDrawShapeIdPath());
    }
    TCaShadowSectionShapeList* shadowsA = A->GetShadowSectionShapeList();
    TCaShadowSectionShapeList* shadowsB = B->GetShadowSectionShapeList();
    EXPECT_EQ(shadowsA->GetShadowShapeTempletIdPath(), shadowsB->GetShadowShapeTempletIdPath());
    ASSERT_EQ(shadowsA->Count(), shadowsB->Count());
    for (int i = 0; i < shadowsA->Count(); ++i)
        EXPECT_EQ(shadowsA->GetSection(i)->GetShadowShapeIdPath(), shadowsB->GetSection(i)->GetShadowShapeIdPath());
    ASSERT_EQ(A->Count(), B->Count());
    for (int i = 0; i < A->Count(); ++i)
        ExpectSameStoredFields(static_cast<TCaComponent*>(A->GetSubComp(i)), static_cast<TCaComponent*>(B->GetSubComp(i)),
                               AWhere + QStringLiteral("/") + QString::number(i));
}

class ComponentXmlTest : public SectionTest {
protected:
    // Every stored field set to a value other than its default.
    void FillFields(TCaComponent* AComp, const QString& ATag)
    {
        // The tag goes into the codes, GUIDs and keys, so values that end up on the wrong level of
        // the tree don't match.
        AComp->SetCode(QStringLiteral("CD-") + ATag);
        // The quote, the angle brackets and the ampersand can't stand unescaped in an attribute,
        // so this value tests the escaping both ways.
        AComp->SetCompCode(QStringLiteral("CCD \"") + ATag + QStringLiteral("\" <&>"));
        AComp->SetCalced(true);
        AComp->SetSelected(true);
        AComp->SetFloorText(QStringLiteral("3"));
        AComp->SetTieInType(QStringLiteral("接线盒"));
        AComp->SetNotesText(QStringLiteral("备注,有逗号"));
        // This flag and the visibility are true in a new component, so false is the value that
        // shows whether the reader took them from the file.
        AComp->SetIsPrjBondVal(false);
        AComp->SetVisible(false);
        AComp->SetIsMainEquipment(true);
        AComp->SetComponentSetIDPath(QStringLiteral("1\\2"));
        AComp->SetCompSummaryIDPath(QStringLiteral("3\\4"));
        AComp->SetTemplateGUID(QStringLiteral("{T-") + ATag + QStringLiteral("}"));
        AComp->SetTempCompIdPath(QStringLiteral("5\\6"));
        // Horizontal is the default direction, so a lost attribute would show up as a difference.
        AComp->SetCompDirect(cdSlant);
        AComp->SetFromSysComp(true);
        AComp->SetIsParasitic(true);
        AComp->SetLoopIDPath(QStringLiteral("9\\10"));
        AComp->SetLocation(QStringLiteral("A-1"));
        AComp->SetLocationModified(true);
        AComp->SetIsVerSubComp(true);
        AComp->SetPipeCompIDPath(QStringLiteral("11\\12"));
        // The lists are stored as one comma-separated attribute. An entry with a space, a comma or
        // a quote must be quoted there, or "a,1" would come back as two entries.
        AComp->AddVerticalSubComp(QStringLiteral("b 2"));
        AComp->AddVerticalSubComp(QStringLiteral("a,1"));
        AComp->AddRelationTerminal(QStringLiteral("t1"));
        AComp->GetSpanCompIDPathList() << QStringLiteral("s1") << QStringLiteral("s\"2");
        AComp->GetRegionShapeIDPathList() << QStringLiteral("r1");
        AComp->SetSummaryUniqueKey(QStringLiteral("key-") + ATag);
        // The GUID belongs to the storage data, and the root's GUID also gives the file its name.
        AComp->GetStorageData()->SetGUID(QStringLiteral("{G-") + ATag + QStringLiteral("}"));
        AComp->SetParentID(QStringLiteral("{P-") + ATag + QStringLiteral("}"));
        AComp->GetParamList()->SetParamExpr(QStringLiteral("管径"), QStringLiteral("100"));
    }
    TCaComponent* AddSub(TCaComponent* AOwner, const QString& AName)
    {
        auto sub = std::make_unique<TCaComponent>();
        // Runs before FillFields can reach the component, which sets the expression of 管径 by its
        // code.
        sub->GetParamList()->InitCompParam();
        sub->SetName(AName);
        sub->SetOwner(AOwner);
        TCaComponent* raw = sub.get();
        // The owner's list takes the sub-component over; the returned pointer is only borrowed.
        EXPECT_GE(AOwner->IOwningList::Add(std::move(sub)), 0);
        return raw;
    }
    // Parameters, two sections, a shadow and two levels of sub-components.
    TCaComponent* FullComp()
    {
        TCaComponent* comp = NewComp(QStringLiteral("配电箱"));
        FillFields(comp, QStringLiteral("root"));
        DrawLine(comp, 1000);
        DrawLine(comp, 2500);
        auto* shadow = static_cast<TCaShadowSectionShape*>(comp->CreateShadowSectionShape());
        shadow->SetShadowShapeIdPath(QStringLiteral("77\\78"));
        TCaComponent* sub = AddSub(comp, QStringLiteral("导线"));
        FillFields(sub, QStringLiteral("sub"));
        TCaComponent* subSub = AddSub(sub, QStringLiteral("端子"));
        FillFields(subSub, QStringLiteral("subsub"));
        // This sub-component keeps its default values, so the file holds filled and unfilled ones
        // side by side, and two children whose order matters.
        AddSub(comp, QStringLiteral("配管"));
        return comp;
    }

    // Each test has its own fixture object and so its own directory, which is deleted with its
    // contents when the fixture goes.
    QTemporaryDir FDir;
};

TEST_F(ComponentXmlTest, FileKeepsEveryStoredFieldAndWritesTheSameBytesAgain)
{
    TCaComponent* comp = FullComp();
    EXPECT_EQ(comp->GetStorageFileName(), QStringLiteral("{G-root}.xml"));
    EXPECT_EQ(comp->GetStorageNodeName(), QStringLiteral("COMP"));
    const QString first = FDir.filePath(QStringLiteral("a"));
    ASSERT_EQ(comp->SaveToFilePath(first), 0);
    const QString file = first + QStringLiteral("/{G-root}.xml");
    const QByteArray bytes = FileBytes(file);
    // Without this stop, the byte comparison further down could pass on two files that were both
    // unreadable.
    ASSERT_FALSE(bytes.isEmpty());

    TCaComponent back;
    ASSERT_EQ(back.LoadFromFile(file), 0);
    // The remembered path is the directory of the file and ends in a slash.
    EXPECT_EQ(back.GetLoadSavePath(), QFileInfo(file).absolutePath() + QLatin1Char('/'));
    // Written again before the comparison below, which works out summary keys left empty.
    const QString second = FDir.filePath(QStringLiteral("b"));
    ASSERT_EQ(back.SaveToFilePath(second), 0);
    // The second file is found under the same name only because the GUID was read back, so this
    // line checks the name along with the content.
    EXPECT_EQ(FileBytes(second + QStringLiteral("/{G-root}.xml")), bytes);

    ExpectSameStoredFields(comp, &back, QStringLiteral("root"));
    // Owners are pointers and not part of the file. The reader has to set them again on each
    // level: the child points to the root, the grandchild to the child.
    EXPECT_EQ(back.GetSubComp(0)->GetOwner(), &back);
    EXPECT_EQ(back.GetSubComp(0)->GetSubComp(0)->GetOwner(), back.GetSubComp(0));
}

TEST_F(ComponentXmlTest, StartTagHasEveryAttributeInItsOrder)
{
    TCaComponent* comp = NewComp(QStringLiteral("灯"));
    comp->SetCode(QStringLiteral("X1"));
    comp->SetCompCode(QStringLiteral("DJ"));
    comp->SetFloorText(QStringLiteral("1"));
    comp->AddBluePrintIDPath(QStringLiteral("5\\6"));
    // The space makes this path appear in quotes inside BPLST, written as &quot;5 7&quot;, while
    // 5\6 stands there bare.
    comp->AddBluePrintIDPath(QStringLiteral("5 7"));
    comp->GetStorageData()->SetGUID(QStringLiteral("G"));
    // The standard parameters hand "位置" to the location; it follows the shapes again.
    comp->ResetLocation();
    const QByteArray bytes = WrittenBytes(comp);
    // The component was calculated when it joined its list.
    const QByteArray expected = "<COMP ID=\"" + comp->GetID().toUtf8() +
                                "\" NM=\"灯\" CA=\"T\" CCD=\"DJ\" CS=\"\" SEL=\"F\" FL=\"1\" CC=\"\" CSC=\"\" SPL=\"\" "
                                "ASG=\"\" TIT=\"\" AD=\"\" NT=\"\" CD=\"X1\" AAQ=\"T\" CG=\"\" "
                                "BPLST=\"5\\6,&quot;5 7&quot;\" VS=\"T\" IM=\"F\" CSID=\"\" CSUMID=\"\" TGUID=\"\" "
                                "TCID=\"\" CDir=\"0\" FSC=\"F\" PRST=\"F\" HCC=\"\" LPIDPath=\"\" LC=\"\" LM=\"F\" "
                                "SM=\"F\" ISVSC=\"F\" PCIDPath=\"\" VSCLst=\"\" RTCLst=\"\" SCIDPathLST=\"\" "
                                "RSIDPathLST=\"\" SMRUK=\"\">";
    // Both sizes count UTF-8 bytes and not characters: the name 灯 takes three. The cut therefore
    // has to be made on the bytes, before the conversion to text.
    EXPECT_EQ(QString::fromUtf8(bytes.left(expected.size())), QString::fromUtf8(expected));
    // The storage data must be the first child, directly after the start tag, with the GUID as its
    // first attribute.
    EXPECT_TRUE(bytes.mid(expected.size()).startsWith("<SData GUID=\"G\""));
    EXPECT_TRUE(bytes.endsWith("</COMP>"));
}

TEST_F(ComponentXmlTest, RoundTripOfAComponentWithoutSectionsIsEqual)
{
    TCaComponent* comp = NewComp(QStringLiteral("开关"));
    FillFields(comp, QStringLiteral("x"));
    FillFields(AddSub(comp, QStringLiteral("面板")), QStringLiteral("y"));
    auto back = ReadComp(WrittenBytes(comp));
    // Asked in both directions, so a comparison that only looks at what its left side holds can't
    // hide something extra on the other.
    EXPECT_TRUE(comp->Equals(back.get()));
    EXPECT_TRUE(back->Equals(comp));
    EXPECT_EQ(WrittenBytes(back.get()), WrittenBytes(comp));
}

TEST_F(ComponentXmlTest, ClassificationIsNotTakenFromTheFile)
{
    auto back = ReadComp(MinimalComp(" CS=\"电气\" CC=\"照明\" CSC=\"灯具\" SPL=\"x\" ASG=\"x\" AD=\"x\" CG=\"x\""));
    EXPECT_EQ(back->GetCompSpec(), QString());
    EXPECT_EQ(back->GetCompCategory(), QString());
    EXPECT_EQ(back->GetCompSubClass(), QString());
    // Three of the seven values are read through getters above. The other four are checked by
    // writing the component again, where they must come out empty.
    const QByteArray again = WrittenBytes(back.get());
    for (const char* attr : {" SPL=\"\"", " ASG=\"\"", " AD=\"\"", " CG=\"\""})
        EXPECT_TRUE(again.contains(attr)) << attr;
}

TEST_F(ComponentXmlTest, MissingOptionalAttributesTakeTheirDefaults)
{
    auto back = ReadComp(MinimalComp());
    EXPECT_TRUE(back->GetVisible());
    EXPECT_FALSE(back->GetIsMainEquipment());
    EXPECT_FALSE(back->GetFromSysComp());
    EXPECT_FALSE(back->GetIsParasitic());
    EXPECT_FALSE(back->GetLocationModified());
    EXPECT_FALSE(back->GetIsShadowMasterComp());
    EXPECT_FALSE(back->GetIsVerSubComp());
    EXPECT_TRUE(back->GetBluePrintIDPathList().isEmpty());
    EXPECT_TRUE(back->GetSpanCompIDPathList().isEmpty());
    // The direction is left alone when CDir is absent, so this value comes from the constructor
    // and not from the reader.
    EXPECT_EQ(back->GetCompDirect(), cdHorizontal);
    EXPECT_EQ(back->GetID(), QStringLiteral("7"));
    EXPECT_EQ(back->GetCode(), QStringLiteral("d"));
    EXPECT_TRUE(back->GetIsPrjBondVal());
}

TEST_F(ComponentXmlTest, VerticalSubComponentGroupNeedsAllThree)
{
    // The rows show that the three attributes build on each other. With ISVSC and the path but no
    // list, the path 1\2 is kept and the flag stays false. With ISVSC and the list but no path,
    // the list is dropped. Without ISVSC, neither of the other two is taken.
    struct Case {
        const char* attrs;
        bool isVerSubComp;
        const char* pipePath;
        int verticalCount;
    } cases[] = {
        {" ISVSC=\"T\" PCIDPath=\"1\\2\" VSCLst=\"a,b\"", true, "1\\2", 2},
        {" ISVSC=\"T\" PCIDPath=\"1\\2\"", false, "1\\2", 0},
        {" ISVSC=\"T\" VSCLst=\"a,b\"", false, "", 0},
        {" PCIDPath=\"1\\2\" VSCLst=\"a,b\"", false, "", 0},
        {" ISVSC=\"F\" PCIDPath=\"\" VSCLst=\"\"", false, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attrs);
        auto back = ReadComp(MinimalComp(c.attrs));
        EXPECT_EQ(back->GetIsVerSubComp(), c.isVerSubComp);
        EXPECT_EQ(back->GetPipeCompIDPath(), QString::fromUtf8(c.pipePath));
        EXPECT_EQ(back->GetVerticalSubCompList().size(), c.verticalCount);
    }
}

TEST_F(ComponentXmlTest, DirectionOnlyFromANumberOfADirection)
{
    struct Case {
        const char* attrs;
        TCaCompDirection direction;
    } cases[] = {
        {" CDir=\"1\"", cdVertical}, {" CDir=\"3\"", cdNone}, {" CDir=\"x\"", cdSlant},
        {" CDir=\"9\"", cdSlant},    {"", cdSlant},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attrs);
        auto comp = std::make_unique<TCaComponent>();
        // Preset to a value that is not the default, so a direction left untouched can be told
        // from one reset to horizontal. The text x, the number 9 and a missing attribute all leave
        // the slant in place.
        comp->SetCompDirect(cdSlant);
        SAXReadBytes(MinimalComp(c.attrs), comp.get());
        EXPECT_EQ(comp->GetCompDirect(), c.direction);
    }
}

TEST_F(ComponentXmlTest, OldHostCategoriesAreReadWithoutHCC)
{
    auto withNew = ReadComp(MinimalComp(" HCC=\"桥架,线槽\""));
    EXPECT_EQ(withNew->GetHostCategoryList(), (QStringList{QStringLiteral("桥架"), QStringLiteral("线槽")}));
    // The old attribute has three parts here and gives two categories, so its text is not taken
    // over entry by entry as HCC is.
    auto withOld = ReadComp(MinimalComp(" HSC=\"电气,桥架,x\""));
    EXPECT_EQ(withOld->GetHostCategoryList().size(), 2);
}

// The project version decides how the floor text and the old loop code are read.
TEST_F(ComponentXmlTest, VersionTableOfFloorTextAndOldLoop)
{
    // Two limits are tested. The floor text is converted for 1.00.000 but taken as it stands from
    // 1.00.0002 on; the old loop code is still read for 1.00.0002 but ignored from 1.00.0003 on.
    struct Case {
        const char* version;
        bool floorConverted;
        bool loopRead;
    } cases[] = {
        {"1.00.000", true, true},
        {"1.00.0002", false, true},
        {"1.00.0003", false, false},
        {"1.00.0022", false, false},
    };
    // The floor has to be one that the conversion changes, so the 1 of the minimal element becomes
    // -1.
    const QByteArray old = MinimalComp(" LP=\"WL1\"").replace("FL=\"1\"", "FL=\"-1\"");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        FPrj->FFileVer = QString::fromLatin1(c.version);
        auto comp = std::make_unique<TCaComponent>();
        // The version is found through the owner, so the owner must be set before the read.
        comp->SetOwner(FList);
        SAXReadBytes(old, comp.get());
        EXPECT_EQ(comp->GetFloorText(), c.floorConverted ? ConvertFloorText(QStringLiteral("-1")) : QStringLiteral("-1"));
        EXPECT_EQ(comp->GetOldLoop(), c.loopRead ? QStringLiteral("WL1") : QString());
        // The component was never added to this list, so the link is cut again before the
        // component is destroyed.
        comp->SetOwner(nullptr);
    }
    // Guards the table above: if the conversion left -1 as it is, both floor outcomes would look
    // the same.
    EXPECT_NE(ConvertFloorText(QStringLiteral("-1")), QStringLiteral("-1"));
}

TEST_F(ComponentXmlTest, UnknownElementsAreSkipped)
{
    // The unknown element stands before the sub-component, so the reader must skip it and still
    // pick up what follows.
    auto back = ReadComp(MinimalComp(QByteArray(), "<NEWTHING A=\"1\"></NEWTHING><SUBCOMP ID=\"8\" NM=\"s\" CA=\"F\" "
                                                   "CCD=\"\" SEL=\"F\" FL=\"\" TIT=\"\" NT=\"\" CD=\"\" AAQ=\"F\"/>"));
    ASSERT_EQ(back->Count(), 1);
    EXPECT_EQ(back->GetSubComp(0)->GetName(), QStringLiteral("s"));
    EXPECT_EQ(back->GetSubComp(0)->GetOwner(), back.get());
}

TEST_F(ComponentXmlTest, DamagedFilesFailWithTheReadersError)
{
    const QByteArray good = WrittenBytes(FullComp());
    // Each row breaks one thing in otherwise readable input. If a replace no longer finds its
    // text, the element stays intact, reads without error and the row fails.
    struct Case {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"missing NM", MinimalComp().replace(" NM=\"n\"", "")},
        {"missing AAQ", MinimalComp().replace(" AAQ=\"T\"", "")},
        {"missing FL", MinimalComp().replace(" FL=\"1\"", "")},
        {"ID no number", MinimalComp().replace("ID=\"7\"", "ID=\"x7\"")},
        {"sub-component without ID", MinimalComp(QByteArray(), "<SUBCOMP NM=\"s\"/>")},
        {"truncated", good.left(good.size() / 2)},
        {"not XML", QByteArray("<COMP ID=\"1\" <<")},
        {"too deep", QByteArray()},
    };
    // Sub-components nested deeper than any real file.
    QByteArray deep;
    const QByteArray sub = "<SUBCOMP ID=\"9\" NM=\"s\" CA=\"F\" CCD=\"\" SEL=\"F\" FL=\"\" TIT=\"\" NT=\"\" CD=\"\" AAQ=\"F\">";
    // Runs to the limit inclusive, which gives one level more than allowed: a limit of 3 would
    // give four nested elements. The second loop closes just as many, so the XML is well formed
    // and the depth is the only error.
    for (int i = 0; i <= TCaComponent::MaxSubCompDepth; ++i)
        deep += sub;
    for (int i = 0; i <= TCaComponent::MaxSubCompDepth; ++i)
        deep += "</SUBCOMP>";
    // Index 7 is the row named too deep, which is left empty in the table. A row put in before it
    // shifts this index.
    cases[7].bytes = MinimalComp(QByteArray(), deep);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a fresh component, because a failed read can leave one partly filled.
        auto comp = std::make_unique<TCaComponent>();
        try {
            SAXReadBytes(c.bytes, comp.get());
            // Reached only when the read did not throw. An exception of another type is not caught
            // here and fails the test as well.
            ADD_FAILURE() << "read without error";
        } catch (const EXMLError& e) {
            EXPECT_FALSE(e.Message().isEmpty());
        }
    }
}

TEST_F(ComponentXmlTest, LoadingAMissingFileAnswersFailure)
{
    TCaComponent comp;
    // A missing file is answered with -1 and not with an exception, unlike damaged bytes handed to
    // the reader.
    EXPECT_EQ(comp.LoadFromFile(FDir.filePath(QStringLiteral("none.xml"))), -1);
}

TEST_F(ComponentXmlTest, NoteOfAnOldProjectGetsItsDefaultBox)
{
    TCaComponent* comp = NewComp(QStringLiteral("说明"), QStringLiteral("点"));
    TCaSectionShape* section = Draw(comp, TCaShapeNote::StaticClass(), {{10, 20}, {12, 22}});
    auto* note = dynamic_cast<TCaShapeNote*>(section->GetDigitizerShape()->ShapeGraphic());
    ASSERT_NE(note, nullptr);
    // Gives the note a box of 5 by 5. The call below keeps the corner at 10, 20 and makes the box
    // 100 by 100, so right becomes 10 + 100 = 110 and bottom 20 + 100 = 120.
    note->SetLocation(TFloatRect{10, 20, 15, 25});
    comp->ProcessOldPrjNoteComp();
    const TFloatRect box = note->GetLocation();
    EXPECT_FLOAT_EQ(box.Left, 10);
    EXPECT_FLOAT_EQ(box.Top, 20);
    EXPECT_FLOAT_EQ(box.Right, 110);
    EXPECT_FLOAT_EQ(box.Bottom, 120);
}

} // namespace
