/*
 * Checks the survey record of a project: its XML form, its loading through the SAX reader, its
 * backup and restore, and its copying and comparing. The record's own fields are stored as
 * attributes of one element, with the GUID and the parent ID in an SData child. Project name,
 * libraries and floor counts are not stored there but fetched from the owner, so those tests
 * attach a project with SetOwner first. Most load tests go through a file in a temporary folder
 * and compare the result field by field.
 */
#include "TestProject.h"
#include "TestSupport.h"
#include "BusiModel/foundation/unCaPrjSurvey.h"
#include "BusiModel/foundation/unCaSAXHandler.h"
#include <QBuffer>
#include <QDir>
#include <QTemporaryDir>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

using testsupport::ReadFileBytes;
using testsupport::WriteFileBytes;

namespace {

// Replaces the project's component type tree with a plain list of floor codes. The codes -2, -1,
// 1, 2 and 3 make five floors, two of them in the basement.
class TFloorTree : public TObject, public ICaFloorCounts {
public:
    QStringList Codes;
    int FetchFloors() const override { return int(Codes.size()); }
    int FetchBaseMentFloors() const override
    {
        int n = 0;
        for (const QString& code : Codes) {
            qint32 v = 0;
            // The sign is looked at after a successful conversion, so a code that is no number
            // counts as a floor but not as a basement floor.
            if (TryStrToInt(code, v) && v < 0)
                ++n;
        }
        return n;
    }
};

class TSurveyProject : public TTestProject {
public:
    using TTestProject::TTestProject;
    QString GetListLib() const override { return ListLib; }
    QString GetResvLenLib() const override { return ResvLenLib; }
    // The survey receives a plain TObject and has to get from there to ICaFloorCounts itself. The
    // cast removes the const that this const getter puts on the member.
    TObject* GetCompTypeList() const override { return const_cast<TFloorTree*>(&Tree); }

    TFloorTree Tree;
    QString ListLib;
    QString ResvLenLib;
};

// Day number with 1899-12-30 as day 0 and the time of day as the fraction; 2020-05-17 is 43968.
// Today has no fraction.
double Today() { return double(QDate(1899, 12, 30).daysTo(QDate::currentDate())); }

// Fills the stored fields with values that are hard to keep: characters XML must escape, non-ASCII
// text, and a line break and a tab.
void FillSurvey(TCaPrjSurvey& s)
{
    s.SetPrjAddress(QStringLiteral("福州市 \"鼓楼区\" <一号> & 二号"));
    s.SetBzCorp(QStringLiteral("编制公司"));
    s.SetBzMan(QStringLiteral("张三"));
    s.SetBzNo(QStringLiteral("No.0042"));
    // Fifteen significant digits, which a double carries through text without loss, so the
    // reloaded date can be compared exactly.
    s.SetBzDate(45123.5678901234);
    s.SetJsCorp(QStringLiteral("建设单位'甲'"));
    s.SetSjcorp(QStringLiteral("设计院"));
    s.SetSgCorp(QStringLiteral("施工队"));
    // XML readers turn raw line breaks and tabs in an attribute value into blanks, so this remark
    // survives a reload only if the writer escapes them.
    s.SetRemark(QStringLiteral("第一行\n第二行\t制表"));
    s.SetPrjType(PrjTypeBefore270);
    s.SetParentID(QStringLiteral("{PARENT}"));
}

// Covers what the XML holds. The object's name is left out because it is not among the saved
// attributes.
void ExpectSameStoredFields(const TCaPrjSurvey& a, const TCaPrjSurvey& b)
{
    EXPECT_EQ(a.GetPrjAddress(), b.GetPrjAddress());
    EXPECT_EQ(a.GetBzCorp(), b.GetBzCorp());
    EXPECT_EQ(a.GetBzMan(), b.GetBzMan());
    EXPECT_EQ(a.GetBzNo(), b.GetBzNo());
    // Compared as text, the form in which the file keeps the date.
    EXPECT_EQ(FloatToStr(a.GetBzDate()), FloatToStr(b.GetBzDate()));
    EXPECT_EQ(a.GetJsCorp(), b.GetJsCorp());
    EXPECT_EQ(a.GetSjcorp(), b.GetSjcorp());
    EXPECT_EQ(a.GetSgCorp(), b.GetSgCorp());
    EXPECT_EQ(a.GetRemark(), b.GetRemark());
    EXPECT_EQ(a.GetPrjType(), b.GetPrjType());
    EXPECT_EQ(a.GetGUID(), b.GetGUID());
    EXPECT_EQ(a.GetParentID(), b.GetParentID());
}

// The six attributes a load cannot do without. PADR, RMK, BZD and PT may be missing.
const char* const RequiredAttrs = "BZC=\"c\" BZM=\"m\" BZN=\"n\" SJC=\"s\" SGC=\"g\" JSC=\"j\"";

QByteArray SurveyFile(const QByteArray& attrs)
{
    return "<PRJSURVEY " + attrs + "><SData GUID=\"{G}\" ParentID=\"{P}\"></SData></PRJSURVEY>";
}

} // namespace

TEST(PrjSurvey, NewSurvey)
{
    TCaPrjSurvey s;
    EXPECT_EQ(s.GetBzDate(), Today());
    EXPECT_EQ(s.GetPrjType(), QStringLiteral("V2.7.0版本及以后"));
    // A new survey counts as modified although nothing was set, since it has not been stored yet.
    EXPECT_TRUE(s.IsModified());
    EXPECT_EQ(s.GetStorageFileName(), s.GetGUID() + QStringLiteral(".xml"));
    EXPECT_EQ(s.GetStorageNodeName(), QStringLiteral("PRJSURVEY"));
    EXPECT_EQ(s.StorageOper()->GetOwner(), &s);
    // ICaStorage is a base of the survey and may lie at another address within it, so the pointer
    // is converted before the comparison.
    EXPECT_EQ(s.StorageOper()->GetOwnerStorage(), static_cast<ICaStorage*>(&s));
    EXPECT_NE(TCaPrjSurvey().GetGUID(), s.GetGUID());
}

TEST(PrjSurvey, ElementText)
{
    TCaPrjSurvey s;
    FillSurvey(s);
    // Replaces the remark with line break and tab, so the expected text does not depend on how
    // those are escaped.
    s.SetRemark(QStringLiteral("r"));
    QBuffer buf;
    buf.open(QIODevice::WriteOnly);
    ASSERT_EQ(SaveToXMLStream(&s, &buf, QStringLiteral("PRJSURVEY")), 0);
    // Fixes the exact form of the file: two blanks after the element name, the order of the
    // attributes, the escapes for quotes and apostrophes, and a separate end tag for the empty
    // SData. The GUID differs per object and is therefore filled in.
    const QString want = QStringLiteral(
                             "<PRJSURVEY  PADR=\"福州市 &quot;鼓楼区&quot; &lt;一号&gt; &amp; 二号\" BZC=\"编制公司\" "
                             "BZM=\"张三\" BZN=\"No.0042\" SJC=\"设计院\" SGC=\"施工队\" JSC=\"建设单位&apos;甲&apos;\" "
                             "BZD=\"45123.5678901234\" RMK=\"r\" PT=\"V2.7.0版本以前\">"
                             "<SData GUID=\"%1\" ParentID=\"{PARENT}\"></SData></PRJSURVEY>")
                             .arg(s.GetGUID());
    EXPECT_EQ(QString::fromUtf8(buf.data()), want);
}

TEST(PrjSurvey, SavedAndReloadedInTheProjectFolder)
{
    QTemporaryDir tmp;
    const QString folder = tmp.path() + QStringLiteral("/工程/工程概括/");
    TTestProject prj(tmp.path() + QStringLiteral("/工程"));
    TCaPrjSurvey s;
    s.SetOwner(&prj);
    FillSurvey(s);
    ASSERT_EQ(s.SaveToFilePath(folder), 0);
    const QString file = folder + s.GetGUID() + QStringLiteral(".xml");
    ASSERT_TRUE(QFileInfo(file).isFile());
    EXPECT_TRUE(ReadFileBytes(file).startsWith("<PRJSURVEY  PADR="));

    TCaPrjSurvey back;
    // The source has the other version class, so the later comparison passes only if PT was really
    // read from the file.
    back.SetPrjType(PrjTypeFrom270);
    ASSERT_EQ(back.LoadFromFile(file), 0);
    ExpectSameStoredFields(s, back);
    // A load clears the flag that a new survey starts with.
    EXPECT_FALSE(back.IsModified());
    EXPECT_TRUE(back.Equals(&s));

    // Backed up, changed and saved, then restored: the file and what it reads back as are the
    // first save again.
    const QByteArray first = ReadFileBytes(file);
    // The backup has to be taken before the second save overwrites the file.
    s.BackUpFile(folder);
    s.SetBzCorp(QStringLiteral("另一家"));
    s.SetBzDate(1.25);
    ASSERT_EQ(s.SaveToFilePath(folder), 0);
    TCaPrjSurvey changed;
    // Makes sure the second save reached the disk; otherwise the restore would have nothing to
    // undo.
    ASSERT_EQ(changed.LoadFromFile(file), 0);
    EXPECT_EQ(changed.GetBzCorp(), QStringLiteral("另一家"));
    EXPECT_EQ(changed.GetBzDate(), 1.25);
    s.RestoreFile(folder);
    EXPECT_EQ(ReadFileBytes(file), first);
    TCaPrjSurvey restored;
    ASSERT_EQ(restored.LoadFromFile(file), 0);
    ExpectSameStoredFields(back, restored);
}

TEST(PrjSurvey, OptionalAttributesTakeTheirDefaults)
{
    QTemporaryDir tmp;
    const QString file = tmp.path() + QStringLiteral("/s.xml");
    // Each row gives the attributes and what the load must make of them. An unreadable or NAN date
    // becomes today, but -2.5 is valid and the blanks around 40000 are ignored. Without PT the
    // class is the one before 2.7.0; 预算版 and 施工版 are translated to the newer and the older class,
    // and other texts are kept, an empty one too.
    const struct {
        QByteArray attrs;
        double date;
        QString address, remark, type;
    } cases[] = {
        {RequiredAttrs, Today(), QString(), QString(), QStringLiteral("V2.7.0版本以前")},
        {QByteArray(RequiredAttrs) + " BZD=\"bad\" PT=\"预算版\"", Today(), QString(), QString(),
         QStringLiteral("V2.7.0版本及以后")},
        {QByteArray(RequiredAttrs) + " BZD=\"NAN\" PT=\"施工版\"", Today(), QString(), QString(),
         QStringLiteral("V2.7.0版本以前")},
        {QByteArray(RequiredAttrs) + " BZD=\"-2.5\" PADR=\"a\" RMK=\"b\" PT=\"其它\"", -2.5, QStringLiteral("a"),
         QStringLiteral("b"), QStringLiteral("其它")},
        {QByteArray(RequiredAttrs) + " BZD=\" 40000 \" PT=\"\"", 40000, QString(), QString(), QString()},
    };
    for (const auto& c : cases) {
        WriteFileBytes(file, SurveyFile(c.attrs));
        TCaPrjSurvey s;
        // Old values are set first, because an absent attribute has to reset the field and not
        // leave it as it was.
        s.SetPrjAddress(QStringLiteral("old"));
        s.SetRemark(QStringLiteral("old"));
        ASSERT_EQ(s.LoadFromFile(file), 0) << c.attrs.constData();
        EXPECT_EQ(s.GetBzDate(), c.date) << c.attrs.constData();
        EXPECT_EQ(s.GetPrjAddress(), c.address) << c.attrs.constData();
        EXPECT_EQ(s.GetRemark(), c.remark) << c.attrs.constData();
        EXPECT_EQ(s.GetPrjType(), c.type) << c.attrs.constData();
        EXPECT_EQ(s.GetBzCorp(), QStringLiteral("c"));
        EXPECT_EQ(s.GetJsCorp(), QStringLiteral("j"));
        EXPECT_EQ(s.GetGUID(), QStringLiteral("{G}"));
        EXPECT_EQ(s.GetParentID(), QStringLiteral("{P}"));
    }
}

TEST(PrjSurvey, RequiredAttributeMissingFailsTheLoad)
{
    QTemporaryDir tmp;
    const QString file = tmp.path() + QStringLiteral("/s.xml");
    for (const char* name : {"BZC", "BZM", "BZN", "SJC", "SGC", "JSC"}) {
        QByteArray attrs = RequiredAttrs;
        // Renames one attribute, for instance BZC to XBZC. The file stays well-formed, so the
        // missing name is the sole reason for the failure.
        attrs.replace(QByteArray(name) + "=", "X" + QByteArray(name) + "=");
        WriteFileBytes(file, SurveyFile(attrs + " PADR=\"new\""));
        TCaPrjSurvey s;
        FillSurvey(s);
        const QString guid = s.GetGUID();
        EXPECT_THROW(s.LoadFromFile(file), EXMLError) << name;
        // After the exception the status must be back at ready, or the object could not be used
        // for another load.
        EXPECT_EQ(s.StorageOper()->GetStatus(), sosReady);
        // Nothing of the failed file was taken.
        EXPECT_EQ(s.GetBzCorp(), QStringLiteral("编制公司")) << name;
        EXPECT_EQ(s.GetJsCorp(), QStringLiteral("建设单位'甲'")) << name;
        // PADR is present and valid in the file, yet it is not taken over either: a load applies
        // the whole element or nothing.
        EXPECT_NE(s.GetPrjAddress(), QStringLiteral("new")) << name;
        EXPECT_EQ(s.GetGUID(), guid) << name;
    }
    TCaPrjSurvey s;
    // A missing file is reported by the return value -1, whereas a missing attribute throws.
    EXPECT_EQ(s.LoadFromFile(tmp.path() + QStringLiteral("/none.xml")), -1);
}

TEST(PrjSurvey, UnknownElementsAreSkipped)
{
    TCaPrjSurvey s;
    // The unknown element has a child of its own and stands before SData, so the reader must skip
    // the complete subtree and then carry on with the next sibling.
    SAXReadBytes("<PRJSURVEY " + QByteArray(RequiredAttrs) +
                     "><Other A=\"1\"><Deeper/></Other><SData GUID=\"{G}\" ParentID=\"\"></SData></PRJSURVEY>",
                 &s);
    EXPECT_EQ(s.GetGUID(), QStringLiteral("{G}"));
    EXPECT_EQ(s.GetBzMan(), QStringLiteral("m"));
}

TEST(PrjSurvey, ProjectValues)
{
    // Without an owner the setter has nowhere to put the name and the getters give empty texts and
    // 0.
    TCaPrjSurvey alone;
    alone.SetPrjName(QStringLiteral("ignored"));
    EXPECT_TRUE(alone.GetPrjName().isEmpty());
    EXPECT_TRUE(alone.GetListLib().isEmpty());
    EXPECT_TRUE(alone.GetResvLenLib().isEmpty());
    EXPECT_EQ(alone.GetFloors(), 0);
    EXPECT_EQ(alone.GetBasementFloors(), 0);

    TSurveyProject prj;
    prj.SetName(QStringLiteral("办公楼"));
    prj.ListLib = QStringLiteral("2008版建设工程工程量清单");
    prj.ResvLenLib = QStringLiteral("福建版安装2017定额库");
    prj.Tree.Codes = {QStringLiteral("-2"), QStringLiteral("-1"), QStringLiteral("1"), QStringLiteral("2"),
                      QStringLiteral("3")};
    TCaPrjSurvey s;
    s.SetOwner(&prj);
    EXPECT_EQ(s.GetPrjName(), QStringLiteral("办公楼"));
    EXPECT_EQ(s.GetListLib(), prj.ListLib);
    EXPECT_EQ(s.GetResvLenLib(), prj.ResvLenLib);
    EXPECT_EQ(s.GetFloors(), 5);
    EXPECT_EQ(s.GetBasementFloors(), 2);
    // The name is written through to the project; the survey keeps no copy of it.
    s.SetPrjName(QStringLiteral("新名"));
    EXPECT_EQ(prj.GetName(), QStringLiteral("新名"));

    // By name, as the survey view reads and writes them.
    QVariant v;
    // Property names ignore case, and values fetched from the owner can be reached this way like
    // stored ones.
    ASSERT_EQ(s.GetProp(QStringLiteral("prjname"), v), 0);
    EXPECT_EQ(v.toString(), QStringLiteral("新名"));
    ASSERT_EQ(s.GetProp(QStringLiteral("BasementFloors"), v), 0);
    EXPECT_EQ(v.toInt(), 2);
    // Noon is half a day, so the date arrives as 43968.5.
    ASSERT_EQ(s.SetProp(QStringLiteral("BzDate"), DateTimeToDays(QDateTime(QDate(2020, 5, 17), QTime(12, 0)))), 0);
    EXPECT_EQ(s.GetBzDate(), double(QDate(1899, 12, 30).daysTo(QDate(2020, 5, 17))) + 0.5);
    ASSERT_EQ(s.GetProp(QStringLiteral("BzDate"), v), 0);
    EXPECT_EQ(v.toDouble(), s.GetBzDate());

    // A new owner is asked again.
    TSurveyProject other;
    other.SetName(QStringLiteral("另一个"));
    s.SetOwner(&other);
    EXPECT_EQ(s.GetPrjName(), QStringLiteral("另一个"));
    // The new owner's tree has no codes. Getting 0 instead of 5 shows that no count of the former
    // project was kept.
    EXPECT_EQ(s.GetFloors(), 0);
    // Also detaches the survey before the end of the test, where other, declared later than s, is
    // destroyed first.
    s.SetOwner(nullptr);
    EXPECT_TRUE(s.GetPrjName().isEmpty());
}

TEST(PrjSurvey, AssignAndEquals)
{
    TCaPrjSurvey src;
    FillSurvey(src);
    src.SetName(QStringLiteral("n"));
    TCaPrjSurvey dst;
    // The source has the other class, so a class copied by Assign would be noticed.
    dst.SetPrjType(PrjTypeFrom270);
    dst.StorageData()->SetIsModified(false);
    const QString dstGuid = dst.GetGUID();
    dst.Assign(&src);
    EXPECT_TRUE(dst.Equals(&src));
    EXPECT_TRUE(src.Equals(&dst));
    EXPECT_EQ(dst.GetName(), QStringLiteral("n"));
    EXPECT_EQ(dst.GetRemark(), src.GetRemark());
    EXPECT_EQ(dst.GetPrjType(), PrjTypeFrom270) << "the version class stays";
    EXPECT_EQ(dst.GetGUID(), dstGuid) << "the identity stays";
    // The source's parent ID {PARENT} is not copied, as it belongs to the identity like the GUID.
    EXPECT_TRUE(dst.GetParentID().isEmpty());

    // One change for each compared field, small where the comparison must be strict: the number
    // differs just in the case of one letter, and the date by 1e-9 days, less than a tenth of a
    // millisecond.
    const std::function<void(TCaPrjSurvey&)> changes[] = {
        [](TCaPrjSurvey& s) { s.SetPrjAddress(s.GetPrjAddress() + QLatin1Char('x')); },
        [](TCaPrjSurvey& s) { s.SetBzCorp(QStringLiteral("x")); },
        [](TCaPrjSurvey& s) { s.SetBzMan(QStringLiteral("x")); },
        [](TCaPrjSurvey& s) { s.SetBzNo(QStringLiteral("no.0042")); },
        [](TCaPrjSurvey& s) { s.SetBzDate(s.GetBzDate() + 1e-9); },
        [](TCaPrjSurvey& s) { s.SetJsCorp(QStringLiteral("x")); },
        [](TCaPrjSurvey& s) { s.SetSjcorp(QStringLiteral("x")); },
        [](TCaPrjSurvey& s) { s.SetSgCorp(QStringLiteral("x")); },
        [](TCaPrjSurvey& s) { s.SetRemark(QStringLiteral("x")); },
        [](TCaPrjSurvey& s) { s.SetName(QStringLiteral("x")); },
    };
    for (size_t i = 0; i < std::size(changes); ++i) {
        // A fresh copy for each round, so a difference found comes from that single change.
        TCaPrjSurvey copy;
        copy.Assign(&src);
        changes[i](copy);
        EXPECT_FALSE(copy.Equals(&src)) << "change " << i;
    }
    // Not compared: the version class and the identity.
    TCaPrjSurvey copy;
    copy.Assign(&src);
    // The copy also has its own GUID, so this one check covers both values that are left out.
    copy.SetPrjType(QStringLiteral("x"));
    EXPECT_TRUE(copy.Equals(&src));

    // A date that is not a number equals nothing, itself included.
    copy.SetBzDate(std::nan(""));
    // NaN compares unequal to itself, and Equals must not shortcut by comparing the two pointers.
    EXPECT_FALSE(copy.Equals(&copy));

    TCaStorageData notSurvey;
    // An object of another class gives false and must not be read as a survey.
    EXPECT_FALSE(src.Equals(&notSurvey));
}
