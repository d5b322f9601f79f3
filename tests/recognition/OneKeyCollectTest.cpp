// One-key candidate blocks: the box limits, the skip rules, the insert's label and the grouping
// by block name, on pages the tests write and on a public sample.
#include "../support/TestSupport.h"
#include "Drawing/cad/kit/unsgCADdxfImage.h"
#include "Drawing/cad/kit/unsgDXFConverter.h"
#include "Drawing/cad/kit/unsgDXFEntities.h"
#include "Drawing/recognition/unCaCADMainEquipmentMsg.h"
#include "Drawing/recognition/unCaImageCADOper.h"
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

// An insert whose box the test sets, for the limits alone.
struct TBoxedInsert : TsgDXFInsert {
    // The box is written directly, with its low corner at (100, 100): W 5 and H 4.99 give x from
    // 100 to 105 and y from 100 to 104.99. No block or drawing is needed.
    TBoxedInsert(double W, double H) { FBox = {100, 100 + H, 100 + W, 100}; }
};

TEST(OneKeyCollect, BoxLimitsIncludeTheirBounds)
{
    // The limits are 5 and 1500 for each side, both included. Every near miss breaks one side
    // only, as 4.99 x 5 and 5 x 4.99 do, so a check that looked at just the width or just the
    // height would fail here.
    struct TCase {
        double W, H;
        bool Fits;
    } const cases[] = {
        {5, 5, true},       {1500, 1500, true}, {5, 1500, true},     {100, 40, true},
        {4.99, 5, false},   {5, 4.99, false},   {1500.01, 5, false}, {5, 1500.01, false},
        {0, 0, false},
    };
    for (const TCase& c : cases) {
        TBoxedInsert ins(c.W, c.H);
        EXPECT_EQ(TCaImageCADOper::IsFitInsertEntity(&ins), c.Fits) << c.W << " x " << c.H;
    }
}

// Makes an insert with only a name and attributes, which is all that the label and skip rules
// read. It has no block and no position, and the caller owns it.
std::unique_ptr<TsgDXFInsert> Insert(const char* ABlock, const QStringList& AAttribs = {})
{
    auto ins = std::make_unique<TsgDXFInsert>();
    ins->BlockName = QString::fromLatin1(ABlock);
    for (const QString& text : AAttribs) {
        auto a = std::make_unique<TsgDXFAttrib>();
        a->Text = text;
        // The order of the attributes matters, since the first one that is not blank becomes the
        // label.
        ins->Attribs.push_back(std::move(a));
    }
    return ins;
}

TEST(OneKeyCollect, LabelAndSkipRules)
{
    // The label is the first attribute text that is not blank, returned with its spaces, or else
    // the block name: "  ", " WL1 ", "X" gives " WL1 ". An insert is skipped when an attribute
    // label is a plain number, or when the block name contains "dimension" or "ArchTick". A block
    // named "12.5" stays, as the number rule looks at attributes only, and "12.5m" is no number.
    struct TCase {
        const char* Block;
        QStringList Attribs;
        const char* Label;
        bool FromAttrib;
        bool Skipped;
    } const cases[] = {
        {"LAMP", {}, "LAMP", false, false},
        {"LAMP", {"  ", " WL1 ", "X"}, " WL1 ", true, false},
        {"LAMP", {"12.5"}, "12.5", true, true},
        {"LAMP", {"", " 3 "}, " 3 ", true, true},
        {"LAMP", {"12.5m"}, "12.5m", true, false},
        {"12.5", {}, "12.5", false, false},
        {"MyDimension2", {}, "MyDimension2", false, true},
        {"a$ArchTick", {"WL1"}, "WL1", true, true},
        {"DIMENSIONS", {}, "DIMENSIONS", false, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Block);
        const auto ins = Insert(c.Block, c.Attribs);
        // Fresh for each case, because the call only ever raises the flag; a true left from an
        // earlier case would hide a wrong answer.
        bool flag = false;
        EXPECT_EQ(TCaImageCADOper::GetInsertEntityInfo(ins.get(), flag), QString::fromLatin1(c.Label));
        EXPECT_EQ(flag, c.FromAttrib);
        EXPECT_EQ(TCaImageCADOper::FilterEntityContent(ins.get()), c.Skipped);
    }
    bool kept = true;
    EXPECT_EQ(TCaImageCADOper::GetInsertEntityInfo(Insert("LAMP").get(), kept), QStringLiteral("LAMP"));
    EXPECT_TRUE(kept) << "the flag is never cleared";
    // A null insert has an empty label instead of failing.
    EXPECT_EQ(TCaImageCADOper::GetInsertEntityInfo(nullptr, kept), QString());

    // Only plain block references are equipment.
    TsgDXFMText mtext;
    TsgDXFDimension dim;
    TsgDXFTable table;
    TsgDXFLine line;
    // The list is typed by the base class so that different entity types and a null pointer fit
    // into one loop; null is skipped like the others.
    for (const TsgDXFEntity* e : std::initializer_list<const TsgDXFEntity*>{&mtext, &dim, &table, &line, nullptr})
        EXPECT_TRUE(TCaImageCADOper::FilterEntityContent(e));
}

TEST(OneKeyCollect, NamesDifferingInCaseShareTheGroupOfTheFirstSpelling)
{
    TsgCADImage image;
    TsgDXFConverter* conv = image.Converter();
    // Positions 0, 2 and 3 spell one name and positions 1 and 4 the other, which gives groups of 3
    // and 2 inserts.
    for (const char* name : {"LAMP", "Lamp2", "lamp", "LAMP", "lAMP2"}) {
        // A 100 x 100 box is well within the limits, so the names alone decide the result here.
        auto ins = std::make_unique<TBoxedInsert>(100, 100);
        ins->BlockName = QString::fromLatin1(name);
        conv->AddEntity(std::move(ins));
    }
    QStringList names;
    TCaCADMainEquipmentMsg groups(true);
    TCaImageCADOper::CollectFitInsert(conv, names, groups);
    // Names and groups run in parallel: names[i] is the first spelling found for FInsertList[i].
    EXPECT_EQ(names, QStringList({"LAMP", "Lamp2"}));
    ASSERT_EQ(groups.FInsertList.size(), 2);
    EXPECT_EQ(groups.FInsertList[0].size(), 3);
    EXPECT_EQ(groups.FInsertList[1].size(), 2);
    // The second member of the first group is the entity at index 2, spelled "lamp". Comparing
    // pointers shows that the group refers to the converter's own inserts and holds no copies.
    EXPECT_EQ(groups.FInsertList[0][1], conv->GetEntity(csEntities, 2));
}

// Builds a page from a short JSON text: Load writes it to a temporary folder, a Python script
// turns it into a DXF file, and FImage reads that file as it would any drawing.
class OneKeyPage : public ::testing::Test {
protected:
    // Returns void because the ASSERT macros leave the function they stand in with a plain return.
    void Load(const QByteArray& AJson)
    {
        ASSERT_TRUE(FDir.isValid());
        const QString json = FDir.filePath(QStringLiteral("page.json"));
        const QString dxf = FDir.filePath(QStringLiteral("page.dxf"));
        testsupport::WriteFileBytes(json, AJson);
        QProcess p;
        p.start(QStringLiteral("/usr/bin/python3"),
                {testsupport::FixtureDir() + QStringLiteral("/../recognition/make_onekey_dxf.py"), json, dxf});
        // The exit code is read only once the script has ended, and its error output becomes the
        // failure text.
        ASSERT_TRUE(p.waitForFinished(120000) && p.exitCode() == 0) << p.readAllStandardError().toStdString();
        FImage.LoadFromFile(dxf);
    }
    QStringList Names;
    TCaCADMainEquipmentMsg Groups{true};
    // The groups hold bare pointers to this image's entities, so it must stay loaded for as long
    // as they are read.
    TsgCADdxfImage FImage;

private:
    QTemporaryDir FDir;
};

TEST_F(OneKeyPage, InsertsGroupByBlockNameInOrderOfFirstOccurrence)
{
    // Of the blocks, B5 sits exactly on the lower limit, B4 and BIG are just outside, and
    // MyDimension2 falls to the name rule. LAMP has three inserts, one spelled "lamp". NUM has
    // three too, but the one labelled "12.5" is skipped, so the groups count 3, 2 and 1. The text
    // and the dimension are no block references.
    Load(R"({"layers": ["电气-照明"],
 "blocks": [{"name": "LAMP", "w": 100, "h": 50}, {"name": "NUM", "w": 80, "h": 80, "attdefs": ["NO"]},
            {"name": "MyDimension2", "w": 60, "h": 60}, {"name": "B5", "w": 5, "h": 5},
            {"name": "B4", "w": 4.99, "h": 5}, {"name": "BIG", "w": 1500.01, "h": 20}],
 "inserts": [{"block": "LAMP", "at": [0, 0], "layer": "电气-照明"},
             {"block": "NUM", "at": [200, 0], "attribs": {"NO": "12.5"}},
             {"block": "LAMP", "at": [400, 0], "spelling": "lamp"},
             {"block": "NUM", "at": [600, 0], "attribs": {"NO": "WL1"}},
             {"block": "LAMP", "at": [800, 0]}, {"block": "MyDimension2", "at": [1000, 0]},
             {"block": "B5", "at": [1200, 0]}, {"block": "B4", "at": [1300, 0]},
             {"block": "BIG", "at": [0, 3000]}, {"block": "NUM", "at": [1400, 0]}],
 "mtexts": [{"text": "照明说明", "at": [0, 500]}], "dims": [{"from": [0, 800], "to": [300, 800]}]})");
    // Something left over from an earlier filling goes first.
    Names << QStringLiteral("old");
    Groups.AddItem(QStringLiteral("old"));
    Groups.FBitmapList.append(QImage());
    // The lists are filled with leftovers on purpose: the call must empty the names, the groups,
    // the bitmaps and the messages before it collects.
    TCaImageCADOper::CollectFitInsert(FImage.Converter(), Names, Groups);

    EXPECT_EQ(Names, QStringList({"LAMP", "NUM", "B5"}));
    ASSERT_EQ(Groups.FInsertList.size(), 3);
    EXPECT_TRUE(Groups.FBitmapList.isEmpty());
    EXPECT_TRUE(Groups.FMsgList.isEmpty());
    EXPECT_EQ(Groups.RowCount(), 0);
    const QList<qsizetype> sizes = {Groups.FInsertList[0].size(), Groups.FInsertList[1].size(), Groups.FInsertList[2].size()};
    EXPECT_EQ(sizes, QList<qsizetype>({3, 2, 1}));
    // The groups hold the drawing's inserts in drawing order.
    double lastX = -1;
    // The lamps stand at X 0, 400 and 800, so each must lie to the right of the one before; the
    // start value of -1 lets the first pass.
    for (TObject* o : Groups.FInsertList[0]) {
        // Groups store plain objects, so the cast both proves the type and gives access to the
        // insertion point.
        const auto* ins = dynamic_cast<const TsgDXFInsert*>(o);
        ASSERT_TRUE(ins);
        EXPECT_GT(ins->Point.X, lastX);
        lastX = ins->Point.X;
    }
    // The first NUM insert on the page carries "12.5" and was left out, so the group begins with
    // the one labelled "WL1".
    bool flag = false;
    EXPECT_EQ(TCaImageCADOper::GetInsertEntityInfo(static_cast<TsgDXFInsert*>(Groups.FInsertList[1][0]), flag),
              QStringLiteral("WL1"));
}

TEST_F(OneKeyPage, APageWithoutQualifyingInsertsGivesNoGroups)
{
    // The only insert is 2 x 2, below the lower limit, and the text is no insert at all.
    Load(R"({"blocks": [{"name": "TINY", "w": 2, "h": 2}], "inserts": [{"block": "TINY", "at": [0, 0]}],
 "mtexts": [{"text": "说明", "at": [0, 500]}]})");
    TCaImageCADOper::CollectFitInsert(FImage.Converter(), Names, Groups);
    EXPECT_TRUE(Names.isEmpty());
    EXPECT_TRUE(Groups.FInsertList.isEmpty());
    // A null converter is accepted and yields no names.
    TCaImageCADOper::CollectFitInsert(nullptr, Names, Groups);
    EXPECT_TRUE(Names.isEmpty());
}

TEST(OneKeyCollectSample, ThePublicSampleGivesOneGroupOfCircles)
{
    // The samples' folder comes from the environment if it is set there, otherwise from a place
    // relative to the fixtures. Without the file the test is skipped, not failed.
    const QByteArray env = qgetenv("CA_SHARED_FIXTURES");
    const QString root = env.isEmpty() ? testsupport::FixtureDir() + QStringLiteral("/../../../shared/fixtures/cad")
                                       : QString::fromLocal8Bit(env);
    const QString file = root + QStringLiteral("/dxf/example_2000.dxf");
    if (!QFileInfo::exists(file))
        GTEST_SKIP() << "no public samples beside the repository";
    TsgCADdxfImage image;
    image.LoadFromFile(file);
    QStringList names;
    TCaCADMainEquipmentMsg groups(true);
    TCaImageCADOper::CollectFitInsert(image.Converter(), names, groups);
    EXPECT_EQ(names, QStringList({"CIRKLO_PUNKTOJ"}));
    ASSERT_EQ(groups.FInsertList.size(), 1);
    EXPECT_EQ(groups.FInsertList[0].size(), 8);
}

} // namespace
