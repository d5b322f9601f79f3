#pragma once
// The levels by which the component tree of the component-table panel is grouped, and their
// order, kept in a small XML file (GB2312): root "CompShow", one "Hiberarchy" element per
// entry with the entry text in "HL". The panels use entry 0, a comma text of level names.
#include "BusiModel/foundation/unCaPersistent.h"
#include <QStringList>

class THiberarchyShow : public TObject, public ICaPersistent {
public:
    CA_CLASS(THiberarchyShow, TObject)

    THiberarchyShow() = default;
    ~THiberarchyShow() override = default;
    THiberarchyShow(const THiberarchyShow&) = delete;
    THiberarchyShow& operator=(const THiberarchyShow&) = delete;

    const QStringList& HiberarchyList() const { return FItem; }
    // The level dialog puts the user's new order here before saving.
    QStringList& HiberarchyList() { return FItem; }

    // The entry at the index; empty outside the list.
    QString GetItem(int Index) const;
    // Adds nothing; 0.
    int AddItem(const QString&) { return 0; }

    // Makes the folder, and a file holding the default levels when there is none; then
    // appends the entries of the file. A file that cannot be read is reported to the user
    // ("层次展示文件出错！"); the entries read so far stay. 0.
    int LoadFromFile(const QString& FileName);
    // The same entries through the event-driven reader, whose errors reach the caller. 0.
    int LoadHiberarchyFromFile(const QString& FileName);
    // Replaces the file with every entry; a failure is reported to the user
    // ("保存层次展示文件出错！") and leaves the old file as it was. 0.
    int SaveToFile(const QString& FileName);
    // The bytes SaveToFile writes.
    QByteArray SaveToBytes() const;

    // Reader callbacks of LoadHiberarchyFromFile.
    int StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child) override;
    int EndElement(const QString& Name, int& PopAction) override;

    // The file carries no character data; the blanks that indent its elements are none.
    int Characters(const QString&, const QString& Text) override { return Text.trimmed().isEmpty() ? 0 : -1; }

    // The other ways of storing are not supported.
    int WriteToStream(QIODevice*) override { return -1; }
    int ReadFromStream(QIODevice*) override { return -1; }
    int ReadFromXMLNode(const QDomElement&) override { return -1; }
    int SaveToXMLNode(QDomElement) override { return -1; }
    int ReadFromXMLSysNode(const QDomElement&) override { return -1; }
    int SaveToXMLSysNode(QDomElement) override { return -1; }

private:
    QStringList FItem;
    // Open elements of the running event-driven read; the object ends with its root.
    int FOpenElements = 0;
};

namespace hiberarchyshow {
// The levels a new file holds, from the top level down.
inline const QString DefaultLevels = QStringLiteral("楼层,专业,构件大类,构件小类");
} // namespace hiberarchyshow
