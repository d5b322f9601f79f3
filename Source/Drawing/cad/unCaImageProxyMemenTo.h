#pragma once
// The saved state of the image proxy for one CAD page (view scale and offsets, the CAD
// image's snapshot, the render caches). The image proxy fills it and restores from it; a CAD
// buffer owns one from its creation on.
#include "BusiModel/foundation/unCaMemento.h"
#include "BusiModel/geometry/unCaBaseImage.h"
#include <memory>

// The view values of an image proxy, as its snapshot copies them.
struct TCaImageProxyViewData {
    double ScaleMax = 16.0;
    double ScaleMin = 0.15;
    double Width = 0;
    double Height = 0;
    double Scale = 1.0;
    double OriOffsetHorz = 0;
    double OriOffsetVert = 0;
    double OriOffsetX = 0;
    double OriOffsetY = 0;
    bool IsLoaded = false;
    qint32 ScreenHeight = 0;
    qint32 ScreenWidth = 0;
};

// What the snapshot asks of the proxy it saves or restores; the proxy lives above this library.
struct ICaImageProxyData {
    virtual ~ICaImageProxyData() = default;
    virtual TCaImageProxyViewData GetViewData() const = 0;
    // Writes the values back without firing any event.
    virtual void SetViewData(const TCaImageProxyViewData& AData) = 0;
    virtual TCaBaseImage* GetCaBaseImage() const = 0;
    virtual TCaBaseImageLoad* GetCaBaseImageLoad() const = 0;
    // The folder where the loader writes its render files.
    virtual QString GetTmpJpgFilePathForBuffer() = 0;
};

class TCaImageProxyMemenTo : public TCaMemenTo {
    CA_CLASS(TCaImageProxyMemenTo, TCaMemenTo)
public:
    TCaImageProxyMemenTo();
    ~TCaImageProxyMemenTo() override;

    // Nothing unless ADataItem is an image proxy. The image and loader snapshots are made
    // once, from the first image and loader seen.
    void MemenTo(TObject* ADataItem) override;
    // The view values go back first; then image and loader snapshots, each when both exist.
    void RestoreTo(TObject* ADataItem) override;
    bool EqualsDataItem(TObject*) override { return false; }

    // The page name, which names the snapshot's cache files.
    QString GetFileName() const { return FFileName; }
    void SetFileName(const QString& Value) { FFileName = Value; }
    QString GetName() const { return FFileName; }
    void SetName(const QString& Value) { FFileName = Value; }

    const TCaImageProxyViewData& GetData() const { return FData; }
    TCaMemenTo* GetCaBaseImageMemenTo() const { return FCaBaseImageMemenTo.get(); }
    TCaMemenTo* GetCaBaseImageLoadMemenTo() const { return FCaBaseImageLoadMemenTo.get(); }

private:
    TCaImageProxyViewData FData;
    std::unique_ptr<TCaMemenTo> FCaBaseImageMemenTo;
    std::unique_ptr<TCaMemenTo> FCaBaseImageLoadMemenTo;
    QString FFileName;
};
