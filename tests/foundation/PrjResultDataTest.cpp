/*
 * Checks loading an answer file into TCaLoadOrSavePrjResultData and searching its DOM tree. Both
 * tests use the same XML text, which holds two CompSumList elements at different depths. The first
 * follows the header values through good, bare and failing loads; the second searches from the
 * root or from an element found before.
 */
#include "TestSupport.h"
#include "BusiModel/foundation/unCaLoadOrSavePrjResultData.h"
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// The nested list with 1% comes first in document order, so a plain depth-first search would
// return it instead of the direct child with 2%;4%.
const char* kAnswer =
    "<GradeContent NM=\"考生答案\" StudentID=\"S-007\" PrjType=\"电气\" SubMissionDate=\"2026-01-01\">"
    "<Floors><Floor NM=\"1\"><CompSumList Degree=\"1%\"><Item NM=\"A\"/></CompSumList></Floor></Floors>"
    "<CompSumList Degree=\"2%;4%\"><Item NM=\"灯具\"/><Item NM=\"b\" K=\"X\"/></CompSumList>"
    "</GradeContent>";
}

TEST(PrjResultData, DefaultsAndHeaderValuesOfAFile)
{
    TCaLoadOrSavePrjResultData d;
    EXPECT_EQ(d.Degree, "3%;5%;10%;15%");
    EXPECT_FALSE(d.BStandardAnswer());
    EXPECT_TRUE(d.StudentID.isEmpty());
    EXPECT_TRUE(d.ProjectType.isEmpty());

    QTemporaryDir dir;
    const QString path = dir.filePath("answer.xml");
    testsupport::WriteFileBytes(path, kAnswer);
    ASSERT_TRUE(d.LoadFromFile(path));
    EXPECT_EQ(d.StudentID, "S-007");
    EXPECT_EQ(d.ProjectType, QStringLiteral("电气"));
    EXPECT_EQ(d.Degree, "2%;4%");   // the direct child of the root, not the deeper one

    // Absent values keep what was held; a missing or broken file changes nothing.
    const QString bare = dir.filePath("bare.xml");
    testsupport::WriteFileBytes(bare, "<GradeContent NM=\"标准答案\"/>");
    // The bare root has neither StudentID nor a CompSumList, so S-007 can only stem from the first
    // load.
    ASSERT_TRUE(d.LoadFromFile(bare));
    EXPECT_EQ(d.StudentID, "S-007");
    EXPECT_FALSE(d.LoadFromFile(dir.filePath("none.xml")));
    testsupport::WriteFileBytes(dir.filePath("broken.xml"), "<GradeContent");
    EXPECT_FALSE(d.LoadFromFile(dir.filePath("broken.xml")));
    // The tree is still that of bare.xml, the last successful load: a parse error must not leave a
    // half-read document behind.
    EXPECT_EQ(d.xmlDoc().documentElement().attribute("NM"), QStringLiteral("标准答案"));
}

TEST(PrjResultData, SearchesChildrenFirstThenSubtrees)
{
    TCaLoadOrSavePrjResultData d;
    ASSERT_TRUE(d.xmlDoc().setContent(QByteArray(kAnswer)));
    // A null start element means the root. The lower-case tag still matches, and false limits the
    // search to direct children.
    const QDomElement direct = d.GetChildNodeByNameValues(QDomElement(), "compsumlist", "", "", false);
    EXPECT_EQ(direct.attribute("Degree"), "2%;4%");
    const QDomElement item = d.GetChildNodeByNameValues(direct, "item", "k", "x", false);
    EXPECT_TRUE(item.isNull());   // attribute names are exact
    // Unlike the attribute name, the value is compared without case: x finds K="X".
    EXPECT_EQ(d.GetChildNodeByNameValues(direct, "item", "K", "x", false).attribute("NM"), "b");
    EXPECT_EQ(d.GetChildNodeByNameValues(direct, "Item", "Missing", "", false).attribute("NM"), QStringLiteral("灯具"));
    EXPECT_TRUE(d.GetChildNodeByNameValues(QDomElement(), "Floor", "", "", false).isNull());
    // Floor lies two levels below the root, so the search above without subtrees misses it and
    // this one finds it.
    const QDomElement floor = d.GetChildNodeByNameValues(QDomElement(), "Floor", "NM", "1", true);
    EXPECT_FALSE(floor.isNull());
    EXPECT_TRUE(d.GetChildNodeByNameValues(QDomElement(), "", "", "", true).isNull());
    EXPECT_TRUE(d.GetChildNodeByNameValues(QDomElement(), "Item", "", "v", true).isNull());

    const QDomElement deep = d.GetChildNodeByNameValues(floor, "Item", "", "", true);
    EXPECT_EQ(deep.attribute("NM"), "A");
    // Climbs until the element directly under the root: Item, CompSumList, Floor, Floors. An
    // element already on that level, like direct in the next check, is returned itself.
    EXPECT_EQ(d.GetSecondAncestorNode(deep).tagName(), "Floors");
    EXPECT_EQ(d.GetSecondAncestorNode(direct), direct);
    EXPECT_TRUE(d.GetSecondAncestorNode(QDomElement()).isNull());
}
