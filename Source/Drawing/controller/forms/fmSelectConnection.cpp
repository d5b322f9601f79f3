/*
 * Lists the components that meet at a picked point and lets the user tick one of them. InitData
 * hands the shapes to FCompHeightView, which supplies the rows, and the provider carries values
 * between view and grid. Ticking a row makes the view drop the other ticks, and the caller reads
 * the chosen shape from the view after the dialog closes.
 */
#include "Drawing/controller/forms/fmSelectConnection.h"
#include "BusiModel/geometry/unCaPoint.h"
#include "CommForm/data/unZephraDataProvider.h"
#include "CommForm/unDialogButtons.h"
#include "CommForm/unZephraGrid.h"
#include <QPushButton>
#include <QVBoxLayout>

TFrmSelectConnection::TFrmSelectConnection(QWidget* AParent)
    : QDialog(AParent), zqgCompHeight(new TZephraGrid(this)),
      zdpCompHeight(std::make_unique<TZephraDataProvider>(QStringLiteral("zdpCompHeight"),
                                                          QStringLiteral("FrmSelectConnection"))),
      FCompHeightView(std::make_unique<TCaConnectionCompView>())
{
    setObjectName(QStringLiteral("FrmSelectConnection"));
    setWindowTitle(QStringLiteral("选择连接构件"));
    resize(320, 220);
    zqgCompHeight->setObjectName(QStringLiteral("zqgCompHeight"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(zqgCompHeight, 1);
    layout->addLayout(NewOkCancelRow(this, &btnOK, &btnCancel));
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);

    zdpCompHeight->AddField(QStringLiteral("Selected"), QStringLiteral("Selected"), zdpBoolean);
    zdpCompHeight->AddField(QStringLiteral("Name"), QStringLiteral("Name"), zdpString);
    zdpCompHeight->AddField(QStringLiteral("ConnectionHeight"), QStringLiteral("ConnectionHeight"), zdpString);
    zdpCompHeight->OnAfterSetProviderEidtText = [this](TObject*, int ARow, const QString& AField, QVariant& AValue,
                                                       int&) {
        // Only a new tick needs work; removing one returns here, so the user can also leave no row
        // ticked. Ticking row 2 while row 0 is ticked calls KeepOneSelected(2), and the repaint
        // then shows the change in row 0.
        if (AField != QStringLiteral("Selected") || !AValue.toBool())
            return;
        FCompHeightView->KeepOneSelected(ARow);
        zqgCompHeight->viewport()->update();
    };
    zqgCompHeight->SetFixedCols(0);
    zqgCompHeight->SetOptions(zqgCompHeight->Options() | goEditing);
    TZephraColumn* check = zqgCompHeight->AddColumn(QStringLiteral("Selected"), QStringLiteral("选中"), 50, tgbsCheckBox);
    check->SetAlignment(Qt::AlignCenter);
    zqgCompHeight->AddColumn(QStringLiteral("Name"), QStringLiteral("构件名称"), 140)->SetCanEdit(false);
    zqgCompHeight->AddColumn(QStringLiteral("ConnectionHeight"), QStringLiteral("安装高度"), 90)->SetCanEdit(false);
    LinkGridToView(zqgCompHeight, zdpCompHeight.get(), FCompHeightView.get());
}

TFrmSelectConnection::~TFrmSelectConnection()
{
    // The grid is deleted later by the QDialog destructor, when the provider and the view are
    // already gone, so the link has to end here.
    UnlinkGridFromView(zqgCompHeight, zdpCompHeight.get(), FCompHeightView.get());
}

void TFrmSelectConnection::InitData(TCaImageMediator* AMediator, const TCaShapeRefList& ADataList, TCaPoint* ACaPoint)
{
    FImageMediator = AMediator;
    FCompHeightView->InitData(AMediator);
    // Without a point the view keeps the pick position it had. Mediator and position are set
    // before the shapes are handed over.
    if (ACaPoint) {
        FCompHeightView->SetPickX(ACaPoint->GetX());
        FCompHeightView->SetPickY(ACaPoint->GetY());
    }
    FDataList.Shapes = ADataList;
    // The view receives the address of a member, so the list lives as long as the form and not
    // just for this call.
    FCompHeightView->SetDataObject(&FDataList);
    zdpCompHeight->DataBind();
}
