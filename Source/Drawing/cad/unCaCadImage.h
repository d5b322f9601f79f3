#pragma once
// The image of a CAD page: a drawing of layers and entities in drawing units, rendered into
// pictures on a white or dark background, in the layers' colours or in black and white. It
// holds what a drawing reader gives it; reading drawing files is not done here.
#include "BusiModel/geometry/unCaBaseImage.h"
#include "BusiModel/geometry/unCaCadDrawingData.h"
#include <vector>

// An entity of the drawing: its box in drawing units, drawn as the outline of the box in the
// colour of its layer.
class TCaCadEntity : public ICaCadEntity {
public:
    QString TypeName() const override { return FTypeName; }
    quint64 Handle() const override { return FHandle; }
    bool Visible() const override { return FVisible; }
    QRectF Box() const override { return FBox; }
    void SetVisible(bool Value) override { FVisible = Value; }

    QString FTypeName;
    quint64 FHandle = 0;
    bool FVisible = true;
    QRectF FBox;
    int FLayer = 0;
};

class TCaCadImage : public TCaBaseImage, public ICaCadDrawing {
    CA_CLASS(TCaCadImage, TCaBaseImage)
public:
    TCaCadImage() = default;

    // The extent of the drawing; the entities' boxes lie in it.
    void SetExtent(double AWidth, double AHeight);
    double Width() override { return FWidth; }
    double Height() override { return FHeight; }
    void AddLayer(const TCaCadLayerInfo& ALayer) { FLayers.push_back(ALayer); }
    TCaCadEntity& AddEntity(const TCaCadEntity& AEntity);

    void SetWhiteBackground(bool Value) override;
    void SetBlackWhiteMode(bool Value) override;
    bool GetWhiteBackground() const { return FWhiteBackground; }
    bool GetBlackWhiteMode() const { return FBlackWhiteMode; }

    // The part ARect (drawing units, y down) rendered into a picture of AWidth x AHeight,
    // written to AFileName and loaded into ABitmap; "截取图纸失败！" when any step fails.
    void CreateBitmapIcon(const QRect& ARect, const QString& AFileName, QImage& ABitmap, int AWidth, int AHeight,
                          bool AIsIcon);
    void CreateCropNewImage(const QRect& ARect, const QString& AFileName, int AWidth, int AHeight,
                            bool AIsIcon) override;
    // The part ARect rendered into ABuffer, filling it.
    void RenderRect(const QRectF& ARect, QImage& ABuffer) const;

    // ICaCadDrawing
    int LayerCount() const override { return int(FLayers.size()); }
    TCaCadLayerInfo Layer(int AIndex) const override;
    bool SetLayer(int AIndex, const TCaCadLayerInfo& ALayer) override;
    int EntityCount() const override { return int(FEntities.size()); }
    ICaCadEntity* Entity(int AIndex) const override;

private:
    QImage Render(const QRect& ARect, int AWidth, int AHeight) const;
    void Changed();

    double FWidth = 0;
    double FHeight = 0;
    std::vector<TCaCadLayerInfo> FLayers;
    std::vector<std::unique_ptr<TCaCadEntity>> FEntities;
    bool FWhiteBackground = false;
    bool FBlackWhiteMode = false;
};

// Registers "TCaCadImage" in the image class registry over any class holding the name.
void RegisterCadImageClass();
