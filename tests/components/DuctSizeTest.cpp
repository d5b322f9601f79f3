// Size classes and display names of ventilation ducts under both quota-library tables.
#include "ComponentCalcSupport.h"
#include "BusiModel/components/unCaDuctSize.h"
#include "BusiModel/foundation/unSysUtils.h"
#include <vector>

namespace {

// One band list of a table: the class of a size at each bound and just above it. "{v}" in a
// text stands for the size as written, "{t}" for the wall thickness.
struct TBandRow {
    // Picks the function asked in the band test: true calls GetDuctSizeClassFujian2017, false
    // calls GetDuctSizeClassDefault.
    bool Fujian;
    char Measure; // 'L' long side, 'P' perimeter, 'D' diameter
    const char* Material;
    const char* Joint;
    const char* CompType;
    // Passed on as the wall thickness and also put in place of "{t}". It can choose the band list:
    // aluminium by perimeter in the other libraries has bounds 800, 1600, 2000 with "2" but 800,
    // 1800, 2400 with "3". A thickness written out in a text is a fixed part of that text, so
    // "4.5" goes with "≤800×5".
    const char* Thick;
    // Inclusive upper bounds in mm, in ascending order. Neighbours must lie at least 1 apart,
    // because the test also asks for bound + 1 and expects the very next text.
    std::vector<double> Bounds;
    // One text more than there are bounds: Texts[i] belongs to sizes up to Bounds[i], and the last
    // one to sizes above the last bound.
    std::vector<const char*> Texts;
};

// Builds the input whose measured size comes out as AValue, so that a row needs to name only the
// kind of measure and not the single fields. Fields the measure does not use stay as
// TCaDuctSizeInput leaves them.
TCaDuctSizeInput InputFor(const TBandRow& ARow, double AValue)
{
    TCaDuctSizeInput input;
    input.Material = QString::fromUtf8(ARow.Material);
    input.Joint = QString::fromUtf8(ARow.Joint);
    input.CompType = QString::fromUtf8(ARow.CompType);
    input.Thick = QString::fromUtf8(ARow.Thick);
    switch (ARow.Measure) {
    case 'L':
        input.Shape = QStringLiteral("矩形");
        // The fixed side has to stay the shorter one, or the long side would no longer be AValue.
        // The smallest bound of an 'L' row is 100, so 10 is far enough below.
        input.Width = QStringLiteral("10");
        input.Height = FloatToStr(AValue);
        break;
    case 'P':
        input.Shape = QStringLiteral("矩形");
        // With a height of 0 the perimeter is twice the width: 1300 gives a width of 650, and 1301
        // gives 650.5, so odd perimeters need a fractional side. A height of 0 counts as a number
        // here, not as a missing size.
        input.Width = FloatToStr(AValue / 2);
        input.Height = QStringLiteral("0");
        break;
    // Takes 'D' and any other letter, so a new kind of measure needs its own case above or it is
    // asked as a round duct.
    default:
        input.Shape = QStringLiteral("圆形");
        input.Diameter = FloatToStr(AValue);
        break;
    }
    return input;
}

// Fills the placeholders of a band text. "长边长×壁厚(mm)={v}×{t}" with size 561 and thickness "2"
// becomes "长边长×壁厚(mm)=561×2"; a text without placeholders comes back unchanged. The size goes
// through the same FloatToStr as in InputFor, so both sides of the comparison write it alike.
QString Expected(const TBandRow& ARow, const char* AText, double AValue)
{
    return QString::fromUtf8(AText).replace(QStringLiteral("{v}"), FloatToStr(AValue)).replace(QStringLiteral("{t}"),
                                                                                                 QString::fromUtf8(ARow.Thick));
}

// The expected bands of both tables. Each row is asked on its own, so the order of the rows has no
// effect on the result. The list is built at the first call and lives to the end of the program,
// which is why a reference can be returned.
const std::vector<TBandRow>& BandRows()
{
    // The texts are compared character by character, so spacing counts: above its last bound the
    // galvanised rectangular duct expects "长边长(mm)={v}", the plain steel one "长边长(mm) ={v}". In
    // the 2017 rows for plastic each thickness has a single bound, and a size above it is written
    // out together with the thickness.
    static const std::vector<TBandRow> rows = {
        // Other libraries, rectangular.
        {false, 'L', "镀锌薄钢板", "无法兰", "", "", {320, 450, 630}, {"长边320mm以下", "长边450mm以下", "长边630mm以下", "长边630mm以上"}},
        {false, 'L', "镀锌薄钢板", "弹簧夹", "", "", {320, 450, 630, 1000, 2000},
         {"长边320mm以下", "长边450mm以下", "长边630mm以下", "长边1000mm以下", "长边2000mm以下", "长边2000mm以上"}},
        {false, 'L', "镀锌薄钢板", "连体法兰", "", "", {320, 630, 800, 1000, 2000},
         {"长边320mm以下", "长边630mm以下", "长边800mm以下", "长边1000mm以下", "长边2000mm以下", "长边2000mm以上"}},
        {false, 'P', "镀锌薄钢板", "咬口", "", "", {800, 2000, 4000}, {"周长800mm以下", "周长2000mm以下", "周长4000mm以下", "周长4000mm以上"}},
        {false, 'P', "薄钢板", "", "", "", {800, 2000, 4000}, {"周长800mm以下", "周长2000mm以下", "周长4000mm以下", "周长4000mm以上"}},
        {false, 'L', "不锈钢板", "", "", "", {500, 1120, 2000}, {"长边500mm以下", "长边1120mm以下", "长边2000mm以下", "长边2000mm以上"}},
        {false, 'P', "铝板", "", "", "2", {800, 1600, 2000}, {"周长800mm以下", "周长1600mm以下", "周长2000mm以下", "周长2000mm以上"}},
        {false, 'P', "铝板", "", "", "3", {800, 1800, 2400}, {"周长800mm以下", "周长1800mm以下", "周长2400mm以下", "周长2400mm以上"}},
        {false, 'P', "塑料", "", "", "", {1300, 2000, 3200, 4500, 6500},
         {"周长1300mm以下", "周长2000mm以下", "周长3200mm以下", "周长4500mm以下", "周长6500mm以下", "周长6500mm以上"}},
        {false, 'P', "玻璃钢", "", "", "", {800, 2000, 4000}, {"周长800mm以下", "周长2000mm以下", "周长4000mm以下", "周长4000mm以上"}},
        {false, 'L', "不燃性无机复合", "", "", "", {300, 500, 1000, 1500, 2000},
         {"长边300mm以下", "长边500mm以下", "长边1000mm以下", "长边1500mm以下", "长边2000mm以下", "长边2000mm以上"}},
        {false, 'P', "复合型", "", "", "", {1300, 2000, 3200, 4500, 6500},
         {"周长1300mm以下", "周长2000mm以下", "周长3200mm以下", "周长4500mm以下", "周长6500mm以下", "周长6500mm以上"}},
        {false, 'L', "帆布", "", "柔性风管", "", {150, 250, 500, 710, 910},
         {"长边150mm以下", "长边250mm以下", "长边500mm以下", "长边710mm以下", "长边910mm以下", "长边910mm以上"}},
        // Other libraries, round.
        {false, 'D', "镀锌薄钢板", "", "", "", {200, 500, 1120}, {"直径200mm以下", "直径500mm以下", "直径1120mm以下", "直径1120mm以上"}},
        {false, 'D', "薄钢板", "", "", "", {200, 500, 1120}, {"直径200mm以下", "直径500mm以下", "直径1120mm以下", "直径1120mm以上"}},
        {false, 'D', "不锈钢板", "法兰", "", "", {500, 1200, 2000}, {"直径500mm以下", "直径1200mm以下", "直径2000mm以下", "直径2000mm以上"}},
        {false, 'D', "不锈钢板", "电焊", "", "", {200, 400, 560, 700},
         {"直径200mm以下", "直径400mm以下", "直径560以下", "直径700mm以下", "直径700mm以上"}},
        {false, 'D', "铝板", "法兰", "", "", {320, 630}, {"直径320mm以下", "直径630mm以下", "直径630mm以上"}},
        {false, 'D', "铝板", "气焊", "", "", {200, 400, 630, 700},
         {"直径200mm以下", "直径400mm以下", "直径630mm以下", "直径700mm以下", "直径700mm以上"}},
        {false, 'D', "塑料", "", "", "", {300, 630, 1000, 2000},
         {"直径300mm以下", "直径630mm以下", "直径1000mm以下", "直径2000mm以下", "直径2000mm以上"}},
        {false, 'D', "玻璃钢", "", "", "", {200, 500, 1120}, {"直径200mm以下", "直径500mm以下", "直径1120mm以下", "直径1120mm以上"}},
        {false, 'D', "复合型", "", "", "", {300, 630, 1000, 2000},
         {"直径300mm以下", "直径630mm以下", "直径1000mm以下", "直径2000mm以下", "直径2000mm以上"}},
        {false, 'D', "铝箔", "", "", "", {150, 250, 500, 710, 910},
         {"直径150mm以下", "直径250mm以下", "直径500mm以下", "直径710mm以下", "直径910mm以下", "直径910mm以上"}},
        {false, 'D', "帆布", "", "柔性风管", "", {150, 250, 500, 710, 910},
         {"直径150mm以下", "直径250mm以下", "直径500mm以下", "直径710mm以下", "直径910mm以下", "直径910mm以上"}},
        // The 2017 library, rectangular.
        {true, 'L', "镀锌薄钢板", "", "", "1", {320, 450, 1000, 1250, 2000, 4000},
         {"长边长(mm)≤320", "长边长(mm)≤450", "长边长(mm)≤1000", "长边长(mm)≤1250", "长边长(mm)≤2000", "长边长(mm)≤4000", "长边长(mm)={v}"}},
        {true, 'L', "薄钢板", "", "", "1", {320, 450, 1000, 1250, 2000},
         {"长边长(mm)≤320", "长边长(mm)≤450", "长边长(mm)≤1000", "长边长(mm)≤1250", "长边长(mm)≤2000", "长边长(mm) ={v}"}},
        {true, 'L', "不锈钢板", "", "", "3", {700}, {"长边长×壁厚(mm)≤700×3", "长边长×壁厚(mm)>700×3"}},
        {true, 'L', "不锈钢板", "", "", "2", {200, 400, 560},
         {"长边长×壁厚(mm)≤200×2", "长边长×壁厚(mm)≤400×2", "长边长×壁厚(mm)≤560×2", "长边长×壁厚(mm)={v}×{t}"}},
        {true, 'L', "铝板", "", "", "3", {320, 630, 2000},
         {"长边长×壁厚(mm)≤320×3", "长边长×壁厚(mm)≤630×3", "长边长×壁厚(mm)≤2000×3", "长边长×壁厚(mm)={v}×{t}"}},
        {true, 'L', "铝板", "", "", "2", {320, 630, 2000},
         {"长边长×壁厚(mm)≤320×2", "长边长×壁厚(mm)≤630×2", "长边长×壁厚(mm)≤2000×2", "长边长×壁厚(mm)={v}×{t}"}},
        {true, 'L', "塑料", "", "", "3", {320}, {"长边长×壁厚(mm)≤320×3", "长边长×壁厚(mm)={v}×{t}"}},
        {true, 'L', "塑料", "", "", "4", {500}, {"长边长×壁厚(mm)≤500×4", "长边长×壁厚(mm)={v}×{t}"}},
        {true, 'L', "塑料", "", "", "4.5", {800}, {"长边长×壁厚(mm)≤800×5", "长边长×壁厚(mm)={v}×{t}"}},
        {true, 'L', "塑料", "", "", "6", {1250}, {"长边长×壁厚(mm)≤1250×6", "长边长×壁厚(mm)={v}×{t}"}},
        {true, 'L', "塑料", "", "", "8", {2000}, {"长边长×壁厚(mm)≤2000×8", "长边长×壁厚(mm)={v}×{t}"}},
        {true, 'L', "塑料", "", "", "9", {100}, {"长边长×壁厚(mm)={v}×{t}", "长边长×壁厚(mm)={v}×{t}"}},
        {true, 'L', "玻璃钢", "", "", "1", {200, 500, 800, 2000},
         {"长边长(mm)≤200", "长边长(mm)≤500", "长边长(mm)≤800", "长边长(mm)≤2000", "长边长(mm) ={v}"}},
        {true, 'L', "复合型", "", "", "1", {300, 630, 1000, 2000},
         {"长边长(mm)≤300", "长边长(mm)≤630", "长边长(mm)≤1000", "长边长(mm)≤2000", "长边长(mm)>2000"}},
        {true, 'L', "帆布", "", "柔性风管", "1", {150, 250, 500, 710, 910},
         {"长边长(mm)≤150", "长边长(mm)≤250", "长边长(mm)≤500", "长边长(mm)≤710", "长边长(mm)≤910", "长边长(mm){v}"}},
        // The 2017 library, round.
        {true, 'D', "镀锌薄钢板", "", "", "1", {320, 450, 1000, 1250, 2000},
         {"直径(mm)≤320", "直径(mm)≤450", "直径(mm)≤1000", "直径(mm)≤1250", "直径(mm)≤2000", "直径(mm) ={v}"}},
        {true, 'D', "薄钢板", "", "", "3", {320, 450, 1000, 2000},
         {"直径(mm)≤320", "直径(mm)≤450", "直径(mm)≤1000", "直径(mm)≤2000", "直径(mm)={v}"}},
        {true, 'D', "薄钢板", "", "", "2", {300, 450, 1000, 2000},
         {"直径(mm)≤300", "直径(mm)≤450", "直径(mm)≤1000", "直径(mm)≤2000", "直径(mm)={v}"}},
        {true, 'D', "不锈钢板", "", "", "3", {700}, {"直径×壁厚(mm)≤700×3", "直径×壁厚(mm)>700×3"}},
        {true, 'D', "不锈钢板", "", "", "2", {200, 400, 560},
         {"直径×壁厚(mm)≤200×2", "直径×壁厚(mm)≤400×2", "直径×壁厚(mm)≤560×2", "直径×壁厚(mm)={v}×{t}"}},
        {true, 'D', "铝板", "", "", "3", {200, 400, 630, 700},
         {"直径×壁厚(mm)≤200×3", "直径×壁厚(mm)≤400×3", "直径×壁厚(mm)≤630×3", "直径×壁厚(mm)≤700×3", "直径×壁厚(mm)>700×3"}},
        {true, 'D', "铝板", "", "", "2", {200, 400, 630, 700},
         {"直径×壁厚(mm)≤200×2", "直径×壁厚(mm)≤400×2", "直径×壁厚(mm)≤630×2", "直径×壁厚(mm)≤700×2", "直径×壁厚(mm)={v}×{t}"}},
        {true, 'D', "塑料", "", "", "3", {320}, {"直径×壁厚(mm)≤320×3", "直径×壁厚(mm)={v}×{t}"}},
        {true, 'D', "塑料", "", "", "4", {500}, {"直径×壁厚(mm)≤500×4", "直径×壁厚(mm)={v}×{t}"}},
        {true, 'D', "塑料", "", "", "5", {1000}, {"直径×壁厚(mm)≤1000×5", "直径×壁厚(mm)={v}×{t}"}},
        {true, 'D', "塑料", "", "", "6", {1250}, {"直径×壁厚(mm)≤1250×6", "直径×壁厚(mm)={v}×{t}"}},
        {true, 'D', "塑料", "", "", "7", {2000}, {"直径×壁厚(mm)≤2000×8", "直径×壁厚(mm)={v}×{t}"}},
        {true, 'D', "玻璃钢", "", "", "1", {200, 500, 800, 2000},
         {"直径(mm)≤200", "直径(mm)≤500", "直径(mm)≤800", "直径(mm)≤2000", "直径(mm) ={v}"}},
        {true, 'D', "复合型", "", "", "1", {300, 630, 1000, 2000},
         {"直径(mm)≤300", "直径(mm)≤630", "直径(mm)≤1000", "直径(mm)≤2000", "直径(mm) ={v}"}},
        {true, 'D', "帆布", "", "柔性风管", "1", {150, 250, 500, 710, 910},
         {"直径(mm)≤150", "直径(mm)≤250", "直径(mm)≤500", "直径(mm)≤710", "直径(mm)≤910", "直径(mm) ={v}"}},
    };
    return rows;
}

// Asks each bound twice, at the bound and 1 above it. For bounds 320, 450, 630 the sizes are 320,
// 321, 450, 451, 630 and 631; 320 must give the first text, 321 and 450 the second, 451 and 630
// the third, and 631 the last.
TEST(DuctSizeTest, EveryBandHoldsItsBoundAndPassesJustAboveIt)
{
    for (const TBandRow& row : BandRows()) {
        // Guards the access to Texts[i + 1] below, which would run past the end if a row had too
        // few texts. A failure here ends the whole test, so the rows after it are not asked.
        ASSERT_EQ(row.Texts.size(), row.Bounds.size() + 1) << row.Material;
        for (size_t i = 0; i < row.Bounds.size(); ++i)
            for (const auto& [value, text] : {std::pair{row.Bounds[i], row.Texts[i]}, std::pair{row.Bounds[i] + 1, row.Texts[i + 1]}}) {
                // The trace stands inside the inner loop, so a failure names the table, material,
                // joint, thickness, kind of measure and exact size that caused it.
                SCOPED_TRACE(QStringLiteral("%1 %2 %3 t=%4 %5=%6")
                                 .arg(row.Fujian ? "2017" : "other", QString::fromUtf8(row.Material), QString::fromUtf8(row.Joint),
                                      QString::fromUtf8(row.Thick), QString(QLatin1Char(row.Measure)), FloatToStr(value))
                                 .toStdString());
                const TCaDuctSizeInput input = InputFor(row, value);
                // Both functions take the same input type, so a row moves to the other table by
                // its flag alone.
                const QString got = row.Fujian ? GetDuctSizeClassFujian2017(input) : GetDuctSizeClassDefault(input);
                EXPECT_EQ(got, Expected(row, text, value));
            }
    }
}

// No class is expressed as an empty string. QString() compares equal to any empty string, so the
// checks do not tell a null result from an empty one.
TEST(DuctSizeTest, SizesThatAreMissingOrNoNumbersGiveNoClass)
{
    // Each row spoils one thing. The rectangular rows lack a side or hold a word instead of a
    // number; the round row with 400 and 200 as sides but no diameter shows that the sides do not
    // stand in for it; "D300" shows that digits after a letter are not picked out. The last rows
    // have good sizes but a material without a rule.
    struct Case {
        const char* Shape;
        const char* Material;
        const char* Width;
        const char* Height;
        const char* Diameter;
        const char* Thick;
    } const cases[] = {
        {"矩形", "镀锌薄钢板", "", "200", "", "1"},
        {"矩形", "镀锌薄钢板", "400", "", "", "1"},
        {"矩形", "镀锌薄钢板", "宽", "200", "", "1"},
        {"圆形", "镀锌薄钢板", "400", "200", "", "1"},
        {"圆形", "镀锌薄钢板", "", "", "D300", "1"},
        {"圆形", "不燃性无机复合", "", "", "300", "1"},  // no rule in either table
        {"矩形", "不燃性无机复合-2017", "400", "200", "", ""},
        {"矩形", "无此材质", "400", "200", "", "1"},
    };
    for (const Case& c : cases) {
        TCaDuctSizeInput input;
        input.Shape = QString::fromUtf8(c.Shape);
        input.Material = QString::fromUtf8(c.Material);
        input.Width = QString::fromUtf8(c.Width);
        input.Height = QString::fromUtf8(c.Height);
        input.Diameter = QString::fromUtf8(c.Diameter);
        input.Thick = QString::fromUtf8(c.Thick);
        // The trace gives material, width and height only; the rows that differ in shape or
        // diameter are told apart by the values missing there.
        SCOPED_TRACE(input.Material.toStdString() + " " + input.Width.toStdString() + "x" + input.Height.toStdString());
        EXPECT_EQ(GetDuctSizeClassFujian2017(input), QString());
        // The material ending in "2017" is asked of the 2017 table only. The same name without the
        // ending does have a class in the other table for 400 by 200, as checked further down.
        if (!input.Material.endsWith(QStringLiteral("2017"))) {
            EXPECT_EQ(GetDuctSizeClassDefault(input), QString());
        }
    }
    // The 2017 table reads the wall thickness where it needs it: a stainless duct without one
    // has no class there, a galvanised one does.
    TCaDuctSizeInput steel;
    steel.Shape = QStringLiteral("矩形");
    // Here the width is the long side, while InputFor puts the long side into the height. Together
    // they show that the larger of the two counts, whichever field holds it.
    steel.Width = QStringLiteral("400");
    steel.Height = QStringLiteral("200");
    steel.Material = QStringLiteral("不锈钢板");
    EXPECT_EQ(GetDuctSizeClassFujian2017(steel), QString());
    steel.Material = QStringLiteral("镀锌薄钢板");
    // 400 lies above 320 and not above 450. Thick is still unset, and this text does not contain
    // it.
    EXPECT_EQ(GetDuctSizeClassFujian2017(steel), QStringLiteral("长边长(mm)≤450"));
    // In the 2017 table the incombustible composite is no "复合型".
    steel.Material = QStringLiteral("不燃性无机复合");
    EXPECT_EQ(GetDuctSizeClassFujian2017(steel), QString());
    // The same input, asked of the other table, falls between 300 and 500.
    EXPECT_EQ(GetDuctSizeClassDefault(steel), QStringLiteral("长边500mm以下"));
    // A round diameter beyond the bands is written as entered.
    TCaDuctSizeInput round;
    round.Shape = QStringLiteral("圆形");
    round.Material = QStringLiteral("镀锌薄钢板");
    // The trailing ".0" is the point of this input. The rows of BandRows cannot show that the
    // entered text is kept, because there the input and the expected text both come from
    // FloatToStr.
    round.Diameter = QStringLiteral("2500.0");
    round.Thick = QStringLiteral("1");
    EXPECT_EQ(GetDuctSizeClassFujian2017(round), QStringLiteral("直径(mm) =2500.0"));
}

// Adds nothing to ComponentCalcTest; it only gives the tests on whole components a suite name of
// their own beside the plain DuctSizeTest ones.
class DuctNameTest : public ComponentCalcTest { };

// One duct is changed step by step, and each step builds on the parameters the earlier ones left
// behind. Moving or removing a step therefore changes the names expected after it.
TEST_F(DuctNameTest, TheLibraryOfTheProjectChoosesTheTableAndTheNameIsBuiltFromTheClass)
{
    TCalcTemplate* temp = RootTemplate(QStringLiteral("通风空调"), QStringLiteral("矩形风管"), QStringLiteral("风管"), QStringLiteral("送风管"));
    TCaComponent* duct = CompOf(temp, QString());
    Param(duct, QStringLiteral("风管形状"), QStringLiteral("矩形"));
    Param(duct, QStringLiteral("风管材质"), QStringLiteral("镀锌薄钢板"));
    Param(duct, QStringLiteral("接口形式"), QStringLiteral("无法兰"));
    Param(duct, ParamCodeDuctWidth, QStringLiteral("400"));
    Param(duct, ParamCodeDuctHeight, QStringLiteral("200"));
    EXPECT_TRUE(duct->IsAirHoseComp());
    // The library name is read anew at each call: the same duct, 400 wide, gives "长边450mm以下" now
    // and "长边长(mm)≤450" once the name is changed below, without being built again.
    FPrj->FResvLenLib = QStringLiteral("全国统一安装定额库");
    EXPECT_EQ(duct->GetDuctSizeClass(), QStringLiteral("长边450mm以下"));
    // The expected name ends in a space after the class, at the place where the wall thickness
    // appears once it is set. The comparison is exact, so trimming the name would break it.
    EXPECT_EQ(duct->GetDuctSpecName(), QStringLiteral("矩形 镀锌薄钢板 无法兰 长边450mm以下 "));
    EXPECT_EQ(duct->GetSpecialName(), duct->GetDuctSpecName());
    FPrj->FResvLenLib = QStringLiteral("福建版安装2017定额库");
    Param(duct, QStringLiteral("风管壁厚H"), QStringLiteral("0.75"), QStringLiteral("mm"));
    EXPECT_EQ(duct->GetDuctSizeClass(), QStringLiteral("长边长(mm)≤450"));
    // The class speaks only of the long side, so the thickness follows as a part of its own.
    EXPECT_EQ(duct->GetDuctSpecName(), QStringLiteral("矩形 镀锌薄钢板 无法兰 长边长(mm)≤450 壁厚0.75mm"));

    // A class that names the thickness does not repeat it.
    Param(duct, QStringLiteral("风管材质"), QStringLiteral("不锈钢板"));
    // The thickness now takes part in choosing the class: with 3 the side of 400 falls under
    // "≤700×3", while by the rows above 2 would give "≤400×2".
    Param(duct, QStringLiteral("风管壁厚H"), QStringLiteral("3"), QStringLiteral("mm"));
    EXPECT_EQ(duct->GetDuctSpecName(), QStringLiteral("矩形 不锈钢板 无法兰 长边长×壁厚(mm)≤700×3 "));

    // Without a class the name is the component's.
    Param(duct, ParamCodeDuctWidth, QString());
    // The width was emptied while the height is still 200, and one side alone gives no class. The
    // name falls back to "送风管", the last name given to RootTemplate, with no shape or material in
    // front.
    EXPECT_EQ(duct->GetDuctSpecName(), QStringLiteral("送风管"));

    // A flexible duct names its type, insulation and fire rating too.
    Param(duct, ParamCodeCompType, QStringLiteral("柔性风管"));
    Param(duct, QStringLiteral("风管材质"), QStringLiteral("帆布"));
    // Gives the duct a class again; 300 is longer than the height of 200 and falls between 250 and
    // 500.
    Param(duct, ParamCodeDuctWidth, QStringLiteral("300"));
    Param(duct, QStringLiteral("保温材质"), QStringLiteral("岩棉"));
    Param(duct, QStringLiteral("耐燃等级"), QStringLiteral("B1"));
    Param(duct, QStringLiteral("保温厚度"), QStringLiteral("25"));
    // Shows the order of the parts: shape, type, material, joint, class, wall thickness,
    // insulation material, fire rating, insulation thickness. The 3 mm wall is left over from the
    // stainless step and appears again because this class does not name it.
    EXPECT_EQ(duct->GetDuctSpecName(), QStringLiteral("矩形 柔性风管 帆布 无法兰 长边长(mm)≤500 壁厚3mm 岩棉 B1 保温厚度25mm"));
    // A blank insulation thickness drops both the words "保温厚度" and the unit, yet the name is not
    // trimmed: two spaces remain after "B1".
    Param(duct, QStringLiteral("保温厚度"), QStringLiteral(" "));
    EXPECT_EQ(duct->GetDuctSpecName(), QStringLiteral("矩形 柔性风管 帆布 无法兰 长边长(mm)≤500 壁厚3mm 岩棉 B1  "));
}

} // namespace
