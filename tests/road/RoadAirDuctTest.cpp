// "风管自动识别" and "风管回路识别" in the real window: a duct drawing added as a page, a
// rectangular duct class pressed in "工程构件", the command started on "智能布置", two edges and
// the label clicked on the view, a right click to recognise and one to lay out.
#include "RoadDuctSupport.h"
#include "Drawing/recognition/unCaIdentifyAirHoseCircuitCommand.h"

namespace road {
namespace {

class RoadAirDuct : public TRoadDucts {
protected:
    // The class pressed and the command of the ribbon button started, the middle duct's edges
    // and label clicked and the first right click given; the command, none when it did not start.
    template <class TCommand>
    TCommand* Recognise(TCaComponentSet* AModel, const char* AAction)
    {
        [&] {
            ASSERT_NO_FATAL_FAILURE(ShowPanel());
            ASSERT_NO_FATAL_FAILURE(PressRow(AModel));
            ASSERT_TRUE(WaitUntil([this, AAction] {
                TCaRibbonButton* button = RibbonButton(AAction);
                return button && button->isVisible();
            }, 5000)) << AAction << " is not on 智能布置";
            ASSERT_TRUE(ClickRibbon(AAction));
        }();
        auto* cmd = dynamic_cast<TCommand*>(Mediator().GetCommand());
        if (!cmd)
            return nullptr;
        ClickAt(6000, 3000);
        ClickAt(6000, 4000);
        ClickAt(3300, 3770);
        EXPECT_EQ(cmd->OriginalLineList().size(), 2u);
        EXPECT_NE(cmd->SpecTextEntity(), nullptr);
        ClickAt(7000, 6000, Qt::RightButton);
        return cmd;
    }
    // The second right click; the closing message.
    QString LayOut()
    {
        QString report;
        Answers.Then([this, &report](QWidget* ABox) {
            report = WindowText(ABox);
            ShotWith(QStringLiteral("report"), ABox);
            if (QAbstractButton* ok = FindButton(ABox, U("确定")))
                QTest::mouseClick(ok, Qt::LeftButton);
            else if (auto* dialog = qobject_cast<QDialog*>(ABox))
                dialog->accept();
        });
        ClickAt(7000, 6000, Qt::RightButton);
        EXPECT_TRUE(WaitUntil([&report] { return !report.isEmpty(); }, 20000))
            << "windows " << Answers.Seen.join(u'|').toStdString();
        return report;
    }
    TCaComponentSet* SetNamed(const QString& AName) const
    {
        for (int i = 0; i < Sets()->Count(); ++i)
            if (Sets()->GetSet(i)->GetName() == AName)
                return Sets()->GetSet(i);
        return nullptr;
    }
};

} // namespace

TEST_F(RoadAirDuct, EveryLabelledDuctAndThenTheConnectedRunArePlaced)
{
    ASSERT_NO_FATAL_FAILURE(OpenDuctPage());
    TCaComponentSet* model = AddDuctSet();
    auto* cmd = Recognise<TCaIdentifyAirHoseCommand>(model, "actIdentifyAirHose");
    ASSERT_NE(cmd, nullptr) << "风管自动识别 did not start its command";
    // The clicked duct and the one labelled between its edges; the duct sharing a clicked edge
    // and the unlabelled one are left.
    ASSERT_EQ(cmd->AirHoseLineList().size(), 2u);
    View()->RefreshImage(true);
    QApplication::processEvents();
    Shot(QStringLiteral("1-ducts-recognised"));
    const QString report = LayOut();
    EXPECT_TRUE(report.contains(U("风管自动识别完毕！"))) << report.toStdString();
    TCaComponentSet* size = SetNamed(U("1000×400"));
    ASSERT_NE(size, nullptr);
    EXPECT_EQ(DuctsOf(size), 2);
    EXPECT_EQ(Sets()->GetCurrentCompSet(), model) << "the current class stays";
    Shot(QStringLiteral("2-ducts-placed"));

    // The run of the clicked duct: nothing joins it on this drawing, so it is placed alone, in
    // the current system number.
    auto* circuit = Recognise<TCaIdentifyAirHoseCircuitCommand>(model, "actIdentifyAirHoseCircuit");
    ASSERT_NE(circuit, nullptr) << "风管回路识别 did not start its command";
    ASSERT_NE(circuit->Root(), nullptr);
    View()->RefreshImage(true);
    QApplication::processEvents();
    Shot(QStringLiteral("3-run-traced"));
    EXPECT_TRUE(LayOut().contains(U("风管回路识别完毕！请检查该回路是否完整布置。")));
    EXPECT_EQ(DuctsOf(size), 3);
    auto* loops = dynamic_cast<TCaLoopList*>(Project()->CurLoopList());
    ASSERT_NE(loops, nullptr);
    TCaComponentList* comps = Project()->GetCaComponentList();
    auto* last = dynamic_cast<TCaComponent*>(comps->GetItem(comps->Count() - 1));
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->GetComponentSet(), size);
    auto* loop = dynamic_cast<TCaLoop*>(loops->GetCurLoop());
    ASSERT_NE(loop, nullptr);
    EXPECT_EQ(last->GetLoopIDPath(), loop->GetIDPath());
    Shot(QStringLiteral("4-run-placed"));
    EXPECT_TRUE(Answers.Unexpected.isEmpty()) << Answers.Unexpected.join(u'|').toStdString();
}

} // namespace road
