#pragma once
// What the check panels share: their captioned panes, the page tree of the pages that qualify,
// the row numbers of their grids and the observer's turn.
#include <functional>

class QString;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;
class TBaseDataView;
class TCaBluePrint;
class TCaBluePrintList;
class TCaProject;
class TObject;
class TZephraDataProvider;
class TZephraGrid;

namespace checkpanels {

TCaBluePrintList* PagesOf(TCaProject* AProject);
// The name of the project's current page; empty without one.
QString CurrentPageName(TCaProject* AProject);
// A pane of a panel: its caption bar over the content, which it takes.
QWidget* CaptionedPane(const QString& ACaption, QWidget* AContent, QWidget* AParent);
// The provider's "Index" is the row number counted from 1.
void ShowRowNumbers(TZephraDataProvider* AProvider);
// The same, and the field "Name" APrefix followed by the row number while there are rows.
void ShowNumberedNames(TZephraDataProvider* AProvider, const QString& APrefix);
// The view bound to AList (none: nothing) and the grid shown anew.
void BindGrid(TBaseDataView* AView, TZephraDataProvider* AProvider, TZephraGrid* AGrid, TObject* AList);
// A node under AParent (top level for none) per page of the list, in order, that passes;
// answers the first one named like ACurrentName (letter case aside), else the first node.
QTreeWidgetItem* AddPageNodes(QTreeWidget* ATree, QTreeWidgetItem* AParent, TCaBluePrintList* APages,
                              const std::function<bool(TCaBluePrint*)>& APasses, const QString& ACurrentName);
// The observer's turn: a hidden panel only marks that it needs a refresh; a shown one clears the
// mark and answers whether its project is modified, so that it may check again.
bool ObserverTurn(const QWidget* APanel, bool& ANeedRefresh, const TCaProject* AProject);

} // namespace checkpanels
