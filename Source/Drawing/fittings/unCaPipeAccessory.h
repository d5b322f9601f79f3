#pragma once
// Fitting records and the generator that turns each into a drawn component of the project:
// it finds or makes the fitting's component set, makes the component with its section and
// point shape on the blueprint, and keeps the per-blueprint history of what a run made.
#include "BusiModel/foundation/unObject.h"
#include <QByteArray>
#include <QString>
#include <QStringList>

class TCaBluePrint;
class TCaComponent;
class TCaComponentSet;
class TCaImageMediator;
class TCaProject;
class TCaComponentStore;

// The generation history of a page: one component ID path a line ("\n" after each).
QByteArray DisposeHistoryBytes(const QStringList& AIDPaths);
// The ID paths of a history file: each line trimmed, empty lines skipped.
QStringList ReadDisposeHistory(const QByteArray& ABytes);

class TCaPipeAccessory : public TObject {
public:
    CA_CLASS(TCaPipeAccessory, TObject)
    QString GetCrossType() const { return FCrossType; }
    void SetCrossType(const QString& Value) { FCrossType = Value; }
    double GetX() const { return FX; }
    void SetX(double Value) { FX = Value; }
    double GetY() const { return FY; }
    void SetY(double Value) { FY = Value; }
    TCaComponent* GetOwnerComp() const { return FOwnerComp; }
    void SetOwnerComp(TCaComponent* Value) { FOwnerComp = Value; }
    QString GetMaterial() const { return FMaterial; }
    void SetMaterial(const QString& Value) { FMaterial = Value; }
    QString GetStandard() const { return FStandard; }
    void SetStandard(const QString& Value) { FStandard = Value; }
    // CrossType + " " + Material + " " + "DN" + Standard.
    QString FullName() const;

private:
    QString FCrossType;
    double FX = 0;
    double FY = 0;
    TCaComponent* FOwnerComp = nullptr;
    QString FMaterial;
    QString FStandard;
};

class TCaPipAccessoryGenerator : public TObject {
public:
    CA_CLASS(TCaPipAccessoryGenerator, TObject)
    TCaPipAccessoryGenerator();
    void SetImageMediator(TCaImageMediator* Value) { FImageMediator = Value; }
    TCaImageMediator* GetImageMediator() const { return FImageMediator; }
    // name=value: the kind and its pattern library set.
    const QStringList& NameList() const { return FNameList; }

    // The component of one record, made on the blueprint; none when no set is found or the
    // point cannot be placed (nothing is left behind then).
    TCaComponent* GeneratePipeAccessory(TCaBluePrint* ABluePrint, TCaPipeAccessory* ARecord, bool ALoopFromPipe);
    TCaComponentSet* GetComponentSet(TCaPipeAccessory* ARecord, int ADirect);
    TCaComponentSet* CreateCompSetByPattern(const QString& AFullName, TCaPipeAccessory* ARecord, int ADirect);
    // The project of the controller; none without one.
    TCaProject* Project() const;
    // The component library whose sets fittings are copied from; none until one is given.
    TCaComponentStore* ComponentStore = nullptr;

private:
    TCaImageMediator* FImageMediator = nullptr;
    QStringList FNameList;
};
