/*
 * Stands in for both a grid and its data provider in one object, so a test can drive code that
 * goes from a grid's current cell to the object behind the row. The test fills FRows and sets the
 * public fields, and the getters answer from them. The remaining provider calls do nothing and
 * answer 0 or false.
 */
#pragma once
#include "BusiModel/foundation/unBaseDataView.h"
#include <QList>

// A grid with one title row; its provider answers the row objects it is given.
class TTestGrid : public IZephraGrid, public IZephraDataProvider {
public:
    // Raw row 1 is provider row 0; the title row 0 becomes -1, for which GetRowDataObj answers
    // null.
    int RawToProviderRow(int ARow) const override { return ARow - 1; }
    bool GetCellCanEdit(int, int) const override { return FCanEdit; }
    int Col() const override { return FCol; }
    int Row() const override { return FRow; }
    // The getter is const but the provider it hands out is not, hence the cast.
    IZephraDataProvider* GetProvider() const override { return FNoProvider ? nullptr : const_cast<TTestGrid*>(this); }

    TObject* GetRowDataObj(int ARow) override { return ARow >= 0 && ARow < FRows.size() ? FRows[ARow] : nullptr; }
    int GetText(int, const QString&, QString&) override { return 0; }
    int GetEditText(int, const QString&, QString&) override { return 0; }
    int SetEditText(int, const QString&, const QString&) override { return 0; }
    int GetEditMask(int, const QString&, QString&) override { return 0; }
    int GetRowCount() override { return int(FRows.size()); }
    int Add(int, TObject*) override { return 0; }
    int Delete(int) override { return 0; }
    int GetRowDataObjLayer(int) override { return 0; }
    bool GetSelected(int) override { return false; }
    int SetSelected(int, bool) override { return 0; }
    int GetExpanded(int) override { return 0; }
    int SetExpanded(int, int) override { return 0; }
    int RefreshView() override { return 0; }
    int DataBind() override { return 0; }
    int SetIZephraComponentView(IZephraComponentView*) override { return 0; }
    int LoadProviderData(const QString&) override { return 0; }
    int SaveProviderData(const QString&) override { return 0; }

    QList<TObject*> FRows;
    bool FCanEdit = true;
    bool FNoProvider = false;
    // -1 stands for no current column, as FRow does for rows.
    int FCol = -1;
    int FRow = -1;
};
