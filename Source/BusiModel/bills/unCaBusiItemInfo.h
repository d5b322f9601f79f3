#pragma once
// The fixed table of business classes: for each class name its display name, its prefix code
// and the class of the items it holds. Holders find their item creator's class through it;
// the precision settings show class names in Chinese with it.
#include "BusiModel/foundation/unObject.h"
#include <memory>
#include <vector>

class TCaBusiItemInfo : public TObject {
    Q_GADGET
    CA_CLASS(TCaBusiItemInfo, TObject)
    Q_PROPERTY(QString ClsName READ GetClsName WRITE SetClsName)
    Q_PROPERTY(QString PrefixCode READ GetPrefixCode WRITE SetPrefixCode)
    Q_PROPERTY(QString ChineseName READ GetChineseName WRITE SetChineseName)
    Q_PROPERTY(QString ChildClsName READ GetChildClsName WRITE SetChildClsName)
    Q_PROPERTY(QString BasePriceCode READ GetBasePriceCode WRITE SetBasePriceCode)

public:
    QString GetClsName() const { return FClsName; }
    void SetClsName(const QString& Value) { FClsName = Value; }
    QString GetPrefixCode() const { return FPrefixCode; }
    void SetPrefixCode(const QString& Value) { FPrefixCode = Value; }
    QString GetChineseName() const { return FChineseName; }
    void SetChineseName(const QString& Value) { FChineseName = Value; }
    QString GetChildClsName() const { return FChildClsName; }
    void SetChildClsName(const QString& Value) { FChildClsName = Value; }
    QString GetBasePriceCode() const { return FBasePriceCode; }
    void SetBasePriceCode(const QString& Value) { FBasePriceCode = Value; }

private:
    QString FClsName;
    QString FPrefixCode;
    QString FChineseName;
    QString FChildClsName;
    QString FBasePriceCode;
};

class TCaSysBusiItemInfo : public TObject {
    CA_CLASS(TCaSysBusiItemInfo, TObject)

public:
    TCaSysBusiItemInfo() = default;
    ~TCaSysBusiItemInfo() override = default;
    TCaSysBusiItemInfo(const TCaSysBusiItemInfo&) = delete;
    TCaSysBusiItemInfo& operator=(const TCaSysBusiItemInfo&) = delete;

    virtual std::unique_ptr<TCaBusiItemInfo> NewItem() const { return std::make_unique<TCaBusiItemInfo>(); }

    // Empties the table, then fills it with the program's nine rows in their order.
    void InitSysData();
    int Count() const { return int(FItems.size()); }
    // None outside the range.
    TCaBusiItemInfo* GetItem(int AIndex) const;
    // The first row of the class name (ASCII case ignored); none when there is none.
    TCaBusiItemInfo* IndexOf(const QString& AClsName) const;
    // The row of the child class of the row of AClsName; none when either is missing.
    TCaBusiItemInfo* GetChildBusiInfo(const QString& AClsName) const;
    void Clear() { FItems.clear(); }

private:
    std::vector<std::unique_ptr<TCaBusiItemInfo>> FItems;
};

// Made and filled by start-up before any project item exists, freed at shut-down.
extern std::unique_ptr<TCaSysBusiItemInfo> SysBusiItemInfo;
