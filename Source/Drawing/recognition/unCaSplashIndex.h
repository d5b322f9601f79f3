#pragma once
// The lookups of the sprinkler branch tracing: uniform grids of boxes that answer a superset of
// the entries a rule can accept, in list order, so that the tracing takes exactly what the
// plain walks over its lists take.
#include "BusiModel/geometry/unPlaneGeometry.h"
#include "Drawing/cad/kit/unsgDXFEntities.h"
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

// Equal within ATol in x and in y.
inline bool SplashNear(const TGPointF& A, const TGPointF& B, double ATol)
{
    return std::fabs(A.x - B.x) <= ATol && std::fabs(A.y - B.y) <= ATol;
}

// The vertices of a line (its two ends) or a polyline; none for anything else.
inline std::vector<TGPointF> SplashEntityPoints(const TsgDXFEntity* E)
{
    std::vector<TGPointF> out;
    if (const auto* line = dynamic_cast<const TsgDXFLine*>(E)) {
        out = {{line->Point.X, line->Point.Y}, {line->Point1.X, line->Point1.Y}};
    } else if (const auto* poly = dynamic_cast<const TsgDXFPolyline*>(E)) {
        out.reserve(size_t(poly->PolyPointCount()));
        for (int i = 0; i < poly->PolyPointCount(); ++i)
            out.push_back({poly->GetPolyPoint(i).X, poly->GetPolyPoint(i).Y});
    }
    return out;
}

class TSplashBoxGrid {
public:
    struct TBox {
        double L, B, R, T;
        bool Meets(const TBox& O) const { return L <= O.R && O.L <= R && B <= O.T && O.B <= T; }
    };
    static TBox Around(const TGPointF& P, double D) { return {P.x - D, P.y - D, P.x + D, P.y + D}; }
    static TBox Of(const TGLineSeg& S, double D)
    {
        return {std::min(S.s.x, S.e.x) - D, std::min(S.s.y, S.e.y) - D, std::max(S.s.x, S.e.x) + D, std::max(S.s.y, S.e.y) + D};
    }

    // Cells of about ACell; none of zero or no finite size. A plain grid answers every entry,
    // so that the rules alone choose, as the walks over the whole lists do.
    void Reset(double ACell, bool APlain = false)
    {
        FPlain = APlain;
        FCell = std::isfinite(ACell) && ACell > 0 ? ACell : 1;
        FPairs.clear();
        FKeys.clear();
        FStarts.clear();
        FBoxes.clear();
        FIds.clear();
        FWide.clear();
        FLate.clear();
        FSealed = false;
    }
    void Add(int AId, const TBox& ABox)
    {
        const int at = int(FBoxes.size());
        FBoxes.push_back(ABox);
        FIds.push_back(AId);
        if (AId >= int(FSeen.size()))
            FSeen.resize(size_t(AId) + 1, 0);
        qint64 x0, y0, x1, y1;
        if (!Cells(ABox, x0, y0, x1, y1) || (x1 - x0 + 1) * (y1 - y0 + 1) > kMaxCells) {
            FWide.push_back(at);
            return;
        }
        // Entries added once the grid answers are few: they are looked at one by one.
        if (FSealed) {
            FLate.push_back(at);
            return;
        }
        for (qint64 y = y0; y <= y1; ++y)
            for (qint64 x = x0; x <= x1; ++x)
                FPairs.push_back({Key(x, y), at});
    }
    // The ids whose box meets ABox, each once, ascending.
    void Query(const TBox& ABox, std::vector<int>& AOut)
    {
        Seal();
        AOut.clear();
        if (++FStamp == 0) {
            std::fill(FSeen.begin(), FSeen.end(), 0);
            FStamp = 1;
        }
        const auto take = [&](int AAt) {
            const int id = FIds[size_t(AAt)];
            if (FSeen[size_t(id)] != FStamp && (FPlain || FBoxes[size_t(AAt)].Meets(ABox))) {
                FSeen[size_t(id)] = FStamp;
                AOut.push_back(id);
            }
        };
        for (int at : FWide)
            take(at);
        for (int at : FLate)
            take(at);
        qint64 x0, y0, x1, y1;
        if (FPlain || !Cells(ABox, x0, y0, x1, y1) || (x1 - x0 + 1) * (y1 - y0 + 1) > kMaxCells) {
            for (int at = 0; at < int(FBoxes.size()); ++at)
                take(at);
        } else {
            for (qint64 y = y0; y <= y1; ++y)
                for (qint64 x = x0; x <= x1; ++x) {
                    const auto it = std::lower_bound(FKeys.begin(), FKeys.end(), Key(x, y));
                    if (it == FKeys.end() || *it != Key(x, y))
                        continue;
                    const size_t k = size_t(it - FKeys.begin());
                    for (int i = FStarts[k]; i < FStarts[k + 1]; ++i)
                        take(FPairs[size_t(i)].second);
                }
        }
        std::sort(AOut.begin(), AOut.end());
    }

private:
    static constexpr qint64 kMaxCells = 4096;
    static qint64 Key(qint64 X, qint64 Y) { return (X << 32) ^ (Y & 0xffffffff); }
    // The cells as one sorted list of (cell, entry) with the start of each cell's run.
    void Seal()
    {
        if (FSealed)
            return;
        FSealed = true;
        std::sort(FPairs.begin(), FPairs.end());
        for (size_t i = 0; i < FPairs.size(); ++i)
            if (i == 0 || FPairs[i].first != FPairs[i - 1].first) {
                FKeys.push_back(FPairs[i].first);
                FStarts.push_back(int(i));
            }
        FStarts.push_back(int(FPairs.size()));
    }
    bool Cells(const TBox& B, qint64& X0, qint64& Y0, qint64& X1, qint64& Y1) const
    {
        const double c[4] = {B.L / FCell, B.B / FCell, B.R / FCell, B.T / FCell};
        for (double v : c)
            if (!(std::fabs(v) < 1e9))
                return false;
        X0 = qint64(std::floor(c[0]));
        Y0 = qint64(std::floor(c[1]));
        X1 = qint64(std::floor(c[2]));
        Y1 = qint64(std::floor(c[3]));
        return X0 <= X1 && Y0 <= Y1;
    }
    double FCell = 1;
    std::vector<std::pair<qint64, int>> FPairs;
    std::vector<qint64> FKeys;
    std::vector<int> FStarts;
    std::vector<TBox> FBoxes;
    std::vector<int> FIds;
    std::vector<int> FWide;
    std::vector<int> FLate;
    std::vector<unsigned> FSeen;
    unsigned FStamp = 0;
    bool FSealed = false;
    bool FPlain = false;
};

// The lines and polylines not traced yet, in the order of the list they came from; a traced one
// is marked, not taken out, so that the order of the rest stands.
struct TSplashCandidates {
    std::vector<TsgDXFEntity*> Items;
    std::vector<std::vector<TGPointF>> Points;
    std::vector<char> Alive;
    TSplashBoxGrid Segments;
    TSplashBoxGrid Ends;
    int AliveCount = 0;

    int Count() const { return int(Items.size()); }
    void Remove(int I)
    {
        if (Alive[size_t(I)]) {
            Alive[size_t(I)] = 0;
            --AliveCount;
        }
    }
};

// The head entities still unattached, in list order, by their boxes.
struct TSplashHeadSet {
    std::vector<TsgDXFEntity*> Items;
    std::vector<char> Alive;
    TSplashBoxGrid Boxes;

    void Remove(int I) { Alive[size_t(I)] = 0; }
};
