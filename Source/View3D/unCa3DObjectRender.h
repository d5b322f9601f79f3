#pragma once
// The renderers that turn one component into scene objects under the viewer's container, the
// registry of their classes and the one shared instance of each.
#include "BusiModel/foundation/unClassRegistry.h"
#include "View3D/un3DScene.h"
#include <QString>
#include <memory>
#include <vector>

class TCaComponent;
class TCaBaseShape;
class TCaBluePrint;
struct ICaBluePrint;

enum TRenderType : quint8 { rtBluePrint, rtSelectedShape, rtTotal };

class TCaBase3DObjectRender : public TObject {
    CA_CLASS(TCaBase3DObjectRender, TObject)
    CA_ABSTRACT(TCaBase3DObjectRender)
public:
    double FScale = 1;
    TCaComponent* FComp = nullptr;
    TCaBaseShape* FShape = nullptr;
    ICaBluePrint* IBluePrint = nullptr;
    T3DMaterialLibrary* FMaterial = nullptr;
    T3DObject* FContainer = nullptr;

    // Renders one component below the container; anything but a component is ignored.
    virtual void Render3DObject(TObject* CompObj, T3DObject* Container, ICaBluePrint* ABluePrint, T3DMaterialLibrary* AMaterial);

    virtual T3DObject* CreateSceneObject(T3DObject*) { return nullptr; }
    virtual void SetPosition(T3DObject*) { }
    virtual void BuildGeometry(T3DObject*) { }
    virtual void SetDirection(T3DObject*) { }
    virtual void SetAppearance(T3DObject* SceneObject);
    virtual QString GetHintText() const;
    virtual void FindShape();

    // --- Helpers the renderers share --------------------------------------------------------
    static double ToSceneUnits(double v) { return v / 50; }
    double GetInstallHeight() const;
    double GetStartElevation() const;
    double GetEndElevation() const;
    double GetParentHeight() const;
    T3DColor GetTemplateColor() const;
    static double GetSegmentAngle(double X1, double Y1, double X2, double Y2);
    T3DFlatText* CreateLabel(const QString& Text, double X, double Y, double Z, const T3DColor& Colour);
    QString GetLabelTemplate() const;
    QString GetLabelParamText(const QString& Code) const;
    QString GetSegmentLabel(int P1, int P2) const;
    QString GetVerticalLabel() const;

    // The calculated result of the component's parameter; empty without it.
    static QString ParamResult(const TCaComponent* AComp, const QString& ACode);
    // The factor from the parameter's unit to "mm" (1 without the parameter or the exchanger).
    static double UnitToMm(const TCaComponent* AComp, const QString& ACode);
    static T3DColor FromWindowsColor(qint32 AColor);

protected:
    // FindShape, tag, position, direction, geometry and appearance of the object made.
    void BuildObject(T3DObject* AObj);
    // A parameter's result as a number in millimetres turned into scene units; 0 when not one.
    double SceneHeight(const QString& ACode) const;
};

// The renderer classes by class name, in ordinal order of the names.
class TCa3DObjectRenderFactory : public TClassRegistry<TCaBase3DObjectRender> {
public:
    static TCa3DObjectRenderFactory& GetInstance();
    QString GetClassKey(const QString& AClassName) const override { return AClassName; }
    const TClassRef* GetClassByIndex(int Index) const { return GetClass(Index); }
};

// One instance of every class registered when the list was first asked for.
class TCa3DObjectRenderList {
public:
    static TCa3DObjectRenderList& GetInstance();
    TCaBase3DObjectRender* GetRender(const QString& AClassName) const;
    int Count() const { return int(FItems.size()); }

private:
    TCa3DObjectRenderList();
    std::vector<std::unique_ptr<TCaBase3DObjectRender>> FItems;
};

// Registers the renderers of the 3D view with the factory.
void RegisterView3DClasses();
