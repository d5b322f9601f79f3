#pragma once
// Pages as a user opens them: a double click on the page's row of the pages list.
#include "RoadSupport.h"
#include "BusiModel/foundation/unCaDocumentIntf.h"
#include "BusiModel/foundation/unFileUtils.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaBluePrintList.h"
#include "BusiModel/project/unCaImageProxy.h"
#include "BusiModel/project/unCaProject.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Drawing/view/fmImage.h"
#include "Shell/forms/fmAddPage.h"
#include "Shell/pages/fmPages.h"
#include <QFileDialog>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QWizard>
#include <QTabBar>

namespace road {

inline TCaBluePrint* CurrentPage()
{
    auto* project = dynamic_cast<TCaProject*>(GetDocProject());
    auto* pages = project ? dynamic_cast<TCaBluePrintList*>(project->GetBluePrintList()) : nullptr;
    return pages ? pages->GetCurrent() : nullptr;
}

// True once the page is shown and its drawing loaded.
[[nodiscard]] inline bool OpenPage(TfrmMain* AMain, const QString& AName)
{
    QListWidget* list = AMain->FPagesFormObj->lbList;
    if (!WaitUntil([&] { return list->count() > 0; }))
        return false;
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->text() != AName)
            continue;
        const QRect rect = list->visualItemRect(list->item(i));
        const QPoint at(rect.left() + 60, rect.center().y());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, at);
        TfrmImage* view = AMain->FImageForm;
        return WaitUntil([&] {
            TCaBluePrint* page = CurrentPage();
            return page && page->GetName() == AName && page->GetBluePrintState() == bpsNormal &&
                   view->CaImageProxy()->GetIsLoaded() && !view->IsLoad() && view->GetIsRealBluePrint();
        });
    }
    return false;
}

// The project's set of that name clicked in the list of the "工程构件" tab; true when found.
[[nodiscard]] inline bool ClickProjectSet(TfrmMain* AMain, const QString& AName)
{
    for (QTabBar* tabs : AMain->findChildren<QTabBar*>())
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->isVisible() && tabs->tabText(i) == U("工程构件"))
                QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(i).center());
    auto* sets = AMain->findChild<QListWidget*>(QStringLiteral("lbCompSet"));
    if (!sets || !WaitUntil([&] { return sets->isVisible(); }))
        return false;
    const QList<QListWidgetItem*> rows = sets->findItems(AName, Qt::MatchExactly);
    if (rows.isEmpty())
        return false;
    QTest::mouseClick(sets->viewport(), Qt::LeftButton, {}, sets->visualItemRect(rows.first()).center());
    return true;
}

// A walk that adds drawings to the sample as a user adds them.
class TRoadPages : public TRoad {
protected:
    // The drawings of AFolder added through "添加图纸" (next, the file dialog on the folder,
    // next until "完成"), and the first one's model space shown.
    void AddDrawingPages(const QString& AFolder)
    {
        ASSERT_TRUE(WaitUntil([this] { return Main()->FPagesFormObj->lbList->count() >= 2; }));
        Answers.Then([this, AFolder](QWidget* AWindow) {
            auto* wizard = qobject_cast<TfrmAddPages*>(AWindow);
            ASSERT_NE(wizard, nullptr) << WindowText(AWindow).toStdString();
            QTest::mouseClick(wizard->button(QWizard::NextButton), Qt::LeftButton);
            Answers.Then([AFolder](QWidget* AFiles) {
                auto* files = qobject_cast<QFileDialog*>(AFiles);
                ASSERT_NE(files, nullptr) << WindowText(AFiles).toStdString();
                files->setDirectory(AFolder);
                QMetaObject::invokeMethod(files, "accept");
            });
            QTest::mouseClick(wizard->btnBrowse, Qt::LeftButton);
            for (int step = 0; step < 4 && !wizard->button(QWizard::FinishButton)->isVisible(); ++step) {
                QTest::mouseClick(wizard->button(QWizard::NextButton), Qt::LeftButton);
                WaitUntil([wizard] { return wizard->button(QWizard::NextButton)->isEnabled(); }, 5000);
            }
            QTest::mouseClick(wizard->button(QWizard::FinishButton), Qt::LeftButton);
        });
        ASSERT_TRUE(ClickRibbon("actAddPic"));
        TfrmImage* view = Main()->FImageForm;
        ASSERT_TRUE(WaitUntil([&] {
            TCaBluePrint* page = TCaImageMediator::GetInstance().GetCurBluePrint();
            return page && page->IsCAD() && page->GetLayout() == U("模型") && view->ShownCadImage() && !view->IsLoad();
        }, 60000)) << "the drawing did not become the shown page; windows " << Answers.Seen.join(u'|').toStdString();
        Answers.Clear();
        Answers.Unexpected.clear();
    }
};

// A walk that adds drawings and puts the sample back as shipped for the walks after it (adding
// a page writes the sample's page list).
class TRoadPagesKeepingSample : public TRoadPages {
protected:
    void SetUp() override
    {
        FSample = qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/QRTE2010/示例工程");
        ASSERT_TRUE(FSampleCopy.isValid());
        ASSERT_TRUE(ShellCopyFolder(FSample, FSampleCopy.path())) << FSample.toStdString();
        TRoad::SetUp();
    }
    void TearDown() override
    {
        TRoad::TearDown();
        EXPECT_TRUE(DeleteFolderSilent(FSample));
        EXPECT_TRUE(ShellCopyFolder(FSampleCopy.path(), FSample));
    }

private:
    QString FSample;
    QTemporaryDir FSampleCopy;
};

} // namespace road
