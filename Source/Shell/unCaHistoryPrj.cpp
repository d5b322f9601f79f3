/*
 * Fills the recent-projects pane and runs the quick-access bar, two parts that share the work
 * directory reader's file handling but not their state. The pane is rebuilt from the reader's path
 * list whenever it is about to show, and a chosen entry is checked on disk before the open
 * callback runs. The bar replaces its actions by private buttons that mirror and trigger their
 * sources. Load and Save carry names, captions and visibility between those buttons and the XML
 * file through ReadQuickBarItems and WriteQuickBarItems.
 */
#include "Shell/unCaHistoryPrj.h"
#include "BusiModel/foundation/unCaWorkDirReader.h"
#include "BusiModel/foundation/unCaXMLDocFile.h"
#include "BusiModel/foundation/unCaXMLUtils.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "Shell/unCaActionManager.h"
#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QPointer>
#include <QToolBar>

std::unique_ptr<TCaHistoryPrj> HistoryPrj;
std::unique_ptr<TCaQuickBar> QuickBar;

namespace {

const QString QuickBarNode = QStringLiteral("QUICKBARLIST");
const QString ItemNode = QStringLiteral("Item");
const QString CaptionAttr = QStringLiteral("Caption");
const QString VisibleAttr = QStringLiteral("Visible");
// A bar button stands for the action it was made for.
const char* const SourceProperty = "caQuickBarSource";
const char* const MainFileProperty = "caMainFile";

// An action without the property is its own source, so callers can pass plain actions and bar
// buttons alike.
QAction* SourceOf(QAction* AButton)
{
    auto* source = qobject_cast<QAction*>(AButton->property(SourceProperty).value<QObject*>());
    return source ? source : AButton;
}

} // namespace

// --- The recent projects ---------------------------------------------------------------------------

void TCaHistoryPrj::InitData(QMenu* AMenu, QMenu* APane, TPrjDataOpenEvent AOpen)
{
    FMenu = AMenu;
    FPane = APane;
    FPrjDataOpen = std::move(AOpen);
    if (FMenu)
        QObject::connect(FMenu, &QMenu::aboutToShow, FMenu, [this] { RefillPane(); });
    // When menu and pane are the same object, one connection is enough; a second would fill it
    // twice.
    if (FPane && FPane != FMenu)
        QObject::connect(FPane, &QMenu::aboutToShow, FPane, [this] { RefillPane(); });
    if (FPane)
        QObject::connect(FPane, &QMenu::triggered, FPane, [this](QAction* AItem) {
            // The index is taken now and the opening queued, so the item is not needed after this
            // signal. With the pane as context, the queued call is dropped if the pane goes first.
            const int index = int(FPane->actions().indexOf(AItem));
            // The pane may be rebuilt (and the item freed) while the project opens.
            QMetaObject::invokeMethod(FPane, [this, index] { QuickAccessPrj(FPane, index); }, Qt::QueuedConnection);
        });
}

// "D:/Jobs/Tower/main.xml" gives "Tower"; a bare file name has no such part and gives an empty
// string.
QString TCaHistoryPrj::ShownName(const QString& AMainFile)
{
    return NormalizePathSeparators(AMainFile).section(QLatin1Char('/'), -2, -2);
}

void TCaHistoryPrj::RefillPane()
{
    if (!FPane)
        return;
    // The pane owns its items: clearing frees them.
    FPane->clear();
    if (!FNeedShowPrjs || !WorkDirReader)
        return;
    for (const QString& file : WorkDirReader->PrjPathList()) {
        QAction* item = FPane->addAction(ShownName(file));
        // The full path travels with the item because two projects in different places can show
        // the same folder name.
        item->setProperty(MainFileProperty, file);
        item->setToolTip(file);
    }
}

void TCaHistoryPrj::QuickAccessPrj(QObject* Sender, int AIndex)
{
    (void)Sender;
    if (!FCanOpen || !FPane || AIndex < 0 || AIndex >= FPane->actions().size())
        return;
    // A copy of the path is needed: RefillPane below frees the item it came from.
    const QString file = FPane->actions().at(AIndex)->property(MainFileProperty).toString();
    if (!QFileInfo(NormalizePathSeparators(file)).isFile()) {
        if (WorkDirReader)
            WorkDirReader->RemovePrjPath(file);
        MessageDlg(QStringLiteral("该文件不存在!"), mtInformation, MsgDlgButtons({mbOK}));
        RefillPane();
        return;
    }
    if (FPrjDataOpen) {
        const QString path = NormalizePathSeparators(file);
        // For "D:/Jobs/Tower/main.xml" the callback gets "D:/Jobs/Tower/", "Tower" and true.
        FPrjDataOpen(path.left(path.lastIndexOf(QLatin1Char('/')) + 1), ShownName(file), true);
    }
}

// --- The file's list -------------------------------------------------------------------------------

bool ReadQuickBarItems(const QString& AFile, QList<TQuickBarItem>& AItems, bool& AFound)
{
    // Both results are reset first, so a failed read leaves an empty list and AFound false, not
    // old values.
    AItems.clear();
    AFound = false;
    QDomDocument doc;
    if (!LoadXMLDocument(doc, AFile) || doc.documentElement().isNull())
        return false;
    const QDomElement list = FindXMLChildNode(doc.documentElement(), QuickBarNode);
    // A readable file without the list still returns true, with AFound false and no items; the
    // loop over a null element does not run.
    AFound = !list.isNull();
    for (QDomElement e = list.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        AItems.append({e.text(), e.attribute(CaptionAttr), XMLStrToBool(e.attribute(VisibleAttr))});
    return true;
}

bool WriteQuickBarItems(const QString& AFile, const QList<TQuickBarItem>& AItems)
{
    if (!QFileInfo(AFile).isFile())
        return false;
    QDomDocument doc;
    // A file that does not read is left for the user rather than replaced.
    if (!LoadXMLDocument(doc, AFile) || doc.documentElement().isNull())
        return false;
    QDomElement root = doc.documentElement();
    QDomElement list = FindXMLChildNode(root, QuickBarNode);
    if (list.isNull())
        list = root.appendChild(doc.createElement(QuickBarNode)).toElement();
    // The old entries go first, so the list ends up with exactly the given items in their order.
    while (list.hasChildNodes())
        list.removeChild(list.firstChild());
    for (const TQuickBarItem& item : AItems) {
        QDomElement e = doc.createElement(ItemNode);
        e.setAttribute(CaptionAttr, item.Caption);
        e.setAttribute(VisibleAttr, item.Visible ? QStringLiteral("true") : QStringLiteral("false"));
        e.appendChild(doc.createTextNode(item.Name));
        list.appendChild(e);
    }
    return SaveXMLDocument(doc, AFile, {CaptionAttr, VisibleAttr});
}

// --- The quick-access bar --------------------------------------------------------------------------

void TCaQuickBar::InitData(TCaActionManager* AdxBarMainger, QToolBar* AdxBar)
{
    FdxBarManager = AdxBarMainger;
    FQuickBar = AdxBar;
    if (!FQuickBar)
        return;
    // The actions are noted before clear takes them off the bar. Going through SourceOf keeps a
    // button from being wrapped in another button if the bar already holds some.
    const QList<QAction*> built = FQuickBar->actions();
    FQuickBar->clear();
    for (QAction* action : built)
        AddButton(SourceOf(action), action->isVisible());
    FQuickBar->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(FQuickBar, &QWidget::customContextMenuRequested, FQuickBar,
                     [this](const QPoint& APos) { ShowCustomizeMenu(APos); });
}

// Makes a button that follows its source's text, icon, tooltip and enabled state. Visibility is
// left out on purpose of the bar: a change of the source must not undo what the user chose to
// show. Clicking triggers the source, so whatever is connected to that action runs as from
// anywhere else.
QAction* TCaQuickBar::AddButton(QAction* ASource, bool AVisible)
{
    auto* button = new QAction(FQuickBar);
    button->setObjectName(ASource->objectName());
    button->setProperty(SourceProperty, QVariant::fromValue<QObject*>(ASource));
    const auto sync = [button, source = QPointer<QAction>(ASource)] {
        if (!source)
            return;
        button->setText(source->text());
        button->setIcon(source->icon());
        button->setToolTip(source->toolTip());
        button->setEnabled(source->isEnabled());
    };
    sync();
    // The button is the context object, so the link ends when Load deletes the button while the
    // source lives on.
    QObject::connect(ASource, &QAction::changed, button, sync);
    QObject::connect(button, &QAction::triggered, ASource, [source = QPointer<QAction>(ASource)] {
        if (source)
            source->trigger();
    });
    button->setVisible(AVisible);
    FQuickBar->addAction(button);
    return button;
}

void TCaQuickBar::ShowCustomizeMenu(const QPoint& APos)
{
    QMenu menu(FQuickBar);
    for (QAction* button : FQuickBar->actions()) {
        QAction* entry = menu.addAction(button->text());
        entry->setCheckable(true);
        // The check mark is set before connecting, so building the menu changes no button.
        entry->setChecked(button->isVisible());
        QObject::connect(entry, &QAction::toggled, button, &QAction::setVisible);
    }
    // The call returns when the menu closes, which is why the menu can live on the stack.
    menu.exec(FQuickBar->mapToGlobal(APos));
}

QList<TQuickBarItem> TCaQuickBar::Items() const
{
    QList<TQuickBarItem> items;
    if (!FQuickBar)
        return items;
    // The name comes from the source action, since Load looks actions up by it.
    for (QAction* button : FQuickBar->actions())
        items.append({SourceOf(button)->objectName(), button->text(), button->isVisible()});
    return items;
}

bool TCaQuickBar::SetItemVisible(const QString& AName, bool AVisible)
{
    if (!FQuickBar)
        return false;
    for (QAction* button : FQuickBar->actions())
        if (SourceOf(button)->objectName() == AName) {
            button->setVisible(AVisible);
            return true;
        }
    return false;
}

void TCaQuickBar::Load()
{
    if (!FQuickBar || !FdxBarManager)
        return;
    QList<TQuickBarItem> items;
    bool found = false;
    // Leaving before the bar is touched keeps the present buttons when the file or its list is
    // missing. A list that exists but is empty does empty the bar.
    if (!ReadQuickBarItems(TCaWorkDirReader::FileName(), items, found) || !found)
        return;
    const QList<QAction*> old = FQuickBar->actions();
    FQuickBar->clear();
    // Clearing the bar only takes the actions off it; the buttons are its children and would
    // otherwise stay until the bar goes.
    qDeleteAll(old);
    for (const TQuickBarItem& item : items)
        if (QAction* source = FdxBarManager->FindAction(item.Name))
            AddButton(source, item.Visible);
}

void TCaQuickBar::Save()
{
    if (FQuickBar)
        (void)WriteQuickBarItems(TCaWorkDirReader::FileName(), Items());
}
