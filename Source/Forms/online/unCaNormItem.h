#pragma once
// Engineering indicators: reference quantities per 100 m² of building area, per speciality,
// main material and kind of building, kept in "系统数据/NormList.xml". The comparison and the
// editing windows share the one process-wide list; indicator files exchanged through the
// cloud store have the same format.
#include "BusiModel/foundation/unCaHashTable.h"
#include "BusiModel/foundation/unCaPersistent.h"
#include "BusiModel/foundation/unCaStorage.h"
#include <memory>
#include <vector>

class TCaNormItem : public TCaPersistentBaseItem {
    Q_GADGET
    CA_CLASS(TCaNormItem, TCaPersistentBaseItem)
    Q_PROPERTY(QString Spec READ GetSpec WRITE SetSpec)
    Q_PROPERTY(QString Code READ GetCode WRITE SetCode)
    Q_PROPERTY(QString Units READ GetUnits WRITE SetUnits)
    Q_PROPERTY(QString Character READ GetCharacter WRITE SetCharacter)
    Q_PROPERTY(QString Value READ GetValue WRITE SetValue)

public:
    // "<NormItem  Spec=.. Code=.. Units=.. Character=.. Value=..></NormItem>"; 0.
    int WriteToStream(QIODevice* Stream) override;
    // "NormItem" in any case reads the five attributes, a missing one as empty.
    int StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child) override;
    int EndElement(const QString& Name, int& PopAction) override;
    int ReadFromXMLSysNode(const QDomElement& Node) override;
    int SaveToXMLSysNode(QDomElement Node) override;

    // Spec + "-" + Code + "-" + Character.
    QString GetKey() const;

    QString GetSpec() const { return FSpec; }
    void SetSpec(const QString& Value) { FSpec = Value; }
    QString GetUnits() const { return FUnits; }
    void SetUnits(const QString& Value) { FUnits = Value; }
    QString GetCharacter() const { return FCharacter; }
    void SetCharacter(const QString& Value) { FCharacter = Value; }
    QString GetValue() const { return FValue; }
    void SetValue(const QString& Value) { FValue = Value; }

private:
    void ReadNamed(const TCaSAXAttributes& Attrs);

    QString FSpec;
    QString FUnits;
    QString FCharacter;
    QString FValue;
    bool FRead = false;
    int FNested = 0;
};

class TCaNormItemList : public TCaPersistentBaseItem, public ICaStorage {
    Q_GADGET
    CA_CLASS(TCaNormItemList, TCaPersistentBaseItem)

public:
    TCaNormItemList();
    ~TCaNormItemList() override;
    TCaNormItemList(const TCaNormItemList&) = delete;
    TCaNormItemList& operator=(const TCaNormItemList&) = delete;

    // The process-wide list, made on first use.
    static TCaNormItemList* GetInstance();
    // SysDataPath() + "NormList.xml".
    static QString GetFilePath();

    // Appends the list file's indicators: 0, or -1 when the file is missing. A damaged file
    // raises the reader's error (what was read before stays).
    [[nodiscard]] int LoadFile();
    // Appends another file of the same format: 0, or -1 on any error.
    [[nodiscard]] int LoadFile(const QString& AFilePath);
    // Writes the list file, creating its folder; 0. A file that cannot be created raises.
    [[nodiscard]] int SaveFile();

    int Count() const { return int(FItems.size()); }
    TCaNormItem* GetItem(int Index) const { return FItems.at(size_t(Index)).get(); }
    // The first indicator of the key; none for a blank key or none filed.
    TCaNormItem* GetItemByKey(const QString& AKey) const;
    // Appends an indicator and files it under its key.
    TCaNormItem* AddItem(std::unique_ptr<TCaNormItem> AItem);
    void Clear();
    // Files every indicator again under its (possibly edited) key, in list order.
    void RebuildHashTable();

    // --- Storage: only the fixed file of the list is read and written ----------------------------
    // Each raises "方法未实现！".
    bool IsModified() const override;
    void SetModified(bool Value) override;
    [[nodiscard]] int SaveToFilePath(const QString& AFilePath) override;
    [[nodiscard]] int LoadFromFile(const QString& AFileName) override;
    void BackUpFile(const QString& AFilePath) override;
    void RestoreFile(const QString& AFilePath) override;
    QString GetStorageFileName() const override { return QStringLiteral("NormList.xml"); }
    QString GetStorageNodeName() const override { return QStringLiteral("NormItemList"); }

    // --- Element ---------------------------------------------------------------------------------
    int WriteToStream(QIODevice* Stream) override;
    int StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child) override;
    int EndElement(const QString& Name, int& PopAction) override;

private:
    void File(TCaNormItem* AItem);

    std::vector<std::unique_ptr<TCaNormItem>> FItems;
    TCaHashTableObject FNormItemHashTable;
    std::unique_ptr<TCaStorageOper> FStorageOper;
};
