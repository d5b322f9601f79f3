/*
 * Exercises the drawing settings and the two files behind them: short keys, graphic, label and
 * note settings in DrawSetting.xml, and the switches and lengths in the table SYSDEF of a settings
 * table file. Typically a test writes one of the files, builds a TCaDrawSetting that reads it, and
 * compares text dumps, so that a mismatch names the value. Changes are saved and then checked
 * through a second object or the bytes on disk. The message hooks are global, so the fixture sets
 * them before a settings object is made and clears them afterwards.
 */
#include "TestSupport.h"
#include "BusiModel/foundation/unAppPaths.h"
#include "BusiModel/foundation/unCaConsts.h"
#include "BusiModel/geometry/unCaDrawSetting.h"
#include "BusiModel/geometry/unCaPoint.h"
#include "BusiModel/geometry/unCaPointSettings.h"
#include "BusiModel/foundation/unCaStbFile.h"
#include "BusiModel/foundation/unCaXMLUtils.h"
#include "BusiModel/geometry/unGeometryRegistry.h"
#include "BusiModel/foundation/unMessageHook.h"
#include "BusiModel/foundation/unSysUtils.h"
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <latch>
#include <memory>
#include <thread>
#include <vector>

using testsupport::ReadFileBytes;
using testsupport::WriteFileBytes;

namespace {

// Decodes the literal as UTF-8, which the Chinese texts of the files and the expected values need.
QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// Ties the name of a short key to its getter and setter, so that dumping, changing and checking
// all run over one table.
struct TKeyAccess {
    const char* Name;
    quint16 (TShortKey::*Get)() const;
    void (TShortKey::*Set)(quint16);
};

// The name is also the ending of both accessors, so a key renamed in TShortKey stops the build
// here and cannot silently drop out of the tests.
#define KEY(N) {#N, &TShortKey::Get##N, &TShortKey::Set##N}
// A new short key has to be added here: a key that is not in the table is neither dumped nor
// changed, and the tests would pass without looking at it.
const TKeyAccess Keys[] = {
    KEY(Magnification), KEY(ZoomToFit),     KEY(Zoom),          KEY(ZoomIn),        KEY(ZoomOut),
    KEY(ScrollLeft),    KEY(ScrollRight),   KEY(ScrollDown),    KEY(ScrollUp),      KEY(NewSection),
    KEY(ToggleRecord),  KEY(NewLine),       KEY(NewArea),       KEY(AngleSnap),     KEY(NewPoint),
    KEY(DigitizerSnap), KEY(LongPressDigitizerSnap), KEY(FindBookmark), KEY(NewSegment), KEY(ToggleImage),
    KEY(CreateBookmark), KEY(ContinueWith), KEY(VerifyPoint),   KEY(NewNote),       KEY(ReplaceSize),
    KEY(PipeCrossing),  KEY(Direction),
};
#undef KEY

// Form of the dumps only; the settings table stores 是 and 否 instead.
QString B(bool b) { return b ? QStringLiteral("T") : QStringLiteral("F"); }

// One "Name=value" line for each key, such as "Zoom=121", so comparing two lists compares all keys
// at once.
QStringList DumpKeys(const TShortKey& k)
{
    QStringList d;
    for (const TKeyAccess& a : Keys)
        d << QString::fromLatin1(a.Name) + '=' + QString::number((k.*a.Get)());
    return d;
}

// CadZoomFactor comes through its getter, which answers 10 while IsGoogleDrawCAD is on. A test
// that wants to compare the stored factor has to switch that off first.
QStringList DumpGraphic(const TGraphicSetting& g)
{
    return {QString("SegmentTransparency=%1").arg(g.GetSegmentTransparency()),
            QString("NodeSize=%1").arg(g.GetNodeSize()),
            QString("PointSize=%1").arg(g.GetPointSize()),
            QString("IconZoomIn=%1").arg(g.GetIconZoomIn()),
            QString("IconZoomOut=%1").arg(g.GetIconZoomOut()),
            QString("LinearTransparency=%1").arg(g.GetLinearTransparency()),
            QString("AreaTransparency=%1").arg(g.GetAreaTransparency()),
            QString("PointTransparency=%1").arg(g.GetPointTransparency()),
            QString("ShadowShapeTransparency=%1").arg(g.GetShadowShapeTransparency()),
            "AutoLabelArea=" + B(g.GetAutoLabelArea()),
            "ImageLoadChoose=" + g.GetImageLoadChoose(),
            QString("ImageLoadMemoryPercent=%1").arg(g.GetImageLoadMemoryPercent()),
            QString("LineWidth=%1").arg(g.GetLineWidth()),
            "WhiteBackground=" + B(g.GetWhiteBackground()),
            "BlackWhiteMode=" + B(g.GetBlackWhiteMode()),
            QString("CadScaleMax=%1").arg(g.GetCadScaleMax()),
            QString("CadZoomFactor=%1").arg(g.GetCadZoomFactor()),
            QString("ImageZoomSpeedPercent=%1").arg(g.GetImageZoomSpeedPercent())};
}

QStringList DumpNote(const TNoteSetting& n)
{
    return {"AutoSize=" + B(n.GetAutoSize()),
            QString("BorderColor=%1").arg(n.GetBorderColor()),
            "AutoCenter=" + B(n.GetAutoCenter()),
            QString("Color=%1").arg(n.GetColor()),
            "FontName=" + n.GetFontName(),
            QString("Alignment=%1").arg(int(n.GetAlignment())),
            QString("TextHeight=%1").arg(n.GetTextHeight()),
            "Text=" + n.GetText(),
            QString("FontColor=%1").arg(n.GetFontColor()),
            QString("Transparency=%1").arg(n.GetTransparency())};
}

// What the settings table holds.
QStringList DumpSwitches(const TCaDrawSetting& s)
{
    // The number and order of the lines must not depend on the values, because
    // SwitchesOfTheSettingsTable compares two of these lists position by position.
    return {"VerifyPoint=" + B(s.GetVerifyPoint()),       "SnapPoint=" + B(s.GetSnapPoint()),
            "OrthoLine=" + B(s.GetOrthoLine()),           "OrthoAdjustAngle=" + FloatToStr(s.GetOrthoAdjustAngle()),
            "GridLine=" + B(s.GetGridLine()),             "GridLineLength=" + FloatToStr(s.GetGridLineLength()),
            "SnapAngle45=" + B(s.GetSnapAngle45()),       "SnapAngleVert=" + B(s.GetSnapAngleVert()),
            "SnapAngleHorz=" + B(s.GetSnapAngleHorz()),   "Zoom=" + B(s.GetZoom()),
            "LineHint=" + B(s.GetLineHint()),             "Distance=" + FloatToStr(s.GetDistance()),
            "PromptAutoDispose=" + B(s.GetPromptAutoDispose()), "AutoDispose=" + B(s.GetAutoDispose()),
            "IsGoogleDrawCAD=" + B(s.GetIsGoogleDrawCAD()), "LineAutoCreatePipe=" + B(s.GetLineAutoCreatePipe()),
            "IsPromptCancel=" + B(s.GetIsPromptCancel())};
}

// What "DrawSetting.xml" holds.
QStringList DumpFileParts(const TCaDrawSetting& s)
{
    // Label and note give lines with the same names, so they get a prefix; keys and graphic
    // settings go without one.
    QStringList d = DumpKeys(*s.GetShortKey());
    d << DumpGraphic(*s.GetGraphicsSetting());
    for (const QString& line : DumpNote(*s.GetLabelSetting()))
        d << "Label." + line;
    for (const QString& line : DumpNote(*s.GetNoteSetting()))
        d << "Note." + line;
    return d;
}

// Gives every value of the file a value other than its starting one.
void ChangeFileParts(TCaDrawSetting& s)
{
    // The keys get consecutive numbers from 0x2041 on. No two are equal, so a value that ends up
    // under another key's element shows in the comparison.
    quint16 key = 0x2041;
    for (const TKeyAccess& a : Keys)
        (s.GetShortKey()->*a.Set)(key++);
    TGraphicSetting& g = *s.GetGraphicsSetting();
    g.SetSegmentTransparency(11);
    g.SetNodeSize(9);
    // A negative size has to come back from the file with its sign.
    g.SetPointSize(-7);
    g.SetIconZoomIn(150);
    g.SetIconZoomOut(3);
    g.SetLinearTransparency(22);
    // 255 is the largest value of a byte, and 2147483647 for CadScaleMax below is the largest
    // signed 32-bit number, so the upper ends of both ranges go through the file too.
    g.SetAreaTransparency(255);
    g.SetPointTransparency(33);
    g.SetShadowShapeTransparency(44);
    g.SetAutoLabelArea(true);
    g.SetImageLoadChoose(U("高级"));
    g.SetImageLoadMemoryPercent(55);
    g.SetLineWidth(6);
    g.SetWhiteBackground(false);
    g.SetBlackWhiteMode(true);
    g.SetCadScaleMax(2147483647);
    g.SetCadZoomFactor(35);
    g.SetImageZoomSpeedPercent(120);
    int n = 0;
    // n is 0 for the label and 1 for the note. Adding it to colours, height and transparency keeps
    // the two apart, so sections that were swapped in the file would be noticed.
    for (TNoteSetting* note : {static_cast<TNoteSetting*>(s.GetLabelSetting()), s.GetNoteSetting()}) {
        note->SetAutoSize(false);
        note->SetBorderColor(0x0000FF + n);
        // The label starts centred and the note does not, so n == 1 turns both values round.
        note->SetAutoCenter(n == 1);
        note->SetColor(0x00FF00 + n);
        note->SetFontName(n ? U("宋体") : U("Arial Narrow"));
        note->SetAlignment(n ? taLeftJustify : taRightJustify);
        note->SetTextHeight(9 + n);
        note->SetFontColor(0xFF0000 + n);
        note->SetTransparency(quint8(100 + n));
        ++n;
    }
    // A cleared template, and a text with characters that GB2312 lacks.
    s.GetLabelSetting()->SetText(QString());
    s.GetNoteSetting()->SetText(U("甲 <&> 乙\u20AC\U0001F600 丙"));
}

// A settings table file with the table "SYSDEF" holding these name/value rows.
void WriteSettingsTable(const QString& fileName, const std::vector<std::pair<QString, QString>>& rows)
{
    TCaStbFile file;
    file.SetCaption(QStringLiteral("KOVAST2009"));
    auto table = std::make_unique<TCaStbRecordSet>();
    table->SetName(CaConsts::SysDefCode);
    table->SetCaption(U("系统设置"));
    table->SetInverted(true);
    // The rows below fill the fields by position: 0 is the name, 1 the caption and 2 the value.
    table->AddField(QStringLiteral("PropName"), true, false);
    table->AddField(QStringLiteral("Caption"), false, true);
    table->AddField(QStringLiteral("Value"), false, true);
    for (const auto& [name, value] : rows) {
        TCaStbRecord* rec = table->Append();
        rec->SetValue(0, name);
        rec->SetValue(1, U("说明"));
        rec->SetValue(2, value);
    }
    file.Append(std::move(table));
    // A fatal assertion can be used only in a function that returns void, so a helper that
    // returned the file could not check this way.
    ASSERT_EQ(file.SaveToXMLFile(fileName), 0);
}

// The value texts of the table "SYSDEF" of a settings table file; "-" for a missing row.
QStringList SysDefValues(const QString& fileName, const QStringList& names)
{
    // Loads the file into an object of its own, so the values are those on disk and not those a
    // settings object still holds. When the table itself is missing, each name gives "-" as well.
    TCaStbFile file;
    EXPECT_EQ(file.ReadFromXMLFile(fileName), 0);
    const TCaStbRecordSet* table = file.TableByName(CaConsts::SysDefCode);
    QStringList values;
    for (const QString& name : names) {
        QVariant v;
        // GetProp answers 0 when it has found the row.
        values << (table && table->GetProp(name, v) == 0 ? v.toString() : QStringLiteral("-"));
    }
    return values;
}

// Expected values are matched to these names by position. The order is not that of DumpSwitches:
// here SnapAngleHorz, SnapAngleVert and SnapAngle45 follow each other, there they run the other
// way round.
const QStringList AllSwitchNames{"VerifyPoint", "SnapPoint",   "OrthoLine",        "OrthoAdjustAngle",
                                 "GridLine",    "GridLineLength", "SnapAngleHorz", "SnapAngleVert",
                                 "SnapAngle45", "Zoom",        "LineHint",         "Distance",
                                 "PromptAutoDispose", "AutoDispose", "IsGoogleDrawCAD", "LineAutoCreatePipe",
                                 "IsPromptCancel"};

// One message meant for the main window, as the hook of the fixture recorded it.
struct TSentMessage {
    quint32 Msg;
    qintptr WParam;
    qintptr LParam;
};

// Gives each test an application folder of its own and puts recorders in place of the main window
// and the message box. Through sent and shown a test can check that something was told, and also
// that nothing was.
class DrawSetting : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        SetAppPath(tmp.path() + "/app");
        // The application path has to be set before this, or the data folder would be made outside
        // the temporary folder.
        QDir().mkpath(SysDataPath());
        RegisterGeometryClasses();
        SetDrawSettingMessageProc([this](quint32 Msg, qintptr WParam, qintptr LParam) {
            sent.push_back({Msg, WParam, LParam});
        });
        SetMessageBoxProc([this](const QString& text, const QString&, TMsgBoxIcon) { shown << text; });
    }
    void TearDown() override
    {
        // Frees the shared settings, so that the next test to ask for them reads its own files and
        // not the values left by this one.
        TCaDrawSetting::FreeInstance();
        // A test may have installed a source that points to a local file object, and that object
        // is gone by now. The two hooks below capture this and must not outlive the fixture
        // either.
        SetSysStbFileSource(nullptr);
        SetDrawSettingMessageProc(nullptr);
        SetMessageBoxProc(nullptr);
    }
    static QString XmlFile() { return TCaDrawSetting::DrawSettingFilePath(); }
    static QString StbFile() { return SysDataPath() + CaConsts::SysStbFileName; }
    // The settings file is kept in GB2312, so the text is converted before its bytes are written.
    static void WriteXml(const QString& body) { WriteFileBytes(XmlFile(), XMLTextToGB2312(body)); }
    // Copies raw bytes without parsing them, so the installed files can later be compared with the
    // shipped ones byte for byte.
    void InstallShippedFiles() const
    {
        for (const QString& name : {CaConsts::SysStbFileName, CaConsts::DrawSettingFile})
            WriteFileBytes(SysDataPath() + name, ReadFileBytes(testsupport::DataDir() + U("/系统数据/") + name));
    }

    QTemporaryDir tmp;
    std::vector<TSentMessage> sent;
    QStringList shown;
};

} // namespace

TEST_F(DrawSetting, WithoutFilesTheStartingValuesHold)
{
    TCaDrawSetting& s = TCaDrawSetting::GetInstance();
    EXPECT_EQ(&s, &TCaDrawSetting::GetInstance());
    EXPECT_EQ(DumpSwitches(s),
              QStringList({"VerifyPoint=F", "SnapPoint=T", "OrthoLine=T", "OrthoAdjustAngle=5", "GridLine=T",
                           "GridLineLength=10", "SnapAngle45=F", "SnapAngleVert=T", "SnapAngleHorz=T", "Zoom=F",
                           "LineHint=F", "Distance=10", "PromptAutoDispose=T", "AutoDispose=F",
                           "IsGoogleDrawCAD=T", "LineAutoCreatePipe=T", "IsPromptCancel=F"}));
    EXPECT_FALSE(s.GetLabelEnlargeNormal());
    EXPECT_FALSE(s.GetShowRemark());

    QStringList keys;
    // Magnification, ZoomToFit and Zoom start with a key of their own; the others start at 0.
    for (const TKeyAccess& a : Keys)
        keys << QString::fromLatin1(a.Name) + '=' + (QByteArrayView(a.Name) == "Magnification" ? "77"
                                                     : QByteArrayView(a.Name) == "ZoomToFit"   ? "118"
                                                     : QByteArrayView(a.Name) == "Zoom"        ? "121"
                                                                                               : "0");
    EXPECT_EQ(DumpKeys(*s.GetShortKey()), keys);
    EXPECT_EQ(DumpGraphic(*s.GetGraphicsSetting()),
              QStringList({"SegmentTransparency=128", "NodeSize=4", "PointSize=4", "IconZoomIn=100", "IconZoomOut=8",
                           "LinearTransparency=128", "AreaTransparency=128", "PointTransparency=128",
                           "ShadowShapeTransparency=0", "AutoLabelArea=F", U("ImageLoadChoose=普通"),
                           "ImageLoadMemoryPercent=80", "LineWidth=4", "WhiteBackground=T", "BlackWhiteMode=F",
                           "CadScaleMax=128", "CadZoomFactor=10", "ImageZoomSpeedPercent=135"}));
    const QStringList note{"AutoSize=T", "BorderColor=0",        "AutoCenter=F", "Color=16777215", "FontName=tahoma",
                           "Alignment=2", "TextHeight=12",        "Text=",        "FontColor=0",    "Transparency=0"};
    EXPECT_EQ(DumpNote(*s.GetNoteSetting()), note);
    // The label starts with the same values as the note except for its centring and its text
    // template.
    QStringList label = note;
    label[2] = "AutoCenter=T";
    label[7] = U("Text=[名称] {数字化值} {单位}");
    EXPECT_EQ(DumpNote(*s.GetLabelSetting()), label);
    EXPECT_EQ(s.GetNoteSetting()->RootCode(), "Note");
    EXPECT_EQ(s.GetLabelSetting()->RootCode(), "Label");

    ASSERT_NE(s.GetImageLoadTctic(), nullptr);
    EXPECT_EQ(s.GetImageLoadTctic()->ClassName(), "TCaSimpleImageLoadTactic");
    EXPECT_EQ(s.GetImageLoadTctic()->Count(), 3);
    EXPECT_EQ(GetSettingNodeSize(), 4);
    // Reading never makes a file.
    EXPECT_EQ(QDir(SysDataPath()).entryList(QDir::Files), QStringList());
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_TRUE(sent.empty());
}

TEST_F(DrawSetting, TheShippedFilesHoldTheStartingLookAndTheSwitchesOfAMissingRow)
{
    QStringList fresh;
    {
        // Made in a scope of its own before the files are installed, so fresh holds the built-in
        // values and not what the shipped files say.
        TCaDrawSetting s;
        fresh = DumpFileParts(s);
    }
    InstallShippedFiles();
    TCaDrawSetting s;
    EXPECT_EQ(DumpFileParts(s), fresh);
    // Compared with a start without files, SnapAngle45 and LineHint are on here; the other
    // switches are the same.
    EXPECT_EQ(DumpSwitches(s),
              QStringList({"VerifyPoint=F", "SnapPoint=T", "OrthoLine=T", "OrthoAdjustAngle=5", "GridLine=T",
                           "GridLineLength=10", "SnapAngle45=T", "SnapAngleVert=T", "SnapAngleHorz=T", "Zoom=F",
                           "LineHint=T", "Distance=10", "PromptAutoDispose=T", "AutoDispose=F",
                           "IsGoogleDrawCAD=T", "LineAutoCreatePipe=T", "IsPromptCancel=F"}));
    EXPECT_TRUE(shown.isEmpty());
}

// The shipped file is exactly what the settings code writes for the starting values, and
// saving those values changes none of its bytes.
TEST_F(DrawSetting, TheShippedFileIsInTheExactFormat)
{
    const QByteArray shipped = ReadFileBytes(testsupport::DataDir() + U("/系统数据/DrawSetting.xml"));
    // Lies outside the data folder, so the settings object made below still finds no file of its
    // own.
    const QString fresh = tmp.filePath("fresh.xml");
    TCaDrawSetting::SaveDefaultSettingFile(fresh);
    EXPECT_EQ(ReadFileBytes(fresh), shipped) << "regenerate it with mkdrawsetting data/系统数据";

    TCaDrawSetting s;   // no file yet: saving creates it
    s.SaveToFile();
    EXPECT_EQ(ReadFileBytes(XmlFile()), shipped);
    InstallShippedFiles();
    // The file exists now, so saving fills the elements already there instead of creating the
    // file. Both ways must end in the same bytes.
    TCaDrawSetting again;
    again.SaveToFile();
    EXPECT_EQ(ReadFileBytes(XmlFile()), shipped);
}

TEST_F(DrawSetting, EverySettingAndShortKeySurvivesTheFile)
{
    TCaDrawSetting s;
    ChangeFileParts(s);
    s.SaveToFile();
    // The write goes through a temporary file that is renamed: nothing else is left behind.
    EXPECT_EQ(QDir(SysDataPath()).entryList(QDir::Files), QStringList({"DrawSetting.xml"}));

    s.SetIsGoogleDrawCAD(false);   // so that CadZoomFactor shows the stored value
    const QStringList written = DumpFileParts(s);
    TCaDrawSetting read;
    // The reading object needs the same switch. It belongs to the settings table and not to this
    // file, so ReadFromFile(true) does not bring it along, and the getter would hide the stored
    // factor.
    read.SetIsGoogleDrawCAD(false);
    // The argument chooses the source: true reads DrawSetting.xml, false reads the settings table.
    read.ReadFromFile(true);
    EXPECT_EQ(DumpFileParts(read), written);

    // Saving what was read writes the same file again.
    const QByteArray first = ReadFileBytes(XmlFile());
    read.SaveToFile();
    EXPECT_EQ(ReadFileBytes(XmlFile()), first);
}

TEST_F(DrawSetting, SavingFillsTheSectionsThatExistAndCreatesNone)
{
    // Any document element; a ShortCutKey section without "Direction", no Graphic section,
    // and an element the program does not know.
    WriteXml(U("<Root><ShortCutKey><Zoom>5</Zoom><Other>x</Other></ShortCutKey><Note/><Label/></Root>"));
    TCaDrawSetting s;
    EXPECT_EQ(s.GetShortKey()->GetZoom(), 5);
    // 0x4000 + 68 is 16384 + 68 = 16452, the number looked for in the file below.
    s.GetShortKey()->SetDirection(0x4000 + 68);
    s.GetGraphicsSetting()->SetNodeSize(12);
    s.SaveToFile();

    QDomDocument doc;
    ASSERT_TRUE(LoadXMLDocument(XmlFile(), doc));
    const QDomElement root = doc.documentElement();
    EXPECT_EQ(root.tagName(), "Root");
    EXPECT_TRUE(FindXMLChildNode(root, "Graphic").isNull());
    QStringList names;
    for (QDomElement e = FindXMLChildNode(root, "ShortCutKey").firstChildElement(); !e.isNull();
         e = e.nextSiblingElement())
        names << e.tagName();
    // Found elements keep their place; missing ones are appended in the order of the file.
    QStringList expected{"Zoom", "Other", "Magnification", "ZoomToFit"};
    for (const char* n : {"ZoomIn", "ZoomOut", "ScrollUp", "ScrollDown", "ScrollLeft", "ScrollRight", "NewArea",
                          "NewLine", "NewSegment", "NewPoint", "NewSection", "ToggleRecord", "LongPressDigitizerSnap",
                          "DigitizerSnap", "AngleSnap", "VerifyPoint", "ContinueWith", "CreateBookmark",
                          "FindBookmark", "ToggleImage", "NewNote", "ReplaceSize", "PipeCrossing", "Direction"})
        expected << n;
    EXPECT_EQ(names, expected);
    EXPECT_EQ(FindXMLChildNode(FindXMLChildNode(root, "ShortCutKey"), "Direction").text(), "16452");
    // The Note section was there but empty, so saving filled it with the values held in memory.
    EXPECT_EQ(FindXMLChildNode(FindXMLChildNode(root, "Note"), "FontName").text(), "tahoma");

    TCaDrawSetting read;
    EXPECT_EQ(read.GetShortKey()->GetDirection(), 0x4000 + 68);
    EXPECT_EQ(read.GetGraphicsSetting()->GetNodeSize(), 4);   // nowhere to keep it
}

TEST_F(DrawSetting, ValueTextsOfTheFile)
{
    struct Case {
        const char* section;
        const char* element;
        const char* text;
        const char* expected;   // the dumped value after reading
    };
    // Numbers are cut to the width of the setting. For a byte, 300 - 256 gives 44 and -1 gives
    // 255; for a 16-bit key, 70000 - 65536 gives 4464. A leading $ marks a hexadecimal number, so
    // $2041 is 8257. An empty text leaves a number unchanged but clears a string.
    const Case cases[] = {
        {"Graphic", "NodeSize", "300", "NodeSize=44"},
        {"Graphic", "AreaTransparency", "-1", "AreaTransparency=255"},
        {"ShortCutKey", "Zoom", "70000", "Zoom=4464"},
        {"ShortCutKey", "Zoom", "$2041", "Zoom=8257"},
        {"Graphic", "PointSize", " 12", "PointSize=12"},
        {"Graphic", "PointSize", "", "PointSize=4"},               // empty: unchanged
        {"Graphic", "WhiteBackground", "0", "WhiteBackground=F"},
        {"Graphic", "BlackWhiteMode", "-1", "BlackWhiteMode=T"},
        {"Graphic", "BlackWhiteMode", "true", "BlackWhiteMode=T"},
        {"Graphic", "WhiteBackground", "FALSE", "WhiteBackground=F"},
        {"Graphic", "ImageLoadTactic", "高级", "ImageLoadChoose=高级"},
        {"Note", "Alignment", "0", "Alignment=0"},
        {"Note", "FontName", "", "FontName="},                       // a cleared text stays cleared
        {"Note", "Text", "  two  blanks ", "Text=  two  blanks "},
    };
    for (const Case& c : cases) {
        // The element name fills both the opening and the closing tag. All three texts go into one
        // arg() call, so a percent sign in a value would not be taken for a place to fill.
        WriteXml(U("<DrawSetting><%1><%2>%3</%2></%1></DrawSetting>")
                     .arg(QString::fromLatin1(c.section), QString::fromLatin1(c.element), U(c.text)));
        TCaDrawSetting s;
        // Note values carry a prefix in the dump while graphic settings and short keys do not, so
        // it is added for those cases before the search.
        EXPECT_TRUE(DumpFileParts(s).contains(U(c.expected).prepend(QByteArrayView(c.section) == "Note" ? "Note." : "")))
            << c.element << " = '" << c.text << "'";
        EXPECT_TRUE(shown.isEmpty()) << c.element;
    }
}

TEST_F(DrawSetting, ADamagedFileRaisesToTheReaderAndIsLeftAlone)
{
    struct Case {
        const char* body;
        // Null stands for nothing kept, either because the document cannot be parsed at all or
        // because the key itself has the bad value. Zoom then shows its starting value 121.
        const char* wantKeptZoom;   // the short key read before the damage
    };
    // The damage is of two sorts: text that breaks off inside a tag, and well-formed XML with a
    // value that cannot be converted. 4294967296 is one more than the largest unsigned 32-bit
    // number and is refused, whereas 70000 in the test above was merely cut to 16 bits.
    const Case cases[] = {
        {"<DrawSetting><ShortCutKey><Zoom>7</Zoom></Short", nullptr},
        {"<DrawSetting><ShortCutKey><Zoom>7</Zoom></ShortCutKey><Graphic><NodeSize>big</NodeSize></Graphic>"
         "</DrawSetting>", "7"},
        {"<DrawSetting><ShortCutKey><Zoom>7</Zoom></ShortCutKey><Graphic><WhiteBackground>yes</WhiteBackground>"
         "</Graphic></DrawSetting>", "7"},
        {"<DrawSetting><ShortCutKey><Zoom>7</Zoom></ShortCutKey><Note><Alignment>3</Alignment></Note>"
         "</DrawSetting>", "7"},
        {"<DrawSetting><ShortCutKey><Zoom>4294967296</Zoom></ShortCutKey></DrawSetting>", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        WriteFileBytes(XmlFile(), c.body);
        shown.clear();
        // Starting up is not stopped: the user is told and gets what could be read.
        std::unique_ptr<TCaDrawSetting> s;
        ASSERT_NO_THROW(s = std::make_unique<TCaDrawSetting>());
        // The constructor turns the failure into one message, while the direct call of
        // ReadFromFile further down lets the same failure out as an exception.
        EXPECT_EQ(shown.size(), 1);
        EXPECT_EQ(s->GetShortKey()->GetZoom(), c.wantKeptZoom ? 7 : 121);
        EXPECT_EQ(s->GetGraphicsSetting()->GetNodeSize(), 4);
        // The loading tactic has to exist even when the read broke off before the end of the file.
        ASSERT_NE(s->GetImageLoadTctic(), nullptr);

        // The case decides the exception: EXMLError when the text cannot be parsed, EConvertError
        // when it can but a value in it is bad.
        if (QByteArrayView(c.body).endsWith("Short"))
            EXPECT_THROW(s->ReadFromFile(true), EXMLError);
        else
            EXPECT_THROW(s->ReadFromFile(true), EConvertError);
        // Saving into a file that cannot be parsed raises and does not replace it.
        if (QByteArrayView(c.body).endsWith("Short")) {
            // Saving has to parse the existing file first, as it fills the elements found there.
            // When that fails, the user's damaged file stays on disk byte for byte.
            EXPECT_THROW(s->SaveToFile(), EXMLError);
            EXPECT_EQ(ReadFileBytes(XmlFile()), QByteArray(c.body));
        }
    }
}

TEST_F(DrawSetting, AReadOnlyFileIsNotReplaced)
{
    TCaDrawSetting::SaveDefaultSettingFile(XmlFile());
    const QByteArray before = ReadFileBytes(XmlFile());
    QFile::setPermissions(XmlFile(), QFile::ReadOwner | QFile::ReadUser);
    TCaDrawSetting s;
    s.GetGraphicsSetting()->SetNodeSize(20);
    // Saving ends in a rename, and on POSIX systems a rename can replace a file that is itself
    // read-only. The refusal therefore has to come from the saving code.
    EXPECT_THROW(s.SaveToFile(), EWriteError);
    EXPECT_EQ(ReadFileBytes(XmlFile()), before);
    // Some platforms do not delete a read-only file, and the temporary folder is removed after the
    // test.
    QFile::setPermissions(XmlFile(), QFile::ReadOwner | QFile::WriteOwner);
}

TEST_F(DrawSetting, SwitchesOfTheSettingsTable)
{
    struct Case {
        std::vector<std::pair<QString, QString>> rows;
        QStringList expected;   // switches that differ from the constructor's values
    };
    // Only the exact text 是 switches something on: "True", "1" and 是 followed by a blank all read
    // as off. Row names match in any case, as verifypoint shows. Numbers may have a leading blank
    // or an exponent, so " 25" is 25 and "1E2" is 100.
    const Case cases[] = {
        // An empty table: every missing row gives its own value, which differs from the
        // constructor's for SnapAngle45 and LineHint.
        {{}, {"SnapAngle45=T", "LineHint=T"}},
        {{{"VerifyPoint", U("是")}}, {"VerifyPoint=T", "SnapAngle45=T", "LineHint=T"}},
        {{{"verifypoint", U("是")}}, {"VerifyPoint=T", "SnapAngle45=T", "LineHint=T"}},
        {{{"VerifyPoint", "True"}}, {"SnapAngle45=T", "LineHint=T"}},
        {{{"VerifyPoint", "1"}}, {"SnapAngle45=T", "LineHint=T"}},
        {{{"VerifyPoint", U("是 ")}}, {"SnapAngle45=T", "LineHint=T"}},
        // Without its row AutoDispose is the opposite of PromptAutoDispose.
        {{{"PromptAutoDispose", U("否")}}, {"SnapAngle45=T", "LineHint=T", "PromptAutoDispose=F", "AutoDispose=T"}},
        {{{"PromptAutoDispose", U("否")}, {"AutoDispose", U("否")}},
         {"SnapAngle45=T", "LineHint=T", "PromptAutoDispose=F"}},
        {{{"SnapAngle45", U("否")}, {"LineHint", U("否")}, {"IsGoogleDrawCAD", U("否")},
          {"LineAutoCreatePipe", U("否")}, {"IsPromptCancel", U("是")}, {"Zoom", U("是")}},
         {"Zoom=T", "IsGoogleDrawCAD=F", "LineAutoCreatePipe=F", "IsPromptCancel=T"}},
        {{{"OrthoAdjustAngle", "7.5"}, {"GridLineLength", " 25"}, {"Distance", "1E2"}},
         {"OrthoAdjustAngle=7.5", "GridLineLength=25", "SnapAngle45=T", "LineHint=T", "Distance=100"}},
    };
    QStringList starting;
    {
        // No table file has been written yet, so these are the values of the constructor.
        TCaDrawSetting s;
        starting = DumpSwitches(s);
    }
    for (const Case& c : cases) {
        WriteSettingsTable(StbFile(), c.rows);
        TCaDrawSetting s;
        QStringList changed;
        const QStringList now = DumpSwitches(s);
        for (qsizetype i = 0; i < now.size(); ++i)
            if (now[i] != starting[i])
                changed << now[i];
        EXPECT_EQ(changed, c.expected) << (c.rows.empty() ? "" : c.rows.front().first.toStdString());
    }
}

TEST_F(DrawSetting, ATableFileWithoutTheTableOrUnreadableKeepsTheValues)
{
    TCaStbFile other;
    other.SetCaption("KOVAST2009");
    ASSERT_EQ(other.SaveToXMLFile(StbFile()), 0);
    const QStringList starting = [] { TCaDrawSetting s; return DumpSwitches(s); }();
    {
        TCaDrawSetting s;
        EXPECT_EQ(DumpSwitches(s), starting);
        // There is no table to put the values into, so saving answers false and does not add one.
        EXPECT_FALSE(s.SaveToStbFile());
    }
    // The first text breaks off inside a tag; the second is no XML from its first byte on.
    for (const QByteArray& damaged : {QByteArray("<KOVAST2009><SYSDEF CAPTION="), QByteArray("\x01\x02garbage")}) {
        WriteFileBytes(StbFile(), damaged);
        TCaDrawSetting s;
        EXPECT_EQ(DumpSwitches(s), starting);
        // Gives the object a change to save, so the unchanged bytes below show that both ways of
        // saving held back.
        s.SetZoom(true);
        EXPECT_FALSE(s.SaveToStbFile());
        // An empty name means the table's own file, so this call too is aimed at the damaged one.
        EXPECT_FALSE(s.SaveStbFileAs(QString()));
        EXPECT_EQ(ReadFileBytes(StbFile()), damaged);
    }
}

TEST_F(DrawSetting, AValueOfTheTableThatIsNoNumberRaises)
{
    // The values are read in a fixed order, not in the order of the rows. VerifyPoint comes before
    // the bad OrthoAdjustAngle and is taken over; Zoom comes after it and is not reached.
    WriteSettingsTable(StbFile(), {{"VerifyPoint", U("是")}, {"OrthoAdjustAngle", "five"}, {"Zoom", U("是")}});
    TCaDrawSetting s;
    EXPECT_EQ(shown.size(), 1);
    EXPECT_TRUE(s.GetVerifyPoint());   // read before the bad value
    EXPECT_FALSE(s.GetZoom());
    // The constructor showed the failure as a message; here the same failure reaches the caller.
    EXPECT_THROW(s.ReadFromFile(false), EConvertError);
}

TEST_F(DrawSetting, SavingTheSwitchesStoresOnlyRowsTheTableHas)
{
    std::vector<std::pair<QString, QString>> rows;
    // Zoom gets no row, so the value set below has nowhere to go: it shows as "-" in the file and
    // as off when read again.
    for (const QString& name : AllSwitchNames)
        if (name != "Zoom")
            rows.push_back({name, name == "OrthoAdjustAngle" || name == "GridLineLength" || name == "Distance"
                                      ? QStringLiteral("1")
                                      : U("否")});
    WriteSettingsTable(StbFile(), rows);

    // Starts from the rows just written, with the switches off and the three numbers at 1, so the
    // values changed below stand out from those left alone.
    TCaDrawSetting s;
    s.SetVerifyPoint(true);
    s.SetSnapPoint(false);
    s.SetOrthoAdjustAngle(2.25);
    s.SetGridLineLength(0.1);
    s.SetSnapAngle45(true);
    s.SetZoom(true);
    s.SetLineHint(true);
    s.SetDistance(-3);
    s.SetPromptAutoDispose(false);
    s.SetAutoDispose(true);
    s.SetIsGoogleDrawCAD(true);   // written by other parts of the program
    s.SetIsPromptCancel(true);
    ASSERT_TRUE(s.SaveToStbFile());

    // The last three values belong to IsGoogleDrawCAD, LineAutoCreatePipe and IsPromptCancel. They
    // remain 否 although two of them were switched on, because SaveToStbFile does not write these
    // rows.
    EXPECT_EQ(SysDefValues(StbFile(), AllSwitchNames),
              QStringList({U("是"), U("否"), U("否"), "2.25", U("否"), "0.1", U("否"), U("否"), U("是"), "-",
                           U("是"), "-3", U("否"), U("是"), U("否"), U("否"), U("否")}));
    TCaDrawSetting read;
    EXPECT_EQ(DumpSwitches(read),
              QStringList({"VerifyPoint=T", "SnapPoint=F", "OrthoLine=F", "OrthoAdjustAngle=2.25", "GridLine=F",
                           "GridLineLength=0.1", "SnapAngle45=T", "SnapAngleVert=F", "SnapAngleHorz=F", "Zoom=F",
                           "LineHint=T", "Distance=-3", "PromptAutoDispose=F", "AutoDispose=T",
                           "IsGoogleDrawCAD=F", "LineAutoCreatePipe=F", "IsPromptCancel=F"}));

    // Saved under another name, or under its own.
    const QString copy = tmp.filePath("copy.stb");
    // The copy holds the whole table, not just the values changed since the last save, so
    // VerifyPoint and Distance can both be read from it.
    ASSERT_TRUE(read.SaveStbFileAs(copy));
    EXPECT_EQ(SysDefValues(copy, {"VerifyPoint", "Distance"}), QStringList({U("是"), "-3"}));
    const QByteArray before = ReadFileBytes(StbFile());
    // The object holds what the file holds, so saving it under its own name gives the same bytes.
    ASSERT_TRUE(read.SaveStbFileAs(QString()));
    EXPECT_EQ(ReadFileBytes(StbFile()), before);

    // A read-only table file is not written.
    QFile::setPermissions(StbFile(), QFile::ReadOwner);
    // A new value, so that a write which went through would change the bytes compared below.
    s.SetDistance(99);
    EXPECT_FALSE(s.SaveToStbFile());
    QFile::setPermissions(StbFile(), QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(ReadFileBytes(StbFile()), before);
}

TEST_F(DrawSetting, WithoutATableFileTheSwitchesAreNotSaved)
{
    TCaDrawSetting s;
    s.SetZoom(true);
    // Saving updates a table that exists. Without one, both ways answer false, and neither the
    // table file nor the copy is made.
    EXPECT_FALSE(s.SaveToStbFile());
    EXPECT_FALSE(s.SaveStbFileAs(tmp.filePath("copy.stb")));
    EXPECT_FALSE(QFile::exists(StbFile()));
    EXPECT_FALSE(QFile::exists(tmp.filePath("copy.stb")));
}

TEST_F(DrawSetting, TheProgramsSharedTableFileIsUsedWhenInstalled)
{
    const QString shared = tmp.filePath("shared/KOVAST2009.stb");
    QDir().mkpath(tmp.filePath("shared"));
    // Both files exist and hold different values, so Zoom and Distance tell which of them was
    // read.
    WriteSettingsTable(shared, {{"Zoom", U("是")}, {"Distance", "4"}});
    WriteSettingsTable(StbFile(), {{"Zoom", U("否")}, {"Distance", "8"}});
    TCaStbFile file;
    ASSERT_EQ(file.ReadFromXMLFile(shared), 0);
    // Hands the settings a table file that is already loaded, and they take it instead of the one
    // in the data folder.
    SetSysStbFileSource([&file] { return &file; });

    TCaDrawSetting s;
    EXPECT_TRUE(s.GetZoom());
    EXPECT_EQ(s.GetDistance(), 4);
    s.SetDistance(6);
    ASSERT_TRUE(s.SaveToStbFile());
    QVariant v;
    // The new distance has to reach the shared object in memory and its file on disk, while the
    // file in the data folder keeps its 8.
    ASSERT_EQ(file.TableByName("SYSDEF")->GetProp("Distance", v), 0);
    EXPECT_EQ(v.toString(), "6");
    EXPECT_EQ(SysDefValues(shared, {"Distance"}), QStringList({"6"}));
    EXPECT_EQ(SysDefValues(StbFile(), {"Distance"}), QStringList({"8"}));

    // A shared table file whose file is gone counts as missing.
    QFile::remove(shared);
    TCaDrawSetting gone;
    // The settings do not fall back on the file in the data folder, which is still there with the
    // distance 8. The distance is the starting 10.
    EXPECT_FALSE(gone.GetZoom());
    EXPECT_EQ(gone.GetDistance(), 10);
    EXPECT_FALSE(gone.SaveToStbFile());
}

TEST_F(DrawSetting, GridLineLengthTellsOnlyOfAChange)
{
    TCaDrawSetting s;
    std::vector<double> told;
    s.SetOnGridLineLengthChangeEvent([&told](double v) { told.push_back(v); });
    // 10 is already the starting length, so setting it is no change and the handler stays silent.
    s.SetGridLineLength(10);
    EXPECT_TRUE(told.empty());
    s.SetGridLineLength(2.5);
    EXPECT_EQ(told, std::vector<double>({2.5}));

    // Reading the table sets it through the property, also for a missing row.
    WriteSettingsTable(StbFile(), {{"GridLineLength", "2.5"}});
    // The length is 2.5 already, so this read sets the same value and adds nothing to the list.
    s.ReadFromFile(false);
    EXPECT_EQ(told.size(), 1u);
    WriteSettingsTable(StbFile(), {{"GridLineLength", "30"}});
    s.ReadFromFile(false);
    // With no row in the table the length goes back to 10. That is a change from 30, so it is told
    // as well.
    WriteSettingsTable(StbFile(), {});
    s.ReadFromFile(false);
    EXPECT_EQ(told, std::vector<double>({2.5, 30, 10}));
}

TEST_F(DrawSetting, CadSwitchesTellTheMainWindowAndTheZoomFactorFollowsProgressiveDrawing)
{
    WriteXml(U("<DrawSetting><Graphic><CadZoomFactor>20</CadZoomFactor><WhiteBackground>False</WhiteBackground>"
               "<BlackWhiteMode>True</BlackWhiteMode></Graphic></DrawSetting>"));
    TCaDrawSetting s;
    TGraphicSetting& g = *s.GetGraphicsSetting();
    EXPECT_TRUE(sent.empty());   // reading sends nothing
    EXPECT_FALSE(g.GetWhiteBackground());

    g.SetWhiteBackground(true);
    g.SetWhiteBackground(true);   // also without a change
    g.SetBlackWhiteMode(true);
    ASSERT_EQ(sent.size(), 3u);
    for (size_t i = 0; i < sent.size(); ++i) {
        EXPECT_EQ(sent[i].Msg, 1139u);
        // The first two messages come from the white background and carry 2, also the one sent
        // without a change. The third comes from the black and white mode and carries 1.
        EXPECT_EQ(sent[i].WParam, i < 2 ? 2 : 1);
        EXPECT_EQ(sent[i].LParam, 0);
    }
    SetDrawSettingMessageProc(nullptr);
    g.SetBlackWhiteMode(false);   // no main window: nothing to tell
    EXPECT_FALSE(g.GetBlackWhiteMode());

    // The file said 20, but the getter answers 10 as long as IsGoogleDrawCAD is on, which it is
    // from the start. The setter below stores its 25 all the same, and it shows once the switch is
    // off.
    EXPECT_EQ(g.GetCadZoomFactor(), 10);
    g.SetCadZoomFactor(25);
    EXPECT_EQ(g.GetCadZoomFactor(), 10);
    s.SetIsGoogleDrawCAD(false);
    EXPECT_EQ(g.GetCadZoomFactor(), 25);
    s.SetIsGoogleDrawCAD(true);
    s.SaveToFile();
    QDomDocument doc;
    ASSERT_TRUE(LoadXMLDocument(XmlFile(), doc));
    // Saving writes the stored factor 25 although the switch is on again and the getter answers
    // 10, so the user's value is not lost.
    EXPECT_EQ(FindXMLChildNode(FindXMLChildNode(doc.documentElement(), "Graphic"), "CadZoomFactor").text(), "25");
    EXPECT_EQ(TGraphicSetting().GetCadZoomFactor(), 20);   // without drawing settings: the stored value
}

TEST_F(DrawSetting, TheInstanceFeedsTheNodeSizeOfThePoints)
{
    WriteXml(U("<DrawSetting><Graphic><NodeSize>7</NodeSize></Graphic></DrawSetting>"));
    // Asking a point for the node size does not create the settings, so the 7 in the file has no
    // effect until GetInstance() is called.
    EXPECT_EQ(TCaPoint::GetNodeSize(), 4);   // no settings yet
    TCaDrawSetting& s = TCaDrawSetting::GetInstance();
    EXPECT_EQ(TCaPoint::GetNodeSize(), 7);
    s.GetGraphicsSetting()->SetNodeSize(9);
    EXPECT_EQ(GetSettingNodeSize(), 9);
    // The reference s dangles from here on. The size 9 was not saved and goes with the instance,
    // which is why the new instance made below starts from the file's 7 again.
    TCaDrawSetting::FreeInstance();
    EXPECT_EQ(GetSettingNodeSize(), 4);
    // A new instance reads the files again.
    EXPECT_EQ(TCaDrawSetting::GetInstance().GetGraphicsSetting()->GetNodeSize(), 7);
    EXPECT_EQ(GetSettingNodeSize(), 7);
}

// The components read on several threads at once ask for the settings before anything else
// has: one instance is made and every thread reads it. Built with the sanitizers, two instances
// made at once (one freed under the other's readers) fail here.
TEST_F(DrawSetting, AskedForOnSeveralThreadsAtOnceTheSettingsAreMadeOnce)
{
    InstallShippedFiles();
    constexpr int threads = 8;
    // Holds each thread back until all eight have arrived, so that their first calls of
    // GetInstance() come as close together as possible.
    std::latch start(threads);
    // Each thread writes just its own element, so the vectors need no lock. The -1 would remain if
    // a thread did not get as far as writing.
    std::vector<int> widths(threads, -1), nodes(threads, -1);
    std::vector<std::thread> running;
    for (int t = 0; t < threads; ++t)
        running.emplace_back([&, t] {
            start.arrive_and_wait();
            widths[size_t(t)] = TCaDrawSetting::GetInstance().GetGraphicsSetting()->GetLineWidth();
            nodes[size_t(t)] = GetSettingNodeSize();
        });
    // The results may be read only after all threads have ended.
    for (std::thread& thread : running)
        thread.join();
    const int width = TCaDrawSetting::GetInstance().GetGraphicsSetting()->GetLineWidth();
    EXPECT_EQ(widths, std::vector<int>(threads, width));
    EXPECT_EQ(GetSettingNodeSize(), TCaDrawSetting::GetInstance().GetGraphicsSetting()->GetNodeSize());
    // For each thread the default size is accepted as well as the one from the settings.
    for (int node : nodes)
        EXPECT_TRUE(node == DefaultNodeSize || node == GetSettingNodeSize()) << node;
}
