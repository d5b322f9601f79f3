/*
 * Builds the system and user component libraries from a fixed table and writes them to disk for
 * three editions, together with one icon. The table drives everything: for a system library it is
 * walked once to fill the store with sets and components, then searched again by name and
 * speciality to give the store's summaries their bill items. A user library skips the first walk
 * and gets only its identities. One running number per library passes by reference through all
 * these steps and yields the GUIDs, so the order of the calls is part of the result. Classes must
 * be registered before a store is made, because the store creates its summary list by class name.
 */
#include "CompLibData.h"
#include "BusiModel/component_sets/unComponentSetsRegistry.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/components/unCaParamConsts.h"
#include "BusiModel/components/unComponentsRegistry.h"
#include "BusiModel/foundation/unCaConsts.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/quantities/unCaCompSummary.h"
#include "BusiModel/quantities/unQuantitiesRegistry.h"
#include "BusiModel/project/unProjectRegistry.h"
#include "BusiModel/systems/unSystemsRegistry.h"
#include <QDir>
#include <QImage>
#include <QPainter>
#include <vector>

namespace {

// The table's literals are read as UTF-8, so this source must stay in that encoding or the names
// and parameter codes would come out garbled.
QString U(const char* AUtf8) { return QString::fromUtf8(AUtf8); }

struct TParam {
    const char* Code;
    // Also decides the parameter's type in AddKind: "36" converts to a number other than zero and
    // becomes ptNumber, while "600*400*150" does not convert and becomes ptText. A plain "0" would
    // be text as well.
    const char* Expr;
    const char* Units;
};

// One component type: its set and, per direction, one library component.
struct TKind {
    const char* Spec;
    // Used for the set, for its components and as the key with which FixSummaries finds the type
    // again. Two rows with the same Name and Spec would both add their bill item to the same
    // summary.
    const char* Name;
    const char* Category;
    const char* SubClass;
    TDigitizerType Type;
    // One component is made for each entry, and each takes a running number of its own.
    std::vector<TCaCompDirection> Directs;
    qint32 Color;
    std::vector<TParam> Params;
    // The bill item the summaries of the type suggest: code, name, unit.
    const char* ListCode;
    const char* ListName;
    const char* ListUnits;
};

// Point and Area hold one entry and Line three, so a point or area type gives one component and a
// line type three. Kinds() copies these vectors on its first call, so it must not run before the
// statics of this file are initialised.
const std::vector<TCaCompDirection> Point{cdNone};
const std::vector<TCaCompDirection> Line{cdHorizontal, cdVertical, cdSlant};
const std::vector<TCaCompDirection> Area{cdNone};

// The row order fixes the GUIDs. A row inserted in the middle, or a direction added to one, shifts
// the number of every set, component and summary that follows; a row added at the end leaves the
// earlier sets and components as they were but still moves the summaries. An empty ListCode means
// the type has no bill item.
const std::vector<TKind>& Kinds()
{
    static const std::vector<TKind> kinds{
        // 电气
        {"电气", "照明配电箱", "配电箱柜", "配电箱", tdtPoint, Point, 255, {{"箱体尺寸", "600*400*150", ""}},
         "030404017", "配电箱", "台"},
        {"电气", "单管荧光灯", "灯具", "荧光灯", tdtPoint, Point, 65535, {{"功率", "36", "W"}}, "030412005", "荧光灯", "套"},
        {"电气", "单联单控开关", "开关插座", "开关", tdtPoint, Point, 16711680, {}, "030404034", "照明开关", "个"},
        {"电气", "JDG20", "配管、配线", "配管", tdtLines, Line, 32768, {{"公称管径D_0", "20", "mm"}}, "030411001",
         "配管", "m"},
        {"电气", "BV2.5", "配管、配线", "配线", tdtLines, Line, 8421504, {{"单根导线截面", "2.5", "mm2"}}, "030411004",
         "配线", "m"},
        {"电气", "桥架200*100", "桥架", "桥架", tdtLines, Line, 4210752, {{"桥架宽度", "200", "mm"}, {"桥架高度", "100", "mm"}},
         "030411003", "桥架", "m"},
        {"电气", "局部等电位区域", "防雷接地", "等电位", tdtArea, Area, 12632256, {}, "030409008", "等电位端子箱、测试板",
         "台"},
        // 弱电
        {"弱电", "网络插座", "综合布线", "信息插座", tdtPoint, Point, 255, {}, "030502004", "信息插座", "个"},
        {"弱电", "电话插座", "综合布线", "信息插座", tdtPoint, Point, 65280, {}, "030502004", "信息插座", "个"},
        {"弱电", "SC20", "配管、配线", "配管", tdtLines, Line, 32768, {{"公称管径D_0", "20", "mm"}}, "030411001", "配管",
         "m"},
        {"弱电", "超五类双绞线", "综合布线", "双绞线", tdtLines, Line, 8388736, {}, "030502005", "双绞线缆", "m"},
        {"弱电", "信息覆盖区域", "综合布线", "区域", tdtArea, Area, 12632256, {}, "", "", ""},
        // 给排水
        {"给排水", "洗脸盆", "卫生器具", "洗脸盆", tdtPoint, Point, 16776960, {}, "031004003", "洗脸盆", "组"},
        {"给排水", "地漏DN50", "卫生器具", "地漏", tdtPoint, Point, 8421376, {{"公称管径D_0", "50", "mm"}}, "031004014",
         "给、排水附(配)件", "个"},
        {"给排水", "PPR给水管DN25", "给排水、采暖管道", "给水管", tdtLines, Line, 16711680, {{"公称管径D_0", "25", "mm"}},
         "031001006", "塑料管", "m"},
        {"给排水", "PVC排水管DN100", "给排水、采暖管道", "排水管", tdtLines, Line, 32896, {{"公称管径D_0", "100", "mm"}},
         "031001006", "塑料管", "m"},
        {"给排水", "管井区域", "给排水、采暖管道", "区域", tdtArea, Area, 12632256, {}, "", "", ""},
        // 消防
        {"消防", "闭式喷头", "喷头", "水喷头", tdtPoint, Point, 255, {{"公称管径D_0", "15", "mm"}}, "030901003", "水喷淋(雾)喷头",
         "个"},
        {"消防", "室内消火栓", "消火栓", "消火栓", tdtPoint, Point, 65535, {}, "030901010", "室内消火栓", "套"},
        {"消防", "镀锌钢管DN100", "管网", "喷淋管", tdtLines, Line, 255, {{"公称管径D_0", "100", "mm"}}, "030901001",
         "水喷淋钢管", "m"},
        {"消防", "弯头 DN150*100", "附件", "管件", tdtPoint, Point, 8421504,
         {{"公称管径D_0", "150", "mm"}, {"小口管径", "100", "mm"}}, "031002003", "管件", "个"},
        {"消防", "卡箍 DN100", "附件", "管件", tdtPoint, Point, 8421504, {{"公称管径D_0", "100", "mm"}}, "031002003", "管件",
         "个"},
        {"消防", "接头 DN100", "附件", "管件", tdtPoint, Point, 8421504, {{"公称管径D_0", "100", "mm"}}, "031002003", "管件",
         "个"},
        {"消防", "喷淋保护区域", "喷淋", "区域", tdtArea, Area, 12632256, {}, "", "", ""},
        // The sizes the sprinkler generation makes pipes of.
        {"消防", "喷淋管 镀锌钢管 DN25 螺纹连接", "管网", "喷淋管", tdtLines, Line, 255, {{"公称管径D_0", "25", "mm"}},
         "030901001", "水喷淋钢管", "m"},
        {"消防", "喷淋管 镀锌钢管 DN32 螺纹连接", "管网", "喷淋管", tdtLines, Line, 255, {{"公称管径D_0", "32", "mm"}},
         "030901001", "水喷淋钢管", "m"},
        {"消防", "喷淋管 镀锌钢管 DN40 螺纹连接", "管网", "喷淋管", tdtLines, Line, 255, {{"公称管径D_0", "40", "mm"}},
         "030901001", "水喷淋钢管", "m"},
        {"消防", "喷淋管 镀锌钢管 DN50 螺纹连接", "管网", "喷淋管", tdtLines, Line, 255, {{"公称管径D_0", "50", "mm"}},
         "030901001", "水喷淋钢管", "m"},
        {"消防", "喷淋管 镀锌钢管 DN65 螺纹连接", "管网", "喷淋管", tdtLines, Line, 255, {{"公称管径D_0", "65", "mm"}},
         "030901001", "水喷淋钢管", "m"},
        {"消防", "喷淋管 镀锌钢管 DN80 螺纹连接", "管网", "喷淋管", tdtLines, Line, 255, {{"公称管径D_0", "80", "mm"}},
         "030901001", "水喷淋钢管", "m"},
        {"消防", "喷淋管 镀锌钢管 DN100 沟槽式连接", "管网", "喷淋管", tdtLines, Line, 255, {{"公称管径D_0", "100", "mm"}},
         "030901001", "水喷淋钢管", "m"},
        {"消防", "喷淋管 镀锌钢管 DN125 沟槽式连接", "管网", "喷淋管", tdtLines, Line, 255, {{"公称管径D_0", "125", "mm"}},
         "030901001", "水喷淋钢管", "m"},
        {"消防", "喷淋管 镀锌钢管 DN150 沟槽式连接", "管网", "喷淋管", tdtLines, Line, 255, {{"公称管径D_0", "150", "mm"}},
         "030901001", "水喷淋钢管", "m"},
        // 通风空调
        {"通风空调", "矩形风管500*320", "矩形风管", "送风管", tdtLines, Line, 16744448,
         {{"风管宽度", "500", "mm"}, {"风管高度", "320", "mm"}}, "030702001", "碳钢通风管道", "m2"},
        {"通风空调", "圆形风管φ300", "圆形风管", "送风管", tdtLines, Line, 16744576, {{"风管直径", "300", "mm"}}, "030702001",
         "碳钢通风管道", "m2"},
        {"通风空调", "方形散流器", "风口", "散流器", tdtPoint, Point, 33023, {{"风口规格", "300*300", ""}}, "030703011",
         "铝及铝合金风口、散流器", "个"},
        {"通风空调", "风机盘管", "空调设备", "风机盘管", tdtPoint, Point, 16711935, {}, "030701004", "风机盘管", "台"},
        {"通风空调", "空调区域", "空调设备", "区域", tdtArea, Area, 12632256, {}, "", "", ""},
    };
    return kinds;
}

// "{5E0xxxxx-...}": the edition in the first group, a running number in the last.
QString FixedGUID(TCompStoreEdition AEdition, bool ASystem, int ANumber)
{
    // With edition value 0, the system library and number 7 this gives
    // {5E010000-0000-4000-8000-000000000007}. The first group has its eight digits only while the
    // edition's value is a single digit. The 1 or 2 after it keeps system and user libraries
    // apart, as both count from 1.
    return QStringLiteral("{5E") + QString::number(int(AEdition)) + (ASystem ? QLatin1Char('1') : QLatin1Char('2')) +
           QStringLiteral("0000-0000-4000-8000-") + QStringLiteral("%1").arg(ANumber, 12, 10, QLatin1Char('0')) +
           QLatin1Char('}');
}

// The expression is stored as text in the quantity parameter: total line length for lines, area
// for areas, and the number of vertices for points and whatever other type comes in.
QString QuantityExpr(TDigitizerType AType)
{
    switch (AType) {
    case tdtLines:
        return QStringLiteral("[总线长]");
    case tdtArea:
        return QStringLiteral("[面积]");
    default:
        return QStringLiteral("[顶点数]");
    }
}

// Advances ANumber by one for the set and one for each direction. The store itself has number 1,
// so the first row, a point type, takes 2 for its set and 3 for its component; the fourth row, a
// line type, takes 8 for the set and 9 to 11 for its components.
void AddKind(TCaComponentStore& AStore, const TKind& AKind, TCompStoreEdition AEdition, int& ANumber)
{
    auto set = std::make_unique<TCaSysComponentSet>();
    set->SetOwner(&AStore);
    set->SetName(U(AKind.Name));
    set->SetCompSpec(U(AKind.Spec));
    set->SetCompCategory(U(AKind.Category));
    set->SetCompSubClass(U(AKind.SubClass));
    set->SetCompSetSoure(ctSysStore);
    set->GetStorageData()->SetGUID(FixedGUID(AEdition, true, ++ANumber));
    // The set is moved into the store on the next line, so the components are added through this
    // plain pointer. It is valid only as long as the store keeps the set.
    TCaSysComponentSet* raw = set.get();
    (void)AStore.Add(std::move(set));
    for (TCaCompDirection direct : AKind.Directs) {
        auto comp = std::make_unique<TCaSysComponent>();
        comp->SetOwner(raw);
        comp->SetFName(U(AKind.Name));
        comp->SetGUID(FixedGUID(AEdition, true, ++ANumber));
        comp->SetCompDirect(direct);
        TCaCompParamList* params = comp->GetParamList();
        params->InitCompParam();
        for (const TParam& param : AKind.Params)
            (void)params->AddParam(U(param.Code), U(param.Code), U(param.Expr), true, ParamGroupDescription,
                                   QString::fromUtf8(param.Expr).toDouble() != 0 ? ptNumber : ptText, pitInput,
                                   etEditBox);
        // Name and quantity are set by code, not added like the sizes above, so InitCompParam has
        // to run first.
        params->SetParamExpr(ParamCodeCompName, U(AKind.Name));
        params->SetParamExpr(ParamCodeQuantity, QuantityExpr(AKind.Type));
        comp->SetDigitizerType(AKind.Type);
        comp->SetDigitizerColor(AKind.Color);
        // A size's result is what a set copied into a project shows before its name; the
        // constants are worked out here, the rest where the components are made.
        for (const TParam& param : AKind.Params)
            if (TCaCompParam* p = params->GetItemByCode(U(param.Code)); p && p->GetParamType() == ptNumber)
                (void)p->Calc();
        (void)raw->Add(std::move(comp));
    }
}

// The summaries made while the library was filled get fixed identities and their bill items.
void FixSummaries(TCaComponentStore& AStore, TCompStoreEdition AEdition, bool ASystem, int& ANumber)
{
    // The cast gives null when the store could not make its list or made one of another class.
    // That ends in an exception, since going on would leave the summaries with GUIDs that differ
    // from run to run.
    auto* list = dynamic_cast<TCaSysCompSummaryList*>(AStore.GetSysCompSummaryList());
    if (!list)
        throw ECaException(QStringLiteral("the summary list class is not registered"));
    list->GetStorageData()->SetGUID(FixedGUID(AEdition, ASystem, ++ANumber));
    for (int i = 0; i < list->Count(); ++i) {
        TCaSysCompSummary* summary = list->GetSysSummary(i);
        summary->GetStorageData()->SetGUID(FixedGUID(AEdition, ASystem, ++ANumber));
        // The search does not stop at the first match. A summary that matches no row, or only rows
        // without a list code, keeps its fixed GUID and gets no item.
        for (const TKind& kind : Kinds()) {
            if (U(kind.Name) != summary->GetName() || U(kind.Spec) != summary->GetCompSpec() || !*kind.ListCode)
                continue;
            auto item = std::make_unique<TCaGuidItem>();
            item->SetOwner(summary->GuidItems());
            item->SetListCode(U(kind.ListCode));
            item->SetName(U(kind.ListName));
            item->SetUnits(U(kind.ListUnits));
            item->SetSpec(U(kind.Spec));
            (void)summary->GuidItems()->Add(std::move(item));
        }
    }
}

// ARoot must end in a slash, because the folder of the summary lists is appended to it directly.
// False means that a folder could not be made or that Save answered something other than 0.
bool SaveStore(TCaComponentStore& AStore, const QString& ARoot, TCompStoreEdition AEdition)
{
    // The root and file name are set before the load and save path is asked for, so that the
    // folder created is the one Save writes to.
    AStore.SetRootPath(ARoot);
    AStore.SetStorageFileName(CompStoreFileName(AEdition));
    if (!QDir().mkpath(AStore.GetLoadSavePath()) || !QDir().mkpath(ARoot + U("系统汇总列表库/")))
        return false;
    return AStore.Save() == 0;
}

bool WriteVerticalIcon(const QString& AFile)
{
    QImage icon(24, 24, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it is cleared before drawing.
    icon.fill(Qt::transparent);
    // Fixed, so that the file does not depend on the screen of the process writing it.
    icon.setDotsPerMeterX(3780);
    // 3780 dots per metre is about 96 dots per inch (3780 * 0.0254 = 96.01).
    icon.setDotsPerMeterY(3780);
    {
        // The inner block ends the painter before the image is saved.
        QPainter painter(&icon);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(QPen(QColor(0, 0, 0), 2));
        painter.drawLine(12, 4, 12, 20);
        painter.setBrush(QColor(0, 0, 0));
        // Two filled triangles with tips at y = 3 and y = 21 cap the line, giving a double-headed
        // vertical arrow centred on x = 12.
        painter.drawPolygon(QPolygon({QPoint(7, 9), QPoint(12, 3), QPoint(17, 9)}));
        painter.drawPolygon(QPolygon({QPoint(7, 15), QPoint(12, 21), QPoint(17, 15)}));
    }
    return QDir().mkpath(QFileInfo(AFile).absolutePath()) && icon.save(AFile, "PNG");
}

// The classes the program registers at start-up, so that the files are what the program
// itself writes (loop lists, floor lists). Only what is not registered yet: a program that
// did (or a test that put a class of its own in a name's place) keeps its registrations.
void Register()
{
    // One class name stands for its whole group: if that name is known, nothing of the group is
    // registered. This also lets the builders call Register again after WriteComponentLibraries
    // has done so.
    auto missing = [](const char* AName) { return BaseItemFactory().IndexOf(QString::fromLatin1(AName)) < 0; };
    if (missing("TCaTemplateComponent")) {
        RegisterComponentClasses();
        RegisterComponentSetsClasses();
    }
    if (missing("TCaLoopList"))
        RegisterSystemsClasses();
    if (missing("TCaFloorList"))
        RegisterProjectClasses();
    if (missing("TCaSysCompSummaryList"))
        RegisterQuantitiesClasses();
}

} // namespace

// Expects an empty store. The numbering runs store, then sets with their components, then the
// summary list and its summaries, so FixSummaries has to come last, when all summaries exist.
void BuildSystemLibrary(TCaComponentStore& AStore, TCompStoreEdition AEdition)
{
    Register();
    int number = 0;
    AStore.GetStorageData()->SetGUID(FixedGUID(AEdition, true, ++number));
    for (const TKind& kind : Kinds())
        AddKind(AStore, kind, AEdition, number);
    FixSummaries(AStore, AEdition, true, number);
}

// Adds no components: the store gets number 1, its summary list number 2, and any summaries
// already in the list the numbers after that.
void BuildUserLibrary(TCaComponentStore& AStore, TCompStoreEdition AEdition)
{
    Register();
    int number = 0;
    AStore.GetStorageData()->SetGUID(FixedGUID(AEdition, false, ++number));
    FixSummaries(AStore, AEdition, false, number);
}

// Stops at the first library that cannot be saved and answers false; files written before that
// stay on disk. An ECaException from building a library is not caught here and reaches the caller.
bool WriteComponentLibraries(const QString& ASysDataFolder)
{
    // Before any library is made: the library makes its summary list by class name.
    Register();
    // absolutePath gives the folder without a trailing slash, so one is added for the names
    // appended below.
    const QString folder = QDir(ASysDataFolder).absolutePath() + QLatin1Char('/');
    for (TCompStoreEdition edition : {seEdition08, seEdition1317, seEditionPlain}) {
        TCaComponentStore sys;
        BuildSystemLibrary(sys, edition);
        TCaComponentStore user;
        BuildUserLibrary(user, edition);
        // The system library is saved first, and if that fails the user library of the same
        // edition is not written.
        if (!SaveStore(sys, folder + CaConsts::SysCompStoreDir, edition) ||
            !SaveStore(user, folder + CaConsts::UserCompStoreDir, edition))
            return false;
    }
    // The icon is shared by the editions, so it is written once, after all libraries are saved.
    return WriteVerticalIcon(folder + CaConsts::SysCompStoreDir + U("图标/Vertical.png"));
}
