#pragma once
// The parameters of the group "图形信息": numeric ones read the component's drawn sections at
// every use (never settable), and a new drawing type turns the graphics of the component's
// shapes into that kind. Stored as a CP element with "ParamType" "TCaDigitizerParam".
#include "BusiModel/components/unCaCompParam.h"
#include "BusiModel/geometry/unCaShapeComponentIntf.h"
#include <vector>

class TCaSectionShapeList;

class TCaDigitizerParam : public TCaCompParam {
    Q_GADGET
    CA_CLASS(TCaDigitizerParam, TCaCompParam)
public:
    // The counterpart in the destination project; none when AddObj is given and is no
    // digitizer parameter.
    TObject* AddToProject(TObject* DstProject, TObject* ADstOwner, TObject* AddObj) override;
    // Numeric: the measured value of the section list's property named by DigitizerCode;
    // empty outside a project component.
    QString GetParamExpr() const override;
    // Whether GetParamExpr gives a number or nothing, known without measuring the sections: true
    // for the measured totals of a plain section list. The adjust expressions that reading the
    // total calculates on the way are calculated as reading it would, so that nothing but the
    // text itself is left out. AKinds, when given, keeps the kinds of the sections for the other
    // measured parameters of the same component asked in one go (empty at first).
    bool TextIsMeasuredNumber(std::vector<TDigitizerType>* AKinds = nullptr) const;
    // Ignored for numeric parameters; a drawing type is applied to the shapes.
    void SetParamExpr(const QString& Value) override;
    double GetParamValue() override;
    void SetParamValue(double) override { }
    QString GetParamResult() override;
    bool GetParamResultValue(double& AValue) override;
    void SetParamResult(const QString&) override { }
    QString GetUnits() const override;

private:
    TCaSectionShapeList* SectionList() const;
    void ApplyDigitizerType();
};
