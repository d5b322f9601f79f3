#pragma once
// The project survey: where the project is, who compiled the take-off and when, the client,
// designer and builder, a remark and the version class of the project file. Kept in a file
// of its own (GUID + ".xml") in the project's survey folder.
#include "BusiModel/foundation/unCaStorage.h"
#include <memory>

class TCaPrjSurvey : public TCaPersistentBaseItem, public ICaStorage {
    Q_GADGET
    CA_CLASS(TCaPrjSurvey, TCaPersistentBaseItem)
    Q_PROPERTY(QString PrjName READ GetPrjName WRITE SetPrjName)
    Q_PROPERTY(QString ListLib READ GetListLib)
    Q_PROPERTY(QString ResvLenLib READ GetResvLenLib)
    Q_PROPERTY(QString PrjAddress READ GetPrjAddress WRITE SetPrjAddress)
    Q_PROPERTY(QString BzCorp READ GetBzCorp WRITE SetBzCorp)
    Q_PROPERTY(QString BzMan READ GetBzMan WRITE SetBzMan)
    Q_PROPERTY(QString BzNo READ GetBzNo WRITE SetBzNo)
    Q_PROPERTY(double BzDate READ GetBzDate WRITE SetBzDate)
    Q_PROPERTY(QString JsCorp READ GetJsCorp WRITE SetJsCorp)
    Q_PROPERTY(QString Sjcorp READ GetSjcorp WRITE SetSjcorp)
    Q_PROPERTY(QString SgCorp READ GetSgCorp WRITE SetSgCorp)
    Q_PROPERTY(qint32 Floors READ GetFloors)
    Q_PROPERTY(qint32 BasementFloors READ GetBasementFloors)
    Q_PROPERTY(QString Remark READ GetRemark WRITE SetRemark)
    Q_PROPERTY(QString PrjType READ GetPrjType WRITE SetPrjType)
    Q_PROPERTY(QString GUID READ GetGUID)
    Q_PROPERTY(QString ParentID READ GetParentID WRITE SetParentID)

public:
    TCaPrjSurvey();
    ~TCaPrjSurvey() override;

    void SetOwner(TObject* AOwner) override;
    void Assign(const TObject* Src) override;
    bool Equals(const TObject* Item) const override;

    // ICaStorage
    bool IsModified() const override { return FStorageData->GetIsModified(); }
    void SetModified(bool Value) override { FStorageData->SetIsModified(Value); }
    QString GetStorageFileName() const override { return FStorageData->GetGUID() + QLatin1String(".xml"); }
    QString GetStorageNodeName() const override { return QStringLiteral("PRJSURVEY"); }
    // The storage operation's result: 0 saved, -1 not saved (the previous file stays).
    int SaveToFilePath(const QString& AFilePath) override;
    int LoadFromFile(const QString& AFileName) override;
    void BackUpFile(const QString& AFilePath) override;
    void RestoreFile(const QString& AFilePath) override;

    int WriteToStream(QIODevice* Stream) override;
    int StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child) override;
    QString GetElementName() const override { return QStringLiteral("PRJSURVEY"); }

    // Through the owning project; "" (and the name not set) without one.
    QString GetPrjName() const;
    void SetPrjName(const QString& Value);
    QString GetListLib() const;
    QString GetResvLenLib() const;
    qint32 GetFloors() const;
    qint32 GetBasementFloors() const;

    QString GetPrjAddress() const { return FPrjAddress; }
    void SetPrjAddress(const QString& Value) { FPrjAddress = Value; }
    QString GetBzCorp() const { return FBzCorp; }
    void SetBzCorp(const QString& Value) { FBzCorp = Value; }
    QString GetBzMan() const { return FBzMan; }
    void SetBzMan(const QString& Value) { FBzMan = Value; }
    QString GetBzNo() const { return FBzNo; }
    void SetBzNo(const QString& Value) { FBzNo = Value; }
    // Days since 1899-12-30, the fraction being the time of day (DateTimeToDays).
    double GetBzDate() const { return FBzDate; }
    void SetBzDate(double Value) { FBzDate = Value; }
    QString GetJsCorp() const { return FJsCorp; }
    void SetJsCorp(const QString& Value) { FJsCorp = Value; }
    QString GetSjcorp() const { return FSjCorp; }
    void SetSjcorp(const QString& Value) { FSjCorp = Value; }
    QString GetSgCorp() const { return FSgCorp; }
    void SetSgCorp(const QString& Value) { FSgCorp = Value; }
    QString GetRemark() const { return FRemark; }
    void SetRemark(const QString& Value) { FRemark = Value; }
    QString GetPrjType() const { return FPrjType; }
    void SetPrjType(const QString& Value) { FPrjType = Value; }
    QString GetGUID() const { return FStorageData->GetGUID(); }
    QString GetParentID() const { return FStorageData->GetParentID(); }
    void SetParentID(const QString& Value) { FStorageData->SetParentID(Value); }

    TCaStorageData* StorageData() const { return FStorageData.get(); }
    TCaStorageOper* StorageOper() const { return FStorageOper.get(); }

private:
    ICaProject* GetPrjIntf() const;
    void ReadOwnAttributes(const TCaSAXAttributes& Attrs);

    std::unique_ptr<TCaStorageOper> FStorageOper;
    std::unique_ptr<TCaStorageData> FStorageData;
    // The owning project, looked up on first use; dropped when the owner changes.
    mutable ICaProject* FPrjIntf = nullptr;
    QString FPrjAddress;
    QString FBzCorp;
    QString FBzMan;
    QString FBzNo;
    double FBzDate = 0;
    QString FJsCorp;
    QString FSjCorp;
    QString FSgCorp;
    QString FRemark;
    QString FPrjType;
};

// The version classes of the project file.
inline const QString PrjTypeFrom270 = QStringLiteral("V2.7.0版本及以后");
inline const QString PrjTypeBefore270 = QStringLiteral("V2.7.0版本以前");
