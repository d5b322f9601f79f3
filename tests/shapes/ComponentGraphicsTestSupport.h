#pragma once
// A component with a colour, an icon and the marks the point graphic draws, on a page of
// digitised shapes, for the tests of the point and area graphics.
#include "DrawingTestSupport.h"
#include "ShapesTestSupport.h"
#include "BusiModel/geometry/unCaCurPage.h"
#include "BusiModel/geometry/unCaDrawSetting.h"
#include "BusiModel/shapes/unCaShapeArea.h"
#include "BusiModel/shapes/unCaShapePoint.h"
#include <QDir>
#include <QTemporaryDir>
#include <tuple>
#include <utility>

class TGraphicComponent : public TTestComponent {
public:
    TColor GetDigitizerColor() const override { return Color; }
    TBitmap32* GetIconFile() override { return Icon.Empty() ? nullptr : &Icon; }
    bool HasVerticalSubItem() override { return VerticalCount > 0; }
    qint32 VerticalSubItemCount() override { return VerticalCount; }
    TBitmap32* GetVerticalIconFile() override { return VerticalIcon.Empty() ? nullptr : &VerticalIcon; }
    bool GetHasSpreadComp() override { return Spread; }
    bool CanShowSpreadComp() override { return Spread; }
    bool IsnonSummaryQty() override { return NonSummary; }

    TColor Color = 0x00FF00;   // green
    TBitmap32 Icon;
    TBitmap32 VerticalIcon;
    int VerticalCount = 0;
    bool Spread = false;
    bool NonSummary = false;
};

// An opaque bitmap of one colour.
inline TBitmap32 SolidBitmap(int W, int H, TColor32 AColor)
{
    TBitmap32 b(W, H);
    b.Clear(AColor);
    return b;
}

// Bounding box of the pixels of that colour (null when none).
inline QRect BoxOf(const TBitmap32& b, TColor32 AColor)
{
    int l = b.Width(), t = b.Height(), r = -1, btm = -1;
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x)
            if (b.Pixel(x, y) == AColor) {
                l = std::min(l, x);
                t = std::min(t, y);
                r = std::max(r, x);
                btm = std::max(btm, y);
            }
    return r < 0 ? QRect() : QRect(QPoint(l, t), QPoint(r, btm));
}

// Saves the buffer where CA_KEEP_PICTURES names a folder, to be looked at; and checks that
// it is written and read back as it is.
inline void KeepPicture(const TBitmap32& b, const QString& AName)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(b.Image().save(dir.filePath(AName)));
    EXPECT_EQ(QImage(dir.filePath(AName)).convertToFormat(b.Image().format()), b.Image());
    const QByteArray keep = qgetenv("CA_KEEP_PICTURES");
    if (!keep.isEmpty())
        b.Image().save(QDir(QString::fromLocal8Bit(keep)).filePath(AName));
}

class TComponentGraphicsTest : public TShapesTest {
protected:
    void SetUp() override
    {
        TShapesTest::SetUp();
        std::tie(FGComp, FGSection) = AddComponent<TGraphicComponent>();
    }
    void TearDown() override
    {
        TCaDrawSetting::FreeInstance();
        SetCurPageIsCAD(false);
    }
    static TGraphicSetting& Graphics() { return *TCaDrawSetting::GetInstance().GetGraphicsSetting(); }
    // A shape of that graphic on the page, drawn for the graphics component (ALinked).
    TCaDigitizerShape* NewGraphicShape(TCaShapeGraphicClass AClass, std::initializer_list<TGPointF> APoints,
                                       bool ALinked = true)
    {
        return NewShapeOf(ALinked ? FGSection : nullptr, AClass, APoints);
    }
    // A shape of that graphic on the page drawn for the component of ASection (none: unlinked).
    TCaDigitizerShape* NewShapeOf(TTestSection* ASection, TCaShapeGraphicClass AClass,
                                  std::initializer_list<TGPointF> APoints)
    {
        auto* shape = NewShape<TCaDigitizerShape>();
        shape->SetGraphicClassType(AClass);
        if (ASection)
            shape->SetSectionShapeIdPath(ASection->GetIDPath());
        for (const TGPointF& p : APoints)
            shape->GetPointList()->AddPoint(p.x, p.y, nullptr);
        return shape;
    }
    // A component of class C on the project with one section shape.
    template <class C>
    std::pair<C*, TTestSection*> AddComponent()
    {
        C* comp = FProject.AddNew(std::make_unique<C>());
        auto* sections = comp->AddNew(std::make_unique<TTestItemList>());
        return {comp, sections->AddNew(std::make_unique<TTestSection>())};
    }

    TGraphicComponent* FGComp = nullptr;
    TTestSection* FGSection = nullptr;
};
