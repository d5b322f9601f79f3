/*
 * Adds a split-off file to a blueprint list as a model page, checks whether a name is taken there,
 * and saves the project behind a waiting message. Adding and checking share one suffix, so names
 * are compared in their stored form. Adding neither checks for duplicates nor saves, so a caller
 * has to make those calls itself.
 */
#include "Drawing/splitter/unCaSplitSave.h"
#include "BusiModel/foundation/unBaseDataView.h"
#include "BusiModel/foundation/unBusyProgress.h"
#include "BusiModel/foundation/unCaDocumentIntf.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaBluePrintList.h"
#include <QFileInfo>

namespace {
const QString ModelSuffix = QStringLiteral("_模型");
}

TCaBluePrint* AddSplitBluePrint(TCaBluePrintList* AList, const QString& AName, const QString& AFileName)
{
    if (!AList)
        return nullptr;
    auto page = std::make_unique<TCaBluePrint>();
    page->SetImageFile(AFileName);
    page->SetName(AName + ModelSuffix);
    page->SetBluePrintFileName(QFileInfo(AFileName).fileName());
    page->SetLayout(QStringLiteral("模型"));
    page->SetOwner(AList);
    // Taken before the move, which leaves page empty.
    TCaBluePrint* raw = page.get();
    (void)AList->Add(std::move(page));
    return raw;
}

int SaveSplitProject()
{
    ShowMsgText(QStringLiteral("正在保存工程，请稍候...."), 0, true);
    int status = -1;
    try {
        status = DocSaveProject();
    } catch (...) {
        HideMsgForm(true);
        throw;
    }
    HideMsgForm(true);
    // Observers are notified whatever status the save returned; only an exception skips this.
    if (auto* subject = dynamic_cast<ICaFrmObsSubject*>(GetDocProject()))
        subject->NotifyObservers(nullptr);
    return status;
}

bool HasSplitBluePrintName(const TCaBluePrintList* AList, const QString& AName)
{
    if (!AList)
        return false;
    for (int i = 0; i < AList->Count(); ++i)
        if (AList->GetBluePrint(i)->GetName() == AName + ModelSuffix)
            return true;
    return false;
}
