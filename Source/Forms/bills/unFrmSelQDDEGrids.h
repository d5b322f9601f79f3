#pragma once
// The workbench's grids over plain data views: how one is made and rebound.
#include <QList>
#include <initializer_list>
#include <tuple>
#include <vector>

class QString;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;
class TCaSelQDDESummaryView;
class TObject;
class TPlainDataView;
class TZephraDataProvider;
class TZephraGrid;

struct TColumnDef {
    const char* Field;
    const char* Title;
    int Width;
    bool ReadOnly;
    bool Hidden;
};

// A grid of the given columns linked to the provider and view; the display colour rules apply.
TZephraGrid* NewProviderGrid(QWidget* AParent, const char* AName, TZephraDataProvider& AProvider, TPlainDataView& AView,
                             std::initializer_list<TColumnDef> AColumns);
// Gives the view its data object, binds the provider and redraws the grid.
void Rebind(TZephraGrid* AGrid, TZephraDataProvider& AProvider, TPlainDataView& AView, TObject* AData);
// The grids a window links to its views; they go with the window's children, after the
// views, so they are unlinked first.
using TGridLinks = std::vector<std::tuple<TZephraGrid*, TZephraDataProvider*, TPlainDataView*>>;
void UnlinkGrids(const TGridLinks& ALinks);
// The items keep their unit as "Units"; the grids title it "Unit" (a provider's text handler).
void UnitText(TZephraDataProvider* AProvider, int ARow, const QString& AField, QString& AValue, int& ACode);
// Fills the tree with the rows of the summary view, expanded; ARowItems gets each row's item in
// row order.
void FillSummaryViewTree(QTreeWidget* ATree, TCaSelQDDESummaryView& AView, QList<QTreeWidgetItem*>& ARowItems);
