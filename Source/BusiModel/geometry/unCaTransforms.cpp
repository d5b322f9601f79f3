/*
 * Builds plane transforms as matrices and chains them. Rotations and mirrors share one recipe:
 * About shifts a chosen point to the origin, applies the plain turn or flip there and shifts back.
 * TCaTransforms keeps the running product in Matrix, and its steps multiply their own matrix on
 * the right, so the order of calls matters. Its text form holds the nine entries in storage order.
 */
#include "BusiModel/geometry/unCaTransforms.h"
#include "BusiModel/foundation/unCaXMLUtils.h"
#include <QList>
#include <QStringView>
#include <cmath>

TCaMatrix IdentityMatrix() { return {1, 0, 0, 0, 1, 0, 0, 0, 1}; }

TCaMatrix TranslationMatrix(double DX, double DY)
{
    TCaMatrix m = IdentityMatrix();
    m[6] = DX;
    m[7] = DY;
    return m;
}

void TransformPoint(double& X, double& Y, const TCaMatrix& M)
{
    // Both inputs are copied first because X is overwritten before Y is computed from the old x.
    const double x = X, y = Y;
    X = (x * M[0] + y * M[3] + M[6]) / M[8];
    Y = (x * M[1] + y * M[4] + M[7]) / M[8];
}

double MatrixDeterminant(const TCaMatrix& M)
{
    return M[0] * M[4] * M[8] + M[1] * M[5] * M[6] + M[2] * M[3] * M[7] - M[2] * M[4] * M[6] - M[1] * M[3] * M[8] -
           M[0] * M[5] * M[7];
}

// Row r and column c are cleared and their crossing is set to 1, so the full determinant is the
// cofactor with its sign included: for (0, 1) it leaves M[5] * M[6] - M[3] * M[8].
double MatrixCofactor(const TCaMatrix& M, int r, int c)
{
    if (r < 0 || r > 2 || c < 0 || c > 2)
        return 0;
    TCaMatrix m = M;
    for (int k = 0; k < 3; ++k) {
        m[size_t(r * 3 + k)] = 0;
        m[size_t(k * 3 + c)] = 0;
    }
    m[size_t(r * 3 + c)] = 1;
    return MatrixDeterminant(m);
}

TCaMatrix MatrixMultiply(const TCaMatrix& A, const TCaMatrix& B)
{
    TCaMatrix result{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            double sum = 0;
            for (int k = 0; k < 3; ++k)
                sum += A[size_t(i * 3 + k)] * B[size_t(k * 3 + j)];
            result[size_t(i * 3 + j)] = sum;
        }
    return result;
}

TCaMatrix MatrixInverse(const TCaMatrix& M)
{
    const double det = MatrixDeterminant(M);
    if (det == 0.0)
        return IdentityMatrix();
    TCaMatrix result{};
    // The cofactor of (i, j) goes to entry (j, i), since the inverse is the transposed cofactor
    // matrix over the determinant.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            result[size_t(j * 3 + i)] = MatrixCofactor(M, i, j) / det;
    return result;
}

namespace {
// The step R applied about the point that T moves to the origin: T1 x R x T2.
TCaMatrix About(double DX, double DY, const TCaMatrix& R)
{
    return MatrixMultiply(MatrixMultiply(TranslationMatrix(DX, DY), R), TranslationMatrix(-DX, -DY));
}
} // namespace

TCaMatrix RotationMatrix(double AX, double AY, double Angle)
{
    const double c = std::cos(Angle), s = std::sin(Angle);
    return About(-AX, -AY, {c, s, 0, -s, c, 0, 0, 0, 1});
}

// The shift takes the line's crossing with the x axis, (-C / A, 0), to the origin, or its crossing
// with the y axis when A is 0. For the line x = 5 (1, 0, -5), sx is -5 and e is -1, so x = 3
// becomes -2, then 2, then 7.
TCaMatrix LineMirrorMatrix(double A, double B, double C)
{
    double sx = 0, sy = 0;
    if (A != 0)
        sx = C / A;
    else if (B != 0)
        sy = C / B;
    const double d = A * A + B * B;
    const double e = (B * B - A * A) / d;
    const double f = -2 * A * B / d;
    return About(sx, sy, {e, f, 0, f, -e, 0, 0, 0, 1});
}

TCaMatrix RotateVerMatrix(double CenterY) { return About(0, -CenterY, {1, 0, 0, 0, -1, 0, 0, 0, 1}); }

TCaMatrix RotateHorMatrix(double CenterX) { return About(-CenterX, 0, {-1, 0, 0, 0, 1, 0, 0, 0, 1}); }

// --- TCaTransforms ---------------------------------------------------------------------

void TCaTransforms::Assign(const TObject* AObj)
{
    if (auto* src = dynamic_cast<const TCaTransforms*>(AObj))
        Matrix = src->Matrix;
}

void TCaTransforms::Rotate(double AX, double AY, double Angle)
{
    Matrix = MatrixMultiply(Matrix, RotationMatrix(AX, AY, Angle));
}

void TCaTransforms::Translate(double Dx, double Dy) { Matrix = MatrixMultiply(Matrix, TranslationMatrix(Dx, Dy)); }

void TCaTransforms::RotateHor(double CenterX) { Matrix = MatrixMultiply(Matrix, LineMirrorMatrix(1, 0, -CenterX)); }

void TCaTransforms::RotateVer(double CenterY) { Matrix = MatrixMultiply(Matrix, LineMirrorMatrix(0, 1, -CenterY)); }

void TCaTransforms::Test()
{
    Matrix[6] = 0;
    Matrix[7] = 0;
}

QString TCaTransforms::SaveToStr() const
{
    QString text;
    for (size_t i = 0; i < Matrix.size(); ++i) {
        if (i > 0)
            text += QLatin1Char(';');
        text += FloatToXMLStr(Matrix[i]);
    }
    return text;
}

void TCaTransforms::LoadFromStr(const QString& S)
{
    Clear();
    QList<QStringView> pieces;
    qsizetype start = 0;
    // Runs one step past the last character so that the end of the text closes the final piece.
    for (qsizetype i = 0; i <= S.size(); ++i) {
        if (i < S.size() && S[i] != QLatin1Char(';') && S[i] != QLatin1Char('\n') && S[i] != QLatin1Char('\r'))
            continue;
        if (i > start)
            pieces.append(QStringView(S).mid(start, i - start));
        start = i + 1;
    }
    // Checked before the first entry is written, so a wrong count leaves the identity from Clear.
    if (pieces.size() != qsizetype(Matrix.size()))
        return;
    for (size_t i = 0; i < Matrix.size(); ++i)
        Matrix[i] = XMLStrToFloatStrict(pieces[qsizetype(i)].toString());
}
