#pragma once
// Guide items: suggested bill items of a kind of summary ("GILST"/"GI"), the bill number with
// its name and units from the bill database and the sum code its lines use; children carry
// the quota side.
#include "BusiModel/foundation/unCaBaseItemList.h"

class TCaGuidItem : public TCaBaseItemList {
    Q_GADGET
    CA_CLASS(TCaGuidItem, TCaBaseItemList)
    Q_PROPERTY(QString ListCode READ GetListCode WRITE SetListCode)
    Q_PROPERTY(QString SumCode READ GetSumCode WRITE SetSumCode)
    Q_PROPERTY(QString Units READ GetUnits WRITE SetUnits)
    Q_PROPERTY(QString Spec READ GetSpec WRITE SetSpec)
public:
    // The fields and the children in depth.
    void Assign(const TObject* Src) override;
    QString GetListCode() const { return FListCode; }
    void SetListCode(const QString& Value) { FListCode = Value; }
    QString GetSumCode() const { return FSumCode; }
    void SetSumCode(const QString& Value) { FSumCode = Value; }
    QString GetUnits() const { return FUnits; }
    void SetUnits(const QString& Value) { FUnits = Value; }
    QString GetSpec() const { return FSpec; }
    void SetSpec(const QString& Value) { FSpec = Value; }
    QString GetDBVersion() const { return FDBVer; }
    void SetDBVersion(const QString& Value) { FDBVer = Value; }
    TCaGuidItem* GetGuidItem(int index) const { return Supports<TCaGuidItem>(GetItem(index)); }

    // The row of the table "Listing" whose "No" is ACode: true when exactly one row gave the
    // number, name and units. A number not found sets only the item's code. ASpec is unused.
    bool ReadDataFromDB(const QString& AID, const QString& ACode, const QString& ASpec);

    // <GI LCODE NM Units SCODE DBV Spec><GI/>...</GI>
    int WriteToStream(QIODevice* Stream) override;
    // "Spec" may be missing (it reads empty); the others are required.
    void ReadAttributes(const TCaSAXAttributes& Attrs) override;
    void ReadChildElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child, int& Result) override;
    QString GetElementName() const override { return QStringLiteral("GI"); }

private:
    QString FListCode;
    QString FSumCode;
    QString FUnits;
    QString FDBVer;
    QString FSpec;
};

class TCaGuidItemList : public TCaBaseItemList {
    Q_GADGET
    CA_CLASS(TCaGuidItemList, TCaBaseItemList)
public:
    void Assign(const TObject* Src) override;
    TCaGuidItem* GetGuidItem(int index) const { return Supports<TCaGuidItem>(GetItem(index)); }
    // -1 when no item has the code (compared exactly).
    int IndexOfListCode(const QString& AListCode) const;
    // A new item of the list filled from the bill database of the bill library AQSpec, also
    // when the read fails; none (nothing added) for an empty number.
    TCaGuidItem* GenGuidItem(const QString& AListNo, const QString& AQSpec);
    // The bill database of a bill library: data folder + "清单定额库/清单库/" + library +
    // "/清单数据库.FDB"; empty for a library name that is no plain folder name.
    static QString BillDatabasePath(const QString& AQSpec);

    // <GILST><GI/>...</GILST>
    int WriteToStream(QIODevice* Stream) override;
    void ReadChildElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child, int& Result) override;
    QString GetElementName() const override { return QStringLiteral("GILST"); }
};
