// The characteristic grid of the bill-item header above the quantity grid, and the check that
// follows a characteristic value stored there.
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/quantities/unCaCompQDDEGen.h"
#include "BusiModel/quantities/unCaCompSummary.h"
#include "CommForm/data/unPlainDataView.h"
#include "CommForm/data/unZephraDataProvider.h"
#include "CommForm/unZephraGrid.h"
#include "Forms/bills/unFrmSelQDDE.h"
#include "Forms/bills/unFrmSelQDDEGrids.h"
#include <QBoxLayout>
#include <QLabel>

// What the characteristic grid works on: its provider and view, the generator reused for each
// check, and the links the deleter needs to take the grid off them.
struct TfrmSelQDDE::THeaderViews {
    TZephraDataProvider zdpChar{QStringLiteral("zdpChar"), QStringLiteral("frmSelQDDE")};
    TPlainDataView FdvChar;
    TCaCompQDDEGen FQDDEGen;
    TGridLinks FLinks;
};

// The grid is a child of the window and still exists here, so it must let go of the provider and
// view before they are freed.
void TfrmSelQDDE::THeaderViewsDeleter::operator()(THeaderViews* AViews) const
{
    UnlinkGrids(AViews->FLinks);
    delete AViews;
}

// Creates the views first, as the grid is linked to them on creation.
void TfrmSelQDDE::BuildHeaderCharactors()
{
    FHeaderViews.reset(new THeaderViews);
    THeaderViews& v = *FHeaderViews;
    zqgHeadCharactor = NewProviderGrid(tbsListing, "zqgHeadCharactor", v.zdpChar, v.FdvChar,
                                       {{"Name", "特征名", 120, true, false}, {"Content", "特征值", 200, false, false}});
    zqgHeadCharactor->setMaximumHeight(72);
    v.FLinks = {{zqgHeadCharactor, &v.zdpChar, &v.FdvChar}};
    // Below the header's code and name.
    auto* box = qobject_cast<QBoxLayout*>(tbsListing->layout());
    // Searches for the row holding lblListCode; found as item 0, the grid goes in at 1. If it is
    // not found, -1 makes insertWidget append at the end.
    int at = -1;
    for (int i = 0; box && i < box->count() && at < 0; ++i)
        if (QLayout* row = box->itemAt(i)->layout(); row && row->indexOf(lblListCode) >= 0)
            at = i + 1;
    if (box)
        box->insertWidget(at, zqgHeadCharactor);
    v.zdpChar.OnAfterSetProviderEidtText = [this](TObject*, int, const QString&, QVariant&, int&) {
        (void)zdpCharAfterSetProviderEidtText();
    };
    // Bound to no data object at first, so the grid is set up but empty.
    Rebind(zqgHeadCharactor, v.zdpChar, v.FdvChar, nullptr);
}

// Checks the current summary alone: the shared generator is cleared before each use, or summaries
// and messages of earlier checks would remain. Returns an empty string when the check passes,
// otherwise the joined messages, after showing them if there is any text.
QString TfrmSelQDDE::zdpCharAfterSetProviderEidtText()
{
    TCaCompQDDEGen& gen = FHeaderViews->FQDDEGen;
    gen.Clear();
    (void)gen.Add(FCurSummary);
    if (gen.CheckCompCurChar())
        return QString();
    QStringList messages;
    for (const QString& line : std::as_const(gen.OutPutInfo))
        messages << ValueOfLine(line);
    const QString text = messages.join(QStringLiteral("\n\r"));
    if (!text.isEmpty())
        (void)MessageDlg(text, mtWarning, MsgDlgButtons({mbOK}));
    return text;
}
