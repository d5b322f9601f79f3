/*
 * Validates a page name and, when a CAD image was handed over, produces the cropped file before
 * the dialog may close. The caller sets the page first, then the crop data and the height that
 * reveals the crop rows. Each way of confirming leads to btnOkClick, which runs the name checks in
 * order and then takes either the DXF or the JPEG path. The DXF path reloads the page's drawing
 * and thins it out, while the JPEG path lets the image render the part at the paper size. A
 * refusal or a failed file leaves the dialog open.
 */
#include "Drawing/view/fmRenamePage.h"
#include "BusiModel/foundation/unBusyProgress.h"
#include "BusiModel/foundation/unCaDocumentIntf.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/foundation/unValidFileName.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaBluePrintList.h"
#include "BusiModel/project/unCaImageProxy.h"
#include "BusiModel/project/unCaProject.h"
#include "Drawing/cad/kit/unsgCADtoDXF.h"
#include "Drawing/cad/kit/unsgDXFConverter.h"
#include "Drawing/cad/unCaCadGraphic.h"
#include "Drawing/cad/unCaCadImage.h"
#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

// The name must match exactly, including letter case. "A4" gives 1240 x 1754, which OutputSize
// turns into 1754 x 1240 for "横向".
QSize GetPaperPixelSize(const QString& APaper)
{
    static const struct {
        const char* Name;
        int Short, Long;
    } papers[] = {{"A0+", 9933, 7022}, {"A0", 4967, 7022}, {"A1", 3508, 4967}, {"A2", 2480, 3508},
                  {"A3", 1754, 2480},  {"A4", 1240, 1754}, {"A5", 874, 1240},  {"B0", 5906, 8350},
                  {"C0", 5415, 7553}};
    for (const auto& p : papers)
        if (APaper == QLatin1String(p.Name))
            return {p.Short, p.Long};
    return {0, 0};
}

TfrmRenamePage::TfrmRenamePage(QWidget* AParent) : QDialog(AParent)
{
    setObjectName(QStringLiteral("frmRenamePage"));
    setWindowTitle(QStringLiteral("图纸属性"));
    auto* layout = new QFormLayout(this);
    edtPageName = new QLineEdit(this);
    edtPageName->setObjectName(QStringLiteral("edtPageName"));
    edtPageName->setMinimumWidth(240);
    layout->addRow(QStringLiteral("名称："), edtPageName);

    RadioGroup = new QGroupBox(QStringLiteral("另存为："), this);
    RadioGroup->setObjectName(QStringLiteral("RadioGroup"));
    auto* choice = new QHBoxLayout(RadioGroup);
    rbJpg = new QRadioButton(QStringLiteral("JPG文件"), RadioGroup);
    rbCad = new QRadioButton(QStringLiteral("CAD文件"), RadioGroup);
    rbJpg->setChecked(true);
    choice->addWidget(rbJpg);
    choice->addWidget(rbCad);
    layout->addRow(RadioGroup);
    RzComboBox1 = new QComboBox(this);
    RzComboBox1->setObjectName(QStringLiteral("RzComboBox1"));
    RzComboBox1->addItems({"A0", "A1", "A2", "A3", "A4", "A5", "B0", "C0"});
    auto* paperLabel = new QLabel(QStringLiteral("纸张类型："), this);
    layout->addRow(paperLabel, RzComboBox1);
    RzComboBox2 = new QComboBox(this);
    RzComboBox2->setObjectName(QStringLiteral("RzComboBox2"));
    RzComboBox2->addItems({QStringLiteral("横向"), QStringLiteral("纵向")});
    auto* printLabel = new QLabel(QStringLiteral("打印方式："), this);
    layout->addRow(printLabel, RzComboBox2);
    // SetClientHeight shows and hides the rows through this list, so it must be filled before the
    // call at the end of the constructor. The labels are included so that none stays behind
    // without its box.
    FCropRows = {RadioGroup, paperLabel, RzComboBox1, printLabel, RzComboBox2};

    auto* buttons = new QHBoxLayout;
    btnOk = new QPushButton(QStringLiteral("确定"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("取消"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addStretch(1);
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    layout->addRow(buttons);
    connect(btnOk, &QPushButton::clicked, this, &TfrmRenamePage::btnOkClick);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmRenamePage::reject);
    SetClientHeight(86);
}

void TfrmRenamePage::SetClientHeight(int AHeight)
{
    for (QWidget* w : FCropRows)
        w->setVisible(AHeight >= 180);
    setFixedHeight(AHeight);
}

// Null empties the name field and disables the output choice. For a page outside "模型" the JPEG
// button is also checked again, so a CAD choice made for an earlier page does not linger.
void TfrmRenamePage::SetOldBluePrint(TCaBluePrint* Value)
{
    FOldBluePrint = Value;
    edtPageName->setText(Value ? Value->GetName() : QString());
    edtPageName->selectAll();
    const bool model = Value && Value->GetLayout() == QStringLiteral("模型");
    RadioGroup->setEnabled(model);
    if (!model)
        rbJpg->setChecked(true);
}

QString TfrmRenamePage::GetPageName() const { return edtPageName->text().trimmed(); }

// SetOldBluePrint overwrites the same field, so a proposed name has to be set after it.
void TfrmRenamePage::SetPageName(const QString& Value) { edtPageName->setText(Value); }

// The pointers are only kept, not owned, and are used when OK is pressed, so the objects must live
// until then.
void TfrmRenamePage::InitData(TCaBaseImage* ACaBaseImage, TCaBaseImageLoad* ACaBaseImageLoad, const QRect& ARect)
{
    FCaBaseImage = ACaBaseImage;
    FCaBaseImageLoad = ACaBaseImageLoad;
    FRect = ARect;
}

// Searches the list that owns the old page, or the current project's list if there is none. The
// old page itself is skipped, so keeping its name is allowed, while "plan" is refused if another
// page is called "Plan". With no list at all, any name counts as unique.
bool TfrmRenamePage::IsPageNameUnique(const QString& AName) const
{
    auto* pages = FOldBluePrint ? dynamic_cast<TCaBluePrintList*>(FOldBluePrint->GetOwner()) : nullptr;
    if (!pages)
        if (auto* prj = dynamic_cast<TCaProject*>(GetDocProject()))
            pages = dynamic_cast<TCaBluePrintList*>(prj->GetBluePrintList());
    for (int i = 0; pages && i < pages->Count(); ++i) {
        auto* page = dynamic_cast<TCaBluePrint*>(pages->GetItem(i));
        if (page && page != FOldBluePrint && SameText(page->GetName(), AName))
            return false;
    }
    return true;
}

QSize TfrmRenamePage::OutputSize() const
{
    const QSize paper = GetPaperPixelSize(RzComboBox1->currentText());
    return RzComboBox2->currentText() == QStringLiteral("横向") ? paper.transposed() : paper;
}

bool TfrmRenamePage::SaveAsCad() const { return rbCad->isChecked() && RadioGroup->isEnabled(); }

// Returns true in every case, so that btnOkClick can chain it after a failed check with && and
// leave in the same statement.
bool TfrmRenamePage::RefuseName(const QString& AText)
{
    MessageDlg(AText, mtInformation, MsgDlgButtons({mbOK}));
    edtPageName->setFocus();
    return true;
}

// Sends the dialog's own accept through the checks. btnOkClick must therefore finish with the
// qualified QDialog::accept(), as a plain accept() would recurse without end.
void TfrmRenamePage::accept() { btnOkClick(); }

void TfrmRenamePage::btnOkClick()
{
    const QString name = GetPageName();
    if (name.isEmpty() && RefuseName(QStringLiteral("图纸名称不能为空，请补充！")))
        return;
    if (!IsValidFileName(name) && RefuseName(QStringLiteral("图纸名称中含有非法字符！")))
        return;
    if (!IsPageNameUnique(name) && RefuseName(QStringLiteral("图纸名称与现有图纸名称重复,请修改！")))
        return;
    // The cast yields null for a plain rename and for an image that is not CAD; then no file is
    // written and the dialog simply closes.
    if (auto* cad = dynamic_cast<TCaCadImage*>(FCaBaseImage)) {
        const QString oldFile = FOldBluePrint ? FOldBluePrint->GetImageFile() : QString();
        const QString failed = QStringLiteral("截取的图纸文件太大，目前版本无法完成!\r\n%1").arg(oldFile);
        const QString folder = TCaImageProxy::GetImagePath();
        QDir().mkpath(folder);
        const QSize size = OutputSize();
        // A failed file is reported here and the dialog stays, so that nothing is added for it.
        if (SaveAsCad()) {
            if (!SaveCropAsDxf(folder + name + QStringLiteral(".dxf"))) {
                MessageDlg(failed, mtInformation, MsgDlgButtons({mbOK}));
                return;
            }
        } else {
            try {
                if (FCaBaseImageLoad)
                    FCaBaseImageLoad->UnLoad();
                cad->CreateCropNewImage(FRect, folder + name + QStringLiteral(".jpg"), size.width(), size.height(),
                                        false);
            } catch (const std::exception&) {
                MessageDlg(failed, mtInformation, MsgDlgButtons({mbOK}));
                return;
            }
        }
    }
    QDialog::accept();
}

bool TfrmRenamePage::SaveCropAsDxf(const QString& AFileName)
{
    constexpr int steps = 7;
    int step = 0;
    const QString text = QStringLiteral("正在抓取图纸，请稍候....");
    ShowMsgWithProgress(text, step, steps);
    auto next = [&] { ShowMsgWithProgress(text, ++step, steps); };
    bool written = false;
    try {
        TCaCadImage* view = FCaCadImage ? FCaCadImage : dynamic_cast<TCaCadImage*>(FCaBaseImage);
        // The exception carries no text because the handler below only turns it into false; the
        // message to the user comes from btnOkClick.
        if (!FOldBluePrint || !view)
            throw ECaException(QString());
        TCaCadGraphic navigator;
        next();
        // The entities are removed from a drawing loaded into this local object, not from the
        // view, which serves only to convert coordinates.
        navigator.LoadFromFile(NormalizePathSeparators(FOldBluePrint->GetImageFile()), FOldBluePrint->GetLayout());
        TsgCADImage* drawing = navigator.GetCadImg();
        if (!drawing)
            throw ECaException(QString());
        next();
        // Built from left and width because QRect::right() is one less than left plus width. A
        // part at 100 with width 200 ends at 300 here, not at 299.
        const QRectF crop(FRect.left(), FRect.top(), FRect.width(), FRect.height());
        TsgDXFConverter* conv = drawing->Converter();
        // Runs from the last entity down, so that a removal does not shift the indexes still to be
        // visited.
        for (int i = conv->GetCount(csEntities) - 1; i >= 0; --i) {
            TsgDXFEntity* entity = conv->GetEntity(csEntities, i);
            const QRectF box = entity->Box();
            double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
            view->CADToCanvasCoords(box.left(), box.top(), x1, y1);
            view->CADToCanvasCoords(box.right(), box.bottom(), x2, y2);
            // The conversion may swap the corners, hence min and max. An entity is kept whole or
            // dropped, never clipped: with edges at 100 and 300, one spanning 120 to 290 stays,
            // and one reaching 300 goes.
            const bool inside = std::min(x1, x2) > crop.left() && std::min(y1, y2) > crop.top() &&
                                std::max(x1, x2) < crop.right() && std::max(y1, y2) < crop.bottom();
            if (!inside)
                (void)conv->RemoveEntity(entity, true);
        }
        next();
        (void)drawing->GetExtents();
        navigator.DrawingEdited();
        next();
        TsgCADtoDXF(drawing).SaveToFile(AFileName);
        next();
        written = true;
    } catch (const std::exception&) {
        written = false;
    }
    // Reached after success and after a caught failure alike, so the progress window does not stay
    // open.
    HideMsgForm(true);
    return written;
}
