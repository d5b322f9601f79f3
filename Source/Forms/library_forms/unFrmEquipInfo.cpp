/*
 * Lets the user edit one component's texts, sizes and icon in a dialog and writes them back on OK.
 * InitComponent copies the component's values into the controls and keeps the pointer; until
 * btnOkClick runs, edits live only in the controls and in FIcon. Loading and deleting a picture
 * both go through ShowIcon, which changes FIcon and the label together. The three size edits are
 * guarded by an event filter, a trimmed context menu and refused drops, so that typed input is
 * limited to digits and the point.
 */
#include "Forms/library_forms/unFrmEquipInfo.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/components/unCaComponentImage.h"
#include "BusiModel/foundation/unCaDocumentIntf.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/geometry/unBitmap32.h"
#include "BusiModel/geometry/unCaSupportFormats.h"
#include "CommForm/unDialogButtons.h"
#include <QFileDialog>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
const QString Missing = QStringLiteral("不存在");
} // namespace

const QString TfrmEquipInfo::PictureFilter = QStringLiteral(
    "All (*.jpg;*.jpeg;*.bmp)|*.jpg;*.jpeg;*.bmp|JPEG Image File (*.jpg)|*.jpg|JPEG Image File (*.jpeg)|*.jpeg|Bitmaps (*.bmp)|*.bmp");

namespace {

// The filter as the file dialog takes it: "caption|patterns" pairs become "caption (patterns)".
QString DialogFilter(const QString& AFilter)
{
    // "JPEG Image File (*.jpg)|*.jpg" splits into two parts; the caption is cut at its bracket and
    // the patterns are put back, giving "JPEG Image File (*.jpg)". For several patterns the
    // semicolons become spaces, as Qt expects: "All (*.jpg *.jpeg *.bmp)". A last part without a
    // partner is skipped.
    const QStringList parts = AFilter.split(QLatin1Char('|'));
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString caption = parts[i];
        const int open = int(caption.indexOf(QLatin1Char('(')));
        if (open > 0)
            caption = caption.left(open).trimmed();
        filters << caption + QStringLiteral(" (") + QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' '))
                       + QStringLiteral(")");
    }
    return filters.join(QStringLiteral(";;"));
}

} // namespace

TfrmEquipInfo::TfrmEquipInfo(QWidget* AParent) : QDialog(AParent)
{
    setObjectName(QStringLiteral("TfrmEquipInfo"));
    setWindowTitle(QStringLiteral("设备信息"));
    setFixedSize(270, 316);
    // Centres the dialog on the free screen area. For 270 x 316 the own centre is (134, 157), so
    // an area of 1920 x 1040 at the origin, with its centre at (959, 519), puts the corner at
    // (825, 362).
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    layout->addLayout(grid);
    const auto edit = [this](const char* AName, int AWidth) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(AName));
        e->setFixedWidth(AWidth);
        return e;
    };
    const auto unit = [this](const char* AName) {
        auto* l = new QLabel(QStringLiteral("毫米"), this);
        l->setObjectName(QString::fromLatin1(AName));
        return l;
    };
    edtEName = edit("edtEName", 180);
    edtEModel = edit("edtEModel", 180);
    edtENotes = edit("edtENotes", 180);
    edtHeight = edit("edtHeight", 92);
    edtWidth = edit("edtWidth", 92);
    edtThick = edit("edtThick", 92);
    lblHeightUnit = unit("lblHeightUnit");
    lblWidthUnit = unit("lblWidthUnit");
    lblThickUnit = unit("lblThickUnit");
    // Counts the grid rows across both loops: 0 to 2 for the texts, 3 to 5 for the sizes and 6 for
    // the icon. The increment sits in the last addWidget of each pass, so caption, field and unit
    // share a row.
    int row = 0;
    for (auto [caption, field] : {std::pair{"名称：", edtEName}, std::pair{"型号：", edtEModel}, std::pair{"备注：", edtENotes}}) {
        grid->addWidget(new QLabel(QString::fromUtf8(caption), this), row, 0);
        grid->addWidget(field, row++, 1, 1, 2, Qt::AlignLeft);
    }
    for (auto [caption, field, label] : {std::tuple{"高度：", edtHeight, lblHeightUnit}, std::tuple{"宽度：", edtWidth, lblWidthUnit},
                                         std::tuple{"厚度：", edtThick, lblThickUnit}}) {
        grid->addWidget(new QLabel(QString::fromUtf8(caption), this), row, 0);
        grid->addWidget(field, row, 1, Qt::AlignLeft);
        grid->addWidget(label, row++, 2, Qt::AlignLeft);
        field->installEventFilter(this);
        // Pasting arrives by keys, the context menu or a drop: the menu loses its paste entry
        // and drops are refused.
        field->setAcceptDrops(false);
        field->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(field, &QWidget::customContextMenuRequested, field, [field](const QPoint& APos) {
            // The caller owns the menu Qt creates here, hence WA_DeleteOnClose below. actions()
            // returns a list of its own, so removing an entry from the menu does not disturb the
            // loop.
            QMenu* menu = field->createStandardContextMenu();
            for (QAction* action : menu->actions())
                if (action->objectName() == QLatin1String("edit-paste"))
                    menu->removeAction(action);
            menu->setAttribute(Qt::WA_DeleteOnClose);
            menu->popup(field->mapToGlobal(APos));
        });
    }
    grid->addWidget(new QLabel(QStringLiteral("图标："), this), row, 0);
    auto* iconRow = new QHBoxLayout;
    pnlIcon = new QWidget(this);
    pnlIcon->setObjectName(QStringLiteral("pnlIcon"));
    pnlIcon->setFixedSize(30, 30);
    pnlIcon->setFocusPolicy(Qt::TabFocus);
    pnlIcon->setStyleSheet(QStringLiteral("#pnlIcon { border: 1px solid gray; }"));
    imgIcon = new QLabel(pnlIcon);
    imgIcon->setObjectName(QStringLiteral("imgIcon"));
    imgIcon->setAlignment(Qt::AlignCenter);
    imgIcon->setGeometry(3, 3, IconSize, IconSize);
    btnIconAdd = new QToolButton(this);
    btnIconAdd->setObjectName(QStringLiteral("btnIconAdd"));
    btnIconAdd->setText(QStringLiteral("添加"));
    btnIconAdd->setToolTip(QStringLiteral("添加图标"));
    btnIconDelete = new QToolButton(this);
    btnIconDelete->setObjectName(QStringLiteral("btnIconDelete"));
    btnIconDelete->setText(QStringLiteral("删除"));
    btnIconDelete->setToolTip(QStringLiteral("删除图标"));
    iconRow->addWidget(pnlIcon);
    iconRow->addWidget(btnIconAdd);
    iconRow->addWidget(btnIconDelete);
    iconRow->addStretch();
    grid->addLayout(iconRow, row, 1, 1, 2);
    layout->addStretch();
    layout->addLayout(NewOkCancelRow(this, &btnOk, &btnCancel));
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    // Without these links the tab order would follow the order of creation, which puts pnlIcon
    // before the two buttons.
    QWidget* order[] = {edtEName, edtEModel, edtENotes, edtHeight, edtWidth, edtThick, btnOk, btnCancel, pnlIcon};
    for (size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);
    connect(btnOk, &QPushButton::clicked, this, &TfrmEquipInfo::btnOkClick);
    connect(btnIconAdd, &QToolButton::clicked, this, &TfrmEquipInfo::btnIconAddClick);
    connect(btnIconDelete, &QToolButton::clicked, this, &TfrmEquipInfo::btnIconDeleteClick);
}

// The component is only borrowed: the pointer is dropped and nothing is deleted.
TfrmEquipInfo::~TfrmEquipInfo() { FComponent = nullptr; }

void TfrmEquipInfo::InitComponent(TCaComponent* AComp)
{
    if (!AComp)
        return;
    FComponent = AComp;
    edtEName->setText(AComp->GetName());
    edtEModel->setText(AComp->GetCompModel());
    edtENotes->setText(AComp->GetNotes());
    if (!AComp->IsCompModelExist()) {
        edtEModel->setText(Missing);
        edtEModel->setEnabled(false);
    }
    // Decides for all three sizes at once: without measurements the edits show the placeholder,
    // are disabled and have no unit, and btnOkClick then leaves the sizes of the component alone.
    const bool sizes = AComp->IsMeasurementExist();
    const std::tuple<QLineEdit*, QLabel*, QString, QString> rows[] = {
        {edtHeight, lblHeightUnit, sizes ? AComp->GetCompHeight() : Missing, sizes ? AComp->GetCompHeightUnit() : QString()},
        {edtWidth, lblWidthUnit, sizes ? AComp->GetCompWidth() : Missing, sizes ? AComp->GetCompWidthUnit() : QString()},
        {edtThick, lblThickUnit, sizes ? AComp->GetCompThick() : Missing, sizes ? AComp->GetCompThickUnit() : QString()}};
    for (const auto& [field, label, text, unitText] : rows) {
        field->setText(text);
        field->setEnabled(sizes);
        label->setText(unitText);
    }
    // Centres the icon in its panel: (30 - 24) / 2 = 3 pixels on each side. The lower bound of 0
    // would matter only for a panel smaller than the icon.
    const int left = std::max((pnlIcon->width() - IconSize) / 2, 0);
    const int top = std::max((pnlIcon->height() - IconSize) / 2, 0);
    imgIcon->setGeometry(left, top, IconSize, IconSize);
    TCaComponentImage* image = AComp->GetComponentImage();
    const TBitmap32* icon = image ? image->GetIconFile() : nullptr;
    // The deep copy separates FIcon from the component's own bitmap. A missing image, a missing
    // icon and an empty one all become a null QImage, which stands for "no icon" throughout the
    // dialog.
    ShowIcon(icon && !icon->Empty() ? icon->Image().copy() : QImage());
}

void TfrmEquipInfo::ShowIcon(const QImage& AImage)
{
    FIcon = AImage;
    imgIcon->setPixmap(AImage.isNull() ? QPixmap() : QPixmap::fromImage(AImage));
}

// The order of the tests matters. Control combinations are settled first, so Ctrl+C passes and
// Ctrl+V does not. Backspace and Enter come with a control character as their text and would fail
// the digit test, while Insert has no text and would pass the empty-text test if it were not
// refused before.
bool TfrmEquipInfo::SizeKeyAllowed(int AKey, Qt::KeyboardModifiers AModifiers, const QString& AText)
{
    if (AModifiers & Qt::ControlModifier)
        return AKey == Qt::Key_C || AKey == Qt::Key_X || AKey == Qt::Key_Z;
    if (AKey == Qt::Key_Backspace || AKey == Qt::Key_Return || AKey == Qt::Key_Enter)
        return true;
    // Shift+Insert pastes too.
    if (AKey == Qt::Key_Insert)
        return false;
    if (AText.isEmpty() || AKey == Qt::Key_Delete)
        return true;   // moving the cursor and deleting are no characters
    // "7" and "." pass, "-" and "a" do not. isDigit also accepts digits of other scripts, such as
    // full-width ones, so the code is limited to ASCII as well.
    return AText.size() == 1 && (AText[0].isDigit() && AText[0].unicode() < 128 || AText[0] == QLatin1Char('.'));
}

bool TfrmEquipInfo::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    // A refused key comes twice. Accepting the ShortcutOverride claims the key for the edit, so
    // that no shortcut fires in its place; it is still passed on. The KeyPress that follows is
    // swallowed by returning true and never reaches the edit.
    if (AEvent->type() == QEvent::KeyPress || AEvent->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(AEvent);
        if (key->matches(QKeySequence::Paste) || !SizeKeyAllowed(key->key(), key->modifiers(), key->text())) {
            AEvent->accept();
            return AEvent->type() == QEvent::KeyPress;
        }
    }
    return QDialog::eventFilter(AWatched, AEvent);
}

void TfrmEquipInfo::btnIconAddClick()
{
    const QString file = QFileDialog::getOpenFileName(this, QStringLiteral("选择图标"), QString(), DialogFilter(PictureFilter));
    if (!file.isEmpty())
        (void)LoadIcon(file);
}

// Only the shown icon changes; the component gets it on OK. Both failures keep the previous icon:
// an ECaException shows its message, a plain false return shows none here.
bool TfrmEquipInfo::LoadIcon(const QString& AFileName)
{
    auto bitmap = std::make_unique<TBitmap32>(IconSize, IconSize);
    try {
        if (!LoadImageToBitmap32(bitmap, AFileName))
            return false;
    } catch (const ECaException& e) {
        MessageDlgOwned(e.Message(), mtError, MsgDlgButtons({mbOK}), this);
        return false;
    }
    ShowIcon(bitmap->Image().copy());
    return true;
}

// Clears the shown icon after a confirmation; the component keeps its picture until OK, so
// cancelling the dialog brings nothing to undo.
void TfrmEquipInfo::btnIconDeleteClick()
{
    if (FIcon.isNull()) {
        MessageDlgOwned(QStringLiteral("该构件没有图片！"), mtInformation, MsgDlgButtons({mbOK}), this);
        return;
    }
    if (MessageDlgOwned(QStringLiteral("是否确定删除当前构件图片？"), mtConfirmation, MsgDlgButtons({mbYes, mbNo}), this) == mrYes)
        ShowIcon(QImage());
}

// Writes the texts first and the icon last. When saving the image throws, the message is shown and
// the dialog stays open, with the texts already in the component; OK can then be pressed again.
// Without a component it just accepts.
void TfrmEquipInfo::btnOkClick()
{
    if (FComponent) {
        FComponent->SetName(edtEName->text());
        FComponent->SetCompModel(edtEModel->text());
        FComponent->SetNotes(edtENotes->text());
        if (FComponent->IsMeasurementExist()) {
            FComponent->SetCompHeight(edtHeight->text());
            FComponent->SetCompWidth(edtWidth->text());
            FComponent->SetCompThick(edtThick->text());
        }
        if (!FComponent->GetIsMainEquipment())
            FComponent->SetIsMainEquipment(true);
        if (TCaComponentImage* image = FComponent->GetComponentImage()) {
            // Without an icon the bitmap is 0 x 0, so a deleted picture is stored as an empty one,
            // which InitComponent reads as no icon.
            TBitmap32 icon(FIcon.isNull() ? 0 : FIcon.width(), FIcon.isNull() ? 0 : FIcon.height());
            // The pixels are converted to the format the bitmap already has, since a loaded
            // picture may use another layout.
            if (!FIcon.isNull())
                icon.Image() = FIcon.convertToFormat(icon.Image().format());
            image->SetIconFile(&icon);
            // The folder has to be set before Save. With no document path the image keeps the
            // folder it has.
            if (!GetDocSavePath().isEmpty())
                image->SetLoadSavePath(IncludeTrailingPathDelimiter(GetDocSavePath()));
            try {
                (void)image->Save();
            } catch (const ECaException& e) {
                MessageDlgOwned(e.Message(), mtError, MsgDlgButtons({mbOK}), this);
                return;
            }
        }
    }
    accept();
}

void TfrmEquipInfo::btnCancelClick() { reject(); }
