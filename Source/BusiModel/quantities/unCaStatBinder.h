#pragma once
// Binding bill items and quotas to summaries: the quantity lines the selection workbench adds
// by hand, the automatic bill filling, the automatic binding by template and the reuse of a
// project bill item. The workbench and the related-bills dialog fill in the context (libraries,
// pattern, add mode) and show the messages; everything that changes the model happens here.
#include <QList>
#include <QString>
#include <functional>

struct ICaProject;
class TCaAutoQDDEList;
class TCaCompQtyStat;
class TCaCompQtyStatList;
class TCaCompSummary;
class TCaListing;
class TCaQDDEItemList;
class TCaQuota;
class TObject;
class TUniDACDB;

// The statements of one binding on one library in one transaction (each statement outside a
// transaction starts and ends one of its own): committed when the binding ends, rolled back when
// one of its statements failed. A library already in a transaction, or one that is not there,
// is left alone.
class TCaBindTransaction {
public:
    explicit TCaBindTransaction(const QString& ADBPath);
    ~TCaBindTransaction();
    TCaBindTransaction(const TCaBindTransaction&) = delete;
    TCaBindTransaction& operator=(const TCaBindTransaction&) = delete;
    // Whether this binding began the transaction.
    bool Active() const { return FDB != nullptr; }

private:
    TUniDACDB* FDB = nullptr;
    int FFailures = 0;
};

// The speed buttons "添加", "插入" and "替换".
enum TCaStatAddMode : quint8 { samAppend, samInsert, samReplace };
enum TCaBindMsgKind : quint8 { bmkInformation, bmkWarning };

class TCaStatBinder {
public:
    // --- Context -----------------------------------------------------------------------------
    // The project (budget type, bill/quota list); its bill/quota list when QDDEList is none.
    ICaProject* Project = nullptr;
    TCaQDDEItemList* QDDEList = nullptr;
    // The bill database of the current bill library and the project's quota library.
    QString ListDBPath;
    QString QuotaLib;
    QString QuotaDBPath;
    QString CostPattern = QStringLiteral("清单");
    QString QDSpec = QStringLiteral("清单");
    QString DESpec;
    TCaStatAddMode AddMode = samAppend;
    // "套定额时定额名称使用汇总构件名称".
    bool QuotaNameFromSummary = false;
    // The workbench's current summary; the sum codes are worked out on it.
    TCaCompSummary* CurSummary = nullptr;
    std::function<void(const QString& AText, TCaBindMsgKind AKind)> OnMessage;
    // Told of each summary the automatic operations make current.
    std::function<void(TCaCompSummary* ASummary)> OnCurrentSummary;

    // Database reads of bill items and quotas, for the callers that count them.
    int ListingReads = 0;
    int QuotaReads = 0;

    TCaQDDEItemList* ItemList() const;

    // --- Adding lines -----------------------------------------------------------------------
    // The new top-level line, or none (number already on the summary, no number or summary).
    TCaCompQtyStat* AddListingStat(const QString& AListNo, TCaCompSummary* ASummary);
    // The new quota line, or none: refused, or the target was replaced.
    TCaCompQtyStat* AddQuotaStat(const QString& AQuotaNo, const QString& ASpec, TCaCompQtyStat* ATarget,
                                 const QString& ASectionCode);
    // A quota item of the project, pattern "定额" only (none otherwise); ACurLine is the line of the grid's
    // current row (none without one), AListingStat the line a new quota goes under.
    TCaCompQtyStat* AddPrjQuotaStat(TCaQuota* AQuota, TCaCompQtyStat* ACurLine, TCaCompQtyStat* AListingStat,
                                    bool AHasCurrentRow);

    // --- Sum codes --------------------------------------------------------------------------
    static QString DefaultListingSumCode(TCaCompSummary* ASummary, const QString& AListNo);
    static QString DefaultQuotaSumCode(TCaCompSummary* ASummary, TCaCompQtyStat* ALine);
    // The sum code the related-bills dialog gives the quota sub-lines of a new bill line:
    // empty unless a guide item of the line's code names a sum condition of the summary.
    static QString PrjListingQuotaSumCode(TCaCompSummary* ASummary, TCaCompQtyStat* ALine);

    // --- Automatic operations ---------------------------------------------------------------
    // The first guide item's bill for every summary that has none of that number; the number
    // of lines added.
    int AutoFillQD(const QList<TCaCompSummary*>& ASummaries);
    // The template's configuration for every summary among the rows (other objects are
    // passed over); every summary is notified and recalculated. The index of the first
    // summary row, -1 for none.
    int AutoBind(const QList<TObject*>& ARows, const TCaAutoQDDEList* ATemplate);

    // --- Project bill items (the related-bills dialog) --------------------------------------
    // The display code less its last three characters; empty for three or fewer.
    static QString ShortListCode(const QString& ADispCode);
    // A bill item read from the bill database, added to the project's list; manual with "1"
    // when "默认手填量清单" lists its code.
    TCaListing* NewListingFromDB(const QString& AListNo);
    // The bill item for the summary: read, given the summary's conditions, and bound by a new
    // line (with a sub-line per quota) with the bill sum code. The line, none when refused.
    TCaCompQtyStat* CreateListingForSummary(const QString& AListNo, TCaCompSummary* ASummary);
    // Appends a line of the bill item to the summary: a copy of ASource (a line of another
    // summary linked to it) when given, else a fresh line with a sub-line per quota; sum
    // codes as the dialog gives them; without quotas when AWithQuotas is false.
    TCaCompQtyStat* AppendPrjListing(TCaCompSummary* ASummary, TCaListing* AListing, TCaCompQtyStat* ASource,
                                     bool AWithQuotas);
    // The line takes the bill item: a copy of ASource when given, else cleared and linked with a
    // sub-line per quota.
    void ReplaceWithPrjListing(TCaCompQtyStat* ALine, TCaListing* AListing, TCaCompQtyStat* ASource);

    // Notifies and recalculates the summary's lines.
    static void RecalcSummaryLines(TCaCompSummary* ASummary);
    // Whether "默认手填量清单" lists the code.
    static bool IsDefaultManualListing(const QString& ACode);

    // ===== A number typed on a quantity line (unCaStatBinderTyped.cpp) =======================
    // Each answers 0, or -1 when the edit is refused; AQuota receives the quota read from the
    // database for the call (none when an existing one was reused or nothing was made).
    // A new quota line below the line (or its bill line's quota when it has this number).
    int AppendTypedQuota(TCaCompQtyStat* ALine, const QString& ACode, const QString& ASpec,
                         const QString& ASectionCode, TCaQuota*& AQuota);
    // The quota line is replaced at its position by a line of a new quota of the number.
    int ReplaceTypedQuota(TCaCompQtyStat* ALine, const QString& ACode, const QString& ASpec,
                          const QString& ASectionCode, TCaQuota*& AQuota);
    // A sub-line without item loses its sub-lines and links a new quota of the number.
    int FillTypedQuota(TCaCompQtyStat* ALine, const QString& ACode, const QString& ASpec,
                       const QString& ASectionCode, TCaQuota*& AQuota);

private:
    // The bill item of the nearest line above, with a warning when there is none.
    TCaListing* TypedQuotaBill(TCaCompQtyStat* ALine) const;
    // A quota of the bill item read from the quota database: at AIndex of its quotas (the end
    // for -1), with the speciality when the database had it, its name as base name and its
    // adjustments prepared.
    TCaQuota* NewTypedQuota(TCaListing* ABill, const QString& ACode, const QString& ASpec,
                            const QString& ASectionCode, int AIndex);
    // ===== end of typed numbers =================================================================

private:
    void Message(const QString& AText, TCaBindMsgKind AKind = bmkInformation) const;
    TCaListing* FindSharedListing(const QString& AListNo, TCaCompSummary* ASummary) const;
    TCaQuota* NewQuotaFromDB(const QString& AQuotaNo, const QString& ASpec, const QString& ASectionCode,
                             TCaListing* ABill);
    // A new line owned by and added to the list (at AIndex, or at the end for -1).
    static TCaCompQtyStat* NewTopLine(TCaCompQtyStatList* AList, int AIndex = -1);
    static TCaCompQtyStat* NewSubLine(TCaCompQtyStat* AParent, int AIndex = -1);
};
