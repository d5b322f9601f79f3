// The docked panel "构件输入参数" beside the component-set panel: the lock, typed values checked
// and spread into the set's templates and drawn components, name clashes, and a hidden dock.
#include "BusiModel/component_sets/unCaTemplateParamList.h"
#include "BusiModel/expressions/unCaCompSysInputView.h"
#include "CommForm/data/unZephraDataProvider.h"
#include "CommForm/unZephraGrid.h"
#include "CommForm/unZephraGridInplaceEdit.h"
#include "CompSetPanelSupport.h"
#include "Forms/component_forms/unFrmCompSetProperties.h"
#include "Forms/library_forms/unFrmCompSetPropShow.h"
#include <QAction>
#include <QCheckBox>
#include <QDockWidget>
#include <QMainWindow>
#include <QToolButton>

namespace {

using namespace compsettest;

QString U(const char* s) { return QString::fromUtf8(s); }

class CompSetPropShowTest : public CompSetPanelTest {
protected:
    void SetUp() override
    {
        CompSetPanelTest::SetUp();
        SetMessageDlgOwnedHook([this](const QString& AText, TMsgDlgType, TMsgDlgButtons, QObject*) {
            Texts.append(AText);
            return qint32(mrOk);
        });
        FWindow = std::make_unique<QMainWindow>();
        FWindow->resize(900, 600);
        auto* left = new QDockWidget(QStringLiteral("构件类型"), FWindow.get());
        FPanel->setParent(nullptr);
        left->setWidget(FPanel.get());
        FWindow->addDockWidget(Qt::LeftDockWidgetArea, left);
        FDock = new QDockWidget(QStringLiteral("构件输入参数"), FWindow.get());
        FShow = new TfrmCompSetPropShow;
        FDock->setWidget(FShow);
        FWindow->addDockWidget(Qt::RightDockWidgetArea, FDock);
        FShow->InitData(FPrj.get());
        FPipes = AddSet(U("给水管"), tdtLines, {{U("公称管径D_0"), U("20")}, {U("管道壁厚H"), U("2")}}, U("导线"));
        FPipes->GetCurrentTemplate()->GetParamList()->GetItemByCode(U("管道壁厚H"))->SetGroup(U("属性"));
        AddSet(U("排水管"), tdtLines, {{U("公称管径D_0"), U("50")}}, U("导线"));
        FDrawn = {Place(FPipes), Place(FPipes)};
        Sets()->SetCurrentCompSet(FPipes);
        FWindow->show();
        QApplication::processEvents();
        FShow->UpdateFrm();
    }
    void TearDown() override
    {
        SetMessageDlgOwnedHook({});
        (void)FPanel.release(); // the dock owns it now
        FWindow.reset();
        CompSetPanelTest::TearDown();
    }
    TZephraGrid& Grid() const { return *FShow->frmCompSetProperties->zqgParamExpr; }
    int GridRowOf(const QString& ACode) const
    {
        TCaCompSysInputView* view = FShow->frmCompSetProperties->DataView();
        for (int r = 0; r < view->Count(); ++r)
            if (auto* input = dynamic_cast<TCaCompSysInputParam*>(view->Row(r)->GetDataObj()); input && input->GetParamCode() == ACode)
                return r + 1;
        return -1;
    }
    // Enters the text into the value cell of the grid row as the grid's editor hands it over.
    // (No click first: an editor opened by a click would hand its old text back on the next one.)
    void Type(int AGridRow, const QString& AText)
    {
        (void)Grid().GetProvider()->SetEditText(Grid().RawToProviderRow(AGridRow), QStringLiteral("ParamExpr"), AText);
        QApplication::processEvents();
    }
    static QString ExprOf(TCaBaseComponent* AComp, const QString& ACode)
    {
        TCaCompParam* p = AComp->GetParamList()->GetItemByCode(ACode);
        return p ? p->GetParamExpr() : QString();
    }

    std::unique_ptr<QMainWindow> FWindow;
    QDockWidget* FDock = nullptr;
    TfrmCompSetPropShow* FShow = nullptr;
    TCaComponentSet* FPipes = nullptr;
    std::vector<TCaComponent*> FDrawn;
    QStringList Texts;
};

TEST_F(CompSetPropShowTest, LockedNothingIsEditableUnlockedValuesAreCheckedAndSpread)
{
    ASSERT_EQ(FShow->frmCompSetProperties->GetCompSet(), FPipes);
    const int bh = GridRowOf(U("管道壁厚H"));
    ASSERT_GT(bh, 0);
    EXPECT_EQ(FShow->LockImageIndex(), 2);
    EXPECT_FALSE(Grid().GetCellCanEdit(1, bh)) << "locked";
    EXPECT_TRUE(FShow->actEdit->isEnabled());
    EXPECT_TRUE(FShow->actUnLock->isEnabled());
    EXPECT_EQ(FShow->actUnLock->toolTip(), U("编辑开\\关"));

    QTest::mouseClick(FShow->RzToolButton1, Qt::LeftButton);
    EXPECT_EQ(FShow->LockImageIndex(), 1);
    ASSERT_TRUE(Grid().GetCellCanEdit(1, bh));

    for (const char* bad : {"0", "-1", "abc"}) {
        Texts.clear();
        Type(bh, U(bad));
        EXPECT_EQ(Texts, QStringList{U("管道壁厚H要是数字且大于0！")}) << bad;
        EXPECT_EQ(ExprOf(FPipes->GetCurrentTemplate(), U("管道壁厚H")), U("2")) << bad;
    }
    Texts.clear();
    Type(bh, U("1.5"));
    EXPECT_TRUE(Texts.isEmpty()) << Texts.join(U("|")).toStdString();
    EXPECT_EQ(ExprOf(FPipes->GetCurrentTemplate(), U("管道壁厚H")), U("1.5"));
    for (TCaComponent* pipe : FDrawn)
        EXPECT_EQ(ExprOf(pipe, U("管道壁厚H")), U("1.5"));
    EXPECT_TRUE(FPrj->Calced());

    // The set's name may not be another set's of the speciality.
    Texts.clear();
    EXPECT_EQ(Grid().GetProvider()->SetEditText(0, U("ParamExpr"), U("排水管")), -1);
    EXPECT_EQ(Texts, QStringList{U("当前构件名称与其它构件重名,请重新输入！")});
    EXPECT_EQ(FPipes->GetName(), U("给水管"));

    // Typed CJK text goes through the same path.
    Texts.clear();
    Type(1, U("冷水管"));
    EXPECT_TRUE(Texts.isEmpty());
    EXPECT_EQ(FShow->frmCompSetProperties->GetCompName(), U("冷水管"));
    EXPECT_EQ(FPipes->GetName(), U("冷水管"));
    EXPECT_EQ(ExprOf(FPipes->GetCurrentTemplate(), U("管道壁厚H")), U("1.5")) << "a later write keeps earlier values";
    QString shown;
    Grid().GetProvider()->GetText(Grid().RawToProviderRow(bh), U("ParamExpr"), shown);
    EXPECT_EQ(shown, U("1.5"));

    QTest::mouseClick(FShow->RzToolButton1, Qt::LeftButton);
    EXPECT_EQ(FShow->LockImageIndex(), 2);
    EXPECT_FALSE(Grid().GetCellCanEdit(1, bh));
    EXPECT_FALSE(testsupport::SaveWidgetScreenshot(*FWindow, QStringLiteral("compset_propshow_docked.png")).isEmpty());
}

TEST_F(CompSetPropShowTest, AHiddenDockDefersTheUpdateAndNoteSetsKeepThePreviousSet)
{
    TCaComponentSet* other = Sets()->GetSet(Sets()->Count() - 1);
    FDock->hide();
    Sets()->SetCurrentCompSet(other);
    FShow->UpdateFrm();
    EXPECT_TRUE(FShow->NeedRefresh());
    EXPECT_EQ(FShow->frmCompSetProperties->GetCompSet(), FPipes) << "not applied while hidden";
    FDock->show();
    QApplication::processEvents();
    FShow->UpdateFrm();
    EXPECT_FALSE(FShow->NeedRefresh());
    EXPECT_EQ(FShow->frmCompSetProperties->GetCompSet(), other);

    TCaComponentSet* note = AddSet(U("说明"), tdtNote);
    Sets()->SetCurrentCompSet(note);
    FShow->UpdateFrm();
    EXPECT_EQ(FShow->frmCompSetProperties->GetCompSet(), other);

    other->SetIsCrossingPipe(true);
    Sets()->SetCurrentCompSet(other);
    FShow->UpdateFrm();
    EXPECT_FALSE(FShow->actUnLock->isEnabled());
    EXPECT_FALSE(FShow->actEdit->isEnabled());
    EXPECT_FALSE(FShow->chkAutoName->isEnabled());
}

} // namespace
