#pragma once
// A view of one blueprint page kept as a bookmark (page, scroll position, zoom, an optional
// picture of the view), stored in a file of its own named after its GUID.
#include "BusiModel/foundation/unCaStorage.h"
#include <memory>

// The rectangle of the view's picture.
class TCaSnapshot : public TCaPersistentBaseItem {
    Q_GADGET
    CA_CLASS(TCaSnapshot, TCaPersistentBaseItem)

public:
    int WriteToStream(QIODevice* Stream) override;
    QString GetElementName() const override { return QStringLiteral("Snapshot"); }
    // Every attribute required.
    void ReadAttributes(const TCaSAXAttributes& Attrs) override;

    bool Visible = false;
    qint32 Top = 0;
    qint32 Bottom = 0;
    qint32 Left = 0;
    qint32 Right = 0;
};

class TCaBookmark : public TCaPersistentBaseItem, public ICaStorage {
    Q_GADGET
    CA_CLASS(TCaBookmark, TCaPersistentBaseItem)

public:
    TCaBookmark();
    ~TCaBookmark() override;

    // --- Storage ---------------------------------------------------------------------------------
    bool IsModified() const override { return FStorageData->GetIsModified(); }
    void SetModified(bool Value) override { FStorageData->SetIsModified(Value); }
    QString GetStorageFileName() const override { return GetGUID() + QStringLiteral(".xml"); }
    QString GetStorageNodeName() const override { return QStringLiteral("Bookmark"); }
    // 0; a failed write puts the project into psError.
    [[nodiscard]] int SaveToFilePath(const QString& AFilePath) override;
    [[nodiscard]] int LoadFromFile(const QString& AFileName) override;
    void BackUpFile(const QString& AFilePath) override;
    void RestoreFile(const QString& AFilePath) override;
    QString GetGUID() const { return FStorageData->GetGUID(); }
    QString GetParentID() const { return FStorageData->GetParentID(); }
    void SetParentID(const QString& Value) { FStorageData->SetParentID(Value); }

    // --- Element ---------------------------------------------------------------------------------
    int WriteToStream(QIODevice* Stream) override;
    QString GetElementName() const override { return GetStorageNodeName(); }
    // Every attribute but "IsGoogleDrawCAD" (from the drawing settings when missing) is
    // required; "Title" and "Tag" are not read.
    void ReadAttributes(const TCaSAXAttributes& Attrs) override;
    void ReadChildElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child, int& Result) override;

    TCaSnapshot& GetSnapshot() { return *FSnapshot; }
    void SetIsGoogleDrawCAD(bool Value) { IsGoogleDrawCAD = Value; }
    void SetIsBufferChangeCAD(bool Value) { IsBufferChangeCAD = Value; }

    bool Visible = false;
    qint32 Color = 0;
    QString Title;
    qint32 SortOrder = 0;
    QString ImageFile;
    qint32 BluePrintID = 0;
    QString Tag;
    qint32 PageNumber = 0;
    double PosX = 0;
    double PosY = 0;
    double OffsetHorz = 0;
    double OffsetVert = 0;
    double Zoom = 0;
    bool HasSnap = false;
    bool IsGoogleDrawCAD = false;
    bool IsBufferChangeCAD = false;

private:
    std::unique_ptr<TCaStorageOper> FStorageOper;
    std::unique_ptr<TCaStorageData> FStorageData;
    std::unique_ptr<TCaSnapshot> FSnapshot;
};
