/*
 * Helpers shared by the check panels: they find a project's pages, frame a pane, number grid rows,
 * bind a list to a grid and fill a page tree. They keep no state of their own; the caller hands in
 * the provider, view or refresh mark to work on. CurrentPageName gives an empty name without a
 * project, page list or current page, and AddPageNodes can take that name to choose its node.
 */
#include "Forms/checks/unCheckPanelSupport.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaBluePrintList.h"
#include "BusiModel/project/unCaProject.h"
#include "CommForm/data/unZephraDataProvider.h"
#include "CommForm/unZephraGrid.h"
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace checkpanels {

TCaBluePrintList* PagesOf(TCaProject* AProject)
{
    return AProject ? dynamic_cast<TCaBluePrintList*>(AProject->GetBluePrintList()) : nullptr;
}

QString CurrentPageName(TCaProject* AProject)
{
    TCaBluePrintList* pages = PagesOf(AProject);
    TCaBluePrint* current = pages ? pages->GetCurrent() : nullptr;
    return current ? current->GetName() : QString();
}

QWidget* CaptionedPane(const QString& ACaption, QWidget* AContent, QWidget* AParent)
{
    auto* pane = new QWidget(AParent);
    auto* layout = new QVBoxLayout(pane);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* bar = new QLabel(ACaption, pane);
    bar->setFrameShape(QFrame::Panel);
    bar->setFrameShadow(QFrame::Raised);
    layout->addWidget(bar);
    // The pane becomes the content's parent and so deletes it; stretch 1 gives the content the
    // spare height, while the bar keeps its own.
    AContent->setParent(pane);
    layout->addWidget(AContent, 1);
    return pane;
}

void ShowRowNumbers(TZephraDataProvider* AProvider)
{
    // A provider holds one such handler, so calling this after ShowNumberedNames on the same
    // provider replaces the numbered names.
    AProvider->OnGetProviderText = [](TObject*, int ARow, const QString& AField, QString& AValue, int& AResult) {
        if (ARow >= 0 && AField == QStringLiteral("Index")) {
            AValue = QString::number(ARow + 1);
            AResult = 0;
        }
    };
}

void ShowNumberedNames(TZephraDataProvider* AProvider, const QString& APrefix)
{
    AProvider->OnGetProviderText = [AProvider, APrefix](TObject*, int ARow, const QString& AField, QString& AValue,
                                                        int& AResult) {
        if (ARow < 0)
            return;
        if (AField == QStringLiteral("Index")) {
            AValue = QString::number(ARow + 1);
            // Row 0 having an object stands for "there are rows": with prefix "P" the third row
            // then reads "P3".
            AResult = 0;
        } else if (AField == QStringLiteral("Name") && AProvider->GetRowDataObj(0)) {
            AValue = APrefix + QString::number(ARow + 1);
            AResult = 0;
        }
    };
}

void BindGrid(TBaseDataView* AView, TZephraDataProvider* AProvider, TZephraGrid* AGrid, TObject* AList)
{
    // Binding to nothing first drops the old rows, so even the same list object with changed
    // contents is read afresh.
    AView->SetDataObject(nullptr);
    AProvider->DataBind();
    if (AList) {
        AView->SetDataObject(AList);
        AProvider->DataBind();
    }
    AGrid->RefreshView();
}

QTreeWidgetItem* AddPageNodes(QTreeWidget* ATree, QTreeWidgetItem* AParent, TCaBluePrintList* APages,
                              const std::function<bool(TCaBluePrint*)>& APasses, const QString& ACurrentName)
{
    QTreeWidgetItem* found = nullptr;
    QTreeWidgetItem* first = nullptr;
    for (int i = 0; APages && i < APages->Count(); ++i) {
        TCaBluePrint* page = APages->GetBluePrint(i);
        if (!page || !APasses(page))
            continue;
        auto* node = AParent ? new QTreeWidgetItem(AParent, {page->GetName()})
                             : new QTreeWidgetItem(ATree, {page->GetName()});
        if (!first)
            first = node;
        if (!found && SameText(page->GetName(), ACurrentName))
            found = node;
    }
    // With pages A, B, C passing and current "b" the answer is B; with current "x" it is A; with
    // no page passing it is null.
    return found ? found : first;
}

bool ObserverTurn(const QWidget* APanel, bool& ANeedRefresh, const TCaProject* AProject)
{
    if (!APanel->isVisible()) {
        ANeedRefresh = true;
        return false;
    }
    ANeedRefresh = false;
    return AProject && AProject->GetDirty();
}

} // namespace checkpanels
