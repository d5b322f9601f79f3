/*
 * Picks the size class text of a duct from its shape, material, joint, thickness and dimensions.
 * GetDuctSizeClass chooses the table by library name, the shape then chooses the round or
 * rectangular function, and that one tests the material by substring until a branch fits and hands
 * its limits to Band or PlasticByThick. The order of the material tests is part of the logic,
 * since some names contain others. No state is kept, and a size that is needed but is not a number
 * ends in an empty text.
 */
#include "BusiModel/components/unCaDuctSize.h"
#include "BusiModel/foundation/unSysUtils.h"
#include <initializer_list>
#include <optional>
#include <utility>

namespace {

using TSteps = std::initializer_list<std::pair<double, const char16_t*>>;

// The first step whose limit holds AValue (inclusive); then, when AAboveLimit is given, the
// text for values above it; else the last text.
QString Band(double AValue, TSteps ASteps, std::optional<std::pair<double, QString>> AAbove, const QString& AElse)
{
    // The first match wins, so the steps must be listed in ascending order.
    for (const auto& step : ASteps)
        if (AValue <= step.first)
            return QString::fromUtf16(step.second);
    // Reached only by values above the last step. AAbove usually lies higher than that step, and
    // AElse then names the band between the two; without AAbove, AElse is the open band at the
    // top.
    if (AAbove && AValue > AAbove->first)
        return AAbove->second;
    return AElse;
}

std::optional<double> Number(const QString& AText)
{
    double value = 0;
    // Blank text is turned away before parsing, so a missing size cannot pass for a small number
    // and land in the lowest band.
    if (AText.trimmed().isEmpty() || !TryStrToFloat(AText, value))
        return std::nullopt;
    return value;
}

bool Has(const QString& AText, const char16_t* AWord) { return AText.contains(QString::fromUtf16(AWord)); }

// The shape must match exactly; any other text, an empty one included, is handled as rectangular.
bool IsRound(const TCaDuctSizeInput& AInput) { return AInput.Shape == QStringLiteral("圆形"); }

// Long side and perimeter of a rectangular duct, both sides being numbers.
bool RectSizes(const TCaDuctSizeInput& AInput, double& L, double& P)
{
    const auto w = Number(AInput.Width);
    const auto h = Number(AInput.Height);
    if (!w || !h)
        return false;
    // Sides of 700 and 300 give L = 700 and P = 2000, whichever of them is the width. On failure
    // both outputs keep the caller's values.
    L = std::max(*w, *h);
    P = 2 * (*w + *h);
    return true;
}

QString PerimeterSteel(double P)
{
    // A perimeter of 2000 still takes the 2000 step, 3000 and 4000 give "周长4000mm以下", and 4001
    // gives "周长4000mm以上".
    return Band(P, {{800, u"周长800mm以下"}, {2000, u"周长2000mm以下"}}, std::pair{4000.0, QStringLiteral("周长4000mm以上")},
                QStringLiteral("周长4000mm以下"));
}

QString PerimeterPlastic(double P)
{
    return Band(P,
                {{1300, u"周长1300mm以下"}, {2000, u"周长2000mm以下"}, {3200, u"周长3200mm以下"}, {4500, u"周长4500mm以下"},
                 {6500, u"周长6500mm以下"}},
                std::nullopt, QStringLiteral("周长6500mm以上"));
}

QString DefaultRect(const TCaDuctSizeInput& AInput)
{
    double L = 0, P = 0;
    if (!RectSizes(AInput, L, P))
        return QString();
    const QString& m = AInput.Material;
    const std::pair<double, QString> above2000{2000.0, QStringLiteral("长边2000mm以上")};
    const QString below2000 = QStringLiteral("长边2000mm以下");
    // Must come before the "薄钢板" test, because "镀锌薄钢板" contains that word and would otherwise
    // never reach its joint tables.
    if (Has(m, u"镀锌薄钢板")) {
        // The joint decides both the limits and the measure. With sides of 700 and 300, "无法兰"
        // gives "长边630mm以上", "弹簧夹" gives "长边1000mm以下", "连体法兰" gives "长边800mm以下", and any other
        // joint falls through to the perimeter, "周长2000mm以下".
        if (Has(AInput.Joint, u"无法兰"))
            return Band(L, {{320, u"长边320mm以下"}, {450, u"长边450mm以下"}, {630, u"长边630mm以下"}}, std::nullopt,
                        QStringLiteral("长边630mm以上"));
        if (Has(AInput.Joint, u"弹簧夹"))
            return Band(L, {{320, u"长边320mm以下"}, {450, u"长边450mm以下"}, {630, u"长边630mm以下"}, {1000, u"长边1000mm以下"}},
                        above2000, below2000);
        if (Has(AInput.Joint, u"连体法兰"))
            return Band(L, {{320, u"长边320mm以下"}, {630, u"长边630mm以下"}, {800, u"长边800mm以下"}, {1000, u"长边1000mm以下"}},
                        above2000, below2000);
        return PerimeterSteel(P);
    }
    if (Has(m, u"薄钢板"))
        return PerimeterSteel(P);
    if (Has(m, u"不锈钢板"))
        return Band(L, {{500, u"长边500mm以下"}, {1120, u"长边1120mm以下"}}, above2000, below2000);
    if (Has(m, u"铝板")) {
        const auto t = Number(AInput.Thick);
        if (!t)
            return QString();
        // The limits depend on the thickness: a perimeter of 1700 gives "周长2000mm以下" at 2 mm, but
        // "周长1800mm以下" at 2.5 mm.
        if (*t <= 2)
            return Band(P, {{800, u"周长800mm以下"}, {1600, u"周长1600mm以下"}}, std::pair{2000.0, QStringLiteral("周长2000mm以上")},
                        QStringLiteral("周长2000mm以下"));
        return Band(P, {{800, u"周长800mm以下"}, {1800, u"周长1800mm以下"}, {2400, u"周长2400mm以下"}}, std::nullopt,
                    QStringLiteral("周长2400mm以上"));
    }
    if (Has(m, u"塑料"))
        return PerimeterPlastic(P);
    if (Has(m, u"玻璃钢"))
        return PerimeterSteel(P);
    // Stands before "复合型" so that a material text containing both words takes these long side
    // bands and not the plastic perimeter ones.
    if (Has(m, u"不燃性无机复合"))
        return Band(L, {{300, u"长边300mm以下"}, {500, u"长边500mm以下"}, {1000, u"长边1000mm以下"}, {1500, u"长边1500mm以下"}},
                    above2000, below2000);
    if (Has(m, u"复合型"))
        return PerimeterPlastic(P);
    // The component type counts only when no material above matched; a flexible duct of "塑料" has
    // already taken the plastic bands.
    if (Has(AInput.CompType, u"柔性风管"))
        return Band(L,
                    {{150, u"长边150mm以下"}, {250, u"长边250mm以下"}, {500, u"长边500mm以下"}, {710, u"长边710mm以下"},
                     {910, u"长边910mm以下"}},
                    std::nullopt, QStringLiteral("长边910mm以上"));
    return QString();
}

QString RoundSteel(double D)
{
    return Band(D, {{200, u"直径200mm以下"}, {500, u"直径500mm以下"}}, std::pair{1120.0, QStringLiteral("直径1120mm以上")},
                QStringLiteral("直径1120mm以下"));
}

QString RoundPlastic(double D)
{
    return Band(D, {{300, u"直径300mm以下"}, {630, u"直径630mm以下"}, {1000, u"直径1000mm以下"}},
                std::pair{2000.0, QStringLiteral("直径2000mm以上")}, QStringLiteral("直径2000mm以下"));
}

QString DefaultRound(const TCaDuctSizeInput& AInput)
{
    const auto d = Number(AInput.Diameter);
    if (!d)
        return QString();
    const double D = *d;
    const QString& m = AInput.Material;
    // Both kinds of steel sheet share one table here, and the joint plays no part, unlike in
    // DefaultRect.
    if (Has(m, u"镀锌薄钢板") || Has(m, u"薄钢板"))
        return RoundSteel(D);
    if (Has(m, u"不锈钢板")) {
        // The joint is compared as a whole text, not searched for a word. A diameter of 600 gives
        // "直径700mm以下" for exactly "电焊" and "直径1200mm以下" for anything else.
        if (AInput.Joint != QStringLiteral("电焊"))
            return Band(D, {{500, u"直径500mm以下"}, {1200, u"直径1200mm以下"}}, std::pair{2000.0, QStringLiteral("直径2000mm以上")},
                        QStringLiteral("直径2000mm以下"));
        return Band(D, {{200, u"直径200mm以下"}, {400, u"直径400mm以下"}, {560, u"直径560以下"}, {700, u"直径700mm以下"}},
                    std::nullopt, QStringLiteral("直径700mm以上"));
    }
    if (Has(m, u"铝板")) {
        // A diameter of 650 shows the difference: "直径630mm以上" for other joints, "直径700mm以下" for
        // exactly "气焊".
        if (AInput.Joint != QStringLiteral("气焊"))
            return Band(D, {{320, u"直径320mm以下"}}, std::pair{630.0, QStringLiteral("直径630mm以上")},
                        QStringLiteral("直径630mm以下"));
        return Band(D, {{200, u"直径200mm以下"}, {400, u"直径400mm以下"}, {630, u"直径630mm以下"}, {700, u"直径700mm以下"}},
                    std::nullopt, QStringLiteral("直径700mm以上"));
    }
    if (Has(m, u"塑料"))
        return RoundPlastic(D);
    if (Has(m, u"玻璃钢"))
        return RoundSteel(D);
    // No round band exists for this material. Returning here keeps it from the "复合型" and flexible
    // duct tests below.
    if (Has(m, u"不燃性无机复合"))
        return QString();
    if (Has(m, u"复合型"))
        return RoundPlastic(D);
    if (Has(m, u"铝箔") || Has(AInput.CompType, u"柔性风管"))
        return Band(D,
                    {{150, u"直径150mm以下"}, {250, u"直径250mm以下"}, {500, u"直径500mm以下"}, {710, u"直径710mm以下"},
                     {910, u"直径910mm以下"}},
                    std::nullopt, QStringLiteral("直径910mm以上"));
    return QString();
}

// The plastic bands of the 2017 library: the first thickness class (3, 4, 5, 6, 8) that holds
// t decides, and a size beyond that class's limit takes the "=" form.
QString PlasticByThick(double ASize, double t, const double (&ALimits)[5], const QString& APrefix, const QString& AEqualForm)
{
    static const double thicks[] = {3, 4, 5, 6, 8};
    // The thickness classes and ALimits are paired by index. With the rectangular limits, t = 3.5
    // falls in class 4 with limit 500: size 400 gives "≤500×4" after the prefix, while size 600
    // takes the "=" form and does not move on to a thicker class. A t above 8 also takes the "="
    // form.
    for (int i = 0; i < 5; ++i)
        if (t <= thicks[i])
            return ASize <= ALimits[i]
                ? APrefix + QStringLiteral("≤") + FloatToStr(ALimits[i]) + QStringLiteral("×") + FloatToStr(thicks[i])
                : AEqualForm;
    return AEqualForm;
}

QString FujianRect(const TCaDuctSizeInput& AInput, std::optional<double> t)
{
    double L = 0, P = 0;
    if (!RectSizes(AInput, L, P))
        return QString();
    const QString& m = AInput.Material;
    const QString l = FloatToStr(L);
    // Combines the calculated long side with the thickness as it was entered: a stainless duct
    // with long side 600 and thickness "1.5" gives "长边长×壁厚(mm)=600×1.5".
    const QString lt = QStringLiteral("长边长×壁厚(mm)=") + l + QStringLiteral("×") + AInput.Thick;
    // Tested before "薄钢板" for the same reason as in DefaultRect. This table runs on to 4000, while
    // the plain sheet below names the size itself from above 2000.
    if (Has(m, u"镀锌薄钢板"))
        return Band(L,
                    {{320, u"长边长(mm)≤320"}, {450, u"长边长(mm)≤450"}, {1000, u"长边长(mm)≤1000"}, {1250, u"长边长(mm)≤1250"},
                     {2000, u"长边长(mm)≤2000"}, {4000, u"长边长(mm)≤4000"}},
                    std::nullopt, QStringLiteral("长边长(mm)=") + l);
    if (Has(m, u"薄钢板"))
        return Band(L, {{320, u"长边长(mm)≤320"}, {450, u"长边长(mm)≤450"}, {1000, u"长边长(mm)≤1000"}, {1250, u"长边长(mm)≤1250"}},
                    std::pair{2000.0, QStringLiteral("长边长(mm) =") + l}, QStringLiteral("长边长(mm)≤2000"));
    if (Has(m, u"不锈钢板")) {
        if (!t)
            return QString();
        // The "×3" belongs to the fixed wording: every thickness above 2 gets it, whatever was
        // entered.
        if (*t > 2)
            return Band(L, {{700, u"长边长×壁厚(mm)≤700×3"}}, std::nullopt, QStringLiteral("长边长×壁厚(mm)>700×3"));
        return Band(L, {{200, u"长边长×壁厚(mm)≤200×2"}, {400, u"长边长×壁厚(mm)≤400×2"}, {560, u"长边长×壁厚(mm)≤560×2"}},
                    std::nullopt, lt);
    }
    if (Has(m, u"铝板")) {
        if (!t)
            return QString();
        // A long side of 1000 gives "长边长×壁厚(mm)≤2000×3"; only above 2000 do the entered size and
        // thickness appear.
        if (*t > 2)
            return Band(L, {{320, u"长边长×壁厚(mm)≤320×3"}, {630, u"长边长×壁厚(mm)≤630×3"}}, std::pair{2000.0, lt},
                        QStringLiteral("长边长×壁厚(mm)≤2000×3"));
        return Band(L, {{320, u"长边长×壁厚(mm)≤320×2"}, {630, u"长边长×壁厚(mm)≤630×2"}}, std::pair{2000.0, lt},
                    QStringLiteral("长边长×壁厚(mm)≤2000×2"));
    }
    // One limit for each thickness class, in the order PlasticByThick lists them; the round table
    // differs in the third.
    if (Has(m, u"塑料"))
        return t ? PlasticByThick(L, *t, {320, 500, 800, 1250, 2000}, QStringLiteral("长边长×壁厚(mm)"), lt) : QString();
    if (Has(m, u"玻璃钢"))
        return Band(L, {{200, u"长边长(mm)≤200"}, {500, u"长边长(mm)≤500"}, {800, u"长边长(mm)≤800"}},
                    std::pair{2000.0, QStringLiteral("长边长(mm) =") + l}, QStringLiteral("长边长(mm)≤2000"));
    if (Has(m, u"复合型"))
        return Band(L, {{300, u"长边长(mm)≤300"}, {630, u"长边长(mm)≤630"}, {1000, u"长边长(mm)≤1000"}},
                    std::pair{2000.0, QStringLiteral("长边长(mm)>2000")}, QStringLiteral("长边长(mm)≤2000"));
    if (Has(AInput.CompType, u"柔性风管"))
        return Band(L,
                    {{150, u"长边长(mm)≤150"}, {250, u"长边长(mm)≤250"}, {500, u"长边长(mm)≤500"}, {710, u"长边长(mm)≤710"},
                     {910, u"长边长(mm)≤910"}},
                    std::nullopt, QStringLiteral("长边长(mm)") + l);
    return QString();
}

QString FujianRound(const TCaDuctSizeInput& AInput, std::optional<double> t)
{
    const auto d = Number(AInput.Diameter);
    if (!d)
        return QString();
    const double D = *d;
    const QString& m = AInput.Material;
    // The diameter goes into the texts exactly as entered, whereas FujianRect formats its long
    // side from the parsed number.
    const QString& dt = AInput.Diameter;
    const QString equalBlank = QStringLiteral("直径(mm) =") + dt;
    const QString dtForm = QStringLiteral("直径×壁厚(mm)=") + dt + QStringLiteral("×") + AInput.Thick;
    if (Has(m, u"镀锌薄钢板"))
        return Band(D, {{320, u"直径(mm)≤320"}, {450, u"直径(mm)≤450"}, {1000, u"直径(mm)≤1000"}, {1250, u"直径(mm)≤1250"}},
                    std::pair{2000.0, equalBlank}, QStringLiteral("直径(mm)≤2000"));
    if (Has(m, u"薄钢板")) {
        // Unlike the rectangular case, round steel sheet needs a thickness, and without one the
        // class is empty.
        if (!t)
            return QString();
        const std::pair<double, QString> above{2000.0, QStringLiteral("直径(mm)=") + dt};
        // Only the first limit depends on the thickness: a diameter of 310 gives "直径(mm)≤320" at 3
        // mm, but "直径(mm)≤450" at 2 mm.
        if (*t > 2)
            return Band(D, {{320, u"直径(mm)≤320"}, {450, u"直径(mm)≤450"}, {1000, u"直径(mm)≤1000"}}, above,
                        QStringLiteral("直径(mm)≤2000"));
        return Band(D, {{300, u"直径(mm)≤300"}, {450, u"直径(mm)≤450"}, {1000, u"直径(mm)≤1000"}}, above,
                    QStringLiteral("直径(mm)≤2000"));
    }
    if (Has(m, u"不锈钢板")) {
        if (!t)
            return QString();
        if (*t > 2)
            return Band(D, {{700, u"直径×壁厚(mm)≤700×3"}}, std::nullopt, QStringLiteral("直径×壁厚(mm)>700×3"));
        return Band(D, {{200, u"直径×壁厚(mm)≤200×2"}, {400, u"直径×壁厚(mm)≤400×2"}, {560, u"直径×壁厚(mm)≤560×2"}},
                    std::nullopt, dtForm);
    }
    if (Has(m, u"铝板")) {
        if (!t)
            return QString();
        // Beyond 700 the thicker sheet gets a fixed ">" text, the thinner one its own diameter and
        // thickness.
        if (*t > 2)
            return Band(D,
                        {{200, u"直径×壁厚(mm)≤200×3"}, {400, u"直径×壁厚(mm)≤400×3"}, {630, u"直径×壁厚(mm)≤630×3"},
                         {700, u"直径×壁厚(mm)≤700×3"}},
                        std::nullopt, QStringLiteral("直径×壁厚(mm)>700×3"));
        return Band(D,
                    {{200, u"直径×壁厚(mm)≤200×2"}, {400, u"直径×壁厚(mm)≤400×2"}, {630, u"直径×壁厚(mm)≤630×2"},
                     {700, u"直径×壁厚(mm)≤700×2"}},
                    std::nullopt, dtForm);
    }
    if (Has(m, u"塑料"))
        return t ? PlasticByThick(D, *t, {320, 500, 1000, 1250, 2000}, QStringLiteral("直径×壁厚(mm)"), dtForm) : QString();
    if (Has(m, u"玻璃钢"))
        return Band(D, {{200, u"直径(mm)≤200"}, {500, u"直径(mm)≤500"}, {800, u"直径(mm)≤800"}}, std::pair{2000.0, equalBlank},
                    QStringLiteral("直径(mm)≤2000"));
    if (Has(m, u"复合型"))
        return Band(D, {{300, u"直径(mm)≤300"}, {630, u"直径(mm)≤630"}, {1000, u"直径(mm)≤1000"}}, std::pair{2000.0, equalBlank},
                    QStringLiteral("直径(mm)≤2000"));
    if (Has(AInput.CompType, u"柔性风管"))
        return Band(D,
                    {{150, u"直径(mm)≤150"}, {250, u"直径(mm)≤250"}, {500, u"直径(mm)≤500"}, {710, u"直径(mm)≤710"},
                     {910, u"直径(mm)≤910"}},
                    std::nullopt, equalBlank);
    return QString();
}

} // namespace

QString GetDuctSizeClassDefault(const TCaDuctSizeInput& AInput)
{
    return IsRound(AInput) ? DefaultRound(AInput) : DefaultRect(AInput);
}

QString GetDuctSizeClassFujian2017(const TCaDuctSizeInput& AInput)
{
    // May be empty here; only the branches that depend on the thickness turn that into an empty
    // class.
    const auto t = Number(AInput.Thick);
    return IsRound(AInput) ? FujianRound(AInput, t) : FujianRect(AInput, t);
}

QString GetDuctSizeClass(const TCaDuctSizeInput& AInput, const QString& AResvLenLib)
{
    // The library name must match exactly; every other name, an empty one included, uses the
    // default table.
    return AResvLenLib == DuctSizeLibFujian2017 ? GetDuctSizeClassFujian2017(AInput) : GetDuctSizeClassDefault(AInput);
}
