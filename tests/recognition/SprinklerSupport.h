#pragma once
// A sprinkler drawing on a real CAD page, its recognition run as the right click runs it, and
// the recognised tree written out one line a piece.
#include "LinePickSupport.h"
#include "BusiModel/foundation/unCaBaseItemList.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "Drawing/recognition/unCaCorePipeItem.h"
#include "Drawing/recognition/unCaSplashLine.h"

namespace rectest {

using namespace viewtest;

// A trunk along y 0 in three collinear pieces (a gap of 100 between the first two) with a riser
// at its far end; branch 1 up at x 1000 with heads at 1000, 2000 and its end 3000; branch 2
// crossing the trunk at x 3000 with heads at both ends; branch 3 up at x 5000 whose collinear
// continuation lies 2500 beyond its free end; branch 4 at x 5500 whose end meets a cross line
// (heads at its ends) and whose continuation 2500 beyond is not reached; two head samples of
// one block, a large block far away.
const QByteArray Continuous = R"({
  "layers": [{"name": "喷淋", "color": 4}, {"name": "其它", "color": 3}],
  "blocks": [{"name": "喷头", "size": 100}, {"name": "大样", "size": 5000}],
  "lines": [{"from": [0, 0], "to": [2000, 0], "layer": "喷淋"},
            {"from": [2100, 0], "to": [4000, 0], "layer": "喷淋"},
            {"from": [4000, 0], "to": [6000, 0], "layer": "喷淋"},
            {"from": [6000, 0], "to": [6000, -500], "layer": "喷淋"},
            {"from": [1000, 0], "to": [1000, 3000], "layer": "喷淋"},
            {"from": [3000, -1500], "to": [3000, 1500], "layer": "喷淋"},
            {"from": [5000, 0], "to": [5000, 1000], "layer": "喷淋"},
            {"from": [5000, 3500], "to": [5000, 4500], "layer": "喷淋"},
            {"from": [5500, 0], "to": [5500, 1000], "layer": "喷淋"},
            {"from": [5300, 1000], "to": [5700, 1000], "layer": "喷淋"},
            {"from": [5500, 3500], "to": [5500, 4000], "layer": "喷淋"},
            {"from": [0, 8000], "to": [6000, 8000], "layer": "其它"}],
  "inserts": [{"block": "喷头", "at": [1000, 1000], "layer": "喷淋"},
              {"block": "喷头", "at": [1000, 2000], "layer": "喷淋"},
              {"block": "喷头", "at": [1000, 3000], "layer": "喷淋"},
              {"block": "喷头", "at": [3000, 1500], "layer": "喷淋"},
              {"block": "喷头", "at": [3000, -1500], "layer": "喷淋"},
              {"block": "喷头", "at": [5000, 4500], "layer": "喷淋"},
              {"block": "喷头", "at": [5300, 1000], "layer": "喷淋"},
              {"block": "喷头", "at": [5700, 1000], "layer": "喷淋"},
              {"block": "喷头", "at": [5500, 4000], "layer": "喷淋"},
              {"block": "大样", "at": [20000, 20000], "layer": "其它"}]
})";

inline QString Num(double V) { return FloatToStr(std::round(V * 1000) / 1000); }

// One line per piece, depth first from the roots: "start>end count [h] [removed]", children indented.
inline void Describe(const TSplashLine* APiece, int ADepth, QStringList& AOut)
{
    QString line = QString(ADepth * 2, QLatin1Char(' ')) + Num(APiece->StartX()) + QLatin1Char(',') + Num(APiece->StartY())
                   + QLatin1Char('>') + Num(APiece->EndX()) + QLatin1Char(',') + Num(APiece->EndY()) + QLatin1Char(' ')
                   + QString::number(APiece->Count());
    if (APiece->DirectRelationSplashHead())
        line += QStringLiteral(" h");
    if (APiece->IsRemoved())
        line += QStringLiteral(" removed");
    AOut << line;
    for (const TSplashLine* child : APiece->LineList())
        Describe(child, ADepth + 1, AOut);
}

class SprinklerFixture : public rectest::LinePickFixture {
protected:
    void TearDown() override
    {
        Oper().ClearSplashNetwork();
        Mediator().SetPickupMetafileState(pmNone);
        LinePickFixture::TearDown();
    }
    void ShowNetwork(const QByteArray& AJson, const char* AName)
    {
        ShowInstallDrawing(AJson, QString::fromUtf8(AName));
        // One drawing unit is one real unit on both axes.
        const TGPointF o = Canvas(0, 0), x = Canvas(1000, 0), y = Canvas(0, 1000);
        FCadPage->SetHorizontalScale(1000 / std::hypot(x.x - o.x, x.y - o.y));
        FCadPage->SetVerticalScale(1000 / std::hypot(y.x - o.x, y.y - o.y));
    }
    void Pick(std::initializer_list<const char*> AHeads, std::initializer_list<const char*> ATrunk)
    {
        Oper().SplashHeadList().clear();
        Oper().LineEntities().clear();
        for (const char* h : AHeads)
            Oper().AddSplashHead(Entity(h));
        for (const char* t : ATrunk)
            Oper().UpdateLineEntities(Entity(t));
        Mediator().SetPickupMetafileState(pmLinePickWithSplashHead);
    }
    QStringList Tree()
    {
        QStringList out;
        for (const TSplashLine* root : Oper().SplashLineList())
            Describe(root, 0, out);
        return out;
    }
    QStringList Heads()
    {
        QStringList out;
        for (const TSplashHead* h : Oper().SplashHeads())
            out << Num(h->FX) + QLatin1Char(',') + Num(h->FY);
        out.sort();
        return out;
    }
    int CorePipes(quint64 AHandle) const
    {
        int n = 0;
        TCaBaseItemList* list = FCadPage->GetSelCorePipeList();
        for (int i = 0; i < list->Count(); ++i)
            if (const auto* item = dynamic_cast<const TCaCorePipeItem*>(list->GetItem(i)))
                n += item->GetCorePipeHandle() == AHandle;
        return n;
    }
    static QStringList Lines(const char* AText) { return QString::fromUtf8(AText).split(QLatin1Char('\n'), Qt::SkipEmptyParts); }
};

} // namespace rectest
