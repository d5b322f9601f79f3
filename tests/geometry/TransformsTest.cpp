/*
 * Checks a 3 x 3 matrix held as nine entries and the class that gathers translations, turns and
 * mirrors in it, including the inverse and the text form. Points are row vectors: x' = x*m0 + y*m3
 * + m6, so the translation sits in entries 6 and 7. Steps therefore act on a point in the order in
 * which they were added, and the tables trace this with small numbers.
 */
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/geometry/unCaTransforms.h"
#include <gtest/gtest.h>
#include <cmath>
#include <functional>
#include <numbers>

namespace {

// X and Y are taken by value because TransformPoint writes the mapped point back into its
// arguments.
void ExpectMaps(const TCaMatrix& M, double X, double Y, double AX, double AY)
{
    TransformPoint(X, Y, M);
    EXPECT_NEAR(X, AX, 1e-12);
    EXPECT_NEAR(Y, AY, 1e-12);
}

void ExpectNearMatrix(const TCaMatrix& A, const TCaMatrix& B)
{
    for (size_t i = 0; i < A.size(); ++i)
        EXPECT_NEAR(A[i], B[i], 1e-12) << "entry " << i;
}

TEST(TransformsTest, StepsApplyInTheOrderAdded)
{
    struct TCase {
        const char* Name;
        std::function<void(TCaTransforms&)> Steps;
        double X, Y, AX, AY;
    };
    // A quarter turn sends (x, y) to (-y, x). Translating first gives (0, 0) -> (10, 5) -> (-5,
    // 10); turning first gives (1, 0) -> (0, 1) -> (10, 6).
    const TCase cases[] = {
        {"translate, then turn", [](TCaTransforms& t) { t.Translate(10, 5); t.Rotate(0, 0, std::numbers::pi / 2); }, 0, 0, -5, 10},
        {"turn, then translate", [](TCaTransforms& t) { t.Rotate(0, 0, std::numbers::pi / 2); t.Translate(10, 5); }, 1, 0, 10, 6},
        {"turn about a point", [](TCaTransforms& t) { t.Rotate(2, 3, std::numbers::pi); }, 3, 3, 1, 3},
        {"mirror about x = 3", [](TCaTransforms& t) { t.RotateHor(3); }, 1, 7, 5, 7},
        {"mirror about y = 3", [](TCaTransforms& t) { t.RotateVer(3); }, 1, 7, 1, -1},
        {"mirror twice", [](TCaTransforms& t) { t.RotateHor(3); t.RotateHor(3); }, 1, 7, 1, 7},
        {"inverse of a translation", [](TCaTransforms& t) { t.Translate(4, -2); t.Inverse(); }, 0, 0, -4, 2},
        {"cleared", [](TCaTransforms& t) { t.Translate(4, -2); t.Clear(); }, 1, 2, 1, 2},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TCaTransforms t;
        c.Steps(t);
        ExpectMaps(t.Matrix, c.X, c.Y, c.AX, c.AY);
    }
}

TEST(TransformsTest, FreeMatricesAgreeWithTheStepsAndTheirInverses)
{
    // The fixed-axis mirrors are the line mirrors of the same axes.
    ExpectNearMatrix(RotateVerMatrix(3), LineMirrorMatrix(0, 1, -3));
    // The three numbers are a, b and c of the line ax + by + c = 0, so the axis x = -2.5 needs c =
    // 2.5.
    ExpectNearMatrix(RotateHorMatrix(-2.5), LineMirrorMatrix(1, 0, 2.5));
    // A diagonal mirror: y = x swaps the coordinates.
    ExpectMaps(LineMirrorMatrix(1, -1, 0), 2, 5, 5, 2);

    TCaTransforms t;
    t.Rotate(2, 3, 0.5);
    t.Translate(7, -1);
    t.RotateVer(4);
    const TCaMatrix m = t.Matrix;
    // Matrix products depend on their order, so the inverse is checked from both sides.
    ExpectNearMatrix(MatrixMultiply(m, MatrixInverse(m)), IdentityMatrix());
    ExpectNearMatrix(MatrixMultiply(MatrixInverse(m), m), IdentityMatrix());
    EXPECT_NEAR(MatrixDeterminant(m), -1, 1e-12);   // a turn and one mirror
    // An index outside 0 to 2 gives 0 and reads nothing beyond the nine entries.
    EXPECT_EQ(MatrixCofactor(m, 3, 0), 0);
    EXPECT_EQ(MatrixCofactor(m, 0, -1), 0);

    EXPECT_EQ(MatrixInverse(IdentityMatrix()), IdentityMatrix());
    // Singular: the identity, without a message.
    EXPECT_EQ(MatrixInverse(TCaMatrix{1, 2, 0, 2, 4, 0, 0, 0, 1}), IdentityMatrix());
    EXPECT_EQ(MatrixInverse(TCaMatrix{}), IdentityMatrix());

    // Only entry 8 divides; entries 2 and 5 take no part.
    ExpectMaps(TCaMatrix{1, 0, 9, 0, 1, 9, 4, 6, 2}, 2, 4, 3, 5);
}

TEST(TransformsTest, TestDropsOnlyTheTranslation)
{
    TCaTransforms t;
    t.Rotate(2, 3, 0.5);
    TCaMatrix expected = t.Matrix;
    // Turning about (2, 3) instead of the origin leaves a translation, so there is something to
    // drop.
    ASSERT_NE(expected[6], 0);
    expected[6] = expected[7] = 0;
    t.Test();
    EXPECT_EQ(t.Matrix, expected);

    TCaTransforms copy;
    copy.Assign(&t);
    EXPECT_EQ(copy.Matrix, expected);
    TObject other;
    // An object of another class and null are both ignored; the matrix stays as it was.
    copy.Assign(&other);
    copy.Assign(nullptr);
    EXPECT_EQ(copy.Matrix, expected);
}

TEST(TransformsTest, TextFormRoundTrips)
{
    TCaTransforms t;
    EXPECT_EQ(t.SaveToStr(), QStringLiteral("1;0;0;0;1;0;0;0;1"));
    t.Translate(1, 1);
    t.LoadFromStr(QStringLiteral("1;0;0;0;1;0;0;0;1"));
    EXPECT_EQ(t.Matrix, IdentityMatrix());

    t.Matrix = {0.5, -1e-7, 0, 1e20, 1.5, 0, -3.25, 120.125, 1};
    // The decimal sign is a point, and exponents carry neither a plus nor leading zeros.
    EXPECT_EQ(t.SaveToStr(), QStringLiteral("0.5;-1E-7;0;1E20;1.5;0;-3.25;120.125;1"));
    TCaTransforms back;
    back.LoadFromStr(t.SaveToStr());
    EXPECT_EQ(back.Matrix, t.Matrix);

    // A turned matrix: write -> read -> write gives the same text.
    t.Clear();
    // The sine and cosine of 0.5 have no short decimal form, so the test asks for stable text and
    // not for equal entries.
    t.Rotate(2, 3, 0.5);
    back.LoadFromStr(t.SaveToStr());
    EXPECT_EQ(back.SaveToStr(), t.SaveToStr());
}

TEST(TransformsTest, ReadingTakesExactlyNinePieces)
{
    struct TCase {
        const char* Text;
        TCaMatrix Expected;
    };
    const TCaMatrix scale2{2, 0, 0, 0, 2, 0, 0, 0, 1};
    const TCase cases[] = {
        {"", IdentityMatrix()},
        {"2;0;0;0;2;0;0;0", IdentityMatrix()},             // eight
        {"2;0;0;0;2;0;0;0;1;0", IdentityMatrix()},         // ten
        {"1;;0;0;0;1;0;0;0;1", IdentityMatrix()},          // the empty piece is dropped
        {"2;0;0;;0;2;0;0;0;1;", scale2},
        {"2;0;0\r\n0;2;0\n0;0;1", scale2},                 // line breaks split too
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Text);
        TCaTransforms t;
        // Moves the matrix away from the identity first, so a text with the wrong number of pieces
        // is seen to reset it and not merely to leave it alone.
        t.Translate(5, 5);
        t.LoadFromStr(QString::fromLatin1(c.Text));
        EXPECT_EQ(t.Matrix, c.Expected);
    }

    // A piece that is no number raises; the entries before it are taken.
    TCaTransforms t;
    // Entries 0 and 1 are already 3 and 4 when "x" raises, so a caller that catches the error
    // holds a half-read matrix.
    EXPECT_THROW(t.LoadFromStr(QStringLiteral("3;4;x;0;1;0;0;0;1")), EConvertError);
    EXPECT_EQ(t.Matrix, (TCaMatrix{3, 4, 0, 0, 1, 0, 0, 0, 1}));
}

} // namespace
