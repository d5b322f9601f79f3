// The floors in the project file ("FloorList" of "QS") and in the floor-information file.
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unCaXMLUtils.h"
#include "ProjectTestSupport.h"
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>

namespace {

// Fixture for both ways a floor list reaches disk: the SAX form inside the project file and the
// separate floor-information file. The tests share the three floors of FillList, so a changed
// value there also changes the literal XML expected below.
class FloorXmlTest : public ProjectTest {
protected:
    // Floors with every stored value set.
    void FillList(TCaFloorList& AList)
    {
        AList.SetJCConcrete(U("C15"));
        // The quotation marks are deliberate: as an attribute value they must come out as &quot;
        // and read back as plain quotes.
        AList.SetDCConcrete(U("C20 \"细石\""));
        TCaFloor* b1 = AddFloor(AList, U("B1"), 3.5);
        b1->SetBotElevation(-3.5);
        // The ampersand does the same job for &amp; in the remark.
        b1->SetRemark(U("人防 & 车库"));
        b1->SetConcrete(U("C30"));
        TCaFloor* first = AddFloor(AList, U("1"), 4.2);
        // Stored as an expression. Reading evaluates it, so 12.5*40 gives the area 500 that a
        // later test checks.
        first->SetAreaExpr(U("12.5*40"));
        first->SetTopElevation(4.2);
        first->SetZQConcrete(U("C35"));
        first->SetLBConcrete(U("C25"));
        first->SetStoneType(U("砖"));
        first->SetConcType(U("商品"));
        first->SetTempType(U("钢模"));
        // The doubled backslash is one character at run time, so the stored id path is 1\7.
        // Several paths are joined by commas in BPL.
        first->AddBluePrint(U("1\\7"));
        first->AddBluePrint(U("1\\8"));
        TCaFloor* std3 = AddFloor(AList, U("2-5"), 3.3);
        std3->SetBotElevation(4.2);
        std3->SetFloorName(U("标准层"));
    }

    // Encodes text as code page 936. It serves both to search written bytes and to build input
    // files; ASCII characters keep their single byte.
    static QByteArray Gbk(const QString& AText) { return QStringEncoder("GBK").encode(AText); }
};

} // namespace

TEST_F(FloorXmlTest, QSElementAsStored)
{
    // This floor stands outside any list. Name, kind and count are not set here, yet they are
    // expected in the output because they follow from the code: "2-5" covers 5 - 2 + 1 = 4 floors,
    // hence NM="4".
    auto floor = NewFloor(U("2-5"), 3.3);
    floor->SetBotElevation(3);
    floor->SetAreaExpr(U("100"));
    floor->AddBluePrint(U("1\\7"));
    floor->AddBluePrint(U("1\\8"));
    // The whole element is compared, so attribute order, the two spaces after QS, the explicit
    // closing tag and the empty attributes are all fixed. AA holds the expression text, not the
    // computed area.
    EXPECT_EQ(QString::fromUtf8(Written(floor.get())),
              U("<QS  FR=\"2-5\" HT=\"3.3\" FFN=\"2-5层\" TY=\"标准层\" EN=\"3\" TEN=\"0\" NM=\"4\" CC=\"\" ZQCC=\"\" "
                "LBCC=\"\" AA=\"100\" RK=\"\" ST=\"\" CT=\"\" TT=\"\" BPL=\"1\\7,1\\8\"></QS>"));
}

TEST_F(FloorXmlTest, FloorListWritesReadsAndWritesTheSameBytes)
{
    TCaFloorList list;
    FillList(list);
    const QByteArray first = Written(&list);
    const QString text = QString::fromUtf8(first);
    // Only the start is compared, up to the code of the second floor. That covers the list's own
    // attributes, both escapes and a basement floor with a negative elevation.
    EXPECT_TRUE(text.startsWith(U("<FloorList  ID=\"0\" JCCC=\"C15\" DCCC=\"C20 &quot;细石&quot;\"><QS  FR=\"B1\" HT=\"3.5\" "
                                  "FFN=\"B1层\" TY=\"地下室\" EN=\"-3.5\" TEN=\"0\" NM=\"1\" CC=\"C30\" ZQCC=\"\" LBCC=\"\" AA=\"\" "
                                  "RK=\"人防 &amp; 车库\" ST=\"\" CT=\"\" TT=\"\" BPL=\"\"></QS><QS  FR=\"1\"")))
        << text.toStdString();
    EXPECT_TRUE(text.endsWith(U("BPL=\"\"></QS></FloorList>"))) << text.toStdString();

    TCaFloorList again;
    SAXReadBytes(first, &again);
    // Comparing bytes as well as Equals catches a value that is lost on reading and then missing
    // from both sides of an object comparison.
    EXPECT_EQ(Written(&again), first);
    EXPECT_TRUE(again.Equals(&list));
    EXPECT_DOUBLE_EQ(again.GetFloor(1)->GetArea(), 500) << "the area is evaluated once read";
    EXPECT_EQ(again.GetFloor(1)->GetBluePrintIDpathList(), (QStringList{U("1\\7"), U("1\\8")}));
    EXPECT_EQ(again.GetFloor(0)->GetOwner(), &again) << "the reader sets the owner";

    // A list read into one that has floors appends to them.
    SAXReadBytes(first, &again);
    // Three floors are already there and the same three are read again, 3 + 3 = 6. A caller that
    // wants a replacement has to empty the list first.
    EXPECT_EQ(again.Count(), 6);
}

TEST_F(FloorXmlTest, OptionalAttributesAndTheirDefaults)
{
    TCaFloorList list;
    // The input mixes several tolerances: lower-case tag names, a foreign element between the
    // floors, and floors without FFN, EN, TEN and BPL.
    SAXReadBytes(U("<floorlist><qs FR=\"0\" HT=\"x\" TY=\"基础层\" NM=\"1\" CC=\"C10\" AA=\"2*3\" RK=\"\"/>"
                   "<Other/><QS FR=\"4\" HT=\"3\" TY=\"普通层\" NM=\"7\" AA=\"\" RK=\"r\" ZQCC=\"Z\"/></floorlist>")
                     .toUtf8(),
                 &list);
    ASSERT_EQ(list.Count(), 2);
    const TCaFloor* base = list.GetFloor(0);
    EXPECT_EQ(base->GetFloorName(), U("基础层")) << "the foundation is named by its kind";
    EXPECT_EQ(base->GetHeight(), 0) << "a bad height reads 0";
    // The first floor stores CC but neither ZQCC nor LBCC, so both take over C10. The second
    // stores ZQCC alone, and with no CC to copy its LBCC stays empty.
    EXPECT_EQ(base->GetZQConcrete(), U("C10"));
    EXPECT_EQ(base->GetLBConcrete(), U("C10"));
    EXPECT_DOUBLE_EQ(base->GetArea(), 6);
    EXPECT_EQ(list.GetJCConcrete(), U(""));
    const TCaFloor* four = list.GetFloor(1);
    EXPECT_EQ(four->GetFloorName(), U("4层"));
    EXPECT_EQ(four->GetNum(), 7) << "the stored count, not the code rules";
    EXPECT_EQ(four->GetFloorType(), U("普通层"));
    EXPECT_EQ(four->GetZQConcrete(), U("Z"));
    EXPECT_EQ(four->GetLBConcrete(), U(""));
    EXPECT_TRUE(four->GetBluePrintIDpathList().isEmpty());
}

TEST_F(FloorXmlTest, FirstFileVersionConvertsTheCode)
{
    // Both codes use the old notation: a comma for a range and a slash between single floors, with
    // basements as negative numbers.
    const QByteArray bytes = "<FloorList><QS FR=\"3,9\" HT=\"3\" TY=\"标准层\" NM=\"7\" AA=\"\" RK=\"\"/>"
                             "<QS FR=\"-2/-1\" HT=\"3\" TY=\"地下室\" NM=\"2\" AA=\"\" RK=\"\"/></FloorList>";
    struct TCase {
        const char* Version;
        QStringList Codes;
    };
    // Only 1.00.0000 converts: "3,9" becomes "3-9" and "-2/-1" becomes "B2,B1". The commas that
    // replace slashes must not be turned into dashes in turn, or the second code would end as
    // "B2-B1".
    const TCase cases[] = {
        {"1.00.0000", {U("3-9"), U("B2,B1")}},
        {"1.00.0001", {U("3,9"), U("-2/-1")}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Version);
        // A new project per case, because reading appends. The version is set before the read
        // since the conversion depends on it.
        TProjectWithFloors prj;
        prj.SetPrjVersion(U(c.Version));
        SAXReadBytes(bytes, &prj.Floors());
        EXPECT_EQ(FloorCodesOf(prj.Floors()), c.Codes);
    }
    TCaFloorList alone;
    SAXReadBytes(bytes, &alone);
    EXPECT_EQ(FloorCodesOf(alone), (QStringList{U("3,9"), U("-2/-1")})) << "without a project nothing is converted";
}

TEST_F(FloorXmlTest, DamagedFloorRefusesTheFile)
{
    // Each text spoils one thing: FR, HT, TY and NM missing in turn, then NM that is not a whole
    // number, then AA and RK missing. These six must be present, though an unreadable HT is
    // tolerated and reads 0.
    const char* damaged[] = {
        "<FloorList><QS HT=\"3\" TY=\"a\" NM=\"1\" AA=\"\" RK=\"\"/></FloorList>",
        "<FloorList><QS FR=\"1\" TY=\"a\" NM=\"1\" AA=\"\" RK=\"\"/></FloorList>",
        "<FloorList><QS FR=\"1\" HT=\"3\" NM=\"1\" AA=\"\" RK=\"\"/></FloorList>",
        "<FloorList><QS FR=\"1\" HT=\"3\" TY=\"a\" AA=\"\" RK=\"\"/></FloorList>",
        "<FloorList><QS FR=\"1\" HT=\"3\" TY=\"a\" NM=\"1.5\" AA=\"\" RK=\"\"/></FloorList>",
        "<FloorList><QS FR=\"1\" HT=\"3\" TY=\"a\" NM=\"1\" RK=\"\"/></FloorList>",
        "<FloorList><QS FR=\"1\" HT=\"3\" TY=\"a\" NM=\"1\" AA=\"\"/></FloorList>",
    };
    for (const char* text : damaged) {
        SCOPED_TRACE(text);
        TCaFloorList list;
        EXPECT_THROW(SAXReadBytes(QByteArray(text), &list), ECaException);
        EXPECT_EQ(list.Count(), 0) << "a floor that fails to read is not kept";
    }
    TCaFloorList list;
    // Nests MaxXMLElementDepth + 8 elements below the root, so the limit is passed whether or not
    // the root itself is counted.
    QByteArray deep = "<FloorList>";
    for (int i = 0; i < MaxXMLElementDepth + 8; ++i)
        deep += "<a>";
    EXPECT_THROW(SAXReadBytes(deep, &list), ECaException) << "the depth limit";
}

TEST_F(FloorXmlTest, FloorInformationFileInGB2312)
{
    QTemporaryDir dir;
    // A Chinese file name, so the path itself is tested along with the contents.
    const QString path = dir.filePath(U("楼层.xml"));
    TCaFloorList list;
    FillList(list);
    list.SaveFloorInfoToFile(path);
    const QByteArray bytes = ReadFileBytes(path);
    EXPECT_TRUE(bytes.startsWith("<?xml version=\"1.0\" encoding=\"GB2312\"?>")) << bytes.constData();
    // The header says GB2312, but decoding uses GBK, which contains GB2312 as a subset.
    const QString text = QStringDecoder("GBK").decode(bytes);
    EXPECT_TRUE(bytes.contains(Gbk(U("楼层信息")))) << "written in code page 936";
    EXPECT_TRUE(text.contains(U("<TLSTFloor CODE=\"楼层信息\" JCCC=\"C15\" DCCC=\"C20 &quot;细石&quot;\">"))) << text.toStdString();
    // The HY element has a single space after its name, closes itself and carries no concrete,
    // area or page attributes, unlike QS in the project file.
    EXPECT_TRUE(text.contains(
        U("<HY FR=\"B1\" HT=\"3.5\" FFN=\"B1层\" TY=\"地下室\" EN=\"-3.5\" TEN=\"0\" NM=\"1\" RK=\"人防 &amp; 车库\"/>")))
        << text.toStdString();
    EXPECT_TRUE(list.HasFloorInfoXML(path));

    TCaFloorList back;
    // A floor that must disappear: loading this file replaces the contents, whereas the SAX reader
    // appends. Without the extra floor the count could not show the difference.
    AddFloor(back, U("9"));
    back.LoadFloorInfoFromFile(path);
    ASSERT_EQ(back.Count(), list.Count()) << "the old floors go, every floor comes back";
    EXPECT_EQ(back.GetDCConcrete(), list.GetDCConcrete());
    for (int i = 0; i < list.Count(); ++i) {
        SCOPED_TRACE(i);
        const TCaFloor* a = list.GetFloor(i);
        const TCaFloor* b = back.GetFloor(i);
        EXPECT_EQ(b->GetFloor(), a->GetFloor());
        EXPECT_EQ(b->GetFloorName(), a->GetFloorName());
        EXPECT_EQ(b->GetHeight(), a->GetHeight());
        EXPECT_EQ(b->GetFloorType(), a->GetFloorType());
        EXPECT_EQ(b->GetBotElevation(), a->GetBotElevation());
        EXPECT_EQ(b->GetTopElevation(), a->GetTopElevation());
        EXPECT_EQ(b->GetNum(), a->GetNum());
        EXPECT_EQ(b->GetRemark(), a->GetRemark());
        // The SAX reader sets the owner; this loader leaves it null.
        EXPECT_EQ(b->GetOwner(), nullptr);
        EXPECT_TRUE(b->GetAreaExpr().isEmpty()) << "area, pages and the six texts are not in this file";
        EXPECT_TRUE(b->GetBluePrintIDpathList().isEmpty());
        EXPECT_TRUE(b->GetConcrete().isEmpty());
    }
    const QString again = dir.filePath(U("again.xml"));
    // The reloaded list lacks the area, pages and concrete texts, yet the bytes agree because this
    // file holds none of them.
    back.SaveFloorInfoToFile(again);
    EXPECT_EQ(ReadFileBytes(again), bytes);
}

TEST_F(FloorXmlTest, FloorInformationFileAsFound)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(U("info.xml"));
    WriteFileBytes(path, "<?xml version=\"1.0\" encoding=\"GB2312\"?>\n<TLSTFloor CODE=\"x\" JCCC=\"J\">"
                         "<Any FR=\"屋面\" NM=\"1\"/><HY HT=\"2.8\"/></TLSTFloor>");
    TCaFloorList list;
    // Set beforehand to show that an absent DCCC leaves the present value alone instead of
    // clearing it.
    list.SetDCConcrete(U("kept"));
    EXPECT_FALSE(list.HasFloorInfoXML(path)) << "DCCC is missing";
    // GB2312 bytes were expected; these are UTF-8.
    EXPECT_THROW(list.LoadFloorInfoFromFile(path), EXMLError);

    // The same document with just the fragment that has Chinese text encoded as GBK. The rest is
    // ASCII and has the same bytes in either encoding.
    WriteFileBytes(path, "<?xml version=\"1.0\" encoding=\"GB2312\"?>\n<TLSTFloor CODE=\"x\" JCCC=\"J\">" +
                             Gbk(U("<Any FR=\"屋面\" NM=\"1\"/>")) + "<HY HT=\"2.8\"/></TLSTFloor>");
    // Loading asks for less than HasFloorInfoXML: DCCC is still missing here, but the floors are
    // read.
    list.LoadFloorInfoFromFile(path);
    ASSERT_EQ(list.Count(), 2) << "every child, whatever its name";
    EXPECT_EQ(list.GetJCConcrete(), U("J"));
    EXPECT_EQ(list.GetDCConcrete(), U("kept"));
    EXPECT_EQ(list.GetFloor(0)->GetFloor(), U("屋面")) << "stored as written, without the code rules";
    EXPECT_EQ(list.GetFloor(0)->GetNum(), 1);
    // The second child has no FR and no NM; it still becomes a floor, with an empty code.
    EXPECT_EQ(list.GetFloor(1)->GetFloor(), U(""));
    EXPECT_DOUBLE_EQ(list.GetFloor(1)->GetHeight(), 2.8);

    // For a file that does not exist the check answers false, while loading raises.
    EXPECT_FALSE(list.HasFloorInfoXML(dir.filePath(U("none.xml"))));
    EXPECT_THROW(list.LoadFloorInfoFromFile(dir.filePath(U("none.xml"))), EXMLError);
    // The text stops inside a tag. Both list attributes and the root are already readable by then,
    // so the count below shows that floors are replaced only after a full parse.
    WriteFileBytes(path, "<TLSTFloor JCCC=\"\" DCCC=\"\"><HY");
    EXPECT_THROW(list.LoadFloorInfoFromFile(path), EXMLError);
    EXPECT_EQ(list.Count(), 2) << "a damaged file leaves the list as it was";

    // Saving does not create missing folders; the failure to open the file is raised.
    EXPECT_THROW(list.SaveFloorInfoToFile(dir.filePath(U("no/such/dir/f.xml"))), EWriteError);
}
