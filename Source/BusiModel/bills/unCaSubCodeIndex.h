#pragma once
// The sub-code numbers that the bill items of one list hold, by code. The list keeps it up to
// date as items come and go and the items report their changes, so numbering a new item needs
// no walk over the list: a binding of many summaries to one bill number stays linear.
#include <QHash>
#include <QString>
#include <map>

class TCaListing;

class TCaSubCodeIndex {
public:
    // What a member holds; kept by the item itself.
    struct TEntry {
        TCaSubCodeIndex* Index = nullptr;
        QString Code;
        qint32 Number = 0;
    };

    TCaSubCodeIndex() = default;
    TCaSubCodeIndex(const TCaSubCodeIndex&) = delete;
    TCaSubCodeIndex& operator=(const TCaSubCodeIndex&) = delete;

    // The item counts with its code and sub-code until it is removed or freed.
    void Add(TCaListing* AItem);
    void Remove(TCaListing* AItem);
    // The member's code or sub-code changed.
    void Update(TCaListing* AItem);
    // The lowest number from 1 up that no member of the code holds.
    qint64 FirstFree(const QString& ACode) const;
    int MemberCount() const { return FMembers; }

    // The number a sub-code stands for; 0 for a sub-code that is no integer above 0.
    static qint32 NumberOf(const QString& ASubCode);

private:
    // The runs of consecutive held numbers (first -> last), and how often a number held by
    // more than one member is held beyond the first.
    struct TNumbers {
        std::map<qint64, qint64> Runs;
        QHash<qint32, int> Repeats;
    };
    void Hold(const QString& ACode, qint32 ANumber);
    void Release(const QString& ACode, qint32 ANumber);

    int FMembers = 0;
    QHash<QString, TNumbers> FCodes;
};
