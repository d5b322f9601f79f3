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
    TCaSubCodeIndex() = default;
    TCaSubCodeIndex(const TCaSubCodeIndex&) = delete;
    TCaSubCodeIndex& operator=(const TCaSubCodeIndex&) = delete;
    // Its members hold no index afterwards.
    ~TCaSubCodeIndex();

    // The item counts with its code and sub-code until it is removed.
    void Add(TCaListing* AItem);
    void Remove(const TCaListing* AItem);
    // The item's code or sub-code changed.
    void Update(const TCaListing* AItem);
    // The lowest number from 1 up that no member of the code holds.
    qint64 FirstFree(const QString& ACode) const;

    // The number a sub-code stands for; 0 for a sub-code that is no integer above 0.
    static qint32 NumberOf(const QString& ASubCode);

private:
    struct TKey {
        QString Code;
        qint32 Number = 0;
        bool operator==(const TKey&) const = default;
    };
    // How often each number is held, and the runs of consecutive held numbers (first -> last).
    struct TNumbers {
        std::map<qint32, int> Counts;
        std::map<qint64, qint64> Runs;
    };
    static TKey KeyOf(const TCaListing* AItem);
    void Hold(const TKey& AKey);
    void Release(const TKey& AKey);

    QHash<const TCaListing*, TKey> FMembers;
    QHash<QString, TNumbers> FCodes;
};
