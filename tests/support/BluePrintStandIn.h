#pragma once
#include <QHash>
// A blueprint list whose current blueprint stands on a floor of a given height, for the
// models that take install heights from the current floor.
#include "BusiModel/foundation/unCaProjectIntf.h"
#include <QStringList>

class TStandInFloor : public ICaFloor {
public:
    QString GetFloor() const override { return QStringLiteral("1"); }
    QString GetFloorName() const override { return QStringLiteral("1层"); }
    double GetHeight() const override { return Height; }
    qint32 GetNum() const override { return 1; }
    double Height = 3;
};

// A blueprint that answers its floor; nothing else is asked of it here. TBase makes it an item
// of a project where it must be found by ID path.
template <class TBase = TObject> class TStandInPageOf : public TBase, public ICaBluePrint {
public:
    double GetHorizontalScale() const override { return 1; }
    double GetVerticalScale() const override { return 1; }
    double UpdateToNewFileVer(double AVal, bool) const override { return AVal; }
    ICaFloor* GetFloor() const override { return Floor; }
    double GetFloorHeight() const override { return Floor ? Floor->GetHeight() : 0; }
    void SetHorizontalScale(double) override { }
    void SetVerticalScale(double) override { }
    bool IsHorizontalScaleSetted() const override { return true; }
    bool IsVerticalScaleSetted() const override { return true; }
    QString GetLengthUnits() const override { return QStringLiteral("mm"); }
    QString GetAreaUnits() const override { return QStringLiteral("m2"); }
    int GetPrecision() const override { return -2; }
    bool IsCAD() const override { return false; }
    TObject* GetCurShape() const override { return nullptr; }
    bool HasSelectedShape() const override { return false; }
    TObject* GetBaseShapeByLabelIdPath(const QString&) const override { return nullptr; }
    void BaseShapeAfterDeletePoint(TObject*) override { }
    QString GetPointLocation(TObject*, double) override { return QString(); }
    QString GetLocationAndCompName(double, double) override { return QString(); }
    bool GetCompRegionShapeList(TObject*, QStringList&) override { return false; }
    TStandInFloor* Floor = nullptr;
};
using TStandInPage = TStandInPageOf<>;

class TStandInPageList : public TObject, public ICaBluePrintList {
public:
    TObject* GetCurBluePrint() const override { return Current; }
    QStringList IDPathLstToNameLst(const QStringList& AIDPathLst) const override
    {
        QStringList names;
        for (const QString& path : AIDPathLst)
            if (Names.contains(path))
                names << Names.value(path);
        return names;
    }
    TObject* Current = nullptr;
    QHash<QString, QString> Names; // ID path -> blueprint name
};
