#pragma once
// Stand-ins for the classes of the component and summary subsystems that the rule libraries
// ask for by class name: the names are the real ones, the behaviour only what the rules read.
#include "TestGrid.h"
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
