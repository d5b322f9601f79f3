#pragma once
// The project's sprinkler pipe sizes: each entry pairs a pipe size name with a number of heads,
// in ascending order of heads. The list keeps a sub-file of its own.
#include "BusiModel/foundation/unCaStorage.h"
#include <memory>
#include <vector>

class TCaSpecItem : public TCaPersistentBaseItem {
    Q_GADGET
    CA_CLASS(TCaSpecItem, TCaPersistentBaseItem)
    Q_PROPERTY(qint32 Quantity READ GetQuantity WRITE SetQuantity)

public:
    qint32 GetQuantity() const { return FQuantity; }
    void SetQuantity(qint32 Value) { FQuantity = Value; }

    // An entry has no file of its own.
    int SaveToFile(const QString&) { return -1; }
    int LoadFromFile(const QString&) { return -1; }

    // <SPECITEM  NAME=".." QUANTITY=".."></SPECITEM>
    int WriteToStream(QIODevice* Stream) override;
    QString GetElementName() const override { return QStringLiteral("SPECITEM"); }
    // QUANTITY: 0 when missing or empty; a text that is no integer raises EConvertError.
    void ReadAttributes(const TCaSAXAttributes& Attrs) override;
    [[nodiscard]] int ReadFromXMLSysNode(const QDomElement& node) override;
    [[nodiscard]] int SaveToXMLSysNode(QDomElement node) override;

private:
    // The name is the base item's.
    qint32 FQuantity = 0;
};

class TCaSpecList : public TCaPersistentBaseItem, public ICaStorage, public IOwningList {
    Q_GADGET
    CA_CLASS(TCaSpecList, TCaPersistentBaseItem)
    Q_PROPERTY(QString GUID READ GetGUID)
    Q_PROPERTY(QString ParentID READ GetParentID WRITE SetParentID)

public:
    TCaSpecList();
    ~TCaSpecList() override;

    // --- List operations (no owner is set, no hooks run) -----------------------------------
    using IOwningList::Add;
    using IOwningList::Insert;
    // -1 for anything but an entry.
    int Add(TObject* AObj) override;
    void Insert(int index, TObject* AObj) override;
    void Delete(int index) override;
    int Remove(TObject* AObj) override;
    TObject* Extract(TObject* AObj) override;
    void Move(int CurIndex, int NewIndex) override;
    void Clear() override;
    int Count() const override { return int(FItems.size()); }
    int IndexOf(const TObject* AObj) const override;
    TObject* GetItem(int index) const override { return GetSpecItem(index); }
    void Sort(const QStringList&, const QList<quint32>&) override { }
    bool HasChild() const override { return Count() > 0; }
    TCaSpecItem* GetSpecItem(int index) const;

    // --- Storage ---------------------------------------------------------------------------
    bool IsModified() const override { return FStorageData->GetIsModified(); }
    void SetModified(bool Value) override { FStorageData->SetIsModified(Value); }
    QString GetStorageFileName() const override { return FStorageData->GetGUID() + QStringLiteral(".xml"); }
    QString GetStorageNodeName() const override { return QStringLiteral("SpecList"); }
    [[nodiscard]] int SaveToFilePath(const QString& AFilePath) override;
    [[nodiscard]] int LoadFromFile(const QString& AFileName) override;
    void BackUpFile(const QString& AFilePath) override;
    void RestoreFile(const QString& AFilePath) override;
    QString GetGUID() const { return FStorageData->GetGUID(); }
    QString GetParentID() const { return FStorageData->GetParentID(); }
    void SetParentID(const QString& Value) { FStorageData->SetParentID(Value); }
    QString GetLoadSavePath() const { return FLoadSavePath; }
    TCaStorageOper* GetStorageOper() const { return FStorageOper.get(); }

    // <SpecList><SData/><SPECITEM  NAME=".." QUANTITY=".."></SPECITEM>...</SpecList>
    int WriteToStream(QIODevice* Stream) override;
    int StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child) override;
    int EndElement(const QString& Name, int& PopAction) override;

private:
    std::vector<std::unique_ptr<TCaSpecItem>> FItems;
    QString FLoadSavePath;
    std::unique_ptr<TCaStorageOper> FStorageOper;
    std::unique_ptr<TCaStorageData> FStorageData;
};
