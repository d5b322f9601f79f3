#pragma once
// The configurations of one subclass of an automatic binding template: each pairs the
// conditions a component must meet with the bill item entries (and their quota entries)
// its summary then gets. The first configuration that holds decides.
#include "BusiModel/bills/unCaQDDEOwnedList.h"
#include "BusiModel/foundation/unCaPersistent.h"
#include "BusiModel/foundation/unCaQDDEMatchIntf.h"
#include <QDomElement>
#include <memory>

// What bill item and quota entries share: the number (kept apart from the base item's code),
// the adjustment coefficient, the unit and the sum item that gives the quantity.
class TCaQDDEEntry : public TCaPersistentBaseItem {
    Q_GADGET
    CA_CLASS(TCaQDDEEntry, TCaPersistentBaseItem)

public:
    QString GetDispCode() const override { return FDispCode; }
    void SetDispCode(const QString& Value) override { FDispCode = Value; }
    QString GetAdjCoefExpr() const { return FAdjCoefExpr; }
    void SetAdjCoefExpr(const QString& Value) { FAdjCoefExpr = Value; }
    QString GetUnits() const { return FUnits; }
    void SetUnits(const QString& Value) { FUnits = Value; }
    QString GetSumCode() const { return FSumCode; }
    void SetSumCode(const QString& Value) { FSumCode = Value; }

    void Assign(const TObject* Src) override;

protected:
    // The shared attributes present on the element, the number under ACodeAttr.
    void ReadEntryAttrs(const QDomElement& ANode, const QString& ACodeAttr);
    void SaveEntryAttrs(QDomElement& ANode, const QString& ACodeAttr) const;

private:
    QString FDispCode, FAdjCoefExpr, FUnits, FSumCode;
};

// A quota entry under a bill item entry (element "DE").
class TCaQDDEQuota : public TCaQDDEEntry {
    Q_GADGET
    CA_CLASS(TCaQDDEQuota, TCaQDDEEntry)

public:
    QString GetAdjustInfo() const { return FAdjustInfo; }
    void SetAdjustInfo(const QString& Value) { FAdjustInfo = Value; }
    QString GetMainEquipInfo() const { return FMainEquipInfo; }
    void SetMainEquipInfo(const QString& Value) { FMainEquipInfo = Value; }

    void Assign(const TObject* Src) override;
    // Absent attributes leave their fields as they were.
    int ReadFromXMLNode(const QDomElement& ANode) override;
    int SaveToXMLNode(QDomElement ANode) override;

private:
    QString FAdjustInfo, FMainEquipInfo;
};

// A bill item entry of a configuration (element "QD") with its quota entries.
class TCaQDDEListing : public TCaQDDEEntry, public TCaQDDEOwnedList<TCaQDDEQuota> {
    Q_GADGET
    CA_CLASS(TCaQDDEListing, TCaQDDEEntry)

public:
    QString GetQDinfo() const { return FQDinfo; }
    void SetQDinfo(const QString& Value) { FQDinfo = Value; }

    // Whether one of its quota entries has exactly that number.
    bool HasExistQuota(const QString& ACode) const;

    // Appends copies of the source's quota entries to those it holds.
    void Assign(const TObject* Src) override;
    int ReadFromXMLNode(const QDomElement& ANode) override;
    int SaveToXMLNode(QDomElement ANode) override;

private:
    QString FQDinfo;
};

// One condition on a characteristic of a component: an equality ("=" / "≠" with a value)
// or a range (a lower bound, an upper bound or both). Its child list is never filled.
class TCaQDDECondition : public TCaPersistentBaseItem, public TCaQDDEOwnedList<TObject> {
    Q_GADGET
    CA_CLASS(TCaQDDECondition, TCaPersistentBaseItem)

public:
    QString GetCharactType() const { return FCharactType; }
    void SetCharactType(const QString& Value) { FCharactType = Value; }
    QString GetEqualOper() const { return FEqualOper; }
    void SetEqualOper(const QString& Value) { FEqualOper = Value; }
    QString GetRangeOperDown() const { return FRangeOperDown; }
    void SetRangeOperDown(const QString& Value) { FRangeOperDown = Value; }
    QString GetRangeOperUp() const { return FRangeOperUp; }
    void SetRangeOperUp(const QString& Value) { FRangeOperUp = Value; }
    QString GetEqualValue() const { return FEqualValue; }
    void SetEqualValue(const QString& Value) { FEqualValue = Value; }
    QString GetRangeDown() const { return FRangeDown; }
    void SetRangeDown(const QString& Value) { FRangeDown = Value; }
    QString GetRangeUp() const { return FRangeUp; }
    void SetRangeUp(const QString& Value) { FRangeUp = Value; }

    bool MatchCompCharact(const ICaQDDEMatchComp* AComp) const;
    // True when a computed characteristic ("半周长(m)", "周长"...) applies to the component
    // and meets the condition.
    bool SpecialCompCharact(const ICaQDDEMatchComp* AComp) const;
    // The number test of the condition.
    bool StringValueCompare(double AValue) const;
    // Empties every field but the characteristic.
    void ClearPropertyValue();
    QString GetConditionStr() const;

    void Assign(const TObject* Src) override;
    int ReadFromXMLNode(const QDomElement& ANode) override;
    int SaveToXMLNode(QDomElement ANode) override;

private:
    QString FCharactType, FEqualOper, FRangeOperDown, FRangeOperUp, FEqualValue, FRangeDown, FRangeUp;
};

// The conditions of one configuration, all of which must hold.
class TCaQDDEConditionList : public TCaPersistentBaseItem, public TCaQDDEOwnedList<TCaQDDECondition> {
    Q_GADGET
    CA_CLASS(TCaQDDEConditionList, TCaPersistentBaseItem)

public:
    // True for an empty list; the first condition that fails ends the test.
    bool MatchCompCharact(const ICaQDDEMatchComp* AComp) const;
    TCaQDDECondition* GetConditionByCharactType(const QString& ACharactType) const;
    // The condition texts joined by ";".
    QString GetConditionStr() const;

    void Assign(const TObject* Src) override;
    int ReadFromXMLNode(const QDomElement& ANode) override;
    int SaveToXMLNode(QDomElement ANode) override;
};

// One configuration: its conditions and the bill item entries it gives.
class TCaQDDEConfigItem : public TCaPersistentBaseItem, public TCaQDDEOwnedList<TCaQDDEListing> {
    Q_GADGET
    CA_CLASS(TCaQDDEConfigItem, TCaPersistentBaseItem)

public:
    TCaQDDEConfigItem();
    ~TCaQDDEConfigItem() override;

    TCaQDDEConditionList* GetConditionList() const { return FConditionList.get(); }
    bool MatchCompCharact(const ICaQDDEMatchComp* AComp) const { return FConditionList->MatchCompCharact(AComp); }
    bool HasExistListing(const QString& ACode) const;
    // Recomputed from the conditions on every read; a written text lasts until the next read.
    QString GetConditionStr();
    void SetConditionStr(const QString& Value) { FConditionStr = Value; }
    // Always "★"; a written text is kept but never read back.
    QString GetExistStr() const { return QStringLiteral("★"); }
    void SetExistStr(const QString& Value) { FExistStr = Value; }

    void Assign(const TObject* Src) override;
    int ReadFromXMLNode(const QDomElement& ANode) override;
    int SaveToXMLNode(QDomElement ANode) override;

private:
    std::unique_ptr<TCaQDDEConditionList> FConditionList;
    QString FConditionStr;
    QString FExistStr;
};

// The configurations of a subclass, in order of priority.
class TCaQDDEConfigList : public TObject, public ICaPersistent, public TCaQDDEOwnedList<TCaQDDEConfigItem> {
    CA_CLASS(TCaQDDEConfigList, TObject)

public:
    // The first configuration whose conditions the component meets; none when none does.
    TCaQDDEConfigItem* MatchCompCharact(const ICaQDDEMatchComp* AComp) const;
    // Empties the list and takes a copy of each configuration of the other (none: nothing).
    void AssignConfigItem(const TCaQDDEConfigList* ASource);

    int StartElement(const QString&, const TCaSAXAttributes&, TObject*&) override { return 0; }
    int EndElement(const QString&, int&) override { return 0; }
    int ReadFromXMLNode(const QDomElement& ANode) override;
    int SaveToXMLNode(QDomElement ANode) override;
};
