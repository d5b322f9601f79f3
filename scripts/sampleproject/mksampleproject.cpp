// Writes the sample project "示例工程" into a folder with the program's own model and writer:
// two floors, a picture page and a CAD page with their scales, component sets, system numbers
// and a few devices and runs on each page, with every file a save of the program leaves. GUIDs
// come from a counter and no working time is recorded, so two runs write the same files.
//   mksampleproject OUTPUT_FOLDER
#include "App/unCaAppGlobals.h"
#include "BusiModel/component_sets/unCaCompBusiType.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaComponentSetList.h"
#include "BusiModel/component_sets/unCaTemplateComponent.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/components/unCaSectionShape.h"
#include "BusiModel/expressions/unCaSpecialityResvLenRule.h"
#include "BusiModel/foundation/unCaConsts.h"
#include "BusiModel/foundation/unAppPaths.h"
#include "BusiModel/foundation/unCaDocumentIntf.h"
#include "BusiModel/foundation/unGUIDSource.h"
#include "BusiModel/geometry/unCaPointList.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaBluePrintList.h"
#include "BusiModel/project/unCaComponentList.h"
#include "BusiModel/project/unCaDocument.h"
#include "BusiModel/project/unCaFloor.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include "BusiModel/shapes/unCaShapeLine.h"
#include "BusiModel/shapes/unCaShapePoint.h"
#include "BusiModel/systems/unCaLoop.h"
#include "Drawing/cad/kit/unsgCADImage.h"
#include "Drawing/cad/kit/unsgCADtoDXF.h"
#include "Drawing/cad/kit/unsgDXFEntities.h"
#include "Platform/unPlatform.h"
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

namespace {

struct TGuids {
    quint32 Next = 1;
    QString operator()() { return QStringLiteral("{5A4D0000-0000-4000-8000-%1}").arg(Next++, 12, 16, QLatin1Char('0')).toUpper(); }
};

class TSampleMaker {
public:
    explicit TSampleMaker(TCaProject& APrj) : FPrj(APrj) { }

    TCaBluePrintList* Pages() const { return dynamic_cast<TCaBluePrintList*>(FPrj.GetBluePrintList()); }
    TCaComponentSetList* Sets() const { return dynamic_cast<TCaComponentSetList*>(FPrj.GetComponentSetList()); }

    TCaBluePrint* AddPage(const QString& AName, const QString& AFile)
    {
        auto page = std::make_unique<TCaBluePrint>();
        page->SetName(AName);
        page->SetImageFile(AFile);
        page->SetBluePrintFileName(QFileInfo(AFile).fileName());
        page->SetOwner(Pages());
        TCaBluePrint* raw = page.get();
        (void)Pages()->IOwningList::Add(std::move(page));
        return raw;
    }
    TCaComponentSet* AddSet(const QString& AName, const QString& ASpec, const QString& ACategory, TDigitizerType AType,
                            qint32 AColor)
    {
        auto set = std::make_unique<TCaComponentSet>();
        set->SetName(AName);
        set->SetCompSpec(ASpec);
        set->SetCompCategory(ACategory);
        auto temp = std::make_unique<TCaTemplateComponent>();
        temp->SetName(AName);
        temp->SetCompDirect(cdHorizontal);
        temp->GetParamList()->InitCompParam();
        temp->SetDigitizerType(AType);
        // As the new-class wizard does: the quantity counts the devices or measures the run.
        temp->SetDefaultParamQty();
        set->AddTemplateComponent(std::move(temp));
        set->SetDigitizerType(AType);
        TCaComponentSet* raw = set.get();
        set->SetOwner(Sets());
        Sets()->Add(set.release());
        raw->SetCompColor(AColor);
        return raw;
    }
    TCaComponent* Place(TCaComponentSet* ASet, TCaBluePrint* APage, TCaShapeGraphicClass AClass,
                        std::initializer_list<TGPointF> APoints, TCaLoop* ALoop = nullptr)
    {
        std::unique_ptr<TCaBaseItem> item = ASet->CreateComponent(cdHorizontal, true);
        auto* comp = dynamic_cast<TCaComponent*>(item.release());
        comp->SetOwner(FPrj.GetCaComponentList());
        (void)FPrj.GetCaComponentList()->IOwningList::Add(std::unique_ptr<TCaComponent>(comp));
        TCaSectionShapeList* sections = comp->GetSectionShapeList();
        auto section = std::make_unique<TCaSectionShape>();
        section->SetOwner(sections);
        TCaSectionShape* rawSection = section.get();
        (void)sections->IOwningList::Add(std::move(section));
        auto* shape = static_cast<TCaDigitizerShape*>(APage->NewDigitizerShape(AClass));
        for (const TGPointF& p : APoints)
            shape->GetPointList()->AddPoint(p.x, p.y, nullptr);
        rawSection->SetRelation(shape);
        if (ALoop)
            comp->SetLoopIDPath(ALoop->GetIDPath());
        return comp;
    }

private:
    TCaProject& FPrj;
};

// A floor plan drawn as a picture: walls, doors and room names.
bool WritePlanPicture(const QString& AFile)
{
    QImage img(1600, 1000, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(40, 40, 40), 8));
    p.drawRect(100, 100, 1400, 800);
    p.setPen(QPen(QColor(40, 40, 40), 5));
    p.drawLine(600, 100, 600, 900);
    p.drawLine(1100, 100, 1100, 900);
    p.drawLine(100, 500, 600, 500);
    p.setPen(QPen(QColor(120, 120, 120), 2, Qt::DashLine));
    for (int x = 200; x < 1500; x += 200)
        p.drawLine(x, 60, x, 940);
    p.setPen(QColor(20, 20, 20));
    QFont font = p.font();
    font.setPixelSize(36);
    p.setFont(font);
    p.drawText(QRect(100, 100, 500, 400), Qt::AlignCenter, QStringLiteral("办公室"));
    p.drawText(QRect(100, 500, 500, 400), Qt::AlignCenter, QStringLiteral("会议室"));
    p.drawText(QRect(600, 100, 500, 800), Qt::AlignCenter, QStringLiteral("走廊"));
    p.drawText(QRect(1100, 100, 400, 800), Qt::AlignCenter, QStringLiteral("卫生间"));
    p.end();
    return img.save(AFile, "PNG");
}

// The second floor as a CAD drawing written by the program's own DXF writer.
void WritePlanDrawing(const QString& AFile)
{
    TsgCADImage image;
    TsgDXFConverter& conv = *image.Converter();
    TsgDXFLayer* walls = conv.LayerByName(QStringLiteral("墙体"));
    walls->LayerColor = TsgColorCAD::RGB(0xFFFFFF);
    TsgDXFLayer* axes = conv.LayerByName(QStringLiteral("轴线"));
    axes->LayerColor = TsgColorCAD::RGB(0xFF0000);
    quint64 handle = 0x100;
    auto line = [&](TsgDXFLayer* ALayer, double X1, double Y1, double X2, double Y2) {
        auto entity = std::make_unique<TsgDXFLine>();
        entity->Point = {X1, Y1, 0};
        entity->Point1 = {X2, Y2, 0};
        entity->SetLayer(ALayer);
        entity->SetHandle(handle++);
        entity->Loads(&conv);
        conv.AddEntity(std::move(entity));
    };
    const double w = 30000, h = 18000;
    line(walls, 0, 0, w, 0);
    line(walls, w, 0, w, h);
    line(walls, w, h, 0, h);
    line(walls, 0, h, 0, 0);
    line(walls, 10000, 0, 10000, h);
    line(walls, 20000, 0, 20000, h);
    line(walls, 0, 9000, 10000, 9000);
    for (double x = 0; x <= w; x += 5000)
        line(axes, x, -1500, x, h + 1500);
    TsgCADtoDXF(&image).SaveToFile(AFile);
}

int Make(const QString& AFolder)
{
    // The reserved-length rules the document writes beside a save go to a folder of their own.
    QTemporaryDir appDir;
    SetAppPath(appDir.path());
    QDir(AFolder).removeRecursively();
    if (!QDir().mkpath(AFolder)) {
        std::fprintf(stderr, "mksampleproject: cannot make %s\n", qPrintable(AFolder));
        return 1;
    }
    // The pages read their pictures from the project's page folder.
    const QString pageFolder = AFolder + QStringLiteral("/图纸");
    QDir().mkpath(pageFolder);
    const QString planFile = pageFolder + QStringLiteral("/一层平面图.png");
    const QString cadFile = pageFolder + QStringLiteral("/二层平面图.dxf");
    if (!WritePlanPicture(planFile)) {
        std::fprintf(stderr, "mksampleproject: cannot write %s\n", qPrintable(planFile));
        return 1;
    }
    WritePlanDrawing(cadFile);

    TCaDocument doc;
    TCaProject& prj = *doc.GetDataObj();
    SetDocProject(&prj);
    prj.SetName(QStringLiteral("示例工程"));
    // As the new-project wizard does: the quota library first, so that the bill library picks
    // the binding template made for it.
    prj.SetResvLenLib(QStringLiteral("福建版安装2017定额库"));
    prj.SetListLib(QStringLiteral("2013版建设工程工程量清单"));
    auto* tree = dynamic_cast<TCaCompBusiType*>(prj.GetCompTypeList());
    for (const QString& spec : {QStringLiteral("电气"), QStringLiteral("给排水")})
        tree->AddCompSpec(spec);
    prj.InitLoopList();
    auto* loops = dynamic_cast<TCaLoopList*>(prj.GetLoopList(QStringLiteral("电气")));
    (void)loops->AddLoop(QStringLiteral("WL1"));
    (void)loops->AddLoop(QStringLiteral("WL2"));
    TCaLoop* wl1 = loops->GetLoopByCode(QStringLiteral("WL1"));
    TCaLoop* wl2 = loops->GetLoopByCode(QStringLiteral("WL2"));

    TSampleMaker make(prj);
    TCaBluePrint* first = make.AddPage(QStringLiteral("一层平面图"), planFile);
    TCaBluePrint* second = make.AddPage(QStringLiteral("二层平面图"), cadFile);
    // A picture pixel stands for 20 mm; a drawing unit is a millimetre.
    first->SetHorizontalScale(20);
    first->SetVerticalScale(20);
    second->SetHorizontalScale(1);
    second->SetVerticalScale(1);
    auto* floors = static_cast<TCaFloorList*>(tree->GetFloorList());
    int code = 1;
    for (TCaBluePrint* page : {first, second}) {
        auto floor = std::make_unique<TCaFloor>();
        floor->SetFloor(QString::number(code));
        floor->SetHeight(3.6);
        floor->SetFloorName(QString::number(code) + QStringLiteral("层"));
        floor->AddBluePrint(page->GetIDPath());
        page->AddFloor(floor->GetFloorName());
        (void)floors->Add(std::move(floor));
        ++code;
    }

    TCaComponentSet* lamps = make.AddSet(QStringLiteral("单管荧光灯"), QStringLiteral("电气"), QStringLiteral("灯具"),
                                         tdtPoint, 0x0000FF);
    TCaComponentSet* switches = make.AddSet(QStringLiteral("单联单控开关"), QStringLiteral("电气"),
                                            QStringLiteral("开关插座"), tdtPoint, 0x00A000);
    TCaComponentSet* conduit = make.AddSet(QStringLiteral("JDG20"), QStringLiteral("电气"), QStringLiteral("配管"),
                                           tdtLines, 0xC08000);
    TCaComponentSet* water = make.AddSet(QStringLiteral("PPR给水管DN25"), QStringLiteral("给排水"),
                                         QStringLiteral("管道"), tdtLines, 0xFF6000);
    for (double x : {250.0, 450.0})
        make.Place(lamps, first, TCaShapePoint::StaticClass(), {{x, 300}}, wl1);
    make.Place(lamps, first, TCaShapePoint::StaticClass(), {{350, 700}}, wl1);
    make.Place(switches, first, TCaShapePoint::StaticClass(), {{560, 450}}, wl1);
    make.Place(conduit, first, TCaShapeLine::StaticClass(), {{250, 300}, {450, 300}, {450, 700}, {350, 700}}, wl1);
    make.Place(water, first, TCaShapeLine::StaticClass(), {{1150, 150}, {1450, 150}, {1450, 850}});
    for (double x : {5000.0, 15000.0, 25000.0})
        make.Place(lamps, second, TCaShapePoint::StaticClass(), {{x, 4500}}, wl2);
    make.Place(switches, second, TCaShapePoint::StaticClass(), {{9500, 2000}}, wl2);
    make.Place(conduit, second, TCaShapeLine::StaticClass(), {{5000, 4500}, {25000, 4500}, {25000, 13500}}, wl2);
    make.Pages()->SetCurrentID(first->GetID());

    doc.SetSavePath(AFolder);
    // As the new-project wizard leaves a project: the default rules copied as the project's
    // rule file and its backup, the project's rules read from the first.
    const QString ruleFolder = AFolder + QStringLiteral("/") + CaConsts::ResvLenRuleDir;
    QDir().mkpath(ruleFolder);
    for (const QString& name : {CaConsts::PrjResvLenRuleFile, CaConsts::PrjResvLenRuleBackupFile})
        if (!QFile::copy(QStringLiteral(CA_DEFAULT_RULES), ruleFolder + name)) {
            std::fprintf(stderr, "mksampleproject: cannot copy %s\n", CA_DEFAULT_RULES);
            return 1;
        }
    if (prj.GetSpecResvLenRuleList()->LoadFromFile(ruleFolder + CaConsts::PrjResvLenRuleFile) != 0) {
        std::fprintf(stderr, "mksampleproject: cannot read the rules of %s\n", CA_DEFAULT_RULES);
        return 1;
    }
    // Saved twice, as the program leaves a project it has saved before: the second save makes
    // the backups and their mark that every later save keeps, so a save of the sample as
    // opened changes none of its files.
    int result = 0;
    for (int i = 0; i < 2 && result == 0; ++i) {
        prj.SetCostTime(0);
        // The working time is counted from the start to the save; starting in the future counts none.
        prj.SetWorkStart(QDateTime(QDate(9999, 1, 1), QTime(0, 0), Qt::UTC));
        doc.Save(result);
    }
    if (doc.GetDataObjFileLocker())
        doc.GetDataObjFileLocker()->UnLockFile();
    SetDocProject(nullptr);
    if (result != 0) {
        std::fprintf(stderr, "mksampleproject: the project was not saved\n");
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    platform::EnsureUtf8CType();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: mksampleproject OUTPUT_FOLDER\n");
        return 2;
    }
    TGuids guids;
    SetGUIDSource([&guids] { return guids(); });
    RegisterAllClasses();
    const int result = Make(QString::fromLocal8Bit(argv[1]));
    SetGUIDSource(nullptr);
    return result;
}
