/*
 * Supplies the drawing tests with a component whose answers are set through public fields, and
 * with counters that sort the pixels of a drawn buffer by ink. A test built on TRunDrawingTest
 * sets fields on FRun, adds a shape, renders it with Draw and checks the tallies from InkIn or
 * DarkIn. Labels depend on the global RemarkRuleList: FillRules replaces it, and TearDown resets
 * it so that no rules carry over to the next test.
 */
#pragma once
// A run component (pipe, duct, segment) with the answers its line graphics draw from, remark
// rules that label pipes, and tallies of the inks of drawn buffers, for the drawing tests.
#include "DrawingTestSupport.h"
#include "ShapesTestSupport.h"
#include "BusiModel/expressions/unCaRemarkRule.h"
#include "BusiModel/shapes/unCaShapeSegment.h"
#include <QMap>

class TParams : public ICaParamExprList {
public:
    // A code that is not in the map gives an empty string, so a test enters just the parameters it
    // needs.
    QString GetParamExprByCode(const QString& ACode) const override { return Exprs.value(ACode); }
    QMap<QString, QString> Exprs;
};

class TRunComponent : public TTestComponent {
    Q_GADGET
    CA_CLASS(TRunComponent, TTestComponent)
public:
    TColor GetDigitizerColor() const override { return Color; }
    // The null check comes first: with SameSetAs left at null, a null component would otherwise
    // count as belonging to the same set.
    bool HasSameOwnerComponentSet(TObject* AComp) const override { return AComp && AComp == SameSetAs; }
    bool GetIsCrossingPipe() override { return Crossing; }
    bool GetIsShowLineHint() override { return ShowHint; }
    QString GetCompSpec() const override { return Spec; }
    QString GetCompCategory() const override { return Category; }
    ICaParamExprList* FetchParamList() override { return &Params; }
    qint32 GetStartPointIndex() const override { return StartPoint; }
    // With Marks: a slanted component with a spread star and a wire count.
    bool GetIsSlantComp() override { return Marks; }
    QString GetAngleFromSlantComp() override { return QStringLiteral("-45.5"); }
    bool CanShowSpreadComp() override { return Marks; }
    bool GetHasSpreadComp() override { return Marks; }
    bool CanShowLineNums() override { return Marks; }
    qint32 GetLineNums() override { return 3; }
    bool Marks = false;
    // TColor keeps blue in the high byte and red in the low one, the reverse of the TColor32
    // values below, where blue is 0xFF0000FF.
    TColor Color = 0xFF0000;   // blue
    TObject* SameSetAs = nullptr;
    bool Crossing = false;
    bool ShowHint = false;
    QString Spec, Category;
    TParams Params;
    qint32 StartPoint = -1;
};

namespace rundraw {

using drawtest::kWhite;
using drawtest::WhiteBuffer;
constexpr TColor32 kBlue = 0xFF0000FF;

inline QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// The alpha byte is masked off, so white counts as white at any opacity.
inline bool IsWhite(TColor32 c) { return (c & 0xFFFFFF) == 0xFFFFFF; }
inline bool IsRed(TColor32 c) { return ((c >> 16) & 0xFF) > 200 && ((c >> 8) & 0xFF) < 60 && (c & 0xFF) < 60; }
inline bool IsOpaqueBlue(TColor32 c) { return ((c >> 16) & 0xFF) < 40 && ((c >> 8) & 0xFF) < 40 && (c & 0xFF) > 220; }
// Half-transparent blue over white.
inline bool IsPaleBlue(TColor32 c)
{
    // Blue at half alpha over white leaves red and green near 128 and blue at 255, which is why
    // the bands lie around those values.
    const int r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
    return r > 100 && r < 160 && g > 100 && g < 160 && b > 240;
}

struct TInk {
    int White = 0, Red = 0, Blue = 0, Pale = 0, Other = 0;
};

// Both corners are included: (0, 0, 9, 9) tallies 100 pixels. A pixel is counted once, so the five
// fields add up to the area.
inline TInk InkIn(const TBitmap32& B, int X1, int Y1, int X2, int Y2)
{
    TInk ink;
    for (int y = Y1; y <= Y2; ++y)
        for (int x = X1; x <= X2; ++x) {
            const TColor32 c = B.Pixel(x, y);
            IsWhite(c) ? ++ink.White : IsRed(c) ? ++ink.Red : IsOpaqueBlue(c) ? ++ink.Blue : IsPaleBlue(c) ? ++ink.Pale : ++ink.Other;
        }
    return ink;
}

inline int DarkIn(const TBitmap32& B, int X1, int Y1, int X2, int Y2)
{
    int dark = 0;
    for (int y = Y1; y <= Y2; ++y)
        for (int x = X1; x <= X2; ++x) {
            const TColor32 c = B.Pixel(x, y);
            // All three channels must lie below 0x90, so black and dark grey count, while pure red
            // or blue does not because one channel is 255.
            dark += ((c >> 16) & 0xFF) < 0x90 && ((c >> 8) & 0xFF) < 0x90 && (c & 0xFF) < 0x90;
        }
    return dark;
}

// Rule 给排水 / 管道 shows the nominal diameter and the segment length.
inline void FillRules()
{
    RemarkRuleList = std::make_unique<TCaRemarkRuleList>();
    TRule* water = RemarkRuleList->AddItem(U("给排水"), U("给排水专业"));
    IRuleBranch* pipes = water->AddBranch(U("构件大类"), U("管道"));
    for (const char* item : {"公称管径D_0", "分段长度", "材质"}) {
        auto* b = dynamic_cast<TRuleBranch*>(pipes->AddBranch(U("参数项目"), U(item)));
        // The material item is switched off with F, which gives the tests a parameter that is
        // present in the rule but not shown.
        b->SetValue(QString::fromUtf8(item) == U("材质") ? U("F") : U("T"));
    }
}

} // namespace rundraw

// The page's component is a run component.
class TRunDrawingTest : public TShapesTest {
protected:
    void SetUp() override
    {
        // Calls the SetUp of TDigitizerPageTest directly and skips that of TShapesTest, because
        // FComp and its sections have to be built on a TRunComponent here.
        TDigitizerPageTest::SetUp();
        RegisterShapeClasses();
        FRun = FProject.AddNew(std::make_unique<TRunComponent>());
        FComp = FRun;
        FSections = FComp->AddNew(std::make_unique<TTestItemList>());
        FSection = FSections->AddNew(std::make_unique<TTestSection>());
    }
    void TearDown() override { RemarkRuleList.reset(); }
    // Magnification M, scales 1, no offsets.
    static void Draw(TCaShapeGraphic* G, TBitmap32& B, double M = 1, bool AOverview = false)
    {
        G->DrawToBuffer(TRect{0, 0, B.Width(), B.Height()}, B, 0, 0, 0, 0, M, 1, 1, AOverview);
    }
    TCaDigitizerShape* NewSegment(std::initializer_list<TGPointF> APoints)
    {
        TCaDigitizerShape* shape = NewLine(APoints);
        shape->SetGraphicClassType(TCaShapeSegment::StaticClass());
        return shape;
    }

    // The same object as FComp, typed so that tests can reach its fields; the project owns it.
    TRunComponent* FRun = nullptr;
};
