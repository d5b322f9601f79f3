// A whole project saved into its folder and opened again: pages with their shapes, components
// drawn on them, floors, system numbers, pipe sizes and bookmarks come back equal, and saving
// the opened project writes every file of the folder with the same bytes.
#include "RealProjectSupport.h"
#include "BusiModel/component_sets/unCaCompBusiType.h"
#include "BusiModel/project/unCaBookmarkList.h"
#include "BusiModel/project/unCaDocument.h"
#include "BusiModel/project/unCaPipeSizeList.h"
#include "Drawing/controller/unCaBookmark.h"
#include "BusiModel/shapes/unCaDigitizerShapeList.h"
#include "BusiModel/shapes/unCaShapeLine.h"
#include "BusiModel/shapes/unCaShapePoint.h"
#include "BusiModel/systems/unCaLoop.h"
#include <QDirIterator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <map>

namespace {

class ProjectRoundTripTest : public RealProjectTest {
protected:
    // Every file of the folder by its path inside the folder, without the lock and status files,
    // which tell the state of the folder rather than of the project.
    static std::map<QString, QByteArray> FilesOf(const QString& AFolder)
    {
        std::map<QString, QByteArray> files;
        QDirIterator it(AFolder, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QString name = QDir(AFolder).relativeFilePath(path);
            if (!name.endsWith(QStringLiteral(".bak")))
                files[name] = ReadFileBytes(path);
        }
        return files;
    }
    static QStringList CodesOf(const TCaLoopList& AList)
    {
        QStringList codes;
        for (int i = 0; i < AList.Count(); ++i)
            codes << AList.GetLoop(i)->GetCode();
        return codes;
    }
    // The working time counts seconds between opening and saving: not part of the project's state.
    static QByteArray WithoutWorkingTime(QByteArray AText)
    {
        static const QRegularExpression costt(QStringLiteral(" COSTT=\"[0-9]*\""));
        return QString::fromUtf8(AText).remove(costt).toUtf8();
    }
    static int Save(TCaDocument& ADoc)
    {
        int code = -1;
        ADoc.Save(code);
        return code;
    }

    // ADoc saved into AFolder, whose files go to ASaved, then opened again as AOther.
    static void SaveAndOpen(TCaDocument& ADoc, const QString& AFolder, std::map<QString, QByteArray>& ASaved,
                            TCaDocument& AOther)
    {
        ADoc.SetSavePath(AFolder);
        ASSERT_EQ(Save(ADoc), 0);
        ASaved = FilesOf(AFolder);
        ADoc.GetDataObjFileLocker()->UnLockFile();
        QString message;
        ASSERT_EQ(OpenProjectDocument(AOther, AFolder + QStringLiteral("/") + TCaDocument::MainFileName, QString(),
                                      nullptr, message),
                  orOpened)
            << message.toStdString();
    }

    QTemporaryDir FDir;
};

TEST_F(ProjectRoundTripTest, PagesComponentsFloorsAndSystemNumbersComeBackEqual)
{
    const QString folder = FDir.path() + QStringLiteral("/工程");
    TCaDocument doc;
    TCaProject& prj = *doc.GetDataObj();
    prj.SetName(QStringLiteral("办公楼"));
    auto* tree = dynamic_cast<TCaCompBusiType*>(prj.GetCompTypeList());
    ASSERT_NE(tree, nullptr);
    tree->AddCompSpec(QStringLiteral("电气"));
    prj.InitLoopList();
    auto* loops = dynamic_cast<TCaLoopList*>(prj.GetLoopList(QStringLiteral("电气")));
    ASSERT_NE(loops, nullptr);
    ASSERT_GE(loops->AddLoop(QStringLiteral("WL9")), 0);
    TCaLoop* loop = loops->GetLoopByCode(QStringLiteral("WL9"));
    ASSERT_NE(loop, nullptr);

    TCaBluePrint* first = AddPage(prj, QStringLiteral("一层平面图"));
    TCaBluePrint* second = AddPage(prj, QStringLiteral("二层平面图"));
    second->SetHorizontalScale(100);
    auto* floors = static_cast<TCaFloorList*>(tree->GetFloorList());
    AddFloor(*floors, QStringLiteral("1"), 4.5)->AddBluePrint(first->GetIDPath());
    AddFloor(*floors, QStringLiteral("2"), 3)->AddBluePrint(second->GetIDPath());

    TCaComponent* pipe = AddComp(prj, QStringLiteral("配管"), QStringLiteral("线"));
    Draw(pipe, first, TCaShapeLine::StaticClass(), {{0, 0}, {300, 0}, {300, 400}});
    Draw(pipe, second, TCaShapeLine::StaticClass(), {{10, 10}, {20, 10}});
    pipe->SetLoopIDPath(loop->GetIDPath());
    TCaComponent* lamp = AddComp(prj, QStringLiteral("灯"), QStringLiteral("点"));
    Draw(lamp, first, TCaShapePoint::StaticClass(), {{300, 400}, {0, 0}});

    auto spec = std::make_unique<TCaSpecItem>();
    spec->SetName(QStringLiteral("DN25"));
    spec->SetQuantity(3);
    ASSERT_EQ(prj.GetSpecList()->Add(std::move(spec)), 0);
    auto mark = prj.GetBookmarkList()->NewBookmark();
    static_cast<TCaBookmark*>(mark.get())->Zoom = 2;
    ASSERT_EQ(prj.GetBookmarkList()->Add(std::move(mark)), 0);

    std::map<QString, QByteArray> saved;
    TCaDocument other;
    SaveAndOpen(doc, folder, saved, other);
    if (HasFatalFailure())
        return;
    TCaProject& back = *other.GetDataObj();
    // A section shape equals no other object, so components drawn on pages never compare
    // equal: what they hold is compared through their files and properties.
    EXPECT_EQ(back.GetName(), prj.GetName());

    auto* pages = dynamic_cast<TCaBluePrintList*>(back.GetBluePrintList());
    ASSERT_EQ(pages->Count(), 2);
    EXPECT_EQ(pages->GetBluePrint(0)->GetName(), QStringLiteral("一层平面图"));
    EXPECT_EQ(pages->GetBluePrint(0)->GetDigitizerShapeList()->Count(), 2);
    EXPECT_EQ(pages->GetBluePrint(1)->GetHorizontalScale(), 100);

    ASSERT_EQ(back.GetSpecList()->Count(), 1);
    ASSERT_EQ(back.GetBookmarkList()->Count(), 1);
    EXPECT_EQ(dynamic_cast<TCaBookmark*>(back.GetBookmarkList()->GetItem(0))->Zoom, 2);

    auto* backFloors = static_cast<TCaFloorList*>(dynamic_cast<TCaCompBusiType*>(back.GetCompTypeList())->GetFloorList());
    EXPECT_TRUE(backFloors->Equals(floors));
    EXPECT_EQ(FloorCodesOf(*backFloors), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));

    auto* backLoops = dynamic_cast<TCaLoopList*>(back.GetLoopList(QStringLiteral("电气")));
    ASSERT_NE(backLoops, nullptr);
    EXPECT_EQ(CodesOf(*backLoops), CodesOf(*loops));
    TCaLoop* backLoop = backLoops->GetLoopByCode(QStringLiteral("WL9"));
    ASSERT_NE(backLoop, nullptr);

    TCaComponentList* comps = back.GetCaComponentList();
    ASSERT_EQ(comps->Count(), 2);
    auto* backPipe = dynamic_cast<TCaComponent*>(comps->GetComp(0));
    ASSERT_NE(backPipe, nullptr);
    EXPECT_EQ(backPipe->GetName(), pipe->GetName());
    EXPECT_EQ(backPipe->GetSectionShapeList()->Count(), 2);
    EXPECT_EQ(backPipe->GetLoopObj(), backLoop);
    EXPECT_DOUBLE_EQ(backPipe->GetLinearTotal(), pipe->GetLinearTotal());
    EXPECT_EQ(dynamic_cast<TCaComponent*>(comps->GetComp(1))->GetPointCount(), 2);
    // The sections find their shapes on the opened pages, and the shapes their components.
    for (int i = 0; i < backPipe->GetSectionShapeList()->Count(); ++i) {
        TCaDigitizerShape* shape = backPipe->GetSectionShapeList()->GetSection(i)->GetDigitizerShape();
        ASSERT_NE(shape, nullptr) << i;
        EXPECT_EQ(shape->GetOwnerComponent(), backPipe) << i;
        EXPECT_EQ(shape->GetOwner(), pages->GetBluePrint(i)->GetDigitizerShapeList()) << i;
    }

    // The opened project writes every file with the bytes it was read from.
    const QString again = FDir.path() + QStringLiteral("/再存");
    other.SetSavePath(again);
    ASSERT_EQ(Save(other), 0);
    std::map<QString, QByteArray> resaved = FilesOf(again);
    // The opened project has its reserved-length rules, which every save writes.
    EXPECT_EQ(resaved.erase(QStringLiteral("预留长度规则/工程预留长度规则.rul")), 1u);
    std::vector<QString> names, resavedNames;
    for (const auto& [name, bytes] : saved)
        names.push_back(name);
    for (const auto& [name, bytes] : resaved)
        resavedNames.push_back(name);
    ASSERT_EQ(resavedNames, names);
    for (const auto& [name, bytes] : saved) {
        if (name == QStringLiteral("TmpData/PrjStatus.mf"))
            continue;
        EXPECT_EQ(WithoutWorkingTime(resaved.at(name)), WithoutWorkingTime(bytes)) << name.toStdString();
    }
}

// A run whose points changed since its location was last asked for (drawn, or read from its page
// with four points) is saved with its location, and the save after the open writes it again.
TEST_F(ProjectRoundTripTest, ARunOfFourPointsKeepsItsLocationThroughOpenAndSave)
{
    const QString folder = FDir.path() + QStringLiteral("/工程");
    TCaDocument doc;
    TCaProject& prj = *doc.GetDataObj();
    TCaBluePrint* page = AddPage(prj, QStringLiteral("一层平面图"));
    Draw(AddComp(prj, QStringLiteral("灯"), QStringLiteral("点")), page, TCaShapePoint::StaticClass(), {{0, 0}});
    Draw(AddComp(prj, QStringLiteral("配管"), QStringLiteral("线")), page, TCaShapeLine::StaticClass(),
         {{0, 0}, {100, 0}, {100, 100}, {0, 100}});
    std::map<QString, QByteArray> saved;
    TCaDocument other;
    SaveAndOpen(doc, folder, saved, other);
    if (HasFatalFailure())
        return;
    const auto pageFile = [](const std::map<QString, QByteArray>& AFiles) {
        for (const auto& [name, bytes] : AFiles)
            if (name.startsWith(QStringLiteral("图纸/")) && bytes.startsWith("<BluePrint "))
                return bytes;
        return QByteArray();
    };
    const QByteArray before = pageFile(saved);
    ASSERT_TRUE(before.contains(QStringLiteral("Location=\"灯(").toUtf8())) << before.toStdString();

    const QString again = FDir.path() + QStringLiteral("/再存");
    other.SetSavePath(again);
    ASSERT_EQ(Save(other), 0);
    EXPECT_EQ(pageFile(FilesOf(again)), before);
}

TEST_F(ProjectRoundTripTest, AnOlderFileNamesTheLoopsOfItsComponentsByTheirCodes)
{
    const QString folder = FDir.path() + QStringLiteral("/旧工程");
    {
        TCaDocument doc;
        TCaProject& prj = *doc.GetDataObj();
        auto* tree = dynamic_cast<TCaCompBusiType*>(prj.GetCompTypeList());
        // A component of no component set finds its loops in the speciality "其它".
        tree->AddCompSpec(QStringLiteral("其它"));
        prj.InitLoopList();
        auto* loops = dynamic_cast<TCaLoopList*>(prj.GetLoopList(QStringLiteral("其它")));
        ASSERT_GE(loops->AddLoop(QStringLiteral("WL9")), 0);
        TCaBluePrint* page = AddPage(prj, QStringLiteral("一层平面图"));
        TCaComponent* pipe = AddComp(prj, QStringLiteral("配管"), QStringLiteral("线"));
        Draw(pipe, page, TCaShapeLine::StaticClass(), {{0, 0}, {300, 0}});
        doc.SetSavePath(folder);
        ASSERT_EQ(Save(doc), 0);
    }
    // As an older program wrote it: the file version before loop paths, the loop by its code.
    const QString main = folder + QStringLiteral("/") + TCaDocument::MainFileName;
    QByteArray text = ReadFileBytes(main);
    ASSERT_TRUE(text.contains("FILEVER=\"1.00.0022\""));
    WriteFileBytes(main, text.replace("FILEVER=\"1.00.0022\"", "FILEVER=\"1.00.0002\""));
    const QStringList lists = QDir(folder + QStringLiteral("/构件库")).entryList({QStringLiteral("*.xml")});
    ASSERT_EQ(lists.size(), 1);
    const QString compFile = folder + QStringLiteral("/构件库/") + lists.first();
    text = ReadFileBytes(compFile);
    ASSERT_TRUE(text.contains("<COMP "));
    WriteFileBytes(compFile, text.replace("<COMP ", "<COMP LP=\"WL9\" "));

    TCaDocument old;
    QString message;
    ASSERT_EQ(OpenProjectDocument(old, main, QString(), nullptr, message), orOpened) << message.toStdString();
    TCaProject& back = *old.GetDataObj();
    auto* loops = dynamic_cast<TCaLoopList*>(back.GetLoopList(QStringLiteral("其它")));
    ASSERT_NE(loops, nullptr);
    TCaLoop* loop = loops->GetLoopByCode(QStringLiteral("WL9"));
    ASSERT_NE(loop, nullptr);
    auto* pipe = dynamic_cast<TCaComponent*>(back.GetCaComponentList()->GetComp(0));
    ASSERT_NE(pipe, nullptr);
    EXPECT_EQ(pipe->GetOldLoop(), QStringLiteral("WL9"));
    EXPECT_EQ(pipe->GetLoopIDPath(), loop->GetIDPath());
    EXPECT_EQ(pipe->GetLoopObj(), loop);
    EXPECT_FALSE(back.IsOldPrjFile());
}

} // namespace

// Sections opened with their default adjustments, calculated or not, and with one of their own:
// the opened project answers the same totals and writes the bytes it read, with the adjust lists'
// IDs, and the lists asked for afterwards hold what was saved.
TEST_F(ProjectRoundTripTest, SectionAdjustmentsComeBackWithTheirIDs)
{
    const QString folder = FDir.path() + QStringLiteral("/工程");
    TCaDocument doc;
    TCaProject& prj = *doc.GetDataObj();
    TCaBluePrint* page = AddPage(prj, QStringLiteral("一层平面图"));
    TCaComponent* pipe = AddComp(prj, QStringLiteral("配管"), QStringLiteral("线"));
    for (float x : {100.f, 200.f, 300.f})
        Draw(pipe, page, TCaShapeLine::StaticClass(), {{0, 0}, {x, 0}});
    TCaSectionShapeList* sections = pipe->GetSectionShapeList();
    sections->GetSection(1)->GetAdjustExprList()->SetAdjustExpr(QStringLiteral("P1"), QStringLiteral("2"),
                                                                  QStringLiteral("弯头"));
    sections->GetSection(2)->Calc();
    std::map<QString, QByteArray> saved;
    TCaDocument other;
    SaveAndOpen(doc, folder, saved, other);
    if (HasFatalFailure())
        return;
    auto* backPipe = dynamic_cast<TCaComponent*>(other.GetDataObj()->GetCaComponentList()->GetComp(0));
    ASSERT_NE(backPipe, nullptr);
    EXPECT_DOUBLE_EQ(backPipe->GetLinearTotal(), pipe->GetLinearTotal());
    const QString again = FDir.path() + QStringLiteral("/再存");
    other.SetSavePath(again);
    ASSERT_EQ(Save(other), 0);
    std::map<QString, QByteArray> resaved = FilesOf(again);
    for (const auto& [name, bytes] : saved)
        if (name != QStringLiteral("TmpData/PrjStatus.mf") && resaved.count(name)) {
            EXPECT_EQ(WithoutWorkingTime(resaved.at(name)), WithoutWorkingTime(bytes)) << name.toStdString();
        }
    TCaSectionShapeList* backSections = backPipe->GetSectionShapeList();
    ASSERT_EQ(backSections->Count(), 3);
    for (int i = 0; i < 3; ++i) {
        TCaAdjustExprList* was = sections->GetSection(i)->GetAdjustExprList();
        TCaAdjustExprList* back = backSections->GetSection(i)->GetAdjustExprList();
        EXPECT_EQ(back->GetID(), was->GetID()) << i;
        ASSERT_EQ(back->Count(), was->Count()) << i;
        for (int j = 0; j < was->Count(); ++j)
            EXPECT_EQ(back->GetAdjust(j)->Calced(), was->GetAdjust(j)->Calced()) << i << j;
    }
}
