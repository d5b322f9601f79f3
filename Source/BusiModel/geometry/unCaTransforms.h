#pragma once
// Plane affine transforms as 3x3 matrices of row vectors: a point (x, y) is the row
// (x, y, 1) multiplied on the left, so the translation sits in entries 6 and 7 and a product
// A x B applies A first.
#include "BusiModel/foundation/unObject.h"
#include <QString>
#include <array>

// Row-major: entry (i, j) is i * 3 + j.
using TCaMatrix = std::array<double, 9>;

TCaMatrix IdentityMatrix();
// The identity with the translation (DX, DY).
TCaMatrix TranslationMatrix(double DX, double DY);
// Maps (X, Y) through the matrix, dividing by entry 8 only.
void TransformPoint(double& X, double& Y, const TCaMatrix& M);
double MatrixDeterminant(const TCaMatrix& M);
// The signed cofactor of entry (r, c); 0 outside 0..2.
double MatrixCofactor(const TCaMatrix& M, int r, int c);
TCaMatrix MatrixMultiply(const TCaMatrix& A, const TCaMatrix& B);
// The identity for a singular matrix (determinant exactly 0).
TCaMatrix MatrixInverse(const TCaMatrix& M);
// Turns by Angle radians about (AX, AY): (x, y) -> (x cos - y sin, x sin + y cos) about it.
TCaMatrix RotationMatrix(double AX, double AY, double Angle);
// Mirrors about the line A x + B y + C = 0 (A and B not both 0).
TCaMatrix LineMirrorMatrix(double A, double B, double C);
// Mirrors about the horizontal line y = CenterY.
TCaMatrix RotateVerMatrix(double CenterY);
// Mirrors about the vertical line x = CenterX.
TCaMatrix RotateHorMatrix(double CenterX);

// One transform built step by step; each step is applied after those added before it.
class TCaTransforms : public TObject {
    CA_CLASS(TCaTransforms, TObject)
public:
    TCaTransforms() = default;

    // Copies the matrix of another transform; any other object changes nothing.
    void Assign(const TObject* AObj);
    void Clear() { Matrix = IdentityMatrix(); }
    void Rotate(double AX, double AY, double Angle);
    void Translate(double Dx, double Dy);
    // Mirror about x = CenterX.
    void RotateHor(double CenterX);
    // Mirror about y = CenterY.
    void RotateVer(double CenterY);
    void Inverse() { Matrix = MatrixInverse(Matrix); }
    // Drops the translation.
    void Test();
    // "m0;m1;...;m8", each entry in the file's float text.
    QString SaveToStr() const;
    // Starts from the identity; the entries are taken only when the text holds exactly nine
    // non-empty pieces (split at ";" and line breaks). A piece that is no number raises
    // EConvertError, the entries before it already taken.
    void LoadFromStr(const QString& S);

    TCaMatrix Matrix = IdentityMatrix();
};
