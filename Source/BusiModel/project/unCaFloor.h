#pragma once
// The floors of a project: one floor stands for one storey or a group of like storeys ("3-9"),
// and the floor list keeps them in storey order, derives their bottom elevations and reads and
// writes them inside the project file ("FloorList" of "QS") and as a floor-information file.
#include "BusiModel/foundation/unCaBaseItemList.h"
#include "BusiModel/foundation/unCaProjectIntf.h"
#include <QStringList>
#include <memory>
#include <utility>

class TCaExpr;
class TCaFloor;

// One entry of the storey list: a storey number as text ("-1", "3") and the floor it belongs to.
using TCaFloorStorey = std::pair<QString, TCaFloor*>;
using TCaFloorStoreyList = QList<TCaFloorStorey>;

class TCaFloor : public TCaPersistentBaseItem, public ICaFloor {
    Q_GADGET
    CA_CLASS(TCaFloor, TCaPersistentBaseItem)
    Q_PROPERTY(QString Floor READ GetFloor WRITE SetFloor)
    Q_PROPERTY(QString FloorName READ GetFloorName WRITE SetFloorName)
    Q_PROPERTY(double Height READ GetHeight WRITE SetHeight)
    Q_PROPERTY(QString FloorType READ GetFloorType WRITE SetFloorType)
    Q_PROPERTY(qint32 Num READ GetNum WRITE SetNum)
    Q_PROPERTY(double Area READ GetArea WRITE SetArea)
    Q_PROPERTY(QString AreaExpr READ GetAreaExpr WRITE SetAreaExpr)
    Q_PROPERTY(QString Remark READ GetRemark WRITE SetRemark)
    Q_PROPERTY(double BotElevation READ GetBotElevation WRITE SetBotElevation)
    Q_PROPERTY(double TopElevation READ GetTopElevation WRITE SetTopElevation)
    Q_PROPERTY(QString ZQConcrete READ GetZQConcrete WRITE SetZQConcrete)
    Q_PROPERTY(QString LBConcrete READ GetLBConcrete WRITE SetLBConcrete)
    Q_PROPERTY(QString Concrete READ GetConcrete WRITE SetConcrete)
    Q_PROPERTY(QString StoneType READ GetStoneType WRITE SetStoneType)
    Q_PROPERTY(QString ConcType READ GetConcType WRITE SetConcType)
    Q_PROPERTY(QString TempType READ GetTempType WRITE SetTempType)
    Q_PROPERTY(double TotalArea READ GetTotalArea WRITE SetTotalArea)
    Q_PROPERTY(QStringList BluePrintIDPathList READ GetBluePrintIDpathList WRITE SetBluePrintList)
    Q_PROPERTY(QString BluePrintNameStr READ GetBluePrintNameStr WRITE SetBluePrintNameStr)

public:
    TCaFloor();
    ~TCaFloor() override;

    // --- ICaFloor -------------------------------------------------------------------------
    QString GetFloor() const override { return FFloor; }
    QString GetFloorName() const override { return FFloorName; }
    double GetHeight() const override { return FHeight; }
    qint32 GetNum() const override { return FNum; }

    // Stores the code; a code that expands sets Num to its storey count and the kind from its
    // storeys. A code whose first storey is no whole number raises EConvertError.
    void SetFloor(const QString& Value);
    void SetFloorName(const QString& Value) { FFloorName = Value; }
    void SetHeight(double Value) { FHeight = Value; }
    QString GetFloorType() const { return FFloorType; }
    void SetFloorType(const QString& Value) { FFloorType = Value; }
    void SetNum(qint32 Value) { FNum = Value; }
    // The value of the area expression, evaluated when it is not yet.
    double GetArea() const;
    // Stores the number's text as the expression.
    void SetArea(double Value);
    QString GetAreaExpr() const;
    // Stores and evaluates only a text that differs.
    void SetAreaExpr(const QString& Value);
    QString GetRemark() const { return FRemark; }
    void SetRemark(const QString& Value) { FRemark = Value; }
    double GetBotElevation() const { return FBotElevation; }
    void SetBotElevation(double Value) { FBotElevation = Value; }
    double GetTopElevation() const { return FTopElevation; }
    void SetTopElevation(double Value) { FTopElevation = Value; }
    QString GetZQConcrete() const { return FZQConcrete; }
    void SetZQConcrete(const QString& Value) { FZQConcrete = Value; }
    QString GetLBConcrete() const { return FLBConcrete; }
    void SetLBConcrete(const QString& Value) { FLBConcrete = Value; }
    QString GetConcrete() const { return FConcrete; }
    void SetConcrete(const QString& Value) { FConcrete = Value; }
    QString GetStoneType() const { return FStoneType; }
    void SetStoneType(const QString& Value) { FStoneType = Value; }
    QString GetConcType() const { return FConcType; }
    void SetConcType(const QString& Value) { FConcType = Value; }
    QString GetTempType() const { return FTempType; }
    void SetTempType(const QString& Value) { FTempType = Value; }
    // Area times Num.
    double GetTotalArea() const;
    // A different total becomes the expression "total/Num".
    void SetTotalArea(double Value);
    // The ID paths one per line.
    QString GetBluePrintNameStr() const;
    // Replaces the ID paths from comma text.
    void SetBluePrintNameStr(const QString& Value);

    // The display name; "其它层" for no floor.
    static QString FloorNameOf(const TCaFloor* AFloor);
    // What lookups by name compare.
    QString ChgedName() const { return FloorNameOf(this); }

    // --- Blueprint pages of the floor, by ID path -------------------------------------------
    void AddBluePrint(const QString& AIDPath) { FBluePrintIDPathList.append(AIDPath); }
    // Index -1 (or one past the end) appends.
    void InsertBluePrint(int AIndex, const QString& AIDPath);
    // The first equal entry.
    void DeleteBluePrint(const QString& AIDPath);
    bool RemoveBluePrints(const QStringList* AIDPaths);
    bool GetBluePrintList(QStringList* AList) const;
    void SetBluePrintList(const QStringList& AList) { FBluePrintIDPathList = AList; }
    const QStringList& GetBluePrintIDpathList() const { return FBluePrintIDPathList; }

    // Storey 1 is among the floor's storeys.
    bool HasFirstFloor() const;
    // The first and last storey number; 0 when the code expands to nothing.
    qint32 GetLeftNum() const;
    qint32 GetRightNum() const;

    void Assign(const TObject* Src) override;
    // Every value but the ID paths and the expression text.
    bool Equals(const TObject* Item) const override;

    // "<QS  FR=... BPL=\"...\"></QS>".
    int WriteToStream(QIODevice* Stream) override;
    QString GetElementName() const override { return QStringLiteral("QS"); }
    void ReadAttributes(const TCaSAXAttributes& Attrs) override;

private:
    friend class TCaFloorList;   // the floor-information file reads and writes the fields as stored
    void UpdateFloorType();
    void CalcArea() const;

    QString FFloor;
    QString FFloorName;
    double FHeight = 0;
    QString FFloorType;
    qint32 FNum = 0;
    QString FRemark;
    double FBotElevation = 0;
    double FTopElevation = 0;
    QString FZQConcrete;
    QString FLBConcrete;
    QString FConcrete;
    QString FStoneType;
    QString FConcType;
    QString FTempType;
    // Evaluated when read, so reading the area may evaluate it.
    std::unique_ptr<TCaExpr> FAreaExpr;
    QStringList FBluePrintIDPathList;
};

// The floors in storey order. Adding a floor leaves its owner as it is; only the reader of
// the project file sets it.
class TCaFloorList : public TCaBaseItemList, public ICaFloorCounts, public ICaFloorList {
    Q_GADGET
    CA_CLASS(TCaFloorList, TCaBaseItemList)
    Q_PROPERTY(QString JCConcrete READ GetJCConcrete WRITE SetJCConcrete)
    Q_PROPERTY(QString DCConcrete READ GetDCConcrete WRITE SetDCConcrete)

public:
    QString GetJCConcrete() const { return FJCConcrete; }
    void SetJCConcrete(const QString& Value) { FJCConcrete = Value; }
    QString GetDCConcrete() const { return FDCConcrete; }
    void SetDCConcrete(const QString& Value) { FDCConcrete = Value; }
    TCaFloor* GetFloor(int index) const;

    // Floors only: anything else is refused (-1, respectively left out).
    using TCaBaseItemList::Add;
    using TCaBaseItemList::Insert;
    int Add(TObject* AObj) override;
    void Insert(int index, TObject* AObj) override;
    // Ignored outside the list.
    void Delete(int index) override;
    // The floors keep the order they were given.
    void Sort(const QStringList&, const QList<quint32>&) override { }

    // The first floor whose code or display name is the text.
    TCaFloor* GetFloorByName(const QString& AName) const;
    // The first floor among whose storeys is storey 1.
    TCaFloor* GetContainFirstFloor() const;
    // The first floor of the kind "首层".
    TCaFloor* GetFirstFloor() const;
    // The foundation, the basements from the lowest up, then storey 1 and above.
    void SortByFloorName();
    // Every floor's bottom elevation from the first floor's and the storey heights.
    void ReCalcFloorElevs();
    // A storey of the text is also a storey of a floor other than AEditFloor.
    bool CheckAFloorIterant(const QString& AFloorText, const TCaFloor* AEditFloor) const;
    // Every storey of every floor, in floor order. False only for no list.
    bool FetchPrjAllFloorList(TCaFloorStoreyList* AList) const;
    // The whole numbers between the lowest and the highest storey that are no storey,
    // ascending. A span longer than a floor range may be raises EConvertError.
    bool FetchMissFloor(QStringList* AList) const;
    // Of a list of storey numbers: the highest (-1 for none), the lowest (0 for none).
    static qint32 FetchMaxFloor(const QStringList* AList);
    static qint32 FetchMinFloor(const QStringList* AList);
    // Every floor code of the other floor list is found here.
    bool HasAllFloors(const TObject* AOther) const;
    // Sorts the list, then gives the run of floors from the one that starts at the floor's
    // first storey to the one that ends at its last storey.
    bool GetSubFloorList(const TCaFloor* AFloor, QList<TCaFloor*>* AList);

    // --- ICaFloorCounts, ICaFloorList ----------------------------------------------------
    int FetchFloors() const override;
    int FetchBaseMentFloors() const override;
    void MergeProperties(const TObject* Src) override;

    void Assign(const TObject* Src) override;
    bool Equals(const TObject* Item) const override;

    // "<FloorList  ID=... JCCC=... DCCC=...>" of "QS" elements.
    int WriteToStream(QIODevice* Stream) override;
    QString GetElementName() const override { return QStringLiteral("FloorList"); }
    void ReadAttributes(const TCaSAXAttributes& Attrs) override;
    void ReadChildElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child, int& Result) override;

    // The floor-information file ("TLSTFloor" of "HY" elements, GB2312).
    bool HasFloorInfoXML(const QString& AFileName) const;
    // Raises EXMLError when the file cannot be read.
    void LoadFloorInfoFromFile(const QString& AFileName);
    // Raises EWriteError when the file cannot be written; the old file then stays.
    void SaveFloorInfoToFile(const QString& AFileName) const;

private:
    QString FJCConcrete;
    QString FDCConcrete;
};
