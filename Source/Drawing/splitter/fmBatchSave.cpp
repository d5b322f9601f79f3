/*
 * Shows the pieces of a split drawing by name and saves them into one folder as separate DXF
 * files. InitData must come first: it hands over the piece list, which is shared with the caller,
 * so new names typed here show up there too. On save, the loop reloads the drawing for a piece,
 * settles a free file name, cuts, writes the file and, if FIsCurrentImage is set, adds a
 * blueprint. Giving up at a name question undoes the run; a failed write just costs that piece.
 */
#include "Drawing/splitter/fmBatchSave.h"
#include "BusiModel/foundation/ui/unInputTextQuery.h"
#include "BusiModel/foundation/unBusyProgress.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/foundation/unValidFileName.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaBluePrintList.h"
#include "Drawing/cad/unCaSplitSaveDirs.h"
#include "Drawing/splitter/unCaSplitSave.h"
#include "Drawing/splitter/unCaSplitSaveDirBox.h"
#include "Drawing/recognition/forms/unsgDrawingNavigator.h"
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

// The path label, box and browse button are made by the base class and just placed in the layout
// here.
TfrmBatchSave::TfrmBatchSave(QWidget* AParent)
    : TCaSplitSaveWindow(QStringLiteral("保存路径："), AParent,
                         Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmBatchSave"));
    setWindowTitle(QStringLiteral("批量保存"));
    auto* layout = new QVBoxLayout(this);
    lstPageNameList = new QListWidget(this);
    lstPageNameList->setObjectName(QStringLiteral("lstPageNameList"));
    layout->addWidget(lstPageNameList, 1);
    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(lblSave);
    folderRow->addWidget(cbbSavePath, 1);
    folderRow->addWidget(btnBrowse);
    layout->addLayout(folderRow);
    auto* buttons = new QHBoxLayout;
    btnSave = new QPushButton(QStringLiteral("保存"), this);
    btnSave->setObjectName(QStringLiteral("btnSave"));
    btnExit = new QPushButton(QStringLiteral("取消"), this);
    btnExit->setObjectName(QStringLiteral("btnExit"));
    buttons->addStretch();
    buttons->addWidget(btnSave);
    buttons->addWidget(btnExit);
    layout->addLayout(buttons);
    connect(btnSave, &QPushButton::clicked, this, &TfrmBatchSave::actSaveExecute);
    connect(btnExit, &QPushButton::clicked, this, &QDialog::reject);
    resize(377, 365);
}

// A null list leaves the window as it was. The list is kept as a plain pointer and must live until
// saving is over.
void TfrmBatchSave::InitData(TCaSplitPieceList* APieces, const QString& AFileName, int, TCaCadImage* ACadImage,
                             bool APolygon)
{
    if (!APieces)
        return;
    FIsAtactic = APolygon;
    FCADImageFile = ACadImage;
    FOrigCADFileName = AFileName;
    FSplitPieceList = APieces;
    FillNames();
    cbbSavePath->ReadHistory(SplitSaveDirFile());
}

void TfrmBatchSave::FillNames()
{
    lstPageNameList->clear();
    for (const auto& piece : *FSplitPieceList)
        lstPageNameList->addItem(piece->FName);
}

bool TfrmBatchSave::TestTarget(TCaSplitPiece& APiece, const QString& AFolder, int AIndex, QString& ATarget)
{
    const QString before = APiece.FName;
    const int total = int(FSplitPieceList->size()) + 1;
    for (;;) {
        ATarget = AFolder + APiece.FName + QStringLiteral(".dxf");
        if (!QFileInfo::exists(ATarget)) {
            // The bar may have been hidden for a question, so it is set up again at this piece's
            // place. For piece 3 of 5 the range is 6 and the step 3: one for the start and two for
            // the pieces before.
            ShowBusyProgress(QStringLiteral("正在保存图纸，请稍候...."), false, true);
            SetBusyProgressMax(total);
            StepBusyProgressBy(AIndex);
            return true;
        }
        HideBusyProgress(true);
        if (MessageDlg(APiece.FName + QStringLiteral("与现有文件重名，请重新命名！"), mtConfirmation,
                       MsgDlgButtons({mbOK, mbCancel})) != mrOk) {
            APiece.FName = before;
            return false;
        }
        QString name = APiece.FName;
        // Cancelling this input leaves FName as it is, so the outer loop finds the same file and
        // asks again; giving up takes the cancel of the message above. An accepted name goes round
        // the loop too and is tested like the first.
        while (InputTextQuery(QStringLiteral("提示"), QStringLiteral("请输入保存的图纸名称："), name, this)) {
            if (name.trimmed().isEmpty())
                MessageDlg(QStringLiteral("图纸名为空，请重新输入！"), mtInformation, MsgDlgButtons({mbOK}));
            else if (!IsValidFileName(name.trimmed()))
                MessageDlg(QStringLiteral("图纸名中包含非法字符,请重新输入！"), mtInformation, MsgDlgButtons({mbOK}));
            else {
                APiece.FName = name;
                break;
            }
        }
    }
}

void TfrmBatchSave::actSaveExecute()
{
    const QString folder = FindSplitSaveFolder(FIsCurrentImage, cbbSavePath);
    if (folder.isEmpty()) {
        MessageDlg(SplitFolderMessage(cbbSavePath->currentText()), mtInformation, MsgDlgButtons({mbOK}));
        cbbSavePath->setFocus();
        return;
    }
    if (!QFileInfo::exists(FOrigCADFileName)) {
        MessageDlg(QStringLiteral("请确定文件[") + FOrigCADFileName + QStringLiteral("]存在!"), mtError,
                   MsgDlgButtons({mbOK}));
        return;
    }
    if (!FSplitPieceList || FSplitPieceList->empty())
        return;
    auto navigator = std::make_unique<TsgDrawingNavigator>(this);
    navigator->hide();
    ShowBusyProgress(QStringLiteral("正在保存图纸，请稍候...."), false, true);
    SetBusyProgressMax(int(FSplitPieceList->size()) + 1);
    StepBusyProgressBy(1);
    // What this run has made so far, kept so that giving up can take it back.
    QStringList written;
    std::vector<TCaBluePrint*> added;   // the new blueprints, in the list until taken out below
    for (int k = 1; k <= int(FSplitPieceList->size()); ++k) {
        TCaSplitPiece& piece = *(*FSplitPieceList)[size_t(k - 1)];
        try {
            // Loaded again for each piece, because the cut below changes the image: piece 2 would
            // otherwise start from what piece 1 left.
            navigator->LoadFromFile(FOrigCADFileName);
            TsgCADImage* image = navigator->Picture();
            image->BackgroundColor = 0xFF000000u;
            image->DefaultColor = 0xFFFFFFFFu;
            QString target;
            if (!TestTarget(piece, folder, k, target)) {
                // The files and blueprints of earlier pieces go, but names given to them during
                // the run stay, and FillNames brings the list up to date.
                for (const QString& file : written)
                    QFile::remove(file);
                for (TCaBluePrint* page : added)
                    (void)FBluePrintList->Remove(page);
                FillNames();
                HideBusyProgress(true);
                return;
            }
            const auto cutAway = CutDrawingToPiece(image, FCADImageFile, piece, FIsAtactic);
            RemoveLayoutsOutsideRegion(FCADImageFile, image, SplitPieceRegion(piece, FIsAtactic));
            // Decides whether the piece counts as made. After a failed write it stays false, so
            // the file is neither noted for undoing nor given a blueprint, and the loop goes on
            // with the next piece.
            bool saved = false;
            try {
                SaveSplitDrawing(image, target);
                saved = true;
            } catch (...) {
                // A file written without its mark is no piece of ours.
                QFile::remove(target);
                MessageDlg(QStringLiteral("保存") + target + QStringLiteral("失败!"), mtError, MsgDlgButtons({mbOK}));
            }
            ProcessAppMessages();
            if (saved) {
                written << target;
                if (FIsCurrentImage)
                    if (TCaBluePrint* page = AddSplitBluePrint(FBluePrintList, piece.FName, target))
                        added.push_back(page);
            }
        } catch (...) {
            StepBusyProgressBy(1);
        }
        StepBusyProgressBy(1);
    }
    HideBusyProgress(true);
    navigator.reset();
    // The run may have added blueprints, so the project is saved as well. If that fails with an
    // ECaException, the window stays open while the files and blueprints remain.
    if (FIsCurrentImage) {
        try {
            (void)SaveSplitProject();
        } catch (const ECaException& e) {
            MessageDlg(e.Message(), mtError, MsgDlgButtons({mbOK}));
            return;
        }
    }
    accept();
}
