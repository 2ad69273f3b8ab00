#pragma once
// The complex package of the calculation dialog's expression parser: the
// imaginary unit "i", 24 functions of complex numbers and the complex
// operators. Every function but real, imag, conj, arg and norm also takes a
// matrix and then works element by element, so a formula can apply sqrt or
// log10 to a whole row or column. It takes the place of the parser library's
// own complex package (whose names live in namespace mup); a parser holds one
// of the two, never both.
//
// The operators are the library's, except where it refuses a matrix operand
// (a matrix plus, minus or divided by a number, two columns divided or
// multiplied): there they work element by element. A matrix power always does,
// as the library's gives 0 for it.

#include <muparserx/mpICallback.h>
#include <muparserx/mpIPackage.h>
#include <muparserx/mpParser.h>

#include <memory>

namespace VLT {
namespace Calc {

enum class CmplxFun {
    Real, Imag, Conj, Arg, Norm, Sin, Cos, Tan, SinH, CosH, TanH, Sqrt,
    Exp, Ln, Log, Log2, Log10, Abs, Square, Pow, Floor, Ceil, Round, Sign
};

// One parser function of the package; stateless.
template<CmplxFun F>
class FunCmplx : public mup::ICallback
{
public:
    FunCmplx();
    void Eval(mup::ptr_val_type& ret, const mup::ptr_val_type* args, int argc) override;
    const mup::char_type* GetDesc() const override;
    mup::IToken* Clone() const override;
};

using FunCmplxReal = FunCmplx<CmplxFun::Real>;
using FunCmplxImag = FunCmplx<CmplxFun::Imag>;
using FunCmplxConj = FunCmplx<CmplxFun::Conj>;
using FunCmplxArg = FunCmplx<CmplxFun::Arg>;
using FunCmplxNorm = FunCmplx<CmplxFun::Norm>;
using FunCmplxSin = FunCmplx<CmplxFun::Sin>;
using FunCmplxCos = FunCmplx<CmplxFun::Cos>;
using FunCmplxTan = FunCmplx<CmplxFun::Tan>;
using FunCmplxSinH = FunCmplx<CmplxFun::SinH>;
using FunCmplxCosH = FunCmplx<CmplxFun::CosH>;
using FunCmplxTanH = FunCmplx<CmplxFun::TanH>;
using FunCmplxSqrt = FunCmplx<CmplxFun::Sqrt>;
using FunCmplxExp = FunCmplx<CmplxFun::Exp>;
using FunCmplxLn = FunCmplx<CmplxFun::Ln>;
using FunCmplxLog = FunCmplx<CmplxFun::Log>;
using FunCmplxLog2 = FunCmplx<CmplxFun::Log2>;
using FunCmplxLog10 = FunCmplx<CmplxFun::Log10>;
using FunCmplxAbs = FunCmplx<CmplxFun::Abs>;
using FunCmplxSquare = FunCmplx<CmplxFun::Square>;
using FunCmplxPow = FunCmplx<CmplxFun::Pow>;
using FunCmplxFloor = FunCmplx<CmplxFun::Floor>;
using FunCmplxCeil = FunCmplx<CmplxFun::Ceil>;
using FunCmplxRound = FunCmplx<CmplxFun::Round>;
using FunCmplxSign = FunCmplx<CmplxFun::Sign>;

class PackageCmplx : public mup::IPackage
{
public:
    // The one instance, made on first request.
    static mup::IPackage* Instance();
    void AddToParser(mup::ParserXBase* parser) override;
    mup::string_type GetDesc() const override;
    mup::string_type GetPrefix() const override;

private:
    PackageCmplx() = default;
};

// A parser with the library's common, unit, string and matrix packages and
// this package, without the library's complex and real-number packages.
std::unique_ptr<mup::ParserX> makeCalculationParser();

} // namespace Calc
} // namespace VLT
