#pragma once
// Stand-ins for the classes of the component and summary subsystems that the rule libraries
// ask for by class name: the names are the real ones, the behaviour only what the rules read.
#include "BusiModel/foundation/unBaseDataView.h"
#include "BusiModel/foundation/unCaBaseItem.h"
#include "BusiModel/expressions/unCaCalcGlobals.h"
#include <QList>

class TCaCompParam : public TCaBaseItem, public ICaCheckErr {
    Q_GADGET
    CA_CLASS(TCaCompParam, TCaBaseItem)
    Q_PROPERTY(QString Units READ GetUnits WRITE SetUnits)
public:
    QString GetUnits() const { return FUnits; }
    void SetUnits(const QString& v) { FUnits = v; }
    TObject* GetObject() override { return this; }
    TCaCalcError ErrType() override { return FErr; }
    QString ErrString() override { return CalcErrorText(FErr); }
    QString ErrProp() override { return QString(); }
    TCaCalcError FErr = ceCorrect;

private:
    QString FUnits;
};

class TCaDigitizerParam : public TCaCompParam {
    Q_GADGET
    CA_CLASS(TCaDigitizerParam, TCaCompParam)
};

// A parameter class of another library derived from the parameter.
class TCaTestDerivedParam : public TCaCompParam {
    Q_GADGET
    CA_CLASS(TCaTestDerivedParam, TCaCompParam)
};

class TCaSectionShapeParam : public TCaBaseItem {
    Q_GADGET
    CA_CLASS(TCaSectionShapeParam, TCaBaseItem)
};

class TCaSectionShapeDigitizerParam : public TCaSectionShapeParam {
    Q_GADGET
    CA_CLASS(TCaSectionShapeDigitizerParam, TCaSectionShapeParam)
};

class TCaCalcCorrectRow : public TCaBaseItem, public ICaCalcCorrect {
    Q_GADGET
    CA_CLASS(TCaCalcCorrectRow, TCaBaseItem)
public:
    bool GetCalcCorrect() const override { return FCorrect; }
    bool FCorrect = true;
};

class TCaSubTotalViewItem : public TCaCalcCorrectRow {
    Q_GADGET
    CA_CLASS(TCaSubTotalViewItem, TCaCalcCorrectRow)
};

class TCaSummaryViewItem : public TCaCalcCorrectRow {
    Q_GADGET
    CA_CLASS(TCaSummaryViewItem, TCaCalcCorrectRow)
};

class TCaSummaryReportViewItem : public TCaCalcCorrectRow {
    Q_GADGET
    CA_CLASS(TCaSummaryReportViewItem, TCaCalcCorrectRow)
};

// A grid with one title row; its provider answers the row objects it is given.
class TTestGrid : public IZephraGrid, public IZephraDataProvider {
public:
    int RawToProviderRow(int ARow) const override { return ARow - 1; }
    bool GetCellCanEdit(int, int) const override { return FCanEdit; }
    int Col() const override { return FCol; }
    int Row() const override { return FRow; }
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
    int FCol = -1;
    int FRow = -1;
};
