/*
 * Checks the shipped data files in two ways: byte for byte against what the table-building code
 * writes, and by content against the rules the program relies on. The byte comparison also runs a
 * read and a save, so the format must survive a round trip. The other two tests read one shipped
 * file each through the table classes, first the option lists and the unit table, then the drawing
 * settings. A change to a shipped table therefore has to be made in the building code and in the
 * expected values here alike.
 */
#include "StbDataTables.h"
#include "TestSupport.h"
#include "BusiModel/foundation/unCaStbFile.h"
#include "BusiModel/foundation/unCaUnitExchanger.h"
#include "BusiModel/foundation/unSysUtils.h"
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The names are UTF-8 in the source, so they are converted explicitly.
QString ShippedFile(const char* name) { return testsupport::DataDir() + QStringLiteral("/系统数据/") + QString::fromUtf8(name); }

// A field that cannot be read is reported by name and the test goes on. EXPECT is needed here,
// since the ASSERT macros return without a value and work only in void functions.
QString Value(const TCaStbRecord* rec, const QString& field)
{
    QVariant v;
    EXPECT_EQ(rec->GetProp(field, v), 0) << field.toStdString();
    return v.toString();
}

} // namespace

// The shipped files are exactly what the table code writes, and what a program that reads and
// saves them writes again.
TEST(SysDataFiles, ShippedFilesAreInTheExactFormat)
{
    QTemporaryDir dir;
    struct Case {
        const char* name;
        void (*build)(TCaStbFile&);
    };
    // Pairs each file with the function that builds its tables, so a further shipped file needs
    // just one more row.
    const Case cases[] = {{"SysData.stb", BuildSysDataFile}, {"KOVAST2009.stb", BuildSettingsFile}};
    for (const Case& c : cases) {
        const QByteArray shipped = testsupport::ReadFileBytes(ShippedFile(c.name));

        TCaStbFile built;
        c.build(built);
        // The two copies get different prefixes, so the rebuilt file and the re-saved one cannot
        // overwrite each other.
        const QString fresh = dir.filePath(QStringLiteral("built-") + QString::fromUtf8(c.name));
        ASSERT_EQ(built.SaveToXMLFile(fresh), 0);
        EXPECT_EQ(testsupport::ReadFileBytes(fresh), shipped)
            << c.name << ": regenerate it with mkstbdata data/系统数据";

        // Starts from the shipped file and not from the built tables, so anything that reading
        // drops or changes shows up as a difference in the bytes.
        TCaStbFile read;
        ASSERT_EQ(read.ReadFromXMLFile(ShippedFile(c.name)), 0) << c.name;
        const QString again = dir.filePath(QStringLiteral("again-") + QString::fromUtf8(c.name));
        ASSERT_EQ(read.SaveToXMLFile(again), 0);
        EXPECT_EQ(testsupport::ReadFileBytes(again), shipped) << c.name;
    }
}

TEST(SysDataFiles, OptionTablesOfTheSystemDataFile)
{
    TCaStbFile file;
    ASSERT_EQ(file.ReadFromXMLFile(ShippedFile("SysData.stb")), 0);
    EXPECT_EQ(file.GetCaption(), "系统数据");

    struct Option {
        const char* caption;
        const char* table;
        const char* codeField;
        const char* nameField;
    };
    // Many lists use one field both as code and as name. BUILD, STRUCT, BZTYPE, GRIDLINEPRECLIST
    // and QUOTASPEC have two different fields, so codes and names must be collected separately.
    const Option options[] = {
        {"门名称列表", "DOORNAMELIST", "名称", "名称"},
        {"窗名称列表", "WINDOWNAMELIST", "名称", "名称"},
        {"连窗门名称列表", "WINDOWDOORNAMELIST", "名称", "名称"},
        {"建筑类别", "BUILD", "编号", "名称"},
        {"结构质式", "STRUCT", "编号", "名称"},
        {"编制类型", "BZTYPE", "编号", "名称"},
        {"工程唯一性清单", "UNIQUELISTING", "清单编码", "清单编码"},
        {"默认手填量清单", "MANUALLISTING", "清单编码", "清单编码"},
        {"楼层性质列表", "FLOORTYPELIST", "楼层性质", "楼层性质"},
        {"单位列表", "UNITLIST", "单位", "单位"},
        {"图形加载配置列表", "IMAGECFGLIST", "配置", "配置"},
        {"网格线精度列表", "GRIDLINEPRECLIST", "图纸比例尺", "网格精度"},
        {"水平敷设方式", "HORLAYMODELIST", "方式", "方式"},
        {"垂直敷设方式", "VERLAYMODELIST", "方式", "方式"},
        {"定额专业编号", "QUOTASPEC", "专业名称", "专业编号"},
        {"存水弯类型", "PIPELINETRAPTYPE", "类型", "类型"},
    };
    // Both lists are filled in row order with one entry per row, so the same index in codes and
    // names means the same row. The grid check below depends on this.
    QHash<QString, QStringList> codes;
    QHash<QString, QStringList> names;
    for (const Option& o : options) {
        const QString table = QString::fromUtf8(o.table);
        const TCaStbRecordSet* t = file.TableByName(table);
        // The table is used right away, so a missing one has to end the test here.
        ASSERT_NE(t, nullptr) << o.table;
        EXPECT_EQ(t->GetCaption(), QString::fromUtf8(o.caption)) << o.table;
        EXPECT_TRUE(t->GetVisible());
        EXPECT_FALSE(t->GetInverted());
        EXPECT_GT(t->RecCount(), 0) << o.table;
        for (int i = 0; i < t->RecCount(); ++i) {
            const QString code = Value(t->GetRec(i), QString::fromUtf8(o.codeField));
            const QString name = Value(t->GetRec(i), QString::fromUtf8(o.nameField));
            EXPECT_FALSE(Trim(code).isEmpty()) << o.table << " row " << i;
            EXPECT_FALSE(Trim(name).isEmpty()) << o.table << " row " << i << ": a blank name adds no option item";
            // Must come before the code is added to the list, or every code would be found as its
            // own repetition.
            EXPECT_FALSE(codes[table].contains(code)) << o.table << ": a repeated code adds no option item";
            codes[table] << code;
            names[table] << name;
        }
    }

    EXPECT_TRUE(codes["FLOORTYPELIST"].contains("首层"));
    // Compared as whole lists, so the order of the rows counts as well as their content.
    EXPECT_EQ(codes["IMAGECFGLIST"], QStringList({"普通", "高级"})) << "the two image load choices";
    EXPECT_EQ(codes["PIPELINETRAPTYPE"], QStringList({"S", "P"})) << "the trap kinds the devices know";
    // Laying modes are codes followed by a description in parentheses; new loops take the
    // first horizontal and the fourth vertical mode.
    for (const char* t : {"HORLAYMODELIST", "VERLAYMODELIST"})
        for (const QString& mode : codes[t])
            EXPECT_TRUE(mode.indexOf('(') > 0 && mode.endsWith(')')) << mode.toStdString();
    EXPECT_TRUE(codes["HORLAYMODELIST"].first().startsWith("CC("));
    // Ends the test if there are fewer than four modes, because the next line reads the entry at
    // index 3.
    ASSERT_GE(codes["VERLAYMODELIST"].size(), 4);
    EXPECT_TRUE(codes["VERLAYMODELIST"][3].startsWith("WC("));
    // Grid precisions: scale "1:n" with the precision n × 0.1, ascending.
    double last = 0;
    // For the scale 1:100 the part after the colon is 100, and 100 × 0.1 gives 10, the default
    // looked for after the loop.
    for (int i = 0; i < codes["GRIDLINEPRECLIST"].size(); ++i) {
        const QString scale = codes["GRIDLINEPRECLIST"][i];
        const double precision = StrToFloat(names["GRIDLINEPRECLIST"][i]);
        ASSERT_TRUE(scale.startsWith("1:"));
        EXPECT_DOUBLE_EQ(StrToFloat(scale.mid(2)) * 0.1, precision) << scale.toStdString();
        // With last starting at 0 this also demands that the first precision is positive, and two
        // equal precisions in a row fail.
        EXPECT_GT(precision, last);
        last = precision;
    }
    EXPECT_TRUE(names["GRIDLINEPRECLIST"].contains("10")) << "the default grid precision";
    // Bill codes are nine digits.
    for (const char* t : {"UNIQUELISTING", "MANUALLISTING"})
        for (const QString& code : codes[t])
            EXPECT_TRUE(code.size() == 9 && code.toLongLong() > 0) << code.toStdString();

    // Every unit offered converts through the unit table.
    TCaUnitExchanger units;
    // The units on offer and their conversions are separate tables of the same file. A unit added
    // to the first one only would be found by the loop below.
    units.ReadOptionFromStbFile(&file);
    for (const QString& unit : codes["UNITLIST"])
        EXPECT_NE(units.FindItemByName(unit), nullptr) << unit.toStdString();
    const TCaStbRecordSet* unitTable = file.TableByCaption("单位转化");
    ASSERT_NE(unitTable, nullptr);
    // Equal counts mean that the exchanger took in every row of the conversion table and left none
    // out.
    EXPECT_EQ(units.Count(), unitTable->RecCount());
    QSet<QString> bases;
    for (int i = 0; i < units.Count(); ++i) {
        // A coefficient of zero or below would make conversion meaningless, so each one must be
        // positive.
        EXPECT_GT(units.GetUnit(i)->GetCoef(), 0) << units.GetUnit(i)->GetName().toStdString();
        bases << units.GetUnit(i)->GetNationUnit();
    }
    for (const char* base : {"m", "m2", "m3", "kg"}) {
        ASSERT_NE(units.FindItemByName(base), nullptr) << base;
        // Quantities are converted relative to these units, so their own coefficient has to be
        // exactly 1.
        EXPECT_EQ(units.FindItemByName(base)->GetCoef(), 1.0) << "each base unit is a unit of the table";
    }
}

TEST(SysDataFiles, SettingsTableHoldsEveryDrawingSwitchWithItsDefault)
{
    TCaStbFile file;
    ASSERT_EQ(file.ReadFromXMLFile(ShippedFile("KOVAST2009.stb")), 0);
    TCaStbRecordSet* sysdef = file.TableByName("sysdef");
    ASSERT_NE(sysdef, nullptr);
    // Here each setting is a row of its own, and the record set is asked directly by the name of
    // the setting. The option tables above are read record by record instead.
    EXPECT_TRUE(sysdef->GetInverted());
    for (const char* f : {"PropName", "Caption", "Value", "GridType"})
        EXPECT_GE(sysdef->IndexOfField(f), 0) << f;

    // The values the drawing settings take when a row is missing, and the layout switches.
    const std::pair<const char*, const char*> defaults[] = {
        {"VerifyPoint", "否"},   {"SnapPoint", "是"},          {"OrthoLine", "是"},     {"OrthoAdjustAngle", "5"},
        {"GridLine", "是"},      {"GridLineLength", "10"},     {"SnapAngleHorz", "是"}, {"SnapAngleVert", "是"},
        {"SnapAngle45", "是"},   {"Zoom", "否"},               {"LineHint", "是"},      {"Distance", "10"},
        {"PromptAutoDispose", "是"}, {"AutoDispose", "否"},    {"IsGoogleDrawCAD", "是"},
        {"LineAutoCreatePipe", "是"}, {"IsPromptCancel", "否"}, {"AutoFillQD", "否"},
        {"LoadLayout", "是"},    {"LoadFormUI", "是"},
        // The automatic backup: on, every 30 minutes, three copies in the program's folder.
        {"AutoBackUp", "是"}, {"AutoBackUpInterval", "30"}, {"AutoBackUpDirectory", "工程备份\\"}, {"AutoBackUpCount", "3"},
        // Line recognitions take every layer unless switched on.
        {"IdentifyByLayer", "否"},
        // The options dialog's rows: no default folder yet, the first kind of estimate, the
        // drawing view's own limit of components drawn from the buffer, no CAD buffer switch.
        {"DefSavePath", ""}, {"DefBzType", "招标控制价"}, {"ComponentCount", "3000"}, {"IsBufferChangeCAD", "否"},
    };
    // Together with the lookup of each name below, the equal count leaves no room for an extra row
    // that this list does not know.
    EXPECT_EQ(sysdef->RecCount(), int(std::size(defaults)));
    for (const auto& [name, value] : defaults) {
        QVariant v;
        // Ends the test at a missing row, since there would be no value to compare.
        ASSERT_EQ(sysdef->GetProp(QString::fromUtf8(name), v), 0) << name;
        EXPECT_EQ(v.toString(), QString::fromUtf8(value)) << name;
    }
    for (int i = 0; i < sysdef->RecCount(); ++i) {
        EXPECT_FALSE(Trim(Value(sysdef->GetRec(i), "Caption")).isEmpty());
        // The folders are chosen through their ellipsis buttons, the kind of estimate from a list.
        const QString key = Value(sysdef->GetRec(i), "PropName");
        const bool folder = key == QStringLiteral("AutoBackUpDirectory") || key == QStringLiteral("DefSavePath");
        const bool list = key == QStringLiteral("DefBzType");
        // The kind of editor follows from the name alone: AutoBackUpDirectory must have 3,
        // DefBzType 4, and a row such as AutoBackUpCount 1. A new folder setting has to be added
        // to the condition above, or 1 is expected for it.
        EXPECT_EQ(Value(sysdef->GetRec(i), "GridType"), folder ? "3" : list ? "4" : "1") << key.toStdString();
    }
}
