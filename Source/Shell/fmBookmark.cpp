/*
 * Shows a project's bookmarks as a list with a toolbar, and creates, renames, deletes, reorders,
 * finds and opens them. The project's bookmark list is the model: the list widget mirrors it row
 * by row, so a row number serves as index into both, and a change must reach both. Actions run
 * between ActionManagerExecute, which stops drawing in the image view, and ActionManagerUpdate,
 * which recomputes the enabled states. Edits also mark the list and the project as modified. The
 * row delegate and the mouse filter share FShotRight to turn a drawn camera into a clickable spot.
 */
#include "Shell/fmBookmark.h"
#include "BusiModel/foundation/unCaConsts.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/geometry/unCaDrawSetting.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaBluePrintList.h"
#include "BusiModel/project/unCaBookmarkList.h"
#include "BusiModel/project/unCaProject.h"
#include "Drawing/controller/unCaBookmark.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Drawing/view/fmImage.h"
#include "Shell/fmBookmarkCapture.h"
#include "Shell/fmBookmarkFind.h"
#include "Shell/fmBookmarkNew.h"
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QInputDialog>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

constexpr int IconSize = 16;

// The camera the rows of bookmarks with a snapshot show at their right edge.
const QPixmap& SnapIcon()
{
    // Drawn once, at the first call: a QPixmap needs a running GUI application, so it can't be a
    // namespace-level constant.
    static const QPixmap icon = [] {
        QPixmap pixmap(IconSize, IconSize);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(60, 60, 60), 1));
        painter.setBrush(QColor(120, 160, 210));
        painter.drawRoundedRect(QRectF(1.5, 4.5, 13, 9), 2, 2);
        painter.drawRect(QRectF(5.5, 2.5, 5, 2));
        painter.setBrush(Qt::white);
        painter.drawEllipse(QPointF(8, 9), 2.5, 2.5);
        return pixmap;
    }();
    return icon;
}

} // namespace

// Draws a row as the panel's list asks: the name from 5 pixels in, the snapshot icon in the 16
// pixels that end 2 pixels before the right edge.
class TBookmarkRowDelegate : public QStyledItemDelegate {
public:
    TBookmarkRowDelegate(TfrmBookmark* AForm)
        : QStyledItemDelegate(AForm)
        , FForm(AForm)
    {
    }
    QSize sizeHint(const QStyleOptionViewItem& AOption, const QModelIndex& AIndex) const override
    {
        // 18 is the icon's 16 pixels plus one above and one below, which the centring in paint
        // produces.
        return QSize(QStyledItemDelegate::sizeHint(AOption, AIndex).width(), 18);
    }
    void paint(QPainter* APainter, const QStyleOptionViewItem& AOption, const QModelIndex& AIndex) const override
    {
        const QRect rect = AOption.rect;
        const bool selected = AOption.state.testFlag(QStyle::State_Selected);
        const QPalette& palette = AOption.palette;
        APainter->fillRect(rect, selected ? palette.color(QPalette::Active, QPalette::Highlight)
                                          : palette.color(QPalette::Base));
        APainter->setPen(selected ? palette.color(QPalette::Active, QPalette::HighlightedText)
                                  : palette.color(QPalette::Text));
        // The 20 pixels kept free at the right are the icon (16), its 2 pixel margin and a 2 pixel
        // gap. In a row 200 wide the text spans 5 to 179 and the icon 182 to 197. A row narrower
        // than 25 gets width 0, not a negative one.
        const QRect text(rect.left() + 5, rect.top() + (rect.height() - IconSize) / 2,
                         std::max(0, rect.width() - 5 - 20), IconSize);
        APainter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
                           AOption.fontMetrics.elidedText(AIndex.data().toString(), Qt::ElideRight, text.width()));
        TCaBookmark* bookmark = FForm->BookmarkAt(AIndex.row());
        if (bookmark && bookmark->HasSnap) {
            const int right = rect.right() + 1 - 2;
            APainter->drawPixmap(right - IconSize, rect.top() + (rect.height() - IconSize) / 2, SnapIcon());
            // One value serves all rows, as they share the same right edge. eventFilter compares
            // it with the click, which is in the same viewport coordinates.
            FForm->FShotRight = right;
        }
    }

private:
    TfrmBookmark* FForm;
};

TfrmBookmark::TfrmBookmark(QWidget* AParent)
    : QWidget(AParent)
{
    setObjectName(QStringLiteral("TfrmBookmark"));
    setWindowTitle(QStringLiteral("书签"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    ToolBar = new QToolBar(this);
    ToolBar->setObjectName(QStringLiteral("ToolBar"));
    ToolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    layout->addWidget(ToolBar);
    BookmarkListBox = new QListWidget(this);
    BookmarkListBox->setObjectName(QStringLiteral("BookmarkListBox"));
    BookmarkListBox->setItemDelegate(new TBookmarkRowDelegate(this));
    // Mouse presses on a list reach its viewport, not the list widget, so the filter has to sit
    // there.
    BookmarkListBox->viewport()->installEventFilter(this);
    layout->addWidget(BookmarkListBox);

    // Creates one action, wraps its handler between ActionManagerExecute and ActionManagerUpdate,
    // and puts it on the toolbar or, when AButton is false, on the form alone. An empty hint makes
    // the caption the tool tip.
    const auto make = [this](QAction*& AAction, const char* AName, const QString& ACaption, const QString& AHint,
                             void (TfrmBookmark::*AExecute)(), bool AButton) {
        AAction = new QAction(ACaption, this);
        AAction->setObjectName(QString::fromLatin1(AName));
        AAction->setToolTip(AHint.isEmpty() ? ACaption : AHint);
        AAction->setStatusTip(AHint);
        connect(AAction, &QAction::triggered, this, [this, AExecute] {
            ActionManagerExecute();
            (this->*AExecute)();
            ActionManagerUpdate();
        });
        if (AButton)
            ToolBar->addAction(AAction);
        else
            addAction(AAction);
    };
    make(actBookmarkNew, "actBookmarkNew", QStringLiteral("增加"), QStringLiteral("新建书签"),
         &TfrmBookmark::actBookmarkNewExecute, true);
    make(actBookmarkDelete, "actBookmarkDelete", QStringLiteral("删除"), QStringLiteral("删除书签"),
         &TfrmBookmark::actBookmarkDeleteExecute, true);
    make(actBookmarkProperties, "actBookmarkProperties", QStringLiteral("属性"), QStringLiteral("书签属性"),
         &TfrmBookmark::actBookmarkPropertiesExecute, true);
    make(actBookmarkFind, "actBookmarkFind", QStringLiteral("查找"), QStringLiteral("查找书签"),
         &TfrmBookmark::actBookmarkFindExecute, true);
    // These two pass no handler, so the connection made for them must be dropped below before a
    // click can call through a null member pointer.
    make(actBookmarkDown, "actBookmarkDown", QStringLiteral("下移"), QString(), nullptr, true);
    make(actBookmarkUp, "actBookmarkUp", QStringLiteral("上移"), QString(), nullptr, true);
    make(actShot, "actShot", QStringLiteral("快照"), QString(), &TfrmBookmark::actShotExecute, false);
    // The moves share one step with a direction.
    disconnect(actBookmarkDown, &QAction::triggered, this, nullptr);
    disconnect(actBookmarkUp, &QAction::triggered, this, nullptr);
    for (auto [action, delta] : {std::pair{actBookmarkDown, 1}, std::pair{actBookmarkUp, -1}})
        connect(action, &QAction::triggered, this, [this, delta = delta] {
            ActionManagerExecute();
            MoveSelected(delta);
            ActionManagerUpdate();
        });
    // Connected only after all actions exist, because ActionManagerUpdate dereferences them.
    connect(BookmarkListBox, &QListWidget::itemSelectionChanged, this, [this] { ActionManagerUpdate(); });
    connect(BookmarkListBox, &QListWidget::itemDoubleClicked, this, [this] {
        ActionManagerExecute();
        BookmarkListBoxDblClick();
        ActionManagerUpdate();
    });
    ActionManagerUpdate();
}

TfrmBookmark::~TfrmBookmark() { FImageForm = nullptr; }

// The view is only borrowed: the destructor drops the pointer without deleting it. Null is
// accepted, and the methods that use the pointer test for it, directly or through IsImageShowing.
void TfrmBookmark::SetImageForm(TfrmImage* AForm)
{
    FImageForm = AForm;
    // The view's shortcut keys for a new bookmark and for finding one run these actions.
    if (FImageForm)
        FImageForm->SetBookmarkActions(actBookmarkNew, actBookmarkFind);
}

// Empty without a project. The two file methods below build on it, so the callers here make sure
// of a project first, through List() or BookmarkAt().
QString TfrmBookmark::BookmarkFolder(const TCaProject* AProject)
{
    return AProject ? IncludeTrailingPathDelimiter(AProject->GetLoadSavePath()) + CaConsts::BookmarkDir : QString();
}

QString TfrmBookmark::BookmarkXmlFile(const TCaProject* AProject, const TCaBookmark* ABookmark)
{
    return BookmarkFolder(AProject) + ABookmark->GetStorageFileName();
}

// The GUID names the picture, so a renamed bookmark still finds its file.
QString TfrmBookmark::BookmarkJpgFile(const TCaProject* AProject, const TCaBookmark* ABookmark)
{
    return BookmarkFolder(AProject) + ABookmark->GetGUID() + QStringLiteral(".jpg");
}

// Null or an object of another type leaves FProject null, and the rebuild then empties the list.
// The answer is true either way.
bool TfrmBookmark::InitData(TObject* AProject)
{
    FProject = dynamic_cast<TCaProject*>(AProject);
    RebuildList();
    return true;
}

void TfrmBookmark::Clear()
{
    FProject = nullptr;
    BookmarkListBox->clear();
    ActionManagerUpdate();
}

// Refreshes at once only while on screen. Otherwise it just sets FNeedRefresh and showEvent
// catches up, so several calls while hidden cost one rebuild.
void TfrmBookmark::UpdateFrm()
{
    QDockWidget* dock = qobject_cast<QDockWidget*>(parentWidget());
    const bool showing = isVisible() && (!dock || dock->isVisible());
    if (!showing) {
        FNeedRefresh = true;
        return;
    }
    FNeedRefresh = false;
    update();
    RebuildList();
}

void TfrmBookmark::showEvent(QShowEvent* AEvent)
{
    QWidget::showEvent(AEvent);
    if (FNeedRefresh)
        UpdateFrm();
    // Needed even without a refresh: the current drawing page may have changed while the panel was
    // hidden, and actBookmarkNew depends on it.
    ActionManagerUpdate();
}

TCaBookmarkList* TfrmBookmark::List() const { return FProject ? FProject->GetBookmarkList() : nullptr; }

// Null covers every miss: -1 for no current row, an index past the end, no project, or an item of
// another type. Callers therefore need a single test.
TCaBookmark* TfrmBookmark::BookmarkAt(int AIndex) const
{
    TCaBookmarkList* list = List();
    return list && AIndex >= 0 && AIndex < list->Count() ? dynamic_cast<TCaBookmark*>(list->GetBookmark(AIndex))
                                                         : nullptr;
}

void TfrmBookmark::RebuildList()
{
    // Read before clear(), which resets the current row to -1.
    const int row = BookmarkListBox->currentRow();
    BookmarkListBox->clear();
    TCaBookmarkList* list = List();
    for (int i = 0; list && i < list->Count(); ++i)
        BookmarkListBox->addItem(list->GetBookmark(i)->GetName());
    // The row is restored by position, not by bookmark. If row 4 was current and only rows 0 to 3
    // remain, nothing is selected.
    if (row >= 0 && row < BookmarkListBox->count())
        SelectRow(row);
    ActionManagerUpdate();
}

// Sets both the current row and the selection, since ActionManagerUpdate wants both. An ARow
// outside the list has no item, and the second step is skipped.
void TfrmBookmark::SelectRow(int ARow)
{
    BookmarkListBox->setCurrentRow(ARow);
    if (QListWidgetItem* item = BookmarkListBox->item(ARow))
        item->setSelected(true);
}

void TfrmBookmark::ActionManagerUpdate()
{
    const bool open = FProject != nullptr;
    const int row = BookmarkListBox->currentRow();
    // A current row isn't necessarily a selected one, so both are tested.
    const bool selected = BookmarkListBox->count() > 0 && row >= 0 && BookmarkListBox->item(row)
                          && BookmarkListBox->item(row)->isSelected();
    actBookmarkNew->setEnabled(open && TCaImageMediator::GetInstance().GetCurBluePrint());
    for (QAction* action : {actBookmarkDelete, actBookmarkProperties, actBookmarkFind, actShot})
        action->setEnabled(selected && open);
    actBookmarkUp->setEnabled(selected && open && row > 0);
    // With 3 rows, row 0 can't go up and row 2 can't go down (2 < 3 - 1 is false). MoveSelected
    // checks the bounds again against the bookmark list.
    actBookmarkDown->setEnabled(selected && open && row < BookmarkListBox->count() - 1);
}

void TfrmBookmark::ActionManagerExecute()
{
    if (FImageForm)
        FImageForm->StopDrawing(false);
}

// Both the dock and the form inside it must be visible. A true answer also proves FImageForm
// non-null, which actBookmarkNewExecute relies on.
bool TfrmBookmark::IsImageShowing() const
{
    return FImageForm && FImageFormDockControl && FImageFormDockControl->isVisible() && FImageForm->isVisible();
}

void TfrmBookmark::MarkModified()
{
    if (FProject)
        FProject->SetDirty(true);
}

// Completes the bookmark, snapshot file included, before adding it to the list, so a cancelled or
// failed step adds nothing.
void TfrmBookmark::actBookmarkNewExecute()
{
    TCaBookmarkList* list = List();
    TCaBluePrint* page = TCaImageMediator::GetInstance().GetCurBluePrint();
    if (!list || !page)
        return;
    if (!IsImageShowing()) {
        MessageDlg(QStringLiteral("请切换到图板窗体再创建书签！"), mtInformation, MsgDlgButtons({mbOK}));
        return;
    }
    QStringList names;
    for (int i = 0; i < BookmarkListBox->count(); ++i)
        names << BookmarkListBox->item(i)->text();
    TfrmBookmarkNew dialog(names, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    std::unique_ptr<TCaPersistentBaseItem> item = list->NewBookmark();
    auto* bookmark = dynamic_cast<TCaBookmark*>(item.get());
    if (!bookmark)
        return;
    bookmark->SetName(dialog.GetName());
    bookmark->OffsetHorz = FImageForm->GetOffsetHorz();
    bookmark->OffsetVert = FImageForm->GetOffsetVert();
    bookmark->Zoom = FImageForm->GetScale();
    // Ties the bookmark to its page; BookmarkListBoxDblClick compares page ids in the same integer
    // form.
    bookmark->BluePrintID = page->GetID().toInt();
    bookmark->IsGoogleDrawCAD = TCaDrawSetting::GetInstance().GetIsGoogleDrawCAD();
    bookmark->HasSnap = false;
    if (dialog.GetCreateSnap()) {
        QImage picture;
        FImageForm->DrawToBookMark(picture);
        const QString file = BookmarkJpgFile(FProject, bookmark);
        // JPEG has no alpha channel, hence RGB32. If the folder or the save fails, a partly
        // written file is removed and the unique_ptr discards the bookmark.
        if (!QDir().mkpath(BookmarkFolder(FProject)) || !picture.convertToFormat(QImage::Format_RGB32).save(file, "JPG")) {
            QFile::remove(file);
            MessageDlg(QStringLiteral("磁盘空间不足！保存失败！"), mtError, MsgDlgButtons({mbOK}));
            return;
        }
        bookmark->HasSnap = true;
        bookmark->ImageFile = file;
    }
    // release() ends the unique_ptr's ownership; from here on the list holds the bookmark.
    // Selecting the last row below relies on Add appending it.
    list->Add(item.release());
    list->SetModified(true);
    MarkModified();
    RebuildList();
    SelectRow(BookmarkListBox->count() - 1);
}

// Deletes without asking; both callers confirm first. The files go before list->Delete, because
// their names are read from the bookmark, which must not be used after it.
void TfrmBookmark::DeleteRow(int ARow)
{
    TCaBookmarkList* list = List();
    TCaBookmark* bookmark = BookmarkAt(ARow);
    if (!list || !bookmark)
        return;
    delete BookmarkListBox->takeItem(ARow);
    for (const QString& file : {BookmarkXmlFile(FProject, bookmark), BookmarkJpgFile(FProject, bookmark)})
        if (QFile::exists(file))
            QFile::remove(file);
    // ImageFile may name a picture other than the GUID-based one. When it is the same file, it is
    // already gone and the exists test skips it.
    if (!bookmark->ImageFile.isEmpty() && QFile::exists(bookmark->ImageFile))
        QFile::remove(bookmark->ImageFile);
    list->Delete(ARow);
    list->SetModified(true);
    MarkModified();
}

void TfrmBookmark::actBookmarkDeleteExecute()
{
    const int row = BookmarkListBox->currentRow();
    if (!BookmarkAt(row))
        return;
    if (MessageDlg(QStringLiteral("是否要删除选中的书签？删除后将不能恢复！"), mtConfirmation, MsgDlgButtons({mbYes, mbNo}))
        != mrYes)
        return;
    DeleteRow(row);
}

void TfrmBookmark::actBookmarkPropertiesExecute()
{
    const int row = BookmarkListBox->currentRow();
    TCaBookmark* bookmark = BookmarkAt(row);
    if (!bookmark)
        return;
    QInputDialog input(this);
    input.setObjectName(QStringLiteral("frmBookmarkRename"));
    input.setWindowTitle(QStringLiteral("修改书签名称"));
    input.setLabelText(QStringLiteral("请输入名称"));
    input.setTextValue(bookmark->GetName());
    input.setOkButtonText(QStringLiteral("确定"));
    input.setCancelButtonText(QStringLiteral("取消"));
    if (input.exec() == QDialog::Accepted) {
        bookmark->SetName(Trim(input.textValue()));
        if (TCaBookmarkList* list = List())
            list->SetModified(true);
        bookmark->SetModified(true);
        MarkModified();
    }
    // Rereads the name from the bookmark, so the row shows the trimmed text.
    RebuildList();
    SelectRow(row);
}

void TfrmBookmark::MoveSelected(int ADelta)
{
    TCaBookmarkList* list = List();
    const int row = BookmarkListBox->currentRow();
    const int target = row + ADelta;
    if (!list || !BookmarkAt(row) || target < 0 || target >= list->Count())
        return;
    list->Move(row, target);
    // Taking the row out first makes target the final position in both directions: in A B C,
    // moving A from 0 to 1 leaves B C and then gives B A C.
    BookmarkListBox->insertItem(target, BookmarkListBox->takeItem(row));
    SelectRow(target);
    list->SetModified(true);
    MarkModified();
}

void TfrmBookmark::actBookmarkFindExecute()
{
    TfrmBookmarkFind dialog(this);
    dialog.SetDoc(FProject);
    if (dialog.exec() != QDialog::Accepted)
        return;
    TCaBookmark* bookmark = dialog.GetBookmark();
    if (!bookmark)
        return;
    if (FImageForm)
        FImageForm->LoadBookMark(bookmark);
    // The dialog answers a bookmark, not a row, so the row is looked up by its text. MatchExactly
    // keeps "A1" from also hitting "A10".
    const QList<QListWidgetItem*> rows = BookmarkListBox->findItems(bookmark->GetName(), Qt::MatchExactly);
    if (!rows.isEmpty())
        SelectRow(BookmarkListBox->row(rows.constFirst()));
}

// Also reached by a click on a row's camera. The HasSnap test is needed because
// ActionManagerUpdate enables the action for any selected row.
void TfrmBookmark::actShotExecute()
{
    TCaBookmark* bookmark = BookmarkAt(BookmarkListBox->currentRow());
    if (!bookmark || !bookmark->HasSnap)
        return;
    // The stored path is tried first. When it is empty or its file is gone, for example after the
    // project folder moved, the name is built from the project's present path.
    QString file = bookmark->ImageFile;
    if (file.isEmpty() || !QFile::exists(file))
        file = BookmarkJpgFile(FProject, bookmark);
    if (!QFile::exists(file))
        return;
    TfrmBookmarkCapture dialog(this);
    if (dialog.LoadPicture(file))
        dialog.exec();
}

// Opens the bookmark in the view. If that fails, deletion is offered only when no page of the
// project has the bookmark's BluePrintID; a failure with the page still there ends quietly.
void TfrmBookmark::BookmarkListBoxDblClick()
{
    const int row = BookmarkListBox->currentRow();
    TCaBookmark* bookmark = BookmarkAt(row);
    if (!bookmark || !FImageForm)
        return;
    if (FImageForm->LoadBookMark(bookmark))
        return;
    auto* pages = FProject ? dynamic_cast<TCaBluePrintList*>(FProject->GetBluePrintList()) : nullptr;
    bool pageFound = false;
    // Stopping at the first match matters, as a later page would overwrite pageFound.
    for (int i = 0; pages && i < pages->Count() && !pageFound; ++i)
        if (auto* page = dynamic_cast<TCaBluePrint*>(pages->GetItem(i)))
            pageFound = page->GetID().toInt() == bookmark->BluePrintID;
    if (pageFound)
        return;
    if (MessageDlg(QStringLiteral("书签对应的图纸已不存在，是否要删除选中的书签？删除后将不能恢复！"), mtConfirmation,
                   MsgDlgButtons({mbYes, mbNo}))
        == mrYes)
        DeleteRow(row);
}

bool TfrmBookmark::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    if (AWatched == BookmarkListBox->viewport() && AEvent->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(AEvent);
        const QPoint at = mouse->position().toPoint();
        // A press below the last row finds no item, which gives row -1 and so no bookmark.
        const int row = BookmarkListBox->row(BookmarkListBox->itemAt(at));
        TCaBookmark* bookmark = BookmarkAt(row);
        // With FShotRight at 198, x from 182 to 198 counts as a hit.
        if (bookmark && bookmark->HasSnap && at.x() >= FShotRight - IconSize && at.x() <= FShotRight) {
            SelectRow(row);
            // trigger() does nothing on a disabled action, so the states must be current. A row
            // that was already selected raises no selection signal to do this.
            ActionManagerUpdate();
            actShot->trigger();
            // Answering true keeps the press from the list, which is why the row is selected by
            // hand above.
            return true;
        }
    }
    return QWidget::eventFilter(AWatched, AEvent);
}
