#pragma once
// The level combinations (hierarchies) the component-subtotal page offers, kept between runs
// in a file of the system-data folder: "HiberarchySubTotalShow.xml" for the plain views,
// "HiberarchySubTotalShowEx.xml" for the combined and all-results views.
#include "BusiModel/foundation/unCaPersistent.h"
#include <QStringList>

class THiberarchySubTotalShow : public TObject, public ICaPersistent {
public:
    CA_CLASS(THiberarchySubTotalShow, TObject)

    THiberarchySubTotalShow() = default;
    ~THiberarchySubTotalShow() override = default;
    THiberarchySubTotalShow(const THiberarchySubTotalShow&) = delete;
    THiberarchySubTotalShow& operator=(const THiberarchySubTotalShow&) = delete;

    // One entry per hierarchy: level names joined by "," from the top level down.
    const QStringList& HiberarchySubTotalList() const { return FItems; }
    QStringList& HiberarchySubTotalList() { return FItems; }

    // The file of the plain views, respectively of the combined and all-results views, in
    // SysDataPath(); the class decides which.
    virtual QString DefaultFileName() const;

    // Makes the folder, and a file holding the default hierarchy when there is none; then
    // appends the file's hierarchies. A file that cannot be read is reported to the user
    // ("层次展示文件出错！") and adds nothing. 0 when the file exists after the call, -1
    // otherwise (the user was told that it could not be saved).
    int LoadFromFile(const QString& AFileName);
    // Writes every entry; a failure is reported to the user ("保存层次展示文件出错！") and
    // leaves the old file as it was. 0 always.
    int SaveToFile(const QString& AFileName);
    // The bytes SaveToFile writes.
    QByteArray SaveToBytes() const;

    // The entry at the index; empty outside the list.
    QString GetItem(int AIndex) const;
    // Adds nothing (the page appends to HiberarchySubTotalList itself).
    bool AddItem(const QString&) { return false; }

    // Appends one normalised hierarchy per child element of the root: the stored "HL" with
    // the older level name "构件名称" read as "构件", and ",构件" appended when it names no
    // component level. 0.
    int ReadFromXMLSysNodes(const QDomElement& ARoot);
    // One "HiberarchySub" child with "HL" per entry. 0.
    int SaveToXMLSysNode(QDomElement ARoot) override;

    // The hierarchy as the reader keeps it.
    static QString NormalizeHiberarchy(const QString& AText);

    // The other ways of storing are not used by this file.
    int WriteToStream(QIODevice*) override { return -1; }
    int ReadFromStream(QIODevice*) override { return -1; }
    int ReadFromXMLSysNode(const QDomElement&) override { return -1; }
    int ReadFromXMLNode(const QDomElement&) override { return -1; }
    int SaveToXMLNode(QDomElement) override { return -1; }
    int Characters(const QString&, const QString&) override { return -1; }
    int StartElement(const QString&, const TCaSAXAttributes&, TObject*&) override { return 0; }
    int EndElement(const QString&, int& PopAction) override
    {
        PopAction = 0;
        return 0;
    }

private:
    QStringList FItems;
};

class THiberarchySubTotalShowEx : public THiberarchySubTotalShow {
public:
    CA_CLASS(THiberarchySubTotalShowEx, THiberarchySubTotalShow)

    QString DefaultFileName() const override;
};

// The level names of the subtotal page and of the stored hierarchies.
namespace hiberarchy {
inline const QString LevelFloor = QStringLiteral("楼层");
inline const QString LevelLoop = QStringLiteral("回路");
inline const QString LevelComp = QStringLiteral("构件");
inline const QString LevelRootLoop = QStringLiteral("按回路根节点统计");
inline const QString LevelGradedLoop = QStringLiteral("按回路分级统计");
inline const QString CustomHiberarchy = QStringLiteral("自定义层次结构");
// The hierarchy a new file holds.
inline const QString DefaultHiberarchy = QStringLiteral("楼层,回路,构件");
} // namespace hiberarchy
