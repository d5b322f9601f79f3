#pragma once
// The table of measurement units: symbol, base (SI) unit and factor of each unit, read from
// the table captioned "单位转化" of the system data table file.
#include "BusiModel/foundation/unCaBaseItemList.h"
#include <memory>

class TCaStbFile;

// One unit; its name is the unit text as parameters and bill items write it.
class TCaUnitItem : public TCaBaseItem {
    Q_GADGET
    CA_CLASS(TCaUnitItem, TCaBaseItem)
    Q_PROPERTY(QString UnitChar READ GetUnitChar WRITE SetUnitChar)
    Q_PROPERTY(QString NationUnit READ GetNationUnit WRITE SetNationUnit)
    Q_PROPERTY(double Coef READ GetCoef WRITE SetCoef)

public:
    TCaUnitItem() = default;

    QString GetUnitChar() const { return FUnitChar; }
    void SetUnitChar(const QString& Value) { FUnitChar = Value; }
    // The base unit that the unit converts into.
    QString GetNationUnit() const { return FNationUnit; }
    void SetNationUnit(const QString& Value) { FNationUnit = Value; }
    // How many base units one unit is.
    double GetCoef() const { return FCoef; }
    void SetCoef(double Value) { FCoef = Value; }

private:
    QString FUnitChar;
    QString FNationUnit;
    double FCoef = 0;
};

// The owning list of units, in file order.
class TCaUnitExchanger : public TCaBaseItemList {
    Q_GADGET
    CA_CLASS(TCaUnitExchanger, TCaBaseItemList)

public:
    TCaUnitExchanger() = default;

    // Appends one unit per record of the table captioned "单位转化"; nothing without a file
    // or table. A factor that is not a number raises EConvertError.
    void ReadOptionFromStbFile(const TCaStbFile* StbFile);
    // The first unit whose name equals the text ignoring case; none when there is none.
    TCaUnitItem* FindItemByName(const QString& Name) const;
    // The count written in front of the unit ("3根" gives 3); at least 1.
    int GetUnitNum(const QString& Units) const;
    // True when quantities in the two unit texts can be converted into each other.
    bool MatchUnits(const QString& Units1, const QString& Units2) const;
    // The factor that turns a quantity in Units1 into Units2; 1 when none is known.
    double UnitsExchange(const QString& Units1, const QString& Units2) const;

    TCaUnitItem* GetUnit(int Index) const { return dynamic_cast<TCaUnitItem*>(GetItem(Index)); }
};

// The unit text without the count written in front of it ("2m" gives "m"). Texts holding
// "根" stay as they are.
QString StripUnitCount(const QString& Units);

// The unit table of the program, read from "SysData.stb" by start-up and freed at shut-down;
// empty outside that time.
extern std::unique_ptr<TCaUnitExchanger> UnitExchanger;
