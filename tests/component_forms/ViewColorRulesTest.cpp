// The colour rules on plain table and tree widgets: which definition each cell takes, the
// view's own colours over them, the current cell told apart in a tree, and installing again.
#include "BusiModel/expressions/unCaColorList.h"
#include "BusiModel/expressions/unCaRule.h"
#include "Forms/component_forms/unCaGridColorRules.h"
#include <QTableWidget>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

QString U(const char* AText) { return QString::fromUtf8(AText); }

// Each definition's background names it: 0x00BBGGRR with the definition's number in red.
struct TDefinition {
    const char* Code;
    int Number;
    const char* Style;
};
const TDefinition Definitions[] = {
    {"caption", 1, "fsBold"}, {"Index", 2, ""},  {"Default", 3, ""},
    {"NoEdit", 4, ""},        {"CurCell", 5, ""}, {"TCaColorItem", 6, "fsItalic"},
};

struct TLook {
    int Number = 0;
    bool Bold = false;
    bool Italic = false;
    QColor Text;
};

class ViewColorRulesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        FOld = std::move(ColorRuleList);
        ColorRuleList = std::make_unique<TCaColorList>();
        for (const TDefinition& d : Definitions) {
            const QString definition =
                QStringLiteral("BGC=%1;FGC=16711680;FtStyle=%2;FtName=;FtSize=9").arg(d.Number).arg(U(d.Style));
            auto item = std::make_unique<TCaColorItem>();
            item->SetCode(U(d.Code));
            item->GetPreRule()->SetValue(definition);
            item->GetPreRule()->SetDefValue(definition);
            ColorRuleList->Add(std::move(item));
        }
    }
    void TearDown() override { ColorRuleList = std::move(FOld); }
    static TLook Look(const QAbstractItemView& AView, const QModelIndex& AIndex)
    {
        QFont font;
        QColor text(Qt::black);
        QColor back(Qt::white);
        ViewCellColorParams(&AView, AIndex, font, text, back);
        return {back.red(), font.bold(), font.italic(), text};
    }
    static int HeaderNumber(const QAbstractItemView& AView, int ACol)
    {
        return AView.model()->headerData(ACol, Qt::Horizontal, Qt::BackgroundRole).value<QBrush>().color().red();
    }

    std::unique_ptr<TCaColorList> FOld;
    TCaColorItem FRowA;
    TCaColorItem FRowB;
};

TEST_F(ViewColorRulesTest, EachCellOfATableTakesTheDefinitionOfItsSituation)
{
    QTableWidget grid(2, 3);
    grid.setHorizontalHeaderLabels({U("序号"), U("名称"), U("值")});
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c)
            grid.setItem(r, c, new QTableWidgetItem(QString::number(r * 3 + c)));
    grid.setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Only the first row shows an object.
    InstallViewColorRules(&grid, {U("Index"), U("Name"), U("PropValue")},
                          [this](const QModelIndex& AIndex) -> TObject* { return AIndex.row() == 0 ? &FRowA : nullptr; });
    EXPECT_EQ(HeaderNumber(grid, 1), 1);
    EXPECT_TRUE(grid.model()->headerData(1, Qt::Horizontal, Qt::FontRole).value<QFont>().bold());

    struct TCase {
        int Row, Col, Number;
        bool Italic;
    };
    const TCase cases[] = {
        {0, 0, 2, false}, // row number
        {0, 1, 6, true},  // the row object's class
        {1, 1, 3, false}, // no object: the default
        {0, 2, 4, false}, // a value that cannot be edited
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Row << "," << c.Col);
        const TLook look = Look(grid, grid.model()->index(c.Row, c.Col));
        EXPECT_EQ(look.Number, c.Number);
        EXPECT_EQ(look.Italic, c.Italic);
        EXPECT_FALSE(look.Bold);
        EXPECT_EQ(look.Text, QColor(0, 0, 255));
    }

    // An editable value takes the default; the current cell its own definition, not its row.
    grid.setEditTriggers(QAbstractItemView::DoubleClicked);
    EXPECT_EQ(Look(grid, grid.model()->index(0, 2)).Number, 3);
    grid.setCurrentCell(1, 1);
    EXPECT_EQ(Look(grid, grid.model()->index(1, 1)).Number, 5);
    EXPECT_EQ(Look(grid, grid.model()->index(1, 0)).Number, 2);
    EXPECT_EQ(Look(grid, grid.model()->index(0, 1)).Number, 6);

    // The view's own colours stay over the rules; the rest of the rules' look stays.
    grid.item(0, 1)->setForeground(Qt::red);
    grid.item(0, 1)->setBackground(QColor(0, 200, 0));
    const TLook own = Look(grid, grid.model()->index(0, 1));
    EXPECT_EQ(own.Text, QColor(Qt::red));
    EXPECT_EQ(own.Number, 0);
    EXPECT_TRUE(own.Italic);

    // Installing again replaces the fields: the middle column now shows row numbers.
    InstallViewColorRules(&grid, {U("Index"), U("Index"), U("PropValue")}, {});
    EXPECT_EQ(Look(grid, grid.model()->index(1, 1)).Number, 2);
}

TEST_F(ViewColorRulesTest, ATreeTellsTheCurrentRowFromItsNamesakesUnderOtherParents)
{
    QTreeWidget tree;
    tree.setHeaderLabels({U("名称"), U("值")});
    auto* a = new QTreeWidgetItem(&tree, {U("A"), U("1")});
    auto* b = new QTreeWidgetItem(&tree, {U("B"), U("2")});
    auto* child = new QTreeWidgetItem(b, {U("B1"), U("3")});
    InstallViewColorRules(&tree, {U("Name"), U("Value")}, [&](const QModelIndex& AIndex) -> TObject* {
        QTreeWidgetItem* item = tree.itemFromIndex(AIndex);
        return item == a ? &FRowA : item == child ? &FRowB : nullptr;
    });
    EXPECT_EQ(HeaderNumber(tree, 0), 1);
    // The child is row 0 under its parent, as the first top-level item is row 0 of the tree.
    tree.setCurrentItem(child, 1);
    EXPECT_EQ(Look(tree, tree.indexFromItem(child, 1)).Number, 5);
    EXPECT_EQ(Look(tree, tree.indexFromItem(child, 0)).Number, 6);
    EXPECT_EQ(Look(tree, tree.indexFromItem(a, 1)).Number, 6);
    EXPECT_EQ(Look(tree, tree.indexFromItem(b, 1)).Number, 3);
}

TEST_F(ViewColorRulesTest, WithoutRulesNothingChanges)
{
    ColorRuleList.reset();
    QTableWidget grid(1, 1);
    grid.setItem(0, 0, new QTableWidgetItem(U("x")));
    InstallViewColorRules(&grid, {U("Index")}, {});
    EXPECT_FALSE(grid.model()->headerData(0, Qt::Horizontal, Qt::BackgroundRole).isValid());
    const TLook look = Look(grid, grid.model()->index(0, 0));
    EXPECT_EQ(look.Number, 255);
    EXPECT_EQ(look.Text, QColor(Qt::black));
    // A view without the rules installed is left alone too.
    QTableWidget plain(1, 1);
    EXPECT_EQ(Look(plain, plain.model()->index(0, 0)).Number, 255);
}

} // namespace
