/*
 * Lets the user pick one of the project's bookmarks by typing part of its name. SetDoc supplies
 * the project and fills the list; after that, each change of the text runs Filter again, which
 * rebuilds the rows and FShown together. GetBookmark relies on those two having the same order.
 * The bookmarks are borrowed pointers, so the result must be used while the project still holds
 * them.
 */
#include "Shell/fmBookmarkFind.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/project/unCaBookmarkList.h"
#include "BusiModel/project/unCaProject.h"
#include "Drawing/controller/unCaBookmark.h"
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TfrmBookmarkFind::TfrmBookmarkFind(QWidget* AParent)
    : QDialog(AParent)
{
    setObjectName(QStringLiteral("frmBookmarkFind"));
    setWindowTitle(QStringLiteral("查找书签"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("名称："), this));
    edtName = new QLineEdit(this);
    edtName->setObjectName(QStringLiteral("edtName"));
    top->addWidget(edtName);
    layout->addLayout(top);
    lstBookmark = new QListWidget(this);
    lstBookmark->setObjectName(QStringLiteral("lstBookmark"));
    layout->addWidget(lstBookmark);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    btnOk = new QPushButton(QStringLiteral("确定"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnCancel = new QPushButton(QStringLiteral("取消"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);
    resize(300, 320);
    connect(edtName, &QLineEdit::textChanged, this, [this] { Filter(); });
    // Enter in the text field answers as "确定" does.
    connect(edtName, &QLineEdit::returnPressed, this, [this] { btnOkClick(); });
    connect(lstBookmark, &QListWidget::itemDoubleClicked, this, [this] { btnOkClick(); });
    connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmBookmarkFind::SetDoc(TCaProject* AProject)
{
    FProject = AProject;
    Filter();
}

TCaBookmark* TfrmBookmarkFind::GetBookmark() const
{
    // The current row alone does not count as a choice: a row can be current and yet deselected,
    // and then the answer is nullptr. The range check keeps the index valid for FShown.
    const int row = lstBookmark->currentRow();
    return row >= 0 && row < FShown.size() && lstBookmark->currentItem() && lstBookmark->currentItem()->isSelected()
               ? FShown.at(row)
               : nullptr;
}

void TfrmBookmarkFind::Filter()
{
    // An empty text is contained in every name, so an empty field lists all the bookmarks. Without
    // a project the loop does not run and the list stays empty.
    const QString text = Trim(edtName->text());
    lstBookmark->clear();
    FShown.clear();
    TCaBookmarkList* list = FProject ? FProject->GetBookmarkList() : nullptr;
    for (int i = 0; list && i < list->Count(); ++i) {
        auto* bookmark = dynamic_cast<TCaBookmark*>(list->GetBookmark(i));
        if (!bookmark || !bookmark->GetName().contains(text, Qt::CaseSensitive))
            continue;
        // Both appends must stay together and after the filter test, because row i of the list is
        // looked up as FShown[i].
        FShown << bookmark;
        lstBookmark->addItem(bookmark->GetName());
    }
    // Preselecting the first match lets Enter accept it straight after typing.
    if (lstBookmark->count() > 0)
        lstBookmark->setCurrentRow(0);
}

void TfrmBookmarkFind::btnOkClick()
{
    // The dialog stays open while nothing is chosen, so a caller that sees it accepted finds a
    // bookmark in GetBookmark.
    if (!GetBookmark()) {
        MessageDlg(QStringLiteral("请选择书签！"), mtInformation, MsgDlgButtons({mbOK}));
        return;
    }
    accept();
}
