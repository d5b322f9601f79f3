/*
 * Shows one split piece cut out of its own copy of the drawing and saves it under a chosen name.
 * InitData has to succeed first: it loads the copy, cuts it and keeps the piece's region and the
 * source image, which actSaveExecute needs later. A left click in the navigator passes through
 * PickName and EntityAt to fill the name box. Saving validates name, folder and target before it
 * changes the copy or writes a file.
 */
#include "Drawing/splitter/fmSplitPreview.h"
#include "BusiModel/foundation/unBusyProgress.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/foundation/unValidFileName.h"
#include "Drawing/cad/kit/unsgSnapSelect.h"
#include "Drawing/cad/unCaSplitSaveDirs.h"
#include "Drawing/splitter/unCaSplitSave.h"
#include "Drawing/splitter/unCaSplitSaveDirBox.h"
#include "Drawing/recognition/forms/unsgDrawingNavigator.h"
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

// The save path label, box and browse button come from the base class; adding them to the grid
// makes them children of pnlButton. The navigator takes the spare height and the name and path
// column the spare width.
TfrmSplitPreview::TfrmSplitPreview(QWidget* AParent) : TCaSplitSaveWindow(QStringLiteral("保存路径:"), AParent)
{
    setObjectName(QStringLiteral("frmSplitPreview"));
    setWindowTitle(QStringLiteral("拆分图纸预览"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    pnlNavigator = new QWidget(this);
    auto* navLayout = new QVBoxLayout(pnlNavigator);
    navLayout->setContentsMargins(0, 0, 0, 0);
    FNewDNavigator = new TsgDrawingNavigator(pnlNavigator);
    navLayout->addWidget(FNewDNavigator);
    // Picking happens on release of the left button; releases of other buttons leave the name
    // alone.
    FNewDNavigator->OnMouseUp = [this](QMouseEvent* AEvent) {
        if (AEvent->button() == Qt::LeftButton)
            PickName(AEvent->position().toPoint());
    };
    layout->addWidget(pnlNavigator, 1);

    pnlButton = new QWidget(this);
    auto* grid = new QGridLayout(pnlButton);
    grid->addWidget(new QLabel(QStringLiteral("文件名(可从图中点击提取):"), pnlButton), 0, 0);
    edtFileName = new QLineEdit(pnlButton);
    edtFileName->setObjectName(QStringLiteral("edtFileName"));
    grid->addWidget(edtFileName, 0, 1, 1, 2);
    grid->addWidget(lblSave, 1, 0);
    grid->addWidget(cbbSavePath, 1, 1);
    grid->addWidget(btnBrowse, 1, 2);
    btnSave = new QPushButton(QStringLiteral("保存"), pnlButton);
    btnSave->setObjectName(QStringLiteral("btnSave"));
    btnExit = new QPushButton(QStringLiteral("取消"), pnlButton);
    btnExit->setObjectName(QStringLiteral("btnExit"));
    grid->addWidget(btnSave, 0, 3);
    grid->addWidget(btnExit, 1, 3);
    grid->setColumnStretch(1, 1);
    layout->addWidget(pnlButton);
    connect(btnSave, &QPushButton::clicked, this, &TfrmSplitPreview::actSaveExecute);
    connect(btnExit, &QPushButton::clicked, this, &QDialog::reject);
    resize(824, 541);
}

// FCutPictureName must be set before the call, since it becomes the proposed name. A missing file
// is reported with a message; the other failures, exceptions included, just return false.
bool TfrmSplitPreview::InitData(const TCaSplitPiece* APiece, const QString& AFileName, int ALayoutIndex,
                                TCaCadImage* ACadImage, bool APolygon)
{
    edtFileName->setText(FCutPictureName);
    FCADImageFile = ACadImage;
    FOrigCADFileName = AFileName;
    if (!QFileInfo::exists(AFileName)) {
        MessageDlg(QStringLiteral("请确定文件[") + AFileName + QStringLiteral("]存在!"), mtError, MsgDlgButtons({mbOK}));
        return false;
    }
    try {
        FNewDNavigator->LoadFromFile(AFileName);
        cbbSavePath->ReadHistory(SplitSaveDirFile());
        TsgCADImage* image = FNewDNavigator->Picture();
        if (!image || !APiece)
            return false;
        // An index outside the file's layouts is ignored and the loaded layout stays current. With
        // 3 layouts, 0 to 2 are used, while -1 and 3 change nothing.
        if (ALayoutIndex >= 0 && ALayoutIndex < image->LayoutsCount())
            image->SetCurrentLayout(image->GetLayout(ALayoutIndex));
        image->BackgroundColor = 0xFF000000u;
        image->DefaultColor = 0xFFFFFFFFu;
        // The entities cut out are owned by FCutAway from here on; assigning it frees those of an
        // earlier cut.
        FCutAway = CutDrawingToPiece(image, ACadImage, *APiece, APolygon);
        image->SelectionMatrixMode = true;
        // EntityAt finds entities through this matrix, so one is created if the image has none
        // yet.
        if (!image->SelectionMatrix())
            image->SetSelectionMatrix(std::make_unique<TsgSelectionMatrix>(image));
        FNewDNavigator->FitToSize();
        // Kept for actSaveExecute, which drops layouts by this region.
        FRect = SplitPieceRegion(*APiece, APolygon);
        return true;
    } catch (...) {
        return false;
    }
}

// Repaints at once rather than scheduling an update, because the lookup follows in the same call.
// The point is in the navigator's pixels; without an image or a matrix the answer is null.
TsgDXFEntity* TfrmSplitPreview::EntityAt(const QPoint& APoint)
{
    TsgCADImage* image = FNewDNavigator->Picture();
    if (!image)
        return nullptr;
    // The selection matrix answers from the last render.
    FNewDNavigator->repaint();
    TsgSelectionMatrix* matrix = image->SelectionMatrix();
    return matrix ? matrix->Element(APoint.x(), APoint.y()) : nullptr;
}

// The picked text replaces whatever the name box held, typed text included.
void TfrmSplitPreview::PickName(const QPoint& APoint)
{
    if (!FNewDNavigator->Picture())
        return;
    edtFileName->setText(SplitPickedText(EntityAt(APoint)));
}

// The focus moves after the message box has closed, to the control whose input has to be
// corrected. AFocus must not be null.
void TfrmSplitPreview::Refuse(const QString& AMessage, QWidget* AFocus)
{
    MessageDlg(AMessage, mtInformation, MsgDlgButtons({mbOK}));
    FNewDNavigator->AutoFocus = false;
    AFocus->setFocus();
}

void TfrmSplitPreview::actSaveExecute()
{
    const QString name = edtFileName->text();
    if (name.trimmed().isEmpty())
        return Refuse(QStringLiteral("文件名为空，请重新输入!"), edtFileName);
    if (!IsValidFileName(name.trimmed()))
        return Refuse(QStringLiteral("文件名中包含非法字符,请重新输入!"), edtFileName);
    if (FIsCurrentImage && HasSplitBluePrintName(FBluePrintList, name))
        return Refuse(QStringLiteral("已存在相同的图纸名称，请重新输入！"), edtFileName);
    const QString folder = FindSplitSaveFolder(FIsCurrentImage, cbbSavePath);
    if (folder.isEmpty())
        return Refuse(SplitFolderMessage(cbbSavePath->currentText()), cbbSavePath);
    // An existing target is refused, so a save here doesn't overwrite a file found at this point.
    const QString target = SplitTargetPath(folder, name);
    if (QFileInfo::exists(target))
        return Refuse(QStringLiteral("指定的文件与现有文件重名，请重新命名！"), edtFileName);

    // Reached only when no check refused, so FCutPictureName doesn't take on a refused name.
    FCutPictureName = name;
    ShowBusyProgress(QStringLiteral("正在保存图纸，请稍候...."), false, true);
    SetBusyProgressMax(5);
    StepBusyProgressBy(1);
    try {
        TsgCADImage* image = FNewDNavigator->Picture();
        StepBusyProgressBy(1);
        // Layouts are removed before the write so that the file is made from the reduced copy.
        RemoveLayoutsOutsideRegion(FCADImageFile, image, FRect);
        StepBusyProgressBy(1);
        SaveSplitDrawing(image, target);
        StepBusyProgressBy(1);
        // The blueprint is added after the file is written: if writing throws, the project gets no
        // page for it.
        if (FIsCurrentImage) {
            AddSplitBluePrint(FBluePrintList, name, target);
            (void)SaveSplitProject();
            ProcessAppMessages();
        }
        HideBusyProgress(true);
        accept();
    } catch (...) {
        // The progress display goes before the message box. The window isn't accepted on failure,
        // so it stays open with its input.
        HideBusyProgress(true);
        MessageDlg(QStringLiteral("保存失败!"), mtError, MsgDlgButtons({mbOK}));
    }
}
