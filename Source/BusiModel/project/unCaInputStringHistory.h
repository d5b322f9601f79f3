#pragma once
// Values the user typed into component parameters, kept per component (by ID path) and per
// named record, so that they can be offered again. Memory only; one object for the process,
// living as long as the open project.
#include "BusiModel/foundation/unObject.h"
#include <QStringList>
#include <memory>
#include <vector>

// One named list of values; an entry may have the form name=value.
class THistoryRecord : public TObject {
public:
    explicit THistoryRecord(const QString& AName) : FName(AName) { }
    QString GetName() const { return FName; }
    // Case of the letters ignored.
    int IndexOf(const QString& AValue) const;
    // Nothing for a negative index or an empty value; a present value moves to AIndex.
    void InsertValue(int AIndex, const QString& AValue);
    // Appends a non-empty value not yet present.
    void AddValue(const QString& AValue);
    void DeleteValue(int AIndex);
    void Move(int CurIndex, int NewIndex);
    void Assign(const THistoryRecord* Source);
    void Clear() { FValueList.clear(); }
    int Count() const { return int(FValueList.size()); }
    QString GetValue(int AIndex) const { return FValueList.value(AIndex); }
    const QStringList& GetValueList() const { return FValueList; }
    // The part after the first "=" (empty without one or out of range).
    QString GetStringValueByIndex(int Index) const;
    // Empty ASign: every entry; otherwise the name parts of the entries whose value part is
    // exactly ASign, in order.
    void GetValueListByCode(QStringList* AList, const QString& ASign) const;

private:
    QString FName;
    QStringList FValueList;
};

// The history of one component.
class TCaInputStringHistoryItem : public TObject {
public:
    explicit TCaInputStringHistoryItem(const QString& AIDPath) : FCompIDPath(AIDPath) { }
    ~TCaInputStringHistoryItem() override;
    QString GetCompIDPath() const { return FCompIDPath; }
    void SetCompIDPath(const QString& Value) { FCompIDPath = Value; }
    // Nil for an empty name.
    THistoryRecord* GetRecordByName(const QString& AName) const;
    // The record of that name, made when missing; nil for an empty name.
    THistoryRecord* AddRecord(const QString& AName);
    void DeleteRecord(TObject* AObject);
    int RecordCount() const { return int(FRecordList.size()); }

private:
    QString FCompIDPath;
    std::vector<std::unique_ptr<THistoryRecord>> FRecordList;
};

class TCaInputStringHistory : public TObject {
public:
    TCaInputStringHistory() = default;
    ~TCaInputStringHistory() override;
    // Nil for an empty path.
    TCaInputStringHistoryItem* FindItemByIDPath(const QString& AIDPath) const;
    // Always a new item (callers look first); nil for an empty path.
    TCaInputStringHistoryItem* AddItem(const QString& AIDPath);
    void DeleteItem(TObject* AObject);
    int ItemCount() const { return int(FObjectList.size()); }

private:
    std::vector<std::unique_ptr<TCaInputStringHistoryItem>> FObjectList;
    QString FPrjName;
};

// The process-wide history: nil until a project (or the input panel) makes it; never keep it.
TCaInputStringHistory* CaInputStringHistory();
// Makes the history when there is none; answers it.
TCaInputStringHistory* EnsureCaInputStringHistory();
// Frees the history; the reference is nil afterwards.
void FreeCaInputStringHistory();
