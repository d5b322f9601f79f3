// "配线状况" over a tray of the shown page: its rows, the group row standing for the tray, the
// collapse, the locate of a cable and the properties of its component, and the tree's sort.
#include "ViewDrawingSupport.h"
#include "CommForm/data/unZephraDataProvider.h"
#include "CommForm/unZephraGrid.h"
#include "Drawing/controller/unCaLineUponShape.h"
#include "Forms/checks/unFrmBatchForms.h"
#include "Forms/component_forms/unFrmZudProperties.h"
#include <QPushButton>
#include <QTest>

using namespace viewtest;

namespace {

// Takes the place of the real view and only records the last locate request, without passing it to
// the base class. It reports success, so the dialog goes on as if the shape had been found.
class TLocatingView : public TRecordingImage {
public:
    bool LocateShapeBy(TCaComponent* AComp, bool SelectKindred, bool Notify) override
    {
        Located = AComp;
        Kindred = SelectKindred;
        Notified = Notify;
        return true;
    }
    TCaComponent* Located = nullptr;
    bool Kindred = false;
    bool Notified = false;
};

// Counts the project's notices.
class TNoticeCounter : public ICaFrmObserver {
public:
    // Counts calls and refreshes nothing, so a test can check that one action gives exactly one
    // notice.
    void UpdateFrm() override { ++Notices; }
    bool NeedRefresh() override { return false; }
    int Notices = 0;
};

// The fixture has one component set for trays and one for cables, both drawn as lines. Tests lay
// runs over each other on y 0, collect what lies on a tray with GetAllLineUponShape and hand that
// to the dialog.
class ShowLineCompTest : public DrawingViewTest {
protected:
    void SetUp() override
    {
        DrawingViewTest::SetUp();
        FTrays = AddSet(QStringLiteral("桥架"), tdtLines, {}, QStringLiteral("电缆桥架"));
        FCables = AddSet(QStringLiteral("电缆"), tdtLines, {}, QStringLiteral("电缆"));
    }
    // Places a component of the set, names it and draws it as a line through the points. AShape is
    // optional and receives the drawn shape, which the tests need for the tray because the search
    // starts from a shape and not from a component.
    TCaComponent* Run(TCaComponentSet* ASet, const QString& AName, std::initializer_list<TGPointF> APoints,
                      TCaDigitizerShape** AShape = nullptr)
    {
        TCaComponent* comp = Place(ASet);
        comp->SetName(AName);
        TCaDigitizerShape* shape = Draw(comp, TCaShapeLine::StaticClass(), APoints);
        if (AShape)
            *AShape = shape;
        return comp;
    }
    // Reads the rows from the data provider and not from painted cells. Rows of a collapsed group
    // are not counted, so the result is what the user can reach at that moment.
    static QStringList Names(TfrmShowLineComp& ADialog)
    {
        auto* provider = dynamic_cast<TZephraDataProvider*>(ADialog.Grid()->DataProvider());
        QStringList names;
        for (int i = 0; i < provider->GetRowCount(); ++i) {
            QString name;
            provider->GetText(i, QStringLiteral("Name"), name);
            names << name;
        }
        return names;
    }
    static void Press(TZephraGrid* AGrid, int AColumn, int ARow)
    {
        // ARow counts provider rows, with the tray's group row as 0, and must be turned into a raw
        // grid row before CellRect can find it. The click goes to the viewport, whose coordinates
        // the cell rectangle uses.
        QTest::mouseClick(AGrid->viewport(), Qt::LeftButton, {}, AGrid->CellRect(AColumn, AGrid->ProviderToRawRow(ARow)).center());
        QApplication::processEvents();
    }

    TCaComponentSet* FTrays = nullptr;
    TCaComponentSet* FCables = nullptr;
};

TEST_F(ShowLineCompTest, ATrayWithThreeCablesShowsFourRowsThatLocateAndOpenProperties)
{
    TCaDigitizerShape* trayShape = nullptr;
    // Both trays cover x 0 to 300. The cables cover 0 to 100, 100 to 200 and 50 to 300, so each
    // lies on the tray and the third overlaps the other two.
    Run(FTrays, QStringLiteral("桥架A"), {{0, 0}, {300, 0}}, &trayShape);
    Run(FTrays, QStringLiteral("桥架B"), {{0, 0}, {300, 0}});
    TCaComponent* first = Run(FCables, QStringLiteral("电缆1"), {{0, 0}, {100, 0}});
    Run(FCables, QStringLiteral("电缆2"), {{100, 0}, {200, 0}});
    Run(FCables, QStringLiteral("电缆3"), {{50, 0}, {300, 0}});
    TLocatingView view;
    view.resize(800, 600);
    view.show();
    TfrmShowLineComp dialog;
    ASSERT_TRUE(dialog.InitData(GetAllLineUponShape(Mediator(), trayShape), &view));
    dialog.show();
    QApplication::processEvents();
    EXPECT_FALSE(dialog.btnOK->isVisible());
    // The group row stands for the tray; another tray on it is not listed.
    EXPECT_EQ(Names(dialog), (QStringList{QStringLiteral("桥架A"), QStringLiteral("电缆1"), QStringLiteral("电缆2"),
                                          QStringLiteral("电缆3")}));
    QDir().mkpath(QStringLiteral("screenshots"));
    dialog.grab().save(QStringLiteral("screenshots/show_line_comp.png"));

    TZephraGrid* grid = dialog.Grid();
    // Column 1 locates. Row 1 is the first cable, since row 0 is the tray.
    Press(grid, 1, 1);
    EXPECT_EQ(view.Located, first);
    EXPECT_TRUE(view.Kindred);
    EXPECT_TRUE(view.Notified);

    TNoticeCounter observer;
    FPrj->Attach(&observer);
    bool opened = false;
    // Registered before the press, because the modal dialog opens inside it and the press returns
    // only after the handler has clicked OK.
    WhenModal<TfrmZudProperties>([&opened](TfrmZudProperties* AProperties) {
        opened = AProperties->windowTitle() == QStringLiteral("构件属性");
        QTest::mouseClick(AProperties->btnOk, Qt::LeftButton);
    });
    Press(grid, 2, 2);
    EXPECT_TRUE(opened);
    // Closing the properties with OK notifies the project's observers once, and the list still has
    // its four rows.
    EXPECT_EQ(observer.Notices, 1);
    EXPECT_EQ(Names(dialog).size(), 4);
    // The observer is a local of this test while the project belongs to the fixture, so it must be
    // detached before it goes out of scope.
    FPrj->Detach(&observer);

    // Collapsing the group hides the cables.
    auto* provider = dynamic_cast<TZephraDataProvider*>(grid->DataProvider());
    // -1 collapses the group at row 0 and 1 opens it again. Each change is followed by DataBind
    // before the rows are read. The group row stays, so one name is left of four.
    provider->SetExpanded(0, -1);
    provider->DataBind();
    EXPECT_EQ(Names(dialog), QStringList{QStringLiteral("桥架A")});
    provider->SetExpanded(0, 1);
    provider->DataBind();
    EXPECT_EQ(Names(dialog).size(), 4);

    // Without a current row the user is told.
    grid->SetRow(0);
    // Drops earlier messages, so the comparison below sees only the one from this call.
    Asked.clear();
    EXPECT_EQ(dialog.GetLineCompByRow(), nullptr);
    EXPECT_EQ(Asked, QStringList{QStringLiteral("请选择要定位的记录！")});
    QTest::mouseClick(dialog.btnCancel, Qt::LeftButton);
    // With the OK button hidden, the dialog is left through Cancel.
    EXPECT_EQ(dialog.result(), int(QDialog::Rejected));
}

TEST_F(ShowLineCompTest, AnEmptyTrayShowsItsOwnRow)
{
    TCaDigitizerShape* trayShape = nullptr;
    Run(FTrays, QStringLiteral("桥架A"), {{0, 0}, {300, 0}}, &trayShape);
    TfrmShowLineComp dialog;
    // Without a view there is nothing to locate in, so InitData refuses even though the tray is
    // valid.
    EXPECT_FALSE(dialog.InitData(GetAllLineUponShape(Mediator(), trayShape), nullptr));
    ASSERT_TRUE(dialog.InitData(GetAllLineUponShape(Mediator(), trayShape), &View()));
    EXPECT_EQ(Names(dialog), QStringList{QStringLiteral("桥架A")});
    dialog.Clear();
    EXPECT_TRUE(Names(dialog).isEmpty());
}

TEST_F(ShowLineCompTest, SortPutsElectricFirstAndOtherLast)
{
    TCaShowLineCompTreeView view;
    TCaShowLineCompTreeViewItem* root = view.RootItem();
    // The owner is set before the node is handed over. release() gives the node to the parent, and
    // the raw pointer is kept only to add children and compare later.
    const auto add = [](TCaShowLineCompTreeViewItem* AParent, const QString& AName) {
        auto node = std::make_unique<TCaShowLineCompTreeViewItem>();
        node->SetName(AName);
        node->SetOwner(AParent);
        TCaShowLineCompTreeViewItem* raw = node.get();
        AParent->Add(node.release());
        return raw;
    };
    add(root, QStringLiteral("其它"));
    add(root, QStringLiteral("b其他"));
    add(root, QStringLiteral("给排水"));
    TCaShowLineCompTreeViewItem* electric = add(root, QStringLiteral("电气"));
    add(root, QStringLiteral("a其它"));
    add(root, QStringLiteral("B"));
    add(root, QStringLiteral("a"));
    add(electric, QStringLiteral("其它"));
    add(electric, QStringLiteral("Z"));
    add(electric, QStringLiteral("y"));
    // Called on the root alone, yet the children of 电气 are sorted too. 电气 comes first and the
    // exact 其它 last; names that merely contain 其它 or 其他 stand just before it. The rest are
    // compared without case: by character code "Z" (90) would come before "y" (121), but "y" is
    // expected first.
    TCaShowLineCompTreeView::SortData(root);
    const auto names = [](TCaShowLineCompTreeViewItem* ANode) {
        QStringList list;
        for (int i = 0; i < ANode->Count(); ++i)
            list << static_cast<TCaShowLineCompTreeViewItem*>(ANode->GetItem(i))->GetName();
        return list;
    };
    EXPECT_EQ(names(root), (QStringList{QStringLiteral("电气"), QStringLiteral("a"), QStringLiteral("B"), QStringLiteral("给排水"),
                                        QStringLiteral("a其它"), QStringLiteral("b其他"), QStringLiteral("其它")}));
    EXPECT_EQ(names(electric), (QStringList{QStringLiteral("y"), QStringLiteral("Z"), QStringLiteral("其它")}));
    // Sorting moves the nodes without replacing them, so the pointer from add still matches. The
    // lookup wants the whole name: the beginning 电 finds nothing.
    EXPECT_EQ(root->GetItemByName(QStringLiteral("电气")), electric);
    EXPECT_EQ(root->GetItemByName(QStringLiteral("电")), nullptr);
}

} // namespace
