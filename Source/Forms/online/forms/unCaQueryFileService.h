#pragma once
// What the cloud features share: the kinds of cloud files and their folders in the store, the
// host address of "CloudConfig.xml", the same-name check and the listed files.
#include "BusiModel/foundation/unBaseItem.h"
#include "BusiModel/foundation/unCaBaseItem.h"
#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

enum TCloudFileType : quint8 { cftNorm = 0, cftCompStore = 1, cftQDDEList = 2 };

// Every cloud file lies under this speciality folder.
inline const QString CloudSpecialityFolder = QStringLiteral("安装");
inline const QString CloudConfigFileName = QStringLiteral("CloudConfig.xml");

// The folder of a kind in the store: "指标", "构件包", "做法配置".
QString CloudFileKindName(TCloudFileType AType);
// The extension of the files of a kind, without the dot: "AZGJK" for packages, else "xml".
QString CloudFileExtension(TCloudFileType AType);
// The folder that is listed or searched: "全部文件/安装/" + the kind's folder.
QString CloudListFolderPath(TCloudFileType AType);

// The host URL of "ZelCloudIP"/"Url" in "CloudConfig.xml" of the program folder; empty when it
// is not configured. Only a non-empty URL is kept, so a missing file is read again next time.
QString CloudHostUrl();
// Forgets the kept URL (a changed configuration, tests).
void ResetCloudHostUrl();
// True when the store holds a file of that name in the kind's folder; false without a session.
bool CloudResourceNameExists(TCloudFileType AType, const QString& AFileName);

// "1.5 KB": GB, MB or KB to two decimals in the shortest form, else the bytes and " B".
QString CloudFileSizeText(qint64 ABytes);
// The UTC date "YYYY-MM-DD" of a time in milliseconds since 1970 (decimal text); empty for a
// text that is no such time.
QString CloudFileDateText(const QString& AModifyDate);

// The nine characters no cloud file name or description may hold, and the warning naming them
// after APrefix ("文件名中不能包含下列任何字符之一：").
bool HasForbiddenCloudChar(const QString& AText);
QString ForbiddenCloudCharsWarning(const QString& APrefix);
inline const QString FileNameCharsPrefix = QStringLiteral("文件名中不能包含下列任何字符之一：");
inline const QString DescriptionCharsPrefix = QStringLiteral("描述中不能包含下列任何字符之一：");

class TCaCloudFileItem : public TCaBaseItem {
    Q_GADGET
    CA_CLASS(TCaCloudFileItem, TCaBaseItem)
    Q_PROPERTY(QString Id MEMBER FId)
    Q_PROPERTY(QString IssueDate MEMBER FIssueDate)
    Q_PROPERTY(QString UserId MEMBER FUserId)
    Q_PROPERTY(QString UserName MEMBER FUserName)
    Q_PROPERTY(QString Description MEMBER FDescription)
    Q_PROPERTY(QString DownLoadCount MEMBER FDownLoadCount)
    Q_PROPERTY(QString FileSize MEMBER FFileSize)
    Q_PROPERTY(QString ModifyDate MEMBER FModifyDate)

public:
    QString FId;
    QString FIssueDate;
    QString FUserId;
    QString FUserName;
    QString FDescription;
    QString FDownLoadCount;
    QString FFileSize;
    QString FModifyDate;
};

// The listed files; its owner frees it. Only cloud file items are taken.
class TCaCloudFileList : public TObject, public IList {
    CA_CLASS(TCaCloudFileList, TObject)
public:
    TCaCloudFileList() = default;
    TCaCloudFileList(const TCaCloudFileList&) = delete;
    TCaCloudFileList& operator=(const TCaCloudFileList&) = delete;

    // Takes the item; -1 (and nothing taken) for any other object.
    int Add(TObject* AObj) override;
    // Below 0 or beyond the count appends; other objects are ignored.
    void Insert(int index, TObject* AObj) override;
    void Delete(int index) override;
    int Remove(TObject* AObj) override;
    TObject* Extract(TObject* AObj) override;
    void Move(int CurIndex, int NewIndex) override;
    void Clear() override { FItems.clear(); }
    int Count() const override { return int(FItems.size()); }
    int IndexOf(const TObject* AObj) const override;
    // nullptr outside 0..Count-1.
    TObject* GetItem(int index) const override;
    void Sort(const QStringList&, const QList<quint32>&) override {}

    TCaCloudFileItem* Items(int index) const { return static_cast<TCaCloudFileItem*>(GetItem(index)); }

private:
    std::vector<std::unique_ptr<TCaCloudFileItem>> FItems;
};

// The first line of the reply file "JsonResult.txt" (without its line break), which is
// deleted once read; empty without the file.
QByteArray TakeCloudReplyLine();
// Adds the files of a reply line that pass the tests: a file ("isFolder" false), in the listed
// folder (case ignored), with "." + AExt in its name, and a name that is a plain file name (no
// separator, not only dots). A line the reply reader refuses adds nothing.
void AddCloudReplyFiles(TCaCloudFileList& AList, const QByteArray& AReplyLine, const QString& AFolderPath, const QString& AExt);
