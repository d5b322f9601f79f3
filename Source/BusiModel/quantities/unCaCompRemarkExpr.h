#pragma once
// The calculation text shown beside a quantity: the horizontal, vertical and slant parts with
// their expressions, reserved and additional length, and for point components a count text
// such as value × count × floors. Fed component by component, then asked for the text.
#include "BusiModel/foundation/unObject.h"
#include <QStringList>
#include <memory>

enum TExprShowStyle : quint8 { ssSimple, ssTotal, ssSeg };

// The count expressions of point components: entries value + "*" + floors = count.
class TCalcExprContainer {
public:
    // Adds ACompCount to the entry of the value and floor count (keys ignore case).
    void Add(const QString& ACompSum, const QString& AFloorNum, qint32 ACompCount);
    // The last entry first: value×count, or value×count×floors from two floors on, joined by
    // "＋".
    QString GetExpr() const;
    void Clear() { FCalcExprInfoList.clear(); }
    int Count() const { return int(FCalcExprInfoList.size()); }

private:
    // key=count lines in the order added.
    QStringList FCalcExprInfoList;
};

class TCaCompRemarkExpr : public TObject {
public:
    CA_CLASS(TCaCompRemarkExpr, TObject)
    TCaCompRemarkExpr() noexcept;
    ~TCaCompRemarkExpr() override;

    // Empties the parts, the quantities and the point texts; the flags of the last component
    // and the show style stay.
    void Clear();
    // Adds the calculation of one project component for the sum code; anything else, or a
    // component without a parameter of the code, adds nothing.
    void AddComponent(TObject* ACompObj, const QString& ASumCode);
    // The same with the component's total of the sum code (its GetTotalCalcResult) read already.
    void AddComponent(TObject* ACompObj, const QString& ASumCode, const QString& ATotal);
    // The same with the number the total reads as (AIsNumber false for "错误").
    void AddComponent(TObject* ACompObj, const QString& ASumCode, bool AIsNumber, double ATotal);
    QString GetRemarkExpr();
    // The parts account for the components' total.
    bool CheckError() const;
    TExprShowStyle GetShowStyle() const { return FShowStyle; }
    void SetShowStyle(TExprShowStyle Value) { FShowStyle = Value; }
    bool GetIsPipe() const { return IsPipe; }
    bool GetIsPointShape() const { return FIsPointShape; }

private:
    // The system library in use is the 2008 bill standard's.
    static bool Is2008Library();

    QString FHorExpr;
    double FHorQty = 0;
    QString FVerExpr;
    double FVerQty = 0;
    QString FSlantExpr;
    double FSlantQty = 0;
    QString FReservedLenExpr;
    double FReservedLenQty = 0;
    QString FPlusLenExpr;
    double FPlusQty = 0;
    double FAllQty = 0;
    double FComponentQty = 0;
    bool FIsPointShape = false;
    bool FRealPointComp = false;
    bool IsPipe = false;
    bool FIsQuotaQty = false;
    qint32 FCompCount = 0;
    TExprShowStyle FShowStyle = ssSimple;
    TCalcExprContainer FPointExpr;
    // The rounding place of the components' project ("ParamValue"); -2 without one.
    int FPrecision = -2;
};
