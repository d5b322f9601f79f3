#pragma once
// The base of the project component and the template component: the template link, the
// made-from-library flag, the storage folder, descriptive properties kept in parameters, and
// the rules that tie laying, trench, install height, default quantity and parasitic hosts to
// parameter values.
#include "BusiModel/components/unCaBaseComponent.h"
#include "BusiModel/foundation/unCaStorage.h"
#include <atomic>

struct ICaTemplateParamList;
class TBitmap32;

class TCaBasePrjComp : public TCaBaseComponent, public ICaLoadSavePath {
    Q_GADGET
    CA_CLASS(TCaBasePrjComp, TCaBaseComponent)
    Q_PROPERTY(QString Description READ GetDescription WRITE SetDescription)
    Q_PROPERTY(QString Notes READ GetNotes WRITE SetNotes)
    Q_PROPERTY(QString CompModel READ GetCompModel WRITE SetCompModel)
    Q_PROPERTY(QString InstallHeight READ GetInstallHeight WRITE SetInstallHeight)
    Q_PROPERTY(QString InstallPosition READ GetInstallPosition WRITE SetInstallPosition)
    Q_PROPERTY(bool FromSysComp READ GetFromSysComp WRITE SetFromSysComp)
    Q_PROPERTY(QString TemplateGUID READ GetTemplateGUID WRITE SetTemplateGUID)
    Q_PROPERTY(qint32 DigitizerColor READ GetDigitizerColor WRITE SetDigitizerColor)
    Q_PROPERTY(QString CompSpec READ GetCompSpec WRITE SetCompSpec)
    Q_PROPERTY(QString CompCategory READ GetCompCategory WRITE SetCompCategory)
    Q_PROPERTY(QString CompSubClass READ GetCompSubClass WRITE SetCompSubClass)
    Q_PROPERTY(QString Floor READ GetFloor)
    Q_PROPERTY(bool IsOutLay READ GetIsOutLay)

public:
    TCaBasePrjComp() = default;

    // From a project or template component also CopySrcID (the source's ID), the component
    // code, the direction, the template GUID and the from-library flag.
    void Assign(const TObject* Src) override;
    bool Equals(const TObject* Item) const override;
    // True without owner or when the owner is no project or template component.
    bool IsRootComp() const override;

    virtual QString GetCompModel() const;
    virtual void SetCompModel(const QString& Value);
    virtual QString GetNotes() const;
    virtual void SetNotes(const QString& Value);
    virtual QString GetInstallHeight() const;
    virtual void SetInstallHeight(const QString& Value);
    virtual QString GetInstallPosition() const;
    virtual void SetInstallPosition(const QString& Value);
    virtual QString GetDescription() const;
    virtual void SetDescription(const QString& Value);
    QString GetCompSpec() const override { return QString(); }
    virtual void SetCompSpec(const QString&) { }
    virtual QString GetCompCategory() const { return QString(); }
    virtual void SetCompCategory(const QString&) { }
    virtual QString GetCompSubClass() const { return QString(); }
    virtual void SetCompSubClass(const QString&) { }
    virtual QString GetFloor() const { return QString(); }
    virtual bool GetFromSysComp() const { return FFromSysComp; }
    void SetFromSysComp(bool Value) { FFromSysComp = Value; }
    QString GetTemplateGUID() const { return FTemplateGUID; }
    void SetTemplateGUID(const QString& Value) { FTemplateGUID = Value; }
    // Sets the name field when it differs (case counts), nothing else.
    virtual void UpdateCompName(const QString& AName);
    virtual TCaBasePrjComp* GetTempComp() { return this; }
    // Exposed laying: the laying method (the owner's when the own is empty) is one of the
    // open ones, unless the conduit is a metal flexible hose.
    virtual bool GetIsOutLay() const;
    // Applies the input parameters of a new component type to this component and its
    // sub-components by template GUID, then calculates.
    virtual void UpdateAllSysInputParam(ICaTemplateParamList* AParamList);
    // Takes over the IsChecked flags of the parameters with the same codes.
    virtual void UpdateParamList(const QList<TObject*>& AParams);
    // The low 32 bits of the integer text of "图形颜色"; 0 when it is no integer.
    virtual qint32 GetDigitizerColor() const;
    virtual void SetDigitizerColor(qint32 Value);
    // The project folder + "构件库/" under a project, else the first owner's folder; kept once
    // found.
    QString GetLoadSavePath() override;
    virtual bool CanEditCompName() const { return true; }
    virtual bool CanEditCompLoop() const { return true; }
    virtual bool CanEditLocation() const { return true; }
    // The candidate is a line component of one of the host categories.
    virtual bool CanParasitic(TObject* AHost) const;
    virtual TObject* GetHostComponent() const { return nullptr; }
    // "吸顶" and "吊顶" set the install height from the current blueprint's floor height.
    virtual void NotifyUpdateInstallPosHeight(const QString& AInstallPos);
    virtual void NotifyResetTrenchesExpr();

    // A new template GUID for this component and every sub-component.
    void GenerateTemplateGUID();
    TCaBasePrjComp* GetSubCompByTemplateGUID(const QString& AGUID) const;
    // The quantity expression and unit by digitizer type.
    void SetDefaultParamQty();
    // Adds "过路盒" (a count, 0) to a conduit's own parameters that lack it.
    void AddPassingBoxParam();
    void UpgradeFor3_0_0();

protected:
    QString ParamExpr(const QString& ACode) const;
    void SetParam(const QString& ACode, const QString& AExpr);

    QString FLoadSavePath;

private:
    QString FTemplateGUID;
    bool FFromSysComp = false;

public:
    // --- The icon components of this template draw (unCaComponentKinds.cpp) ---
    // Kept with the picture generation (unCaComponentImageFile.h) it was read at, so that the
    // drawing threads read it without a lock while no picture changed.
    struct TIconReading {
        std::atomic<quint64> Generation{0};
        std::atomic<TBitmap32*> Icon{nullptr};
    };
    TIconReading& IconReading() const { return FIconReading; }

private:
    mutable TIconReading FIconReading;
};

// The install height that "吸顶" (the floor height) and "吊顶" (500 below it) give on the floor
// of the project's current blueprint, as millimetre text; false for any other position and
// without a floor.
bool InstallHeightForPosition(TObject* AProject, const QString& AInstallPos, QString& AHeight);
