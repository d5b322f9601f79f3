/*
 * Exercises TCaBluePrint, the drawing page of a project, through its getters, its XML form and its
 * effects on the project around it. Two tests build a bare page with no project; the others use
 * the fixture's FPage, which draws its units, program version, floors and component list from
 * FProject. The storage tests fill a page, turn it into bytes with PageBytes and feed those to a
 * page through SAXReadBytes, so writer and reader are checked against each other. Tests that
 * depend on the project set its fields first, because the page consults them while it reads or
 * answers.
 */
#include "BusiModel/project/unCaComponentList.h"
#include "BluePrintTestSupport.h"
#include "ComponentStandIn.h"
#include "BusiModel/components/unCaLayersItem.h"
#include "BusiModel/foundation/unCaXMLUtils.h"
#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

TEST_F(BluePrintTest, NewPageDefaults)
{
    TCaBluePrint page;
    EXPECT_EQ(page.GetHorizontalScale(), 1.0);
    EXPECT_EQ(page.GetVerticalScale(), 1.0);
    // The 1.0 read above is a fallback and not a chosen value: the page tracks separately whether
    // a scale was ever set.
    EXPECT_FALSE(page.IsScaleSetted());
    EXPECT_EQ(page.GetPrecision(), -5);
    EXPECT_EQ(page.GetStoredPrecision(), -5);
    EXPECT_TRUE(page.GetJointType());
    EXPECT_EQ(page.GetMaxMergeDistance(), 1000.0);
    EXPECT_EQ(page.GetZoom(), 1.0);
    EXPECT_TRUE(page.GetExpanded());
    EXPECT_EQ(page.GetBluePrintState(), bpsNormal);
    EXPECT_EQ(page.GetShapeSelectedType(), sstUnKnown);
    EXPECT_TRUE(page.IsModified());
    ASSERT_NE(page.GetLayersItemList(), nullptr);
    EXPECT_EQ(page.GetLayersItemList()->Count(), 0);
    EXPECT_EQ(page.GetStorageFileName(), page.GetGUID() + ".xml");
    EXPECT_EQ(page.GetStorageNodeName(), QStringLiteral("BluePrint"));
    // Outside a project: no units, no floor, no old version.
    EXPECT_EQ(page.GetLengthUnits(), QString());
    EXPECT_EQ(page.GetFloor(), nullptr);
    EXPECT_FALSE(page.IsOldCADVerFile(QStringLiteral("V9")));
    EXPECT_TRUE(page.GetComponentList().empty());
}

// A direction that was never set answers with the other one's scale, and 1.0 is returned only if
// neither is set. With vertical alone set to 2.5, both getters give 2.5. The set flag decides and
// not the value, so an explicit horizontal 0 is returned as 0 in both directions.
TEST_F(BluePrintTest, OneSetScaleServesBothDirections)
{
    struct TCase {
        const char* Name;
        bool SetH;
        double H;
        bool SetV;
        double V;
        double WantH, WantV;
    };
    const TCase cases[] = {
        {"none", false, 0, false, 0, 1.0, 1.0},
        {"vertical only", false, 0, true, 2.5, 2.5, 2.5},
        {"horizontal only", true, 0.5, false, 0, 0.5, 0.5},
        {"both", true, 3, true, 4, 3, 4},
        {"zero kept", true, 0, false, 0, 0, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TCaBluePrint page;
        if (c.SetH)
            page.SetHorizontalScale(c.H);
        if (c.SetV)
            page.SetVerticalScale(c.V);
        EXPECT_EQ(page.GetHorizontalScale(), c.WantH);
        EXPECT_EQ(page.GetVerticalScale(), c.WantV);
        EXPECT_EQ(page.IsScaleSetted(), c.SetH || c.SetV);
        // Swapping shows only when both are set: 3 and 4 become 4 and 3. With one set, the
        // horizontal getter gives the same number before and after, since it falls back to
        // whichever direction holds the value.
        page.ExchangeScales();
        if (c.SetH && c.SetV) {
            EXPECT_EQ(page.GetHorizontalScale(), c.WantV);
            EXPECT_EQ(page.GetVerticalScale(), c.WantH);
        } else {
            EXPECT_EQ(page.GetHorizontalScale(), c.WantH);
        }
        // Clearing must drop the values along with the flags, so both getters return to 1.0 even
        // after 3 and 4 were set.
        page.ClearScaleSetted();
        EXPECT_FALSE(page.IsScaleSetted());
        EXPECT_EQ(page.GetHorizontalScale(), 1.0);
        EXPECT_EQ(page.GetVerticalScale(), 1.0);
    }
}

TEST_F(BluePrintTest, UnitsComeFromTheProject)
{
    FProject.FPrjUnits = QStringLiteral("米");
    EXPECT_EQ(FPage->GetLengthUnits(), QStringLiteral("米"));
    // The area unit is derived from the project's length unit by putting a prefix before it; the
    // project stores just the one string.
    EXPECT_EQ(FPage->GetAreaUnits(), QStringLiteral("平方米"));
    EXPECT_EQ(static_cast<ICaBluePrint*>(FPage)->GetPrecision(), -5);
}

TEST_F(BluePrintTest, FindItemByIDPathLooksInEveryList)
{
    TCaDigitizerShape* line = AddLine({{0, 0}, {10, 0}});
    TCaRegionShape* region = AddRegion({{0, 0}, {5, 0}, {5, 5}});
    TCaNote* note = AddNote({0, 0, 10, 10});
    const QString id = FPage->GetID();
    // Builds a path that starts at the page's own ID by cutting off the ancestors. If the page's
    // path were "1\7" with ID "7", an item at "1\7\12" would lose the first 3 - 1 = 2 characters
    // and become "7\12", which is the form FindItemByIDPath expects.
    auto rel = [&](TCaBaseItem* AItem) { return AItem->GetIDPath().mid(FPage->GetIDPath().size() - id.size()); };
    EXPECT_EQ(FPage->FindItemByIDPath(id), FPage);
    EXPECT_EQ(FPage->FindItemByIDPath(rel(line)), line);
    EXPECT_EQ(FPage->FindItemByIDPath(rel(region)), region);
    EXPECT_EQ(FPage->FindItemByIDPath(rel(note)), note);
    // Keeps the line's valid tail but swaps the leading page ID, so a match on the last ID alone
    // is not enough: the first part has to name this page.
    EXPECT_EQ(FPage->FindItemByIDPath(QStringLiteral("99999\\") + rel(line).section('\\', 1)), nullptr);
    EXPECT_EQ(FPage->FindItemByIDPath(id + "\\424242"), nullptr);
    // The lists follow the page: the shape's path runs through it.
    EXPECT_TRUE(line->GetIDPath().startsWith(FPage->GetIDPath() + "\\"));
}

TEST_F(BluePrintTest, ElementAttributesStandInOrder)
{
    // The name carries &, < and > on purpose, to show that attribute values are escaped when
    // written.
    FPage->SetBluePrintFileName(QStringLiteral("一层 & <平面>.dwg"));
    FPage->SetHorizontalScale(2.5);
    FPage->SetLayout(QStringLiteral("模型"));
    FPage->AddFloor(QStringLiteral("首层"));
    FPage->SetRotateAngle(90);
    FPage->SetIsPrinciple(true);
    FPage->SetJointType(false);
    const QString text = QString::fromUtf8(PageBytes(FPage));
    // The first raw '>' really is the end of the start tag, because the one inside the file name
    // is written as &gt;.
    const QString start = text.left(text.indexOf('>') + 1);
    // The comparison covers attribute order as well as values. VSSET is "F" and VS is "1" although
    // GetVerticalScale would answer 2.5 here: the stored value is written, not the one borrowed
    // from the horizontal scale. CS is left out while there is no convert shortfall.
    EXPECT_EQ(start, QStringLiteral("<BluePrint ID=\"") + FPage->GetID() +
                         QStringLiteral("\" NM=\"一层平面\" BPFileName=\"一层 &amp; &lt;平面&gt;.dwg\" HSSET=\"T\" "
                                        "VSSET=\"F\" HS=\"2.5\" VS=\"1\" PRE=\"-5\" LY=\"模型\" FL=\"首层\" RA=\"90\" "
                                        "IP=\"T\" JT=\"F\">"));
    // Children in their order, then the end tag.
    QStringList order;
    // The trailing [ >] demands a full tag name, so a longer name with the same beginning is not
    // counted. It also means that an empty list has to be written with a separate start tag;
    // "<NoteList/>" would not match.
    const QRegularExpression child(QStringLiteral("<(SData|ShapeList|ShadowShapeList|ExponentShapeList|RegionShapeList|"
                                                  "AssShapeList|NoteList|CADCommandList)[ >]"));
    for (auto it = child.globalMatch(text); it.hasNext();)
        order << it.next().captured(1);
    EXPECT_EQ(order, (QStringList{"SData", "ShapeList", "ShadowShapeList", "ExponentShapeList", "RegionShapeList",
                                  "AssShapeList", "NoteList", "CADCommandList"}));
    EXPECT_TRUE(text.endsWith(QStringLiteral("</BluePrint>")));
}

// Fills every kind of list and attribute with something other than its default, then requires the
// second write to equal the first byte for byte. A field that is written but not read back shows
// up as a difference even if no getter check names it.
TEST_F(BluePrintTest, WriteReadWriteKeepsEverythingByteForByte)
{
    FPage->SetBluePrintFileName(QStringLiteral("plan.dxf"));
    FPage->SetHorizontalScale(0.125);
    FPage->SetVerticalScale(3);
    FPage->SetLayout(QStringLiteral("布局1"));
    // The unique_ptr destroys the list at the end of this statement, so the page has to copy the
    // names instead of keeping the pointer.
    FPage->SetFloorList(std::make_unique<QStringList>(QStringList{QStringLiteral("2 层")}).get());
    FPage->SetRotateAngle(180);
    FPage->SetIsPrinciple(true);
    FPage->SetJointType(false);
    FPage->SetConvertShortfall(QStringLiteral("MULTILEADER:1;WIPEOUT:2"));
    AddLine({{0, 0}, {100, 0}, {100, 50}});
    AddShape(TCaShapePoint::StaticClass(), {{20, 20}});
    AddRegion({{0, 0}, {50, 0}, {50, 50}}, QStringLiteral("客厅"));
    FPage->NewAssistantShape(TCaShapeLine::StaticClass())->GetPointList()->AddPoint(1, 2, nullptr);
    AddNote({5, 5, 40, 20})->SetText(QStringLiteral("说明"));
    auto command = std::make_unique<TPageTestCommand>();
    command->OperPointList()->AddCommandPoint(1, 2, TGPointF{3, 4});
    // Ownership of the command passes to the list; the local pointer is empty afterwards.
    FPage->GetBackupCADCommandList()->Add(std::move(command));
    const QByteArray first = PageBytes(FPage);

    TCaBluePrint* back = NewPage(QStringLiteral("x"));
    // The file holds only the bare image name, so the folder must be supplied to the page for
    // GetImageFile to give a full path.
    back->SetLoadSavePath(QStringLiteral("/data/图纸/"));
    SAXReadBytes(first, back);
    EXPECT_EQ(PageBytes(back), first);
    EXPECT_EQ(back->GetName(), QStringLiteral("一层平面"));
    EXPECT_EQ(back->GetImageFile(), QStringLiteral("/data/图纸/plan.dxf"));
    EXPECT_EQ(back->GetHorizontalScale(), 0.125);
    EXPECT_EQ(back->GetVerticalScale(), 3);
    EXPECT_EQ(back->GetFloorList(), QStringList{QStringLiteral("2 层")});
    EXPECT_EQ(back->GetLayout(), QStringLiteral("布局1"));
    EXPECT_EQ(back->GetRotateAngle(), 180);
    EXPECT_TRUE(back->GetIsPrinciple());
    EXPECT_FALSE(back->GetJointType());
    EXPECT_EQ(back->GetConvertShortfall(), QStringLiteral("MULTILEADER:1;WIPEOUT:2"));
    EXPECT_TRUE(QString::fromUtf8(first).contains(QStringLiteral(" JT=\"F\" CS=\"MULTILEADER:1;WIPEOUT:2\">")));
    EXPECT_EQ(back->GetDigitizerShapeList()->Count(), 2);
    EXPECT_EQ(back->GetRegionShapeList()->Count(), 1);
    EXPECT_EQ(back->GetAssistantShapeList()->Count(), 1);
    EXPECT_EQ(back->GetNoteList()->Count(), 1);
    EXPECT_EQ(back->GetBackupCADCommandList()->Count(), 1);
    // The GUID is restored from the data, so the page read back takes the identity of the one
    // written and does not keep its own.
    EXPECT_EQ(back->GetGUID(), FPage->GetGUID());
    // A second read replaces the lists rather than adding to them.
    SAXReadBytes(first, back);
    EXPECT_EQ(back->GetDigitizerShapeList()->Count(), 2);
    EXPECT_EQ(PageBytes(back), first);
}

TEST_F(BluePrintTest, SavedFileLoadsBackBesideItsImage)
{
    QTemporaryDir dir;
    // The subfolder does not exist yet, so SaveToFilePath has to create it. The trailing slash
    // matters, as file names are appended directly to this string.
    const QString folder = dir.path() + QStringLiteral("/图纸/");
    FPage->SetBluePrintFileName(QStringLiteral("a.jpg"));
    AddLine({{0, 0}, {10, 10}});
    ASSERT_EQ(FPage->SaveToFilePath(folder), 0);
    const QString file = folder + FPage->GetStorageFileName();
    ASSERT_TRUE(QFileInfo::exists(file));

    TCaBluePrint* back = NewPage();
    ASSERT_EQ(back->LoadFromFile(file), 0);
    // Nobody set a load path on this page: LoadFromFile takes the folder from the file's own path
    // and looks for the image there.
    EXPECT_EQ(back->GetImageFile(), folder + QStringLiteral("a.jpg"));
    EXPECT_EQ(back->GetDigitizerShapeList()->Count(), 1);
    // A file that can't be found is reported by the return value -1, where success is 0, and not
    // by an exception.
    EXPECT_EQ(back->LoadFromFile(folder + QStringLiteral("missing.xml")), -1);

    // Backup and restore go through ".bak".
    FPage->BackUpFile(folder);
    ASSERT_TRUE(QFileInfo::exists(file + ".bak"));
    const QByteArray before = ReadFileBytes(file);
    // Overwrites the saved file with a stub, so that the comparison below can pass only if
    // RestoreFile really brings the backup's bytes back.
    WriteFileBytes(file, QByteArray("<BluePrint/>"));
    FPage->RestoreFile(folder);
    EXPECT_EQ(ReadFileBytes(file), before);
}

TEST_F(BluePrintTest, MissingAttributesTakeTheirDefaults)
{
    // Mixes absent attributes with unreadable ones. "true" is accepted for a flag as well as "T",
    // while "x" counts as false; numbers that can't be parsed take the attribute's default and do
    // not stop the read.
    SAXReadBytes(QByteArray("<BluePrint ID=\"7\" NM=\"p\" HSSET=\"true\" IP=\"x\" RA=\"ab\" VS=\"zz\"></BluePrint>"), FPage);
    // An absent PRE gives a stored precision of -8, unlike the -5 of a newly built page, yet
    // GetPrecision still answers -5. The two getters are therefore not interchangeable.
    EXPECT_EQ(FPage->GetStoredPrecision(), -8);
    EXPECT_EQ(FPage->GetPrecision(), -5);
    EXPECT_TRUE(FPage->GetJointType());
    EXPECT_TRUE(FPage->IsHorizontalScaleSetted());
    // HSSET is on but HS is absent, so the scale counts as set with the default value 1.0.
    EXPECT_EQ(FPage->GetHorizontalScale(), 1.0);
    EXPECT_EQ(FPage->GetVerticalScale(), 1.0);
    EXPECT_FALSE(FPage->GetIsPrinciple());
    EXPECT_EQ(FPage->GetRotateAngle(), 0);
    EXPECT_EQ(FPage->GetBluePrintFileName(), QString());
    EXPECT_TRUE(FPage->GetFloorList().isEmpty());
    EXPECT_EQ(FPage->GetID(), QStringLiteral("7"));
}

// ID and name have no default: a page without either, with an ID that is not a number, or with its
// data cut off mid-element must raise ECaException carrying a message.
TEST_F(BluePrintTest, MissingIdOrNameRefusesTheFile)
{
    const char* damaged[] = {
        "<BluePrint NM=\"p\"></BluePrint>",
        "<BluePrint ID=\"7\"></BluePrint>",
        "<BluePrint ID=\"x7\" NM=\"p\"></BluePrint>",
        "<BluePrint ID=\"7\" NM=\"p\"><ShapeList>",
    };
    for (const char* text : damaged) {
        SCOPED_TRACE(text);
        // Each case gets a fresh page, so whatever a failed read leaves behind can't affect the
        // next one.
        TCaBluePrint* page = NewPage();
        try {
            SAXReadBytes(QByteArray(text), page);
            ADD_FAILURE() << "read without error";
        } catch (const ECaException& e) {
            EXPECT_FALSE(e.Message().isEmpty());
        }
    }
    // Too deep a nesting is refused with the reader's message.
    QByteArray deep("<BluePrint ID=\"7\" NM=\"p\">");
    // Going five past the limit exceeds it whether or not the root element is counted as a level.
    for (int i = 0; i < MaxXMLElementDepth + 5; ++i)
        deep += "<x>";
    TCaBluePrint* page = NewPage();
    try {
        SAXReadBytes(deep, page);
        ADD_FAILURE() << "deep file read";
    } catch (const ECaException& e) {
        // The elements are never closed, so the data would be refused for that as well. Checking
        // the text proves that the depth limit was what stopped the read.
        EXPECT_TRUE(e.Message().contains(XMLTooDeepMessage())) << e.Message().toStdString();
    }
}

// Only the last part of a stored path survives, whichever separator was used. A drive prefix goes
// too, even without a separator after it ("C:plan.dwg" gives "plan.dwg"), and a bare ".." leaves
// an empty name.
TEST_F(BluePrintTest, StoredFileNameIsReducedToAPlainName)
{
    struct TCase {
        const char* Stored;
        const char* Want;
    };
    const TCase cases[] = {
        {"plan.dwg", "plan.dwg"},       {"..\\..\\evil.dwg", "evil.dwg"}, {"../../etc/passwd", "passwd"},
        {"C:\\图纸\\一层.jpg", "一层.jpg"}, {"C:plan.dwg", "plan.dwg"},      {"..", ""},
        {"/abs/x.bmp", "x.bmp"},        {"", ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Stored);
        EXPECT_EQ(PlainBluePrintFileName(QString::fromUtf8(c.Stored)), QString::fromUtf8(c.Want));
        TCaBluePrint* page = NewPage();
        page->SetLoadSavePath(QStringLiteral("/p/"));
        // Runs the same names through the reader, to show that loading applies the reduction and
        // does not leave it to callers.
        SAXReadBytes(QStringLiteral("<BluePrint ID=\"5\" NM=\"n\" BPFileName=\"%1\"/>")
                         .arg(XMLEncodeStr(QString::fromUtf8(c.Stored)))
                         .toUtf8(),
                     page);
        EXPECT_EQ(page->GetBluePrintFileName(), QString::fromUtf8(c.Want));
        // With an empty name the result is just the folder, "/p/", so a non-empty image path does
        // not imply that the page has an image.
        EXPECT_EQ(page->GetImageFile(), QStringLiteral("/p/") + QString::fromUtf8(c.Want));
    }
}

TEST_F(BluePrintTest, OldCadScalesAreConvertedByProgramVersion)
{
    struct TCase {
        const char* Version;
        const char* File;
        double Want;
    };
    const TCase cases[] = {
        {"V2.3.5", "a.dwg", 10.0},  {"V2.3.3", "a.dxf", 10.0},   {"V2.4.1", "a.dwg", 65.534},
        {"V2.3.2", "a.dwg", 65.534}, {"V2.3.5", "a.jpg", 65.534}, {"V2.4.1", "a.jpg", 65.534},
        {"V2.3.2", "a.bmp", 65.534}, {"V2.7.0", "a.dwg", 65.534},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.Version) + " " + c.File);
        // Must be set before the read, since the scales are converted while the page is loaded.
        FProject.ExeVer = QString::fromLatin1(c.Version);
        TCaBluePrint* page = NewPage();
        page->SetLoadSavePath(QStringLiteral("/p/"));
        SAXReadBytes(QStringLiteral("<BluePrint ID=\"9\" NM=\"n\" BPFileName=\"%1\" HS=\"65.534\" VS=\"65.534\"/>")
                         .arg(QString::fromLatin1(c.File))
                         .toUtf8(),
                     page);
        EXPECT_NEAR(page->GetHorizontalScale(), c.Want, 1e-12);
        EXPECT_NEAR(page->GetVerticalScale(), c.Want, 1e-12);
        // A coordinate goes the other way.
        const bool converted = c.Want == 10.0;
        // Coordinates are multiplied by the factor that divides the scale, so 1.0 becomes 6.5534;
        // without conversion the value passes through unchanged.
        EXPECT_NEAR(page->UpdateToNewFileVer(1.0, false), converted ? 6.5534 : 1.0, 1e-12);
    }
}

TEST_F(BluePrintTest, OldCadCoordinatesFollowTheScale)
{
    FPage->SetBluePrintFileName(QStringLiteral("a.dwg"));
    FPage->SetHorizontalScale(65.534);
    AddLine({{10, 20}, {30, 40}});
    // The bytes are written once and read under both versions, so any difference between the two
    // results comes from the program version alone.
    const QByteArray bytes = PageBytes(FPage);
    struct TCase {
        const char* Version;
        double Factor;
    };
    for (const TCase& c : {TCase{"V2.3.5", 6.5534}, TCase{"V2.4.1", 1.0}}) {
        SCOPED_TRACE(c.Version);
        FProject.ExeVer = QString::fromLatin1(c.Version);
        TCaBluePrint* page = NewPage();
        SAXReadBytes(bytes, page);
        ASSERT_EQ(page->GetDigitizerShapeList()->Count(), 1);
        TCaPointList* points = page->GetDigitizerShapeList()->GetShape(0)->GetPointList();
        ASSERT_EQ(points->Count(), 2);
        // For V2.3.5 the x of 10 becomes 65.534 and the y of 40 becomes 262.136. Together with a
        // scale of 10, the first still measures 655.34, the same as 10 at the old scale of 65.534.
        EXPECT_NEAR(points->GetPoint(0)->GetX(), 10 * c.Factor, 1e-9);
        EXPECT_NEAR(points->GetPoint(1)->GetY(), 40 * c.Factor, 1e-9);
        // Real lengths stay what they were: the scale shrinks by the same factor.
        EXPECT_NEAR(page->GetHorizontalScale() * c.Factor, 65.534, 1e-9);
    }
}

TEST_F(BluePrintTest, FloorsKeepOneNameAndTellTheComponents)
{
    TCaFloorList& floors = FProject.Floors();
    AddFloor(floors, QStringLiteral("1"), 3.3)->SetBotElevation(0);
    AddFloor(floors, QStringLiteral("2"), 2.9)->SetBotElevation(3.3);
    EXPECT_EQ(FPage->GetImageFileInfo(), QStringLiteral("楼层: 其他层    层高:    底标高:   "));
    // The page holds the name with the suffix, and it is matched to the project's floor "1"; that
    // floor then supplies the height of 3.3.
    FPage->AddFloor(QStringLiteral("1层"));
    ASSERT_NE(FPage->GetFloor(), nullptr);
    EXPECT_EQ(FPage->GetFloorHeight(), 3.3);
    EXPECT_EQ(FProject.StopUpdates, 1);
    // Adding a second floor replaces the first, so the list never grows beyond one name here and
    // the height switches to 2.9.
    FPage->AddFloor(QStringLiteral("2层"));
    EXPECT_EQ(FPage->GetFloorList(), QStringList{QStringLiteral("2层")});
    EXPECT_EQ(FPage->GetFloorHeight(), 2.9);
    EXPECT_EQ(FPage->GetImageFileInfo(), QStringLiteral("楼层:  2层    层高: 2.9m    底标高: 3.3m   "));
    // StopUpdates rises by one for each real change of floor, which makes it the measure for the
    // calls below that must do nothing.
    EXPECT_EQ(FProject.StopUpdates, 2);
    // The name it holds: nothing happens, nobody is told.
    FPage->AddFloor(QStringLiteral("2层"));
    EXPECT_EQ(FProject.StopUpdates, 2);
    FPage->RemoveFloor(QStringLiteral("9层"));
    EXPECT_EQ(FProject.StopUpdates, 2);
    FPage->RemoveFloor(QStringLiteral("2层"));
    EXPECT_EQ(FPage->GetFloor(), nullptr);
    // Without a floor the height falls back to 0, so callers can ask for it without checking
    // GetFloor first.
    EXPECT_EQ(FPage->GetFloorHeight(), 0);
    EXPECT_EQ(FProject.StopUpdates, 3);
}

// A component drawn on the page that records what it is told, in one shared log.
class TToldComponent : public TObject, public TComponentStandIn, public IMessage {
public:
    TToldComponent(QString AName, QStringList& ALog) : Name(std::move(AName)), Log(ALog) { }
    void UpdateCompSummary(bool WithSubItem, bool CanRemoveSummary) override
    {
        // The two flags are formatted as numbers, so true is logged as 1 and a call with both set
        // reads "a summary 1 1".
        Log << Name + QStringLiteral(" summary %1 %2").arg(WithSubItem).arg(CanRemoveSummary);
    }
    void Notify(TObject*, TMsgType msg) override { Log << Name + (msg == upMsg ? " up" : " down"); }
    QString Name;
    // Held by reference so that several components write to one list and their relative order can
    // be checked. The list must outlive them.
    QStringList& Log;
};

// The project's component list as the page asks it: the components of each page ID path.
class TPageComponentList : public TObject, public ICaComponentListIntf {
public:
    // Replaces the caller's list instead of adding to it, and notes the path asked for so a test
    // can count the queries.
    void GetBluePrintAllComponent(const QString& ABluePrintIDPath, QList<TObject*>& AList) override
    {
        Asked << ABluePrintIDPath;
        AList.clear();
        for (TObject* comp : Components)
            AList.push_back(comp);
    }
    std::vector<TObject*> Components;
    QStringList Asked;
};

TEST_F(BluePrintTest, FloorChangeTellsEveryComponentOfThePage)
{
    QStringList log;
    TToldComponent first(QStringLiteral("a"), log), second(QStringLiteral("b"), log);
    TPageComponentList comps;
    comps.Components = {&first, &second};
    // The project holds a plain pointer to this local object, which is why the entry is removed
    // again at the end of the test.
    FProject.FLists.insert(QStringLiteral("ComponentList"), &comps);
    AddFloor(FProject.Floors(), QStringLiteral("1"), 3);
    FPage->AddFloor(QStringLiteral("1层"));
    // One component is finished before the next begins: summary first, then the up and down
    // messages.
    EXPECT_EQ(log, (QStringList{"a summary 1 1", "a up", "a down", "b summary 1 1", "b up", "b down"}));
    EXPECT_EQ(comps.Asked, QStringList{FPage->GetIDPath()});
    EXPECT_EQ(FProject.StopUpdates, 1);

    // The cache is rebuilt on each call unless components are being added.
    EXPECT_EQ(FPage->GetComponentList().size(), 2u);
    comps.Components.pop_back();
    FPage->SetComponentAdd(true);
    // The list behind the page now has one component, but while the add flag is on the page
    // answers from its cache and still gives two. Turning the flag off makes the next call ask
    // again.
    EXPECT_EQ(FPage->GetComponentList().size(), 2u);
    FPage->SetComponentAdd(false);
    EXPECT_EQ(FPage->GetComponentList().size(), 1u);
    FProject.FLists.remove(QStringLiteral("ComponentList"));
}

TEST_F(BluePrintTest, MergeKeepsSetScalesButTakesShapesAndFloors)
{
    TCaBluePrint* src = NewPage(QStringLiteral("src"));
    src->SetBluePrintFileName(QStringLiteral("src.dwg"));
    src->SetHorizontalScale(7);
    src->AddFloor(QStringLiteral("1层"));
    // Replaces the first name, so the source ends up with this floor alone, and that is the one
    // the merge hands over.
    src->AddFloor(QStringLiteral("3层"));
    AddLine({{0, 0}, {1, 1}}, src);
    src->NewAssistantShape(TCaShapeLine::StaticClass());

    FPage->SetBluePrintFileName(QStringLiteral("own.dwg"));
    FPage->SetHorizontalScale(2);
    AddLine({{5, 5}, {6, 6}});
    // File name and scale are kept because this page already has its own; shapes are added to the
    // existing ones (1 + 1 = 2), and the floor is taken from the source.
    FPage->MergeProperties(src);
    EXPECT_EQ(FPage->GetBluePrintFileName(), QStringLiteral("own.dwg"));
    EXPECT_EQ(FPage->GetHorizontalScale(), 2);
    EXPECT_EQ(FPage->GetDigitizerShapeList()->Count(), 2);
    EXPECT_EQ(FPage->GetAssistantShapeList()->Count(), 1);
    EXPECT_EQ(FPage->GetFloorList(), QStringList{QStringLiteral("3层")});

    TCaBluePrint* blank = NewPage(QStringLiteral("blank"));
    // A page with nothing set takes the source's file name and scale, the other side of the rule
    // above.
    blank->MergeProperties(src);
    EXPECT_EQ(blank->GetBluePrintFileName(), QStringLiteral("src.dwg"));
    EXPECT_EQ(blank->GetHorizontalScale(), 7);

    // The panel's copy takes no shapes and no floors; Assign takes the digitised shapes.
    TCaBluePrint* copy = NewPage(QStringLiteral("copy"));
    copy->AssignPropertyOfFloorAndAssistantShape(src);
    EXPECT_EQ(copy->GetName(), QStringLiteral("src"));
    EXPECT_EQ(copy->GetDigitizerShapeList()->Count(), 0);
    EXPECT_TRUE(copy->GetFloorList().isEmpty());
    // The copy remembers its source by GUID in the parent ID.
    EXPECT_EQ(copy->GetParentID(), src->GetGUID());
    copy->Assign(src);
    EXPECT_EQ(copy->GetDigitizerShapeList()->Count(), 1);
    EXPECT_EQ(copy->GetFloorList(), QStringList{QStringLiteral("3层")});
}

TEST_F(BluePrintTest, CadEditsAreReplayedInOrder)
{
    // Plain pointers are kept only to read the counters later; the list owns both commands.
    auto* first = new TPageTestCommand;
    auto* second = new TPageTestCommand;
    FPage->GetBackupCADCommandList()->Add(std::unique_ptr<TPageTestCommand>(first));
    FPage->GetBackupCADCommandList()->Add(std::unique_ptr<TPageTestCommand>(second));
    EXPECT_TRUE(FPage->CADEditRedo());
    // Replaying does not use the commands up: each call runs the whole list again, so two calls
    // leave every counter at 2.
    EXPECT_TRUE(FPage->CADEditRedo());
    EXPECT_EQ(first->Redone, 2);
    EXPECT_EQ(second->Redone, 2);
}

TEST_F(BluePrintTest, DeletingThePageClearsItsShapes)
{
    TCaDigitizerShape* line = AddLine({{0, 0}, {1, 1}});
    // Makes the line the current shape, so that BeforeDele has a reference to drop as well as a
    // list to empty. Otherwise the page would go on pointing at a shape it no longer holds.
    FPage->SetCurBaseShape(line);
    FPage->BeforeDele(&FProject);
    EXPECT_EQ(FPage->GetDigitizerShapeList()->Count(), 0);
    EXPECT_EQ(FPage->GetCurBaseShape(), nullptr);
}

} // namespace
