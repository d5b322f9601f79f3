#pragma once
// The project's list of drawn and recognised components ("构件列表"): the current component,
// the expand states of the component-type tree, deletions relayed to the project, lookups
// for pages, filters and reports, and the "构件列表\" names of expressions. Stored as the
// file "COMPLIST" in "构件库/", older folders as one file per component ("Item").
#include "BusiModel/components/unCaBaseComponentList.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/expressions/unCalcObj.h"
#include "BusiModel/geometry/unCaShapeComponentIntf.h"
#include <QStringList>
#include <functional>
#include <memory>

class TCaCompTypeExpandList;
class TObjectList;

// Component-list files of at least ABytes are read in pieces on several threads; the previous
// size is answered. The default is 4 MB; tests set 0 to read every file so, or the largest
// size to read every file on one thread.
qsizetype SetComponentListPiecesFrom(qsizetype ABytes);

// What the blueprint pages ask of the component list.
struct ICaComponentListIntf {
    virtual ~ICaComponentListIntf() = default;
    // Clears AComponentList, then appends every component on the page of that ID path.
    virtual void GetBluePrintAllComponent(const QString& ABluePrintIdPath, QList<TObject*>& AComponentList) = 0;
};

enum TCaComponentState : quint8 { cpSame, cpNew };

class TCaComponentList : public TCaBaseComponentList,
                         public ICaComponentListIntf,
                         public ICaComponentListener,
                         public ICaSectionShapeListener,
                         public IScript,
                         public ICaSummary,
                         public IMessage {
    Q_GADGET
    CA_CLASS(TCaComponentList, TCaBaseComponentList)

public:
    using TReadComponentEvent = std::function<void(TObject* Sender, qint32 AReadCount)>;

    TCaComponentList();
    ~TCaComponentList() override;

    static QString ListName() { return QStringLiteral("构件列表"); }

    TCaCompTypeExpandList* GetCompTypeExpandList() const { return FCompTypeExpandList.get(); }
    TCaComponent* GetCurrentCaComponent() const { return FCurrentCaComponent; }
    void SetCurrentCaComponent(TCaComponent* Value) { FCurrentCaComponent = Value; }
    TReadComponentEvent OnBeforeReadComponent;
    TReadComponentEvent OnAfterReadComponent;

    // --- Storage ---------------------------------------------------------------------------------
    QString GetStorageFileName() const override;
    QString GetStorageNodeName() const override { return QStringLiteral("COMPLIST"); }
    // 0; a failed write puts the project into psError.
    [[nodiscard]] int SaveToFilePath(const QString& AFilePath) override;
    // 0 read, -1 for a missing or unreadable file.
    [[nodiscard]] int LoadFromFile(const QString& AFileName) override;
    void BackUpFile(const QString& AFilePath) override;
    void RestoreFile(const QString& AFilePath) override;
    // Deletes every ".xml" file of the load/save folder whose path does not hold the list's GUID.
    void ClearOldPrjFile();

    // A component that leaves the list takes the current component with it when that is the
    // component or one below it.
    void Delete(int index) override;
    int Remove(TObject* AObj) override;
    TObject* Extract(TObject* AObj) override;
    void Clear() override;

    int WriteToStream(QIODevice* Stream) override;
    int StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child) override;
    int EndElement(const QString& Name, int& PopAction) override;

    // --- Listeners -------------------------------------------------------------------------------
    // Clears the current component when it, or its root, leaves; then tells the first owner
    // up the chain that listens.
    void ComponentBeforeDelete(TObject* AComponent) override;
    // A component left without section shapes leaves its owner (and is freed).
    void AfterComponentDeleteSectionShape(TObject* AComponent) override;

    // --- Calculation and messages ----------------------------------------------------------------
    int Calc() override { return TCaBaseComponentList::Calc(); }
    bool Calced() const override { return TCaBaseComponentList::Calced(); }
    void Notify(TObject* Src, TMsgType Msg) override;

    // --- Names of expressions --------------------------------------------------------------------
    TObject* GetObject() override { return this; }
    bool GetValueByName(const QString&, double&) override { return false; }
    // "构件列表\" + a name path: that component; anything else (or nothing found) the owner's answer.
    IScript* GetObjectByName(const QString& Name) override;

    // --- Lookups (components, then their sub-components depth first) ----------------------------
    void GetBluePrintAllComponent(const QString& ABluePrintIdPath, QList<TObject*>& AComponentList) override;
    // The speciality of each top-level component once, in order of first appearance.
    void GetSpecStrList(QStringList& AList) const;
    bool GetBPIDPathLstAllNameLoopLst(const QStringList* ABPIdPathLst, QStringList* NameLst, QStringList* LoopLst);
    bool GetLoopLstNameLst(const QStringList* ALoopLst, QStringList* NameLst);
    void GetPrjLoopLstNameLst(QStringList* ALoopLst, QStringList* ANameLst);
    // cpSame with the first component of the same name (exact), else cpNew and none.
    TCaComponentState CompareComponent(const TCaComponent* ACaComponent, TCaComponent*& SameComponent) const;
    // The component of that ID in the tree below AObj (AObj included); none when none.
    static TCaComponent* FindComponent(TObject* AObj, const QString& AID);

    void MoveToListLast(TObject* AComponent);
    // Every top-level component but notes.
    void SetShowLineHint(bool Value);
    // Older project files: each top-level component takes the loop its old code names, and
    // each top-level note its default box.
    void ProcessOldPrjLoop();
    void ProcessOldPrjNoteComp();

    // --- Reading a large file in pieces (unCaComponentListRead.cpp) ------------------------------
    // Whether the last LoadFromFile read the components in pieces on several threads.
    bool LastReadInPieces() const { return FLastReadInPieces; }

private:
    // A file of at least PieceReadFrom() bytes, read while its project is loading, is split at
    // its components, each piece read on its own thread under the project, and the pieces
    // handed to the list in file order; false (nothing changed) when it must be read whole.
    bool LoadInPieces(const QString& AFileName);
    bool FLastReadInPieces = false;

    // Every component and sub-component, parent before children, until AVisit answers true.
    bool Walk(const std::function<bool(TCaComponent*)>& AVisit) const;
    static bool WalkTree(TCaBaseComponent* AComp, const std::function<bool(TCaComponent*)>& AVisit);
    // A new component owned by the list and added to it.
    TCaComponent* AddNewComponent();
    void ReadItemFile(const TCaSAXAttributes& Attrs);
    // Forgets the current component when it is AObj or lies below it.
    void ForgetCurrentWithin(const TObject* AObj);

    TCaComponent* FCurrentCaComponent = nullptr;
    std::unique_ptr<TCaCompTypeExpandList> FCompTypeExpandList;

    // --- Saving in parts (unCaComponentListWrite.cpp) ---------------------------------------------
public:
    // The list's file in parts that threads can make at once while the model stays unchanged;
    // their bytes joined in order equal the file that WriteToStream writes under the node name
    // set before. Part 0 is the start (own element, SData, CPTEList), parts 1..APieces the
    // components in runs of nearly equal length, part APieces + 1 the end. False when the
    // part's bytes cannot be used (SerialiseStoredObject tells when).
    bool SavedPart(int APart, int APieces, QByteArray& ABytes);

private:
    void WriteHead(QIODevice* Stream, const QString& AName);
};
