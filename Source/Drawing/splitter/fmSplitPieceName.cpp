/*
 * Asks for the name of one split piece and hands the answer to the owner. A button's handler
 * reports through ICaSplitPieceNameOwner, sets the split state that follows and takes the dialog
 * off the screen. CheckName stands between the name box and the owner, so a refused name leaves
 * the owner unchanged and the dialog open.
 */
#include "Drawing/splitter/fmSplitPieceName.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/foundation/unValidFileName.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaBluePrintList.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// The window hints give a title bar without a close button. AOwner is kept as a plain pointer and
// may be null, in which case the three button handlers do nothing.
TfrmSplitPieceName::TfrmSplitPieceName(ICaSplitPieceNameOwner* AOwner, QWidget* AParent)
    : QDialog(AParent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      FOwner(AOwner)
{
    setObjectName(QStringLiteral("frmSplitPieceName"));
    setWindowTitle(QStringLiteral("提示"));
    setModal(false);
    auto* layout = new QVBoxLayout(this);
    lblName = new QLabel(QStringLiteral("请输入要保存的图纸名称："), this);
    edName = new QLineEdit(this);
    edName->setObjectName(QStringLiteral("edName"));
    layout->addWidget(lblName);
    layout->addWidget(edName);
    auto* buttons = new QHBoxLayout;
    btnPick = new QPushButton(QStringLiteral("提取"), this);
    btnPick->setObjectName(QStringLiteral("btnPick"));
    btnPick->setToolTip(QStringLiteral("从底图提取图纸名称"));
    btnOK = new QPushButton(QStringLiteral("确定"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("取消"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addWidget(btnPick);
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);
    connect(btnOK, &QPushButton::clicked, this, &TfrmSplitPieceName::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmSplitPieceName::btnCancelClick);
    connect(btnPick, &QPushButton::clicked, this, &TfrmSplitPieceName::btnPickClick);
    resize(320, sizeHint().height());
}

// The tests run from cheap to costly and the first one that fails supplies the message. Being
// static and given all it compares with, the check needs no dialog instance.
QString TfrmSplitPieceName::CheckName(const QString& AName, const QStringList& AGiven, bool AIsCurrentImage,
                                      const TCaBluePrintList* ABluePrints)
{
    if (AName.trimmed().isEmpty())
        return QStringLiteral("图纸名为空，请重新输入！");
    if (!IsValidFileName(AName))
        return QStringLiteral("图纸名中包含非法字符，请重新输入！");
    // Case is ignored here: once "Plan" is given, "PLAN" is refused.
    if (AGiven.contains(AName, Qt::CaseInsensitive))
        return QStringLiteral("已存在相同的图纸名称，请重新输入！");
    // The project's pages count only when its current drawing is being split. For the name "A", a
    // page named "A_模型" or a page file "A.dxf" is a clash; these two comparisons respect case.
    if (AIsCurrentImage && ABluePrints)
        for (int i = 0; i < ABluePrints->Count(); ++i) {
            const TCaBluePrint* page = ABluePrints->GetBluePrint(i);
            if (page->GetName() == AName + QStringLiteral("_模型"))
                return QStringLiteral("已存在相同的图纸名称，请重新输入！");
            if (page->GetBluePrintFileName() == AName + QStringLiteral(".dxf"))
                return QStringLiteral("指定的文件与现有文件重名，请重新命名！");
        }
    return QString();
}

void TfrmSplitPieceName::btnOKClick()
{
    if (!FOwner)
        return;
    const QString name = edName->text();
    const QString refusal = CheckName(name, FOwner->SplitPieceNames(), FOwner->IsCurrentImage(), FOwner->BluePrintList());
    if (!refusal.isEmpty()) {
        MessageDlg(refusal, mtInformation, MsgDlgButtons({mbOK}));
        return;
    }
    // The name goes to the owner before the state returns to ssNone, so the piece is stored by the
    // time the state is idle again.
    FOwner->SetSplitPieceName(name);
    FOwner->SetSplitState(ssNone);
    close();
}

void TfrmSplitPieceName::btnCancelClick()
{
    if (!FOwner)
        return;
    FOwner->CancelSetName();
    FOwner->SetSplitState(ssNone);
    close();
}

void TfrmSplitPieceName::btnPickClick()
{
    if (!FOwner)
        return;
    // The state is neither idle nor showing the form while a text is picked. The dialog is only
    // hidden, so it can be shown again for the same piece.
    FOwner->SetSplitState(ssPickName);
    hide();
}
