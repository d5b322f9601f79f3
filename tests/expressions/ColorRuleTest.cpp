/*
 * Checks how a TCaColorList chooses a colour definition for a grid cell, writes it into a font and
 * a background, and keeps its definitions in XML files. A definition is a text such as
 * "BGC=1;FGC=2;FtSize=8", held in the pre-rule of an item that is found by its code.
 * ChooseItemCode turns the cell's position, field and row object into such a code, and SetColor
 * looks the code up and applies the text. The fixture gives each test its own temporary folder and
 * collects message box texts in FMessages, so a failed load or save can be checked without a
 * dialog.
 */
#include "ModelStandIns.h"
#include "RuleDataRules.h"
#include "TestSupport.h"
#include "BusiModel/expressions/unCaColorList.h"
#include "BusiModel/foundation/unCaConsts.h"
#include "BusiModel/expressions/unCaRule.h"
#include "BusiModel/foundation/unMessageHook.h"
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QString U(const char* utf8) { return QString::fromUtf8(utf8); }

class ColorRules : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FDir.isValid());
        // The replaced procedure collects the text and drops the title and the icon. The old one
        // is kept so that TearDown can put it back.
        FOldProc = SetMessageBoxProc([this](const QString& text, const QString&, TMsgBoxIcon) { FMessages << text; });
    }
    // The installed lambda holds this fixture's address, so it has to be gone before the fixture
    // is destroyed.
    void TearDown() override { SetMessageBoxProc(FOldProc); }
    QString Path(const char* name) const { return FDir.filePath(QString::fromUtf8(name)); }

    QTemporaryDir FDir;
    QStringList FMessages;
    TMessageBoxProc FOldProc;
};

// Puts one definition text into a new item as both value and default value, under the same code
// for the item and its pre-rule. The list takes the item over, so the returned pointer is just a
// view of it.
TCaColorItem* AddDefinition(TCaColorList& list, const QString& code, const QString& definition)
{
    auto item = std::make_unique<TCaColorItem>();
    item->SetCode(code);
    item->SetName(code + QStringLiteral("名"));
    item->GetPreRule()->SetCode(code);
    item->GetPreRule()->SetValue(definition);
    item->GetPreRule()->SetDefValue(definition);
    return list.Add(std::move(item));
}

// One definition per code; its background is the code's position, so the chosen one shows.
const QStringList& AllCodes()
{
    // The order matters. The position of a code decides its colours and size in FillAll, and the
    // shipped file test cuts off the last entry because no shipped definition is expected for it.
    // New codes that the shipped file must cover go before the last one.
    static const QStringList codes{
        "caption", "Index", "Default", "NoEdit", "CurCell", "selected", "TDigitizerColor", "TDigitizerType",
        "TCaDigitizerParam", "ErrorParam", "TCaCompParam", "TCaSectionShapeDigitizerParam", "TCaSectionShapeParam",
        "ErrorCalcExpr", "ShapeParamGroup", "AdjustGroup", "ModulusGroup", "Decription", "CalcRes", "CalcParam",
        "ShapeInfo", "OtherGroup", "TTestItemOfNoGroup"};
    return codes;
}

// Gives every code values that reveal its position. "CurCell" is at position 4 and so gets
// BGC=104, FGC=204 and FtSize=13; a background of 104 read back later means that "CurCell" was
// chosen.
void FillAll(TCaColorList& list)
{
    for (int i = 0; i < AllCodes().size(); ++i)
        AddDefinition(list, AllCodes()[i], QStringLiteral("BGC=%1;FGC=%2;FtStyle=fsBold;FtName=宋体;FtSize=%3").arg(100 + i).arg(200 + i).arg(9 + i));
}

// A plain object that is no item.
class TPlainRow : public TObject {
    CA_CLASS(TPlainRow, TObject)
};

} // namespace

// Each case puts one row object into a grid, lets SetColor pick a definition and reads the pick
// back from the background number. The font is checked as well, so a background from one
// definition mixed with a font from another would show.
TEST_F(ColorRules, ChoiceOfTheDefinitionForACell)
{
    TCaColorList list;
    FillAll(list);
    TCaDigitizerParam digiColor, digiType, digiOther;
    // Drawing parameters are told apart by these codes. The colour one gets its special definition
    // in the ParamExpr field, the type one in ParamResult, and otherwise the definition named
    // after the class applies.
    digiColor.SetCode(QStringLiteral("DigiterColor"));
    digiType.SetCode(QStringLiteral("DigiterType"));
    TCaCompParam param, errParam;
    // The error shows in the ParamResult field; in ParamExpr the same parameter is coloured like a
    // correct one.
    errParam.FErr = ceNAN;
    TCaSectionShapeParam section;
    TCaSectionShapeDigitizerParam sectionDigi;
    TCaSubTotalViewItem subOk, subWrong;
    // A wrong subtotal is marked in TotalQty, while the wrong summary rows below are marked in
    // CalcExpr. In the other fields tried here these rows fall back to "Default".
    subWrong.FCorrect = false;
    TCaSummaryViewItem sumWrong;
    sumWrong.FCorrect = false;
    TCaSummaryReportViewItem reportWrong;
    reportWrong.FCorrect = false;
    TCaBaseItem group, plainItem, selected;
    // The group is recognised by this name: it leads to "AdjustGroup", while the differently named
    // item of the same class gets "Default".
    group.SetName(U("调整值"));
    plainItem.SetName(U("别的"));
    selected.SetSelected(true);
    TPlainRow plainRow;

    // The row pointers refer to the local objects above and are not owned. The last field is the
    // code expected to be chosen.
    struct Case { const char* what; TObject* row; const char* field; int col; int rowIndex; bool canEdit; const char* code; };
    // Grid row 1 is provider row 0; the current cell is (2, 1).
    const Case cases[] = {
        {"title row", &param, "Index", 2, 0, true, "caption"},
        {"index column, even the current cell", &param, "Index", 2, 1, true, "Index"},
        {"caption column, editable", &param, "Caption", 2, 1, true, "Default"},
        {"property column, read only", &param, "PropValue", 3, 1, false, "NoEdit"},
        {"current cell", &param, "ParamExpr", 2, 1, true, "CurCell"},
        {"no row object", nullptr, "ParamExpr", 3, 1, true, "Default"},
        {"no item", &plainRow, "ParamExpr", 3, 1, true, "Default"}, // its class has no definition
        {"selected row", &selected, "ParamExpr", 3, 1, true, "selected"},
        {"drawing colour value", &digiColor, "ParamExpr", 3, 1, true, "TDigitizerColor"},
        {"drawing colour elsewhere", &digiColor, "ParamResult", 3, 1, true, "TCaDigitizerParam"},
        {"drawing type", &digiType, "ParamResult", 3, 1, true, "TDigitizerType"},
        {"drawing parameter", &digiOther, "ParamExpr", 3, 1, true, "TCaDigitizerParam"},
        {"parameter in error, result", &errParam, "ParamResult", 3, 1, true, "ErrorParam"},
        {"parameter in error, other field", &errParam, "ParamExpr", 3, 1, true, "TCaCompParam"},
        {"parameter", &param, "ParamResult", 3, 1, true, "TCaCompParam"},
        {"section drawing parameter", &sectionDigi, "X", 3, 1, true, "TCaSectionShapeDigitizerParam"},
        {"section parameter", &section, "X", 3, 1, true, "TCaSectionShapeParam"},
        {"subtotal wrong", &subWrong, "TotalQty", 3, 1, true, "ErrorCalcExpr"},
        {"subtotal right", &subOk, "TotalQty", 3, 1, true, "Default"},
        {"subtotal wrong, other field", &subWrong, "Name", 3, 1, true, "Default"},
        {"summary wrong", &sumWrong, "CalcExpr", 3, 1, true, "ErrorCalcExpr"},
        {"summary wrong, quantity", &sumWrong, "Qty", 3, 1, true, "Default"},
        {"report wrong", &reportWrong, "CalcExpr", 3, 1, true, "ErrorCalcExpr"},
        {"parameter group", &group, "Caption2", 3, 1, true, "AdjustGroup"},
        {"other item", &plainItem, "Caption2", 3, 1, true, "Default"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TTestGrid grid;
        grid.FRows = {c.row};
        grid.FCanEdit = c.canEdit;
        grid.FCol = 2;
        grid.FRow = 1;
        TCaCellFont font;
        // No definition from FillAll has a background of -1, so a cell that was left uncoloured is
        // reported as "nothing" below.
        qint32 background = -1;
        list.SetColor(&grid, c.col, c.rowIndex, U(c.field), font, background);
        const int index = AllCodes().indexOf(U(c.code));
        // Guards against a misspelt expected code, for which indexOf gives -1 and the expected
        // background would silently become 99.
        ASSERT_GE(index, 0);
        // The failure text turns the number back into a code: 104 - 100 = 4 gives "CurCell".
        EXPECT_EQ(background, 100 + index) << "chose " << (background >= 100 ? AllCodes().value(background - 100).toStdString() : "nothing");
        EXPECT_EQ(font.Color, 200 + index);
        EXPECT_EQ(font.Size, 9 + index);
        EXPECT_EQ(font.Name, U("宋体"));
        EXPECT_TRUE(font.Bold);
        EXPECT_FALSE(font.Italic);
    }
    // A row object of a class without a definition of its own takes "Default"; the code of
    // the plain object is its class name.
    TTestGrid grid;
    grid.FRows = {&plainRow};
    // ChooseItemCode returns the wanted code before any lookup, so the class name appears here
    // even though no such definition exists. The fallback to "Default" happens later, in SetColor,
    // as the "no item" case shows.
    EXPECT_EQ(TCaColorList::ChooseItemCode(&grid, 3, 1, QStringLiteral("X")), QStringLiteral("TPlainRow"));
    // The row object is still in the grid, but without a provider it cannot be reached, and the
    // choice is "Default" already at this stage.
    grid.FNoProvider = true;
    EXPECT_EQ(TCaColorList::ChooseItemCode(&grid, 3, 1, QStringLiteral("X")), QStringLiteral("Default"));
}

// Covers lookup without regard to case and what SetColor leaves alone when a definition, or a
// value inside it, is not there.
TEST_F(ColorRules, CodesIgnoreCaseAndMissingDefinitionsKeepTheGridColours)
{
    TCaColorList list;
    AddDefinition(list, QStringLiteral("Caption"), QStringLiteral("BGC=1;FGC=2;FtSize=8"));
    // The two overloads, by code and by index, must lead to the same item. An unknown code and an
    // index past the end both give null.
    EXPECT_EQ(list.GetItem(QStringLiteral("CAPTION")), list.GetItem(0));
    EXPECT_EQ(list.GetItem(QStringLiteral("Default")), nullptr);
    EXPECT_EQ(list.GetItem(5), nullptr);

    TTestGrid grid;
    TCaCellFont font;
    // The starting values tell kept from overwritten: the name has to survive a definition without
    // FtName, while the bold flag has to be cleared by one without FtStyle.
    font.Name = QStringLiteral("Grid");
    font.Bold = true;
    qint32 background = 77;
    list.SetColor(&grid, 0, 0, QStringLiteral("X"), font, background); // "caption"
    EXPECT_EQ(background, 1);
    EXPECT_EQ(font.Color, 2);
    EXPECT_EQ(font.Size, 8);
    EXPECT_FALSE(font.Bold); // no style given: plain
    EXPECT_EQ(font.Name, QStringLiteral("Grid"));

    // Back to 77, since the previous call wrote 1 and a kept value could not be recognised
    // otherwise.
    background = 77;
    list.SetColor(&grid, 0, 1, QStringLiteral("X"), font, background); // no "Default"
    EXPECT_EQ(background, 77);
    // Row 0 has a definition, so the unchanged background comes from the missing grid.
    list.SetColor(nullptr, 0, 0, QStringLiteral("X"), font, background);
    EXPECT_EQ(background, 77);

    // Definitions added by hand are not checked; their bad values are left out.
    AddDefinition(list, QStringLiteral("Default"), QStringLiteral("BGC=abc; fgc=5 ;FtStyle=fsItalic;FtSize="));
    // The earlier definition set the size to 8; 12 can survive just if the empty "FtSize=" is
    // skipped. In the same text "abc" is no number and leaves the background at 77, while " fgc=5
    // " still counts despite its case and blanks.
    font.Size = 12;
    list.SetColor(&grid, 0, 1, QStringLiteral("X"), font, background);
    EXPECT_EQ(background, 77);
    EXPECT_EQ(font.Color, 5);
    EXPECT_EQ(font.Size, 12);
    EXPECT_TRUE(font.Italic);
}

TEST_F(ColorRules, LoadingChecksTheDefinitionsAndAppends)
{
    // The text is converted with StringToAnsi to fit the encoding the XML declares. "NoSize" lacks
    // FtSize, "BadColour" has a colour that is no number, and the faulty text of "BadLeaf" sits
    // below a CONDVAL, so nested branches have to be checked too. "Default" and "CurCell" are
    // complete.
    testsupport::WriteFileBytes(Path("c.xml"), StringToAnsi(U(
        "<?xml version=\"1.0\" encoding=\"GB2312\"?><TLSTRULE>"
        "<RULE CODE=\"Default\" NAME=\"默认\"><DECIDE CONDNAME=\"\" DEFARATE=\"\">BGC=16777215;FGC=0;FtSize=9</DECIDE></RULE>"
        "<RULE CODE=\"NoSize\" NAME=\"缺字号\"><DECIDE CONDNAME=\"\" DEFARATE=\"\">BGC=1;FGC=0</DECIDE></RULE>"
        "<RULE CODE=\"BadColour\" NAME=\"坏颜色\"><DECIDE CONDNAME=\"\" DEFARATE=\"\">BGC=red;FGC=0;FtSize=9</DECIDE></RULE>"
        "<RULE CODE=\"BadLeaf\" NAME=\"坏分支\"><DECIDE CONDNAME=\"A\"><CONDVAL VAL=\"1\"><DECIDE CONDNAME=\"\" DEFARATE=\"\">FGC=1</DECIDE></CONDVAL></DECIDE></RULE>"
        "<RULE CODE=\"CurCell\" NAME=\"当前格\"><DECIDE CONDNAME=\"\" DEFARATE=\"\">BGC=$FF;FGC=0;FtSize=10;FtName=黑体</DECIDE></RULE>"
        "</TLSTRULE>")));
    TCaColorList list;
    AddDefinition(list, QStringLiteral("Before"), QStringLiteral("BGC=1;FGC=1;FtSize=1"));
    // False means that something was refused, not that nothing was loaded: the good definitions
    // are in the list afterwards.
    EXPECT_FALSE(list.LoadPreRuleFromFile(Path("c.xml")));
    // One message names all refused definitions together. The assertion also protects the access
    // to FMessages[0].
    ASSERT_EQ(FMessages.size(), 1);
    EXPECT_TRUE(FMessages[0].startsWith(U("读取颜色定义文件出错：")));
    for (const char* code : {"NoSize", "BadColour", "BadLeaf"})
        EXPECT_TRUE(FMessages[0].contains(QString::fromUtf8(code))) << code;
    // One item from before the load plus "Default" and "CurCell", in file order.
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.GetItem(0)->GetCode(), QStringLiteral("Before"));
    EXPECT_EQ(list.GetItem(1)->GetName(), U("默认"));
    EXPECT_EQ(list.GetItem(2)->GetCode(), QStringLiteral("CurCell"));

    TTestGrid grid;
    // Makes (1, 1) the current cell so that the loaded "CurCell" applies. Its colour "$FF" is
    // hexadecimal and arrives as 255.
    grid.FCol = 1;
    grid.FRow = 1;
    TCaCellFont font;
    qint32 background = 0;
    list.SetColor(&grid, 1, 1, QStringLiteral("X"), font, background);
    EXPECT_EQ(background, 255);
    EXPECT_EQ(font.Name, U("黑体"));

    // Empty bytes mean that the file is not written at all.
    struct Case { const char* what; QString file; QByteArray bytes; };
    const Case cases[] = {
        {"missing", Path("none.xml"), QByteArray()},
        {"not well-formed", Path("bad.xml"), "<TLSTRULE><RULE CODE=\"X\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.bytes.isEmpty())
            testsupport::WriteFileBytes(c.file, c.bytes);
        FMessages.clear();
        EXPECT_FALSE(list.LoadPreRuleFromFile(c.file));
        ASSERT_EQ(FMessages.size(), 1);
        EXPECT_TRUE(FMessages[0].startsWith(U("读取颜色定义文件出错：")));
        // A file that cannot be read leaves the earlier definitions in place.
        EXPECT_EQ(list.Count(), 3);
    }
}

TEST_F(ColorRules, SavesAndLoadsBackEqual)
{
    TCaColorList list;
    FillAll(list);
    // The quote, "<" and "&" in the code have to be escaped in the XML attributes and come back
    // unchanged. The font name contains a blank.
    AddDefinition(list, U("引号\"<&"), U("BGC=1;FGC=2;FtSize=3;FtName=Microsoft YaHei"));
    // The folder "d" does not exist yet, so saving has to create it.
    ASSERT_TRUE(list.SavePreRuleToFile(Path("d/c.xml")));
    const QByteArray bytes = testsupport::ReadFileBytes(Path("d/c.xml"));
    EXPECT_TRUE(bytes.startsWith("<?xml version=\"1.0\" encoding=\"GB2312\"?>"));
    EXPECT_TRUE(bytes.contains(StringToAnsi(U("<RULE CODE=\"caption\" NAME=\"caption名\" LX=\"F\">"))));
    TCaColorList read;
    ASSERT_TRUE(read.LoadPreRuleFromFile(Path("d/c.xml")));
    ASSERT_EQ(read.Count(), list.Count());
    for (int i = 0; i < list.Count(); ++i) {
        EXPECT_EQ(read.GetItem(i)->GetCode(), list.GetItem(i)->GetCode());
        EXPECT_EQ(read.GetItem(i)->GetName(), list.GetItem(i)->GetName());
        // Equals compares the rules as a whole; the value is compared again on its own below.
        EXPECT_TRUE(read.GetItem(i)->GetPreRule()->Equals(list.GetItem(i)->GetPreRule())) << i;
        EXPECT_EQ(read.GetItem(i)->GetPreRule()->GetValue(), list.GetItem(i)->GetPreRule()->GetValue());
    }
    EXPECT_TRUE(FMessages.isEmpty());

    FMessages.clear();
    // A plain file now stands where the path needs a folder, so the save must fail with one
    // message.
    testsupport::WriteFileBytes(Path("file"), "x");
    EXPECT_FALSE(list.SavePreRuleToFile(Path("file/c.xml")));
    ASSERT_EQ(FMessages.size(), 1);
    EXPECT_TRUE(FMessages[0].startsWith(U("保存颜色定义文件出错：")));
}

// Ties the shipped definitions to BuildColorRules, the code that builds them: what it saves must
// match the shipped file byte for byte.
TEST_F(ColorRules, ShippedFileLoadsSavesAndReloadsEqual)
{
    const QString shipped = testsupport::DataDir() + QLatin1Char('/') + CaConsts::SysDataDir + QStringLiteral("ColorDefine.xml");
    TCaColorList built;
    BuildColorRules(built);
    ASSERT_TRUE(built.SavePreRuleToFile(Path("built.xml")));
    EXPECT_EQ(testsupport::ReadFileBytes(Path("built.xml")), testsupport::ReadFileBytes(shipped))
        << "run mkruledata data/系统数据 after changing the shipped rules";
    TCaColorList list;
    ASSERT_TRUE(list.LoadPreRuleFromFile(shipped));
    EXPECT_TRUE(FMessages.isEmpty());
    ASSERT_TRUE(list.SavePreRuleToFile(Path("again.xml")));
    // Loading and saving again gives the same bytes, so nothing in the shipped file is lost or
    // reordered on the way through the list.
    EXPECT_EQ(testsupport::ReadFileBytes(Path("again.xml")), testsupport::ReadFileBytes(shipped));
    // Every situation a cell can be in has a definition.
    for (const QString& code : AllCodes().mid(0, AllCodes().size() - 1))
        EXPECT_NE(list.GetItem(code), nullptr) << code.toStdString();

    TTestGrid grid;
    TCaCompParam param;
    grid.FRows = {&param};
    TCaCellFont font;
    qint32 background = 0;
    // Column 3 of row 1 is an ordinary parameter cell, shown on white in size 9.
    list.SetColor(&grid, 3, 1, QStringLiteral("ParamExpr"), font, background);
    EXPECT_EQ(background, 0xFFFFFF);
    EXPECT_EQ(font.Size, 9);
}
