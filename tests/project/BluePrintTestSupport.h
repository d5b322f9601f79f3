/*
 * Sets up one project with one empty page for each test and offers short calls that put shapes,
 * regions and notes on it. The suite setup registers the geometry, shape, recognition and command
 * classes first, because the helpers then create objects by class. Shapes and regions are made by
 * the page itself and only filled with points here, while a note is built outside and handed to
 * the page's note list. The helpers return raw pointers that the caller must not delete.
 */
#pragma once
// A project with real blueprint pages: the classification tests' project (its tree holds the
// floor list), with a settable program version text, and helpers that put shapes on a page.
#include "ProjectTestSupport.h"
#include "TestSupport.h"
#include "BusiModel/foundation/unCaSAXHandler.h"
#include "BusiModel/geometry/unGeometryRegistry.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include "BusiModel/shapes/unCaDigitizerShapeList.h"
#include "BusiModel/shapes/unCaExponentShape.h"
#include "BusiModel/shapes/unCaLabel.h"
#include "BusiModel/shapes/unCaNoteList.h"
#include "BusiModel/shapes/unCaRegionShape.h"
#include "BusiModel/shapes/unCaShadowShape.h"
#include "BusiModel/shapes/unCaShapeDefineRegion.h"
#include "BusiModel/shapes/unCaShapeLine.h"
#include "BusiModel/shapes/unCaShapePoint.h"
#include "BusiModel/shapes/unShapesRegistry.h"
#include "Drawing/cad/unCaCADEditBaseCommand.h"
#include "Drawing/recognition/unRecognitionRegistry.h"
#include <QBuffer>

class TPageProject : public TFloorsProject {
public:
    QString GetEXEVer() const override { return ExeVer; }
    // Only counts the call, so a test can check that the notice came, and how often.
    void NotifyStopUpdateFrm() override { ++StopUpdates; }
    QString ExeVer = QStringLiteral("V2.7.0");
    int StopUpdates = 0;
};

// A CAD edit that counts its replays.
class TPageTestCommand : public TCaCADEditBaseCommand {
    CA_CLASS(TPageTestCommand, TCaCADEditBaseCommand)
public:
    bool CADEditRedo() override
    {
        ++Redone;
        return true;
    }
    int Redone = 0;
};

class BluePrintTest : public ProjectTest {
protected:
    static void SetUpTestSuite()
    {
        ProjectTest::SetUpTestSuite();
        RegisterGeometryClasses();
        RegisterShapeClasses();
        RegisterRecognitionClasses();
        TCaCommandFactory::GetInstance().RegisterOwnClasses<TPageTestCommand>();
    }
    void SetUp() override { FPage = NewPage(); }

    TCaBluePrint* NewPage(const QString& AName = QStringLiteral("一层平面"))
    {
        // The unique_ptr gives the page to the project; the returned pointer is a plain view of
        // it.
        TCaBluePrint* page = FProject.AddNew(std::make_unique<TCaBluePrint>());
        page->SetName(AName);
        return page;
    }

    // A digitised shape of the graphic class with the points, made by the page.
    TCaDigitizerShape* AddShape(TCaShapeGraphicClass AClass, std::initializer_list<TGPointF> APoints,
                                TCaBluePrint* APage = nullptr)
    {
        // The cast is unchecked, so AClass must be a class whose objects derive from
        // TCaDigitizerShape. A null APage means the fixture's own page.
        auto* shape = static_cast<TCaDigitizerShape*>((APage ? APage : FPage)->NewDigitizerShape(AClass));
        for (const TGPointF& p : APoints)
            shape->GetPointList()->AddPoint(p.x, p.y, nullptr);
        return shape;
    }
    TCaDigitizerShape* AddLine(std::initializer_list<TGPointF> APoints, TCaBluePrint* APage = nullptr)
    {
        return AddShape(TCaShapeLine::StaticClass(), APoints, APage);
    }
    TCaRegionShape* AddRegion(std::initializer_list<TGPointF> APoints, const QString& ALocation = QString())
    {
        auto* region = static_cast<TCaRegionShape*>(FPage->NewRegionShape(TCaShapeDefineRegion::StaticClass()));
        for (const TGPointF& p : APoints)
            region->GetPointList()->AddPoint(p.x, p.y, nullptr);
        // Without a location the region keeps the name the page gave it.
        if (!ALocation.isEmpty())
            region->ShapeGraphic()->SetName(ALocation);
        return region;
    }
    template <class T = TCaNote> T* AddNote(const TFloatRect& ALocation, TCaBluePrint* APage = nullptr)
    {
        TCaNoteList* notes = (APage ? APage : FPage)->GetNoteList();
        auto note = std::make_unique<T>();
        note->SetOwner(notes);
        note->SetAutoSize(false);
        note->SetLocation(ALocation);
        // Taken before the move below, which leaves the unique_ptr empty.
        T* raw = note.get();
        EXPECT_GE(notes->Add(std::move(note)), 0);
        return raw;
    }

    static QByteArray PageBytes(TCaBluePrint* APage)
    {
        QBuffer buf;
        buf.open(QIODevice::WriteOnly);
        // The save reports success as 0. The bytes are returned by value and outlive the local
        // buffer.
        EXPECT_EQ(SaveToXMLStream(APage, &buf), 0);
        return buf.data();
    }

    TPageProject FProject;
    // Owned by FProject and made anew in SetUp for each test.
    TCaBluePrint* FPage = nullptr;
};
