#pragma once
// Finds the next row of a grid's data view whose business item's name holds a text and makes
// it the grid's current row. A panel keeps one locator for its grid for its lifetime.
#include "CommForm/unCaLocatorIntf.h"

class TBaseDataView;
class TZephraGrid;
struct IZephraDataProvider;

class TCaBaseLocator : public ICaLocator {
public:
    // Takes the grid's provider; conditions fdDown, foCursor, faPart.
    TCaBaseLocator(TZephraGrid* AGrid, TBaseDataView* ADataView);

    void Locate(const QString& Value) override;
    void ReSetCondition(TFindDirection AFindDirection, TFindOrigin AFindOrigin, TFindArea AFindArea) override;
    // Searches another view from now on; nullptr is ignored.
    void ChangeDataView(TBaseDataView* ADataView);

    TFindDirection FindDirection() const { return FFindDirection; }
    TFindOrigin FindOrigin() const { return FFindOrigin; }
    TFindArea FindArea() const { return FFindArea; }
    // Where the next step starts: a row, -1 from the top, -2 from the grid's current row.
    int Cursor() const { return FCursor; }

private:
    bool RowMatches(int ARow, const QString& AUpperText) const;
    int RowCount() const;
    void SelectRow(int ARow);
    void ExpandAllRows();
    void LocateDown(const QString& Value, const QString& AUpperText, bool ACurrentMatches);
    void LocateUp(const QString& Value, const QString& AUpperText, bool ACurrentMatches);
    // The step found nothing further: ask whether to search again from ARestartCursor (or say
    // that the whole list holds no match).
    void NoFurtherMatch(const QString& Value, bool ACurrentMatches, const QString& ACurrentQuestion, bool AWholeList,
                        int ARestartCursor);

    IZephraDataProvider* FzqProviderObject;
    TZephraGrid* FzqGridObject;
    TBaseDataView* FDataView;
    int FCursor = 0;
    TFindDirection FFindDirection = fdDown;
    TFindOrigin FFindOrigin = foCursor;
    TFindArea FFindArea = faPart;
};
