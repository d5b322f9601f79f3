#pragma once
// A page with named regions that answers the location of a point through its region list, as
// the blueprint does: the point component standing at a position first, else the region.
#include "ComponentGraphicsTestSupport.h"
#include "TestSupport.h"
#include "BusiModel/foundation/unAppPaths.h"
#include "BusiModel/shapes/unCaRegionShape.h"
#include "BusiModel/shapes/unCaShapeDefineRegion.h"
#include "BusiModel/shapes/unCaShapePoint.h"
#include <QDir>
#include <QFile>
#include <QStringBuilder>
#include <QTemporaryDir>

class TTestRegionPage : public TTestDigitizerPage {
    Q_GADGET
    CA_CLASS(TTestRegionPage, TTestDigitizerPage)
public:
    TTestRegionPage() { FRegions.SetOwner(this); }
    ~TTestRegionPage() override { FRegions.Clear(); }
    TObject* FindItemByIDPath(const QString& vIDPath) override
    {
        if (TObject* found = TTestDigitizerPage::FindItemByIDPath(vIDPath))
            return found;
        return FindByIDPathThrough(this, vIDPath, &FRegions);
    }
    // The region list takes an identifier once the page is in the project.
    void SetOwner(TObject* AOwner) override
    {
        TTestDigitizerPage::SetOwner(AOwner);
        FRegions.SetOwner(this);
    }
    TCaRegionShapeList& Regions() { return FRegions; }

    // What the drawing controller does for a new region: a region shape with the region
    // graphic in the page's region list becomes the current shape.
    TCaRegionShape* NewRegionShape()
    {
        TCaRegionShape* region = ::NewRegionShape(FRegions);
        CurShape = region;
        return region;
    }

    // The digitised point component whose first point's mark holds the point, topmost first.
    TCaDigitizerShape* FindPointShape(TObject* APointObj, double AMagnification)
    {
        auto* point = dynamic_cast<TCaPoint*>(APointObj);
        if (!point)
            return nullptr;
        for (int i = Shapes().Count() - 1; i >= 0; --i) {
            auto* shape = dynamic_cast<TCaDigitizerShape*>(Shapes().GetItem(i));
            if (!shape || !dynamic_cast<TCaShapePoint*>(shape->ShapeGraphic()) || shape->GetPointList()->Count() == 0)
                continue;
            if (shape->GetPointList()->GetPoint(0)->PointInSquare(point->GetX(), point->GetY(), float(AMagnification)))
                return shape;
        }
        return nullptr;
    }
    QString GetPointLocation(TObject* APointObj, double AMagnification) override
    {
        auto* point = dynamic_cast<TCaPoint*>(APointObj);
        if (!point)
            return QString();
        TCaRegionShape* region = FRegions.PickRegionShape(float(point->GetX()), float(point->GetY()), float(AMagnification));
        return region ? static_cast<ICaRegionShape*>(region)->GetLocation() : QString();
    }
    QString GetLocationAndCompName(double AX, double AY) override
    {
        TCaPoint point;
        point.SetX(AX);
        point.SetY(AY);
        QString name, location;
        if (TCaDigitizerShape* shape = FindPointShape(&point, 1.0)) {
            location = shape->GetShapeLocation();
            name = shape->GetDigitizerName();
        } else {
            location = GetPointLocation(&point, 1.0);
        }
        if (!name.isEmpty())
            return name % QLatin1Char('(') % (location.isEmpty() ? QStringLiteral("-") : location) % QLatin1Char(')');
        return location.isEmpty() ? QStringLiteral("-") : location;
    }

private:
    TCaRegionShapeList FRegions;
};

// Shapes on a page with regions; the program's folder holds the region picture it ships.
class TRegionPageTest : public TComponentGraphicsTest {
protected:
    void SetUp() override
    {
        TComponentGraphicsTest::SetUp();
        ASSERT_TRUE(FAppDir.isValid());
        SetAppPath(FAppDir.path());
        ASSERT_TRUE(QDir().mkpath(ComponentPictureFolder()));
        ASSERT_TRUE(QFile::copy(ShippedRegionPicture(), ComponentPictureFolder() + QStringLiteral("Region.png")));
        FRegionPage = FProject.AddNew(std::make_unique<TTestRegionPage>());
    }
    static QString ShippedRegionPicture()
    {
        return testsupport::DataDir() + QStringLiteral("/构件库图标/Region.png");
    }

    // A named region on the region page with the vertices given.
    TCaRegionShape* NewRegion(const QString& AName, std::initializer_list<TGPointF> AVertices)
    {
        TCaRegionShape* region = FRegionPage->NewRegionShape();
        Graphic(region)->SetName(AName);
        for (const TGPointF& p : AVertices)
            (void)region->AddPoint(p.x, p.y, nullptr);
        return region;
    }
    // A digitised shape of that graphic on the region page, drawn for the graphics component.
    TCaDigitizerShape* NewOnRegionPage(TCaShapeGraphicClass AClass, std::initializer_list<TGPointF> APoints)
    {
        auto* shape = NewShape<TCaDigitizerShape>(FRegionPage);
        shape->SetGraphicClassType(AClass);
        shape->SetSectionShapeIdPath(FGSection->GetIDPath());
        for (const TGPointF& p : APoints)
            shape->GetPointList()->AddPoint(p.x, p.y, nullptr);
        return shape;
    }
    static TCaShapeDefineRegion* Graphic(TCaRegionShape* ARegion)
    {
        return dynamic_cast<TCaShapeDefineRegion*>(ARegion->ShapeGraphic());
    }

    QTemporaryDir FAppDir;
    TTestRegionPage* FRegionPage = nullptr;
};
