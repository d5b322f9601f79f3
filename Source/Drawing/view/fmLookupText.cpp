/*
 * Runs a modeless text search over a drawing through the ILookupOper given to InitData. Changing
 * the text or the region marks the result as stale; the next step or find-all then searches again
 * into FEntityList, and FSuffix is the index of the current hit, -1 before the first. Once the
 * result list is built, its rows and FEntityList share one order, so a row number serves as an
 * index into both. While a region is picked the dialog hides itself, and FVoluntaryHide tells that
 * hide from others.
 */
#include "Drawing/view/fmLookupText.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "Drawing/view/fmImage.h"
#include "Platform/unInputMethods.h"
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

TfrmLookupText::TfrmLookupText(QWidget* AParent) : QDialog(AParent)
{
    setWindowTitle(QStringLiteral("CAD文字查找"));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(false);
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(6, 6, 6, 6);
    root->setSpacing(4);
    auto* row1 = new QHBoxLayout;
    Label1 = new QLabel(QStringLiteral("查找内容："), this);
    Content = new QComboBox(this);
    Content->setObjectName(QStringLiteral("Content"));
    Content->setEditable(true);
    // The combo box must not add entries on Enter by itself; AddContentToHistory inserts them in
    // sorted order and without duplicates.
    Content->setInsertPolicy(QComboBox::NoInsert);
    Content->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    row1->addWidget(Label1);
    row1->addWidget(Content);
    root->addLayout(row1);
    auto* row2 = new QHBoxLayout;
    cbRegion = new QCheckBox(QStringLiteral("指定区域"), this);
    btnRegion = new QPushButton(QStringLiteral("重新指定"), this);
    btnRegion->hide();
    row2->addWidget(cbRegion);
    row2->addWidget(btnRegion);
    row2->addStretch();
    root->addLayout(row2);
    auto* row3 = new QHBoxLayout;
    btnLast = new QPushButton(QStringLiteral("上一处"), this);
    btnNext = new QPushButton(QStringLiteral("下一处"), this);
    btnCancel = new QPushButton(QStringLiteral("取消"), this);
    btnFindAll = new QPushButton(QStringLiteral("查找全部"), this);
    btnLocate = new QPushButton(QStringLiteral("闪烁定位"), this);
    btnLocate->setEnabled(false);
    for (QPushButton* b : {btnLast, btnNext, btnCancel, btnFindAll, btnLocate}) {
        // Buttons in a QDialog are auto-default, so Enter could press one of them; here Enter in
        // the search field is handled by eventFilter.
        b->setAutoDefault(false);
        row3->addWidget(b);
    }
    root->addLayout(row3);
    Panel2 = new QWidget(this);
    auto* panel = new QVBoxLayout(Panel2);
    panel->setContentsMargins(0, 0, 0, 0);
    panel->setSpacing(0);
    auto* bar = new QHBoxLayout;
    RzLabel1 = new QLabel(Panel2);
    upButton = new QToolButton(Panel2);
    upButton->setArrowType(Qt::UpArrow);
    downButton = new QToolButton(Panel2);
    downButton->setArrowType(Qt::DownArrow);
    downButton->hide();
    bar->addWidget(RzLabel1);
    bar->addStretch();
    bar->addWidget(upButton);
    bar->addWidget(downButton);
    panel->addLayout(bar);
    TextListBox = new QListWidget(Panel2);
    panel->addWidget(TextListBox, 1);
    root->addWidget(Panel2, 1);
    Panel2->hide();
    // Without a layout constraint the code can set the height itself, as it does when the result
    // panel is opened, folded or reset.
    root->setSizeConstraint(QLayout::SetNoConstraint);
    setMinimumHeight(0);
    resize(420, BaseHeight);

    connect(btnNext, &QPushButton::clicked, this, &TfrmLookupText::btnNextClick);
    connect(btnLast, &QPushButton::clicked, this, &TfrmLookupText::btnLastClick);
    connect(btnFindAll, &QPushButton::clicked, this, &TfrmLookupText::btnFindAllClick);
    connect(btnLocate, &QPushButton::clicked, this, &TfrmLookupText::btnLocateClick);
    // Hiding sends no close event, so the pick state that closeEvent would clear has to be cleared
    // here.
    connect(btnCancel, &QPushButton::clicked, this, [this] {
        if (FImageForm)
            FImageForm->ClearPickState();
        hide();
    });
    connect(upButton, &QToolButton::clicked, this, &TfrmLookupText::upButtonClick);
    connect(downButton, &QToolButton::clicked, this, &TfrmLookupText::downButtonClick);
    connect(btnRegion, &QPushButton::clicked, this, &TfrmLookupText::btnRegionClick);
    // Connected to clicked, not toggled, so that the setChecked(false) in ResetData doesn't run
    // cbRegionClick.
    connect(cbRegion, &QCheckBox::clicked, this, &TfrmLookupText::cbRegionClick);
    connect(Content, &QComboBox::editTextChanged, this, [this] { SetIsFindAgain(true); });
    Content->installEventFilter(this);
    if (Content->lineEdit())
        Content->lineEdit()->installEventFilter(this);
    // Mouse presses in a list widget arrive at its viewport, so the filter sits there and not on
    // the list.
    TextListBox->viewport()->installEventFilter(this);
}

void TfrmLookupText::SetIsFindAgain(bool Value)
{
    FIsFindAgain = Value;
    // The current hit belongs to the old search, so it can't be located any more; passing false
    // doesn't enable the button, which waits for a hit to be chosen.
    if (Value)
        btnLocate->setEnabled(false);
}

void TfrmLookupText::InitData(ILookupOper* ImageForm, const QString& ALastSearchText)
{
    FImageForm = ImageForm;
    Content->setEditText(ALastSearchText);
}

void TfrmLookupText::ResetData()
{
    SetIsFindAgain(true);
    FSuffix = -1;
    FEntityList.clear();
    cbRegion->setChecked(false);
    btnRegion->hide();
    Panel2->hide();
    resize(width(), BaseHeight);
    TextListBox->clear();
}

QString TfrmLookupText::GetImeName()
{
    const QString current = qEnvironmentVariable("QT_IM_MODULE");
    return platform::InstalledInputMethods().contains(current) ? current : QString();
}

bool TfrmLookupText::FindAgain()
{
    FEntityList.clear();
    // With -1 the first step forward lands on index 0.
    FSuffix = -1;
    btnLocate->setEnabled(false);
    const QString text = Content->currentText().trimmed();
    if (text.isEmpty()) {
        MessageDlg(QStringLiteral("请输入查找内容！"), mtInformation, MsgDlgButtons({mbOK}));
        // FIsFindAgain stays set here, so the next attempt searches again and doesn't take the
        // emptied list for a result.
        return false;
    }
    if (FImageForm)
        FImageForm->FindText(text, FEntityList, !cbRegion->isChecked());
    FIsFindAgain = false;
    return true;
}

void TfrmLookupText::BuildResultList()
{
    std::vector<std::pair<TsgDXFEntity*, QString>> rows;
    for (TsgDXFEntity* e : FEntityList) {
        QString text;
        // Entities that yield no text are dropped from the result, so the list can end up shorter
        // than what FindText delivered.
        if (TfrmImage::EntityText(e, text))
            rows.emplace_back(e, text.trimmed());
    }
    // The sort is stable: hits with equal text keep the order in which they were found.
    std::stable_sort(rows.begin(), rows.end(), [](const auto& A, const auto& B) {
        return QString::compare(A.second, B.second, Qt::CaseSensitive) < 0;
    });
    // Refilled in the sorted order so that row i of the list box and FEntityList.at(i) are the
    // same entity; TextListBoxMouseDown and Step depend on that.
    FEntityList.clear();
    TextListBox->clear();
    for (size_t i = 0; i < rows.size(); ++i) {
        FEntityList.append(rows[i].first);
        TextListBox->addItem(QString::number(i + 1) + QStringLiteral("、") + rows[i].second);
    }
    RzLabel1->setText(QStringLiteral("  已为您找到") + QString::number(FEntityList.size()) + QStringLiteral("条记录"));
}

void TfrmLookupText::ResizeKeepBottom(int AHeight, bool AShowing)
{
    // Keeps the bottom edge in place: at y 500 and height 110, a new height of 300 gives a top of
    // 310 and the bottom stays at 610. The top is never placed above 0, in which case the bottom
    // moves down.
    const int top = std::max(0, y() + height() - AHeight);
    // Moves up before growing and shrinks before moving down, so in neither case does the window
    // reach below its old bottom edge in between.
    if (AShowing) {
        move(x(), top);
        resize(width(), AHeight);
    } else {
        resize(width(), AHeight);
        move(x(), top);
    }
}

void TfrmLookupText::Step(bool ANext)
{
    btnNext->setEnabled(false);
    btnLast->setEnabled(false);
    btnCancel->setEnabled(false);
    // Restores the buttons on every return path, the early ones with a message included.
    struct TEnable {
        TfrmLookupText* F;
        bool Next;
        ~TEnable()
        {
            // Clicks queued during the search are delivered while the buttons are still disabled
            // and so are lost; after enabling, each would start another step.
            QApplication::processEvents();
            F->btnNext->setEnabled(true);
            F->btnLast->setEnabled(true);
            F->btnCancel->setEnabled(true);
            if (F->isVisible())
                (Next ? F->btnNext : F->btnLast)->setFocus();
        }
    } enable{this, ANext};
    if (FIsFindAgain) {
        if (!FindAgain())
            return;
        // The rebuild reorders the hits and may drop some, so it has to come before the empty
        // check and before FSuffix moves.
        if (Panel2->isVisible())
            BuildResultList();
    }
    if (FEntityList.isEmpty()) {
        MessageDlg(QStringLiteral("已完成对图纸的搜索，未找到搜索项。"), mtInformation, MsgDlgButtons({mbOK}));
        return;
    }
    if (ANext) {
        // With 3 hits FSuffix runs from -1 to 0, 1 and 2; at 2 the test 2 + 1 >= 3 stops it,
        // without wrapping round to the start.
        if (FSuffix + 1 >= FEntityList.size()) {
            MessageDlg(QStringLiteral("已到达最后一个！"), mtInformation, MsgDlgButtons({mbOK}));
            return;
        }
        btnLocate->setEnabled(true);
        ++FSuffix;
    } else {
        // Covers both the first hit (0) and a fresh search (-1), so stepping back never starts
        // from the end.
        if (FSuffix < 1) {
            MessageDlg(QStringLiteral("已到达第一个！"), mtInformation, MsgDlgButtons({mbOK}));
            return;
        }
        --FSuffix;
    }
    TextListBox->setCurrentRow(FSuffix);
    if (FImageForm)
        FImageForm->LocateEntity(FEntityList.at(FSuffix));
}

void TfrmLookupText::btnNextClick() { Step(true); }

void TfrmLookupText::btnLastClick() { Step(false); }

void TfrmLookupText::btnFindAllClick()
{
    if (FIsFindAgain && !FindAgain())
        return;
    BuildResultList();
    TextListBox->setCurrentRow(FSuffix);
    // A list already on screen keeps the window's present height; past this point the panel is
    // either hidden or folded.
    if (Panel2->isVisible() && TextListBox->isVisible())
        return;
    // A folded panel returns to the height saved by upButtonClick, one opened from hidden gets the
    // standard list height.
    const int h = Panel2->isVisible() && FLastFormHeight > 0 ? FLastFormHeight : BaseHeight + ListHeight;
    Panel2->show();
    TextListBox->show();
    upButton->show();
    downButton->hide();
    ResizeKeepBottom(h, true);
}

void TfrmLookupText::btnLocateClick()
{
    if (FImageForm && FSuffix >= 0 && FSuffix < FEntityList.size())
        FImageForm->LocateEntity(FEntityList.at(FSuffix));
}

void TfrmLookupText::upButtonClick()
{
    TextListBox->hide();
    upButton->hide();
    downButton->show();
    // Saved before the window shrinks; downButtonClick and btnFindAllClick unfold to this height.
    FLastFormHeight = height();
    ResizeKeepBottom(BaseHeight + FoldedExtra, false);
}

void TfrmLookupText::downButtonClick()
{
    TextListBox->show();
    upButton->show();
    downButton->hide();
    ResizeKeepBottom(FLastFormHeight, true);
}

void TfrmLookupText::cbRegionClick()
{
    SetIsFindAgain(true);
    if (cbRegion->isChecked()) {
        // Set before hide(), because hiding can bring an activation change, and changeEvent would
        // then clear the pick state that the region choice needs.
        FVoluntaryHide = true;
        hide();
        btnRegion->show();
        if (FImageForm)
            FImageForm->LookupTextWithRegion();
    } else {
        btnRegion->hide();
        if (FImageForm) {
            FImageForm->ClearPickState();
            FImageForm->UpdateFrm();
        }
    }
}

void TfrmLookupText::btnRegionClick()
{
    if (FImageForm)
        FImageForm->ClearPickState();
    FVoluntaryHide = true;
    hide();
    if (FImageForm)
        FImageForm->LookupTextWithRegion();
    SetIsFindAgain(true);
}

void TfrmLookupText::TextListBoxMouseDown(int ARow)
{
    // Guards the index for rows without an entity behind them, such as -1.
    if (ARow < 0 || ARow >= FEntityList.size())
        return;
    TextListBox->setEnabled(false);
    btnNext->setEnabled(false);
    btnLast->setEnabled(false);
    struct TEnable {
        TfrmLookupText* F;
        ~TEnable()
        {
            F->TextListBox->setEnabled(true);
            F->btnNext->setEnabled(true);
            F->btnLast->setEnabled(true);
        }
    } enable{this};
    if (FImageForm)
        FImageForm->LocateEntity(FEntityList.at(ARow));
    // Next and previous carry on from the clicked row: after a click on row 4, next goes to row 5.
    FSuffix = ARow;
    btnLocate->setEnabled(true);
}

void TfrmLookupText::AddContentToHistory()
{
    const QString text = Content->currentText();
    if (text.isEmpty() || Content->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive) >= 0)
        return;
    // Finds the sorted place: with "A" and "C" in the history, "B" stops at index 1 and goes
    // between them.
    int at = 0;
    while (at < Content->count() && QString::compare(Content->itemText(at), text) < 0)
        ++at;
    Content->insertItem(at, text);
    // Puts the typed text back in case the insertion made another entry current.
    Content->setEditText(text);
}

bool TfrmLookupText::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    const bool box = AWatched == Content || AWatched == Content->lineEdit();
    if (AWatched == TextListBox->viewport() && AEvent->type() == QEvent::MouseButtonPress) {
        const auto* e = static_cast<QMouseEvent*>(AEvent);
        if (QListWidgetItem* item = TextListBox->itemAt(e->position().toPoint()))
            TextListBoxMouseDown(TextListBox->row(item));
        // The press is passed on, so the list still selects the row in its usual way.
        return false;
    }
    if (!box)
        return QDialog::eventFilter(AWatched, AEvent);
    switch (AEvent->type()) {
    case QEvent::KeyPress:
        // While a step is running btnNext is disabled, so Enter doesn't start a second one inside
        // it; a handled key is swallowed.
        if (auto* k = static_cast<QKeyEvent*>(AEvent);
            (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && btnNext->isEnabled()) {
            btnNextClick();
            return true;
        }
        break;
    // The input method is noted after each key and set on the field again when the focus or the
    // mouse comes back.
    case QEvent::KeyRelease: FImeName = GetImeName(); break;
    case QEvent::FocusOut: AddContentToHistory(); break;
    case QEvent::FocusIn:
    case QEvent::Enter:
        // Only an input method that is installed is asked for; otherwise the default stays.
        if (!FImeName.isEmpty() && platform::InstalledInputMethods().contains(FImeName))
            Content->setProperty("ImeName", FImeName);
        break;
    default: break;
    }
    return QDialog::eventFilter(AWatched, AEvent);
}

void TfrmLookupText::changeEvent(QEvent* AEvent)
{
    // Clears the pick state when the dialog loses activation by being hidden, except when it hid
    // itself for choosing a region.
    if (AEvent->type() == QEvent::ActivationChange && !isActiveWindow() && isHidden() && !FVoluntaryHide &&
        FImageForm)
        FImageForm->ClearPickState();
    QDialog::changeEvent(AEvent);
}

void TfrmLookupText::closeEvent(QCloseEvent* AEvent)
{
    FVoluntaryHide = false;
    if (FImageForm)
        FImageForm->ClearPickState();
    QDialog::closeEvent(AEvent);
}
