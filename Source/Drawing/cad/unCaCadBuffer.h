#pragma once
// The saved states of CAD pages shown before, so that coming back to a page shows it at once.
#include "BusiModel/foundation/unCaBaseItemList.h"
#include "Drawing/cad/unCaImageProxyMemenTo.h"
#include <memory>

class TCaCadBuffer : public TObject {
    CA_CLASS(TCaCadBuffer, TObject)
public:
    TCaImageProxyMemenTo* ImageProxyMemenTo() const { return FImageProxyMemenTo.get(); }
    QString BluePrintIDPath() const { return FBluePrintIDPath; }
    void SetBluePrintIDPath(const QString& Value) { FBluePrintIDPath = Value; }
    QString BPFileName() const { return FBPFileName; }
    void SetBPFileName(const QString& Value) { FBPFileName = Value; }

private:
    std::unique_ptr<TCaImageProxyMemenTo> FImageProxyMemenTo = std::make_unique<TCaImageProxyMemenTo>();
    QString FBluePrintIDPath;
    QString FBPFileName;
};

// Owns its buffers; the project holds one.
class TCaCadBufferList : public TCaBaseItemList {
    Q_GADGET
    CA_CLASS(TCaCadBufferList, TCaBaseItemList)
    Q_PROPERTY(QString LastImgBluePrintIdPath READ GetLastImgBluePrintIdPath WRITE SetLastImgBluePrintIdPath)
    Q_PROPERTY(QString LastAssBluePrintIdPath READ GetLastAssBluePrintIdPath WRITE SetLastAssBluePrintIdPath)
public:
    // The first buffer with exactly that ID path; none when none.
    TCaCadBuffer* FindCadBufferByIdPath(const QString& AIdPath) const;
    // The first buffer with exactly that drawing file name; none when none.
    TCaCadBuffer* FindCadBufferByBPFileName(const QString& BPFileName) const;
    // Frees the last buffer with that ID path; at most one.
    void DeleteCadBufferByIdPath(const QString& AIdPath);

    // The page last read from its drawing file, and the same for an assistant page.
    QString GetLastImgBluePrintIdPath() const { return FLastImgBluePrintIdPath; }
    void SetLastImgBluePrintIdPath(const QString& Value) { FLastImgBluePrintIdPath = Value; }
    QString GetLastAssBluePrintIdPath() const { return FLastAssBluePrintIdPath; }
    void SetLastAssBluePrintIdPath(const QString& Value) { FLastAssBluePrintIdPath = Value; }

private:
    QString FLastImgBluePrintIdPath;
    QString FLastAssBluePrintIdPath;
};
