// The panel's "增加": the quick-add window of project component classes.
#include "Forms/library_forms/unFrmComponentSet.h"
#include "Forms/library_forms/unFrmFastAddCompSet.h"
#include "CommForm/compviews/unCaCompSetPageView.h"
#include "Drawing/controller/base/unCaImageFormIntf.h"
#include <QAction>
#include <QToolButton>
#include <memory>

namespace {

const QString FastAddName = QStringLiteral("frmFastAddCompSet");

} // namespace

void TfrmComponentSet::InitFastAdd()
{
    // A project closed under an open window takes the collected classes and the window along.
    OnClearFastAdd = [this] {
        if (auto* fastAdd = findChild<TfrmFastAddCompSet*>(FastAddName, Qt::FindDirectChildrenOnly)) {
            fastAdd->Clear();
            fastAdd->setObjectName(QString());
            fastAdd->Release();
        }
    };
}

void TfrmComponentSet::actAddExecute()
{
    if (!Sets() || !FProject || findChild<TfrmFastAddCompSet*>(FastAddName, Qt::FindDirectChildrenOnly))
        return;
    auto fastAdd = std::make_unique<TfrmFastAddCompSet>(this);
    if (!fastAdd->InitCompStore(FProject, ListRow(lbCompSet->currentRow()), true))
        return;
    // The panel owns it from here; it releases itself when it closes.
    fastAdd.release()->show();
}
