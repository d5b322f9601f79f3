// "风管&&标识识别" in the real window: a duct drawing added as a page, a rectangular duct class
// pressed in "工程构件", the pick started on "智能布置", two edges and the size text clicked on
// the view and a right click: every labelled duct of that size is on the page.
#include "RoadDuctSupport.h"

namespace road {
namespace {

class RoadDuctEdges : public TRoadDucts {
};

} // namespace

TEST_F(RoadDuctEdges, TwoEdgesAndTheLabelClickedMakeEveryLabelledDuctOfThatSize)
{
    ASSERT_NO_FATAL_FAILURE(OpenDuctPage());
    TCaComponentSet* model = AddDuctSet();
    ASSERT_NO_FATAL_FAILURE(ShowPanel());
    ASSERT_NO_FATAL_FAILURE(PressRow(model));
    ASSERT_EQ(Sets()->GetCurrentCompSet(), model);
    ASSERT_TRUE(WaitUntil([this] {
        TCaRibbonButton* button = RibbonButton("actDuctPick");
        return button && button->isVisible();
    }, 5000)) << "\"智能布置\" does not show 风管&标识识别";
    ASSERT_TRUE(ClickRibbon("actDuctPick"));
    ASSERT_EQ(Mediator().GetPickupMetafileState(), pmDuctPick);

    TCaImageCADOper* oper = View()->CaImageCADOper();
    ClickAt(6000, 3000);
    ClickAt(6000, 4000);
    ClickAt(3300, 3770);
    ASSERT_EQ(oper->DuctSides().size(), 2u) << "both edges picked";
    ASSERT_NE(oper->Specification(), nullptr) << "the label picked";
    EXPECT_EQ(oper->DuctWidth(), 1000);
    EXPECT_EQ(oper->DuctHeight(), 400);
    Shot(QStringLiteral("1-sides-and-label-marked"));

    QString report;
    Answers.Then([this, &report](QWidget* ABox) {
        report = WindowText(ABox);
        ShotWith(QStringLiteral("2-report"), ABox);
        if (QAbstractButton* ok = FindButton(ABox, U("确定")))
            QTest::mouseClick(ok, Qt::LeftButton);
        else if (auto* dialog = qobject_cast<QDialog*>(ABox))
            dialog->accept();
    });
    ClickAt(7000, 6000, Qt::RightButton);
    ASSERT_TRUE(WaitUntil([&report] { return !report.isEmpty(); }, 20000))
        << "windows " << Answers.Seen.join(u'|').toStdString();
    EXPECT_TRUE(report.contains(U("成功识别1000×400规格的风管3个！"))) << report.toStdString();
    TCaComponentSet* size = Sets()->GetCurrentCompSet();
    ASSERT_NE(size, model) << "the size's own class is current";
    EXPECT_EQ(DuctsOf(size), 3) << "the three labelled ducts, the shared wall in two";
    EXPECT_EQ(DuctsOf(model), 0);
    EXPECT_EQ(Mediator().GetPickupMetafileState(), pmNone);
    View()->RefreshImage(true);
    QApplication::processEvents();
    Shot(QStringLiteral("3-ducts-placed"));

    QString error;
    ASSERT_TRUE(TCaUndoCommandList::GetInstance().Undo(error)) << error.toStdString();
    EXPECT_EQ(DuctsOf(size), 0) << "one undo takes them all";
    EXPECT_TRUE(Answers.Unexpected.isEmpty()) << Answers.Unexpected.join(u'|').toStdString();
}

} // namespace road
