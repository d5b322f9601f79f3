#pragma once
// Pages as a user opens them: a double click on the page's row of the pages list.
#include "RoadSupport.h"
#include "BusiModel/foundation/unCaDocumentIntf.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaBluePrintList.h"
#include "BusiModel/project/unCaImageProxy.h"
#include "BusiModel/project/unCaProject.h"
#include "Drawing/view/fmImage.h"
#include "Shell/pages/fmPages.h"
#include <QListWidget>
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

} // namespace road
