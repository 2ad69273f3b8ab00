/*
 * Gives the formula parser complex functions and operators that also accept matrices. A function
 * call arrives in Eval() and goes on to evaluate(), which answers some functions itself and sends
 * the others through complexRule(), once for a number or element by element for a matrix.
 * Operators arrive in MatrixAware, which leaves to the library the operand pairs it handles and
 * passes the others to pairwise() or powValues(). Values computed here are packed by number(),
 * which picks integer, real or complex, and unsuitable operands end in a thrown ParserError.
 */
#include "dataedit/ParserComplex.h"

#include <muparserx/mpError.h>
#include <muparserx/mpOprtCmplx.h>
#include <muparserx/mpPackageCommon.h>
#include <muparserx/mpPackageMatrix.h>
#include <muparserx/mpPackageStr.h>
#include <muparserx/mpPackageUnit.h>
#include <muparserx/mpValue.h>

#include <cmath>
#include <complex>
#include <cstdint>
#include <functional>
#include <limits>

using mup::cmplx_type;
using mup::ErrorContext;
using mup::IValue;
using mup::matrix_type;
using mup::ParserError;
using mup::ptr_val_type;
using mup::Value;

namespace VLT {
namespace Calc {

namespace {

// What a function object tells the library about itself. The pointers refer to string literals, so
// they stay valid as long as the program runs.
struct Description
{
    const char* name;
    int arguments;
    const char* help;
};

// The enumerator's integer value is the row index, without a range check. Rows must therefore
// stand in the order in which CmplxFun declares its values, and a new function needs its row at
// the same position.
const Description& describe(CmplxFun f)
{
    static const Description table[] = {
        {"real", 1, "real(x) - Returns the real part of the complex number x."},
        {"imag", 1, "imag(x) - Returns the imaginary part of the complex number x."},
        {"conj", 1, "conj(x) - Returns the complex conjugate of the complex number x."},
        {"arg", 1,
         "arg(x) - Returns the phase angle (or angular component) of the complex number x, expressed in radians."},
        {"norm", 1,
         "norm(x) - Returns the norm value of the complex number x. The norm value of a complex number is the "
         "squared magnitude, defined as the addition of the square of both the real part and the imaginary part "
         "(without the imaginary unit). This is the square of abs (x)."},
        {"sin", 1, "sin(x) - Returns the sine of the number x."},
        {"cos", 1, "cos(x) - Returns the cosine of the number x."},
        {"tan", 1, "tan(x) - Returns the tangens of the number x."},
        {"sinh", 1, "sinh(x) - Returns the hyperbolic sine of the complex number x."},
        {"cosh", 1, "cosh(x) - Returns the hyperbolic cosine of the number x."},
        {"tanh", 1, "tanh(x) - Returns the hyperbolic tangent of the complex number x."},
        {"sqrt", 1, "sqrt(x) - Returns the square root of x."},
        {"exp", 1, "exp(x) - Returns the base-e exponential of the complex number x."},
        {"ln", 1, "ln(x) - Returns the natural (base-e) logarithm of the complex number x."},
        {"log", 1, "log(x) - Common logarithm of x, for values of x greater than zero."},
        {"log2", 1, "log2(x) - Logarithm to base 2 of x, for values of x greater than zero."},
        {"log10", 1, "log10(x) - Common logarithm of x, for values of x greater than zero."},
        {"abs", 1, "abs(x) - Returns the absolute value of x."},
        {"square", 1, "square(x) - Returns the square value of x."},
        {"pow", 2, "pow(x) - Returns the pow value of x."},
        {"floor", 1, "floor(x) - Returns the floor value of x."},
        {"ceil", 1, "ceil(x) - Returns the ceil value of x."},
        {"round", 1, "round(x) - Returns the round value of x."},
        {"sign", 1, "sign(x) - Returns the sign value of x."},
    };
    return table[int(f)];
}

// The type codes are integer, real and complex; a matrix, coded 'm', is not a number here.
bool isNumber(const IValue& v)
{
    const char type = v.GetType();
    return type == 'i' || type == 'f' || type == 'c';
}

// A number stored as the package stores results: complex when it has an
// imaginary part, an integer when it is a whole number of 32-bit range.
Value number(const cmplx_type& z)
{
    // The comparison is exact: an imaginary part left over from rounding, however small, keeps the
    // result complex.
    if (z.imag() != 0)
        return Value(z);
    const double a = z.real();
    // The range is checked before the cast, because converting a double that does not fit an
    // integer is undefined. So 4.0 becomes the integer 4, while 4.5, 3e9, infinity and NaN stay
    // real.
    if (std::isfinite(a) && a == std::trunc(a) && a >= double(std::numeric_limits<std::int32_t>::min())
        && a <= double(std::numeric_limits<std::int32_t>::max()))
        return Value(mup::int_type(a));
    return Value(a);
}

// The value as a complex number; a value that is no number is a type conflict.
cmplx_type complexOf(const IValue& v)
{
    if (!isNumber(v))
        throw ParserError(ErrorContext(mup::ecTYPE_CONFLICT, -1, v.GetIdent(), v.GetType(), 'c', 1));
    return v.GetComplex();
}

// The stored number without a type check (a matrix or string reads as 0).
cmplx_type rawComplexOf(const IValue& v)
{
    return isNumber(v) ? v.GetComplex() : cmplx_type(v.GetFloat(), 0);
}

// Halves go upwards for negative numbers too: 2.5 gives 3 and -2.5 gives -2, where std::round
// would give -3.
double roundHalfUp(double a)
{
    return std::floor(a + 0.5);
}

// NaN fails both comparisons and gives 0.
double signOf(double a)
{
    return a > 0 ? 1.0 : (a < 0 ? -1.0 : 0.0);
}

// Real base not negative and real exponent: the real power; else the principal value.
cmplx_type power(cmplx_type x, cmplx_type y)
{
    // The real power also covers a base of 0, whose logarithm below would be infinite: 0 to the
    // power 2 gives 0 and 0 to the power 0 gives 1.
    if (x.imag() == 0 && x.real() >= 0 && y.imag() == 0)
        return std::pow(x.real(), y.real());
    // For -8 to the power 1/3 the logarithm is ln 8 + pi i, a third of it is ln 2 + (pi/3) i, and
    // the result is about 1 + 1.732i rather than the real root -2.
    return std::exp(y * std::log(x));
}

// The complex function of z for the element rules and the complex paths.
cmplx_type complexRule(CmplxFun f, const cmplx_type& z)
{
    const double a = z.real();
    const double b = z.imag();
    // With b = 0 the written-out formulas give an imaginary part of 0, so number() can store the
    // result as a real again. Logarithm and root take negative reals as well: the root of -4 is
    // 2i, and ln(-1) is pi times i.
    switch (f) {
    case CmplxFun::Sin: return {std::sin(a) * std::cosh(b), std::cos(a) * std::sinh(b)};
    case CmplxFun::Cos: return {std::cos(a) * std::cosh(b), -std::sin(a) * std::sinh(b)};
    // Uses the identity tan z = -i tanh(iz).
    case CmplxFun::Tan: return cmplx_type(0, -1) * std::tanh(cmplx_type(0, 1) * z);
    case CmplxFun::SinH: return {std::sinh(a) * std::cos(b), std::cosh(a) * std::sin(b)};
    case CmplxFun::CosH: return {std::cosh(a) * std::cos(b), std::sinh(a) * std::sin(b)};
    case CmplxFun::TanH: return std::tanh(z);
    case CmplxFun::Exp: return {std::exp(a) * std::cos(b), std::exp(a) * std::sin(b)};
    case CmplxFun::Ln:
    case CmplxFun::Log: return std::log(z);
    case CmplxFun::Log10: return std::log(z) * 0.4342944819032518;
    // Change of base: the natural logarithm divided by ln 2.
    case CmplxFun::Log2: return std::log(z) / std::log(2.0);
    case CmplxFun::Sqrt: return std::sqrt(z);
    case CmplxFun::Square: return {a * a - b * b, 2 * a * b};
    // The magnitude, so 3 + 4i gives 5.
    case CmplxFun::Abs: return std::sqrt(b * b + a * a);
    // Floor, ceil, round and sign look at the real part and drop the imaginary one: the floor of
    // 2.7 + 5i is 2.
    case CmplxFun::Floor: return std::floor(a);
    case CmplxFun::Ceil: return std::ceil(a);
    case CmplxFun::Round: return roundHalfUp(a);
    case CmplxFun::Sign: return signOf(a);
    // Real, Imag, Conj, Arg, Norm and Pow would pass through unchanged, but evaluate() answers
    // them before it gets here.
    default: return z;
    }
}

// Every element of the matrix value v through rule; the argument stays as it is.
Value elementwise(const IValue& v, const mup::string_type& ident, const std::function<cmplx_type(cmplx_type)>& rule)
{
    // Works on a copy, in which elements are replaced one by one through the reference below.
    matrix_type copy = v.GetArray();
    for (int r = 0; r < copy.GetRows(); ++r)
        for (int c = 0; c < copy.GetCols(); ++c) {
            Value& element = copy.At(r, c);
            // A string or a nested matrix as an element ends the whole calculation; the error
            // names the calling function.
            if (!isNumber(element))
                throw ParserError(ErrorContext(mup::ecTYPE_CONFLICT_FUN, -1, ident, element.GetType(), 'c', 1));
            // Each element is packed for itself, so one matrix can hold several types: the square
            // roots of 4 and -4 become the integer 2 and the complex 2i.
            element = number(rule(element.GetComplex()));
        }
    return Value(copy);
}

// Two operands of which at least one is a matrix, pair by pair: a number
// pairs with every element, two matrices must have one shape.
Value pairwise(const IValue& x, const IValue& y, const mup::string_type& ident,
               const std::function<cmplx_type(cmplx_type, cmplx_type)>& rule)
{
    if (x.GetType() == 'm' && y.GetType() == 'm') {
        const matrix_type& ys = y.GetArray();
        // Must come before the loops, which use the row and column numbers of x for both matrices.
        if (x.GetRows() != y.GetRows() || x.GetCols() != y.GetCols())
            throw ParserError(ErrorContext(mup::ecMATRIX_DIMENSION_MISMATCH, -1, ident));
        matrix_type copy = x.GetArray();
        for (int r = 0; r < copy.GetRows(); ++r)
            for (int c = 0; c < copy.GetCols(); ++c) {
                Value& element = copy.At(r, c);
                const Value& other = ys.At(r, c);
                // The error carries the type and position of the operand at fault; when both
                // elements are unsuitable, the first is reported.
                if (!isNumber(element) || !isNumber(other))
                    throw ParserError(ErrorContext(mup::ecTYPE_CONFLICT_FUN, -1, ident,
                                                   isNumber(element) ? other.GetType() : element.GetType(), 'c',
                                                   isNumber(element) ? 2 : 1));
                element = number(rule(element.GetComplex(), other.GetComplex()));
            }
        return Value(copy);
    }
    // The single number is checked once, before the matrix is walked, and keeps its side of the
    // operator: {1, 2} - 10 gives {-9, -8}, while 10 - {1, 2} gives {9, 8}.
    if (x.GetType() == 'm') {
        const cmplx_type b = complexOf(y);
        return elementwise(x, ident, [&](cmplx_type a) { return rule(a, b); });
    }
    const cmplx_type a = complexOf(x);
    return elementwise(y, ident, [&](cmplx_type b) { return rule(a, b); });
}

// Serves both the pow function and the power operator on matrices, so the two agree there. Powers
// are taken element by element and never as repeated matrix products: {1, 2, 3} to the power 2
// gives {1, 4, 9}, and 2 to the power {1, 2, 3} gives {2, 4, 8}.
Value powValues(const IValue& x, const IValue& y, const mup::string_type& ident)
{
    const bool xm = x.GetType() == 'm';
    const bool ym = y.GetType() == 'm';
    // A number meets a matrix with its real part only.
    if (xm && !ym) {
        const cmplx_type b(y.GetFloat(), 0);
        return elementwise(x, ident, [&](cmplx_type a) { return power(a, b); });
    }
    if (!xm && ym) {
        const cmplx_type a(x.GetFloat(), 0);
        return elementwise(y, ident, [&](cmplx_type b) { return power(a, b); });
    }
    // Here the shapes must be equal, which pairwise() checks.
    if (xm && ym)
        return pairwise(x, y, ident, power);
    return number(power(complexOf(x), complexOf(y)));
}

// The order of the steps matters. The first switch takes the functions that do not run element by
// element through complexRule(); of these, Imag, Conj, Arg and Norm throw a type conflict for a
// matrix, and Pow deals with matrices itself. Then a matrix is handled as a whole, so that the
// last switch is left with single values.
Value evaluate(CmplxFun f, const ptr_val_type* args, const mup::string_type& ident)
{
    const IValue& x = *args[0];
    switch (f) {
    // GetFloat() yields the real part of a complex number.
    case CmplxFun::Real: return number(x.GetFloat());
    case CmplxFun::Imag: return number(complexOf(x).imag());
    case CmplxFun::Conj: return number(std::conj(complexOf(x)));
    case CmplxFun::Arg: {
        const cmplx_type z = complexOf(x);
        // atan2 takes both signs into account, so the angle lies between -pi and pi: -1 gives pi,
        // not 0.
        return number(std::atan2(z.imag(), z.real()));
    }
    case CmplxFun::Norm: {
        const cmplx_type z = complexOf(x);
        return number(z.real() * z.real() + z.imag() * z.imag());
    }
    case CmplxFun::Pow: return powValues(x, *args[1], ident);
    default: break;
    }
    if (x.GetType() == 'm')
        return elementwise(x, ident, [f](cmplx_type z) { return complexRule(f, z); });
    switch (f) {
    case CmplxFun::Sin:
    case CmplxFun::Cos:
    case CmplxFun::Tan:
        // A real argument goes straight to the real function, which for the tangent saves the way
        // through a complex tanh.
        if (x.GetType() == 'i' || x.GetType() == 'f') {
            const double a = x.GetFloat();
            return number(f == CmplxFun::Sin ? std::sin(a) : f == CmplxFun::Cos ? std::cos(a) : std::tan(a));
        }
        return number(complexRule(f, complexOf(x)));
    case CmplxFun::Floor:
    case CmplxFun::Ceil:
    case CmplxFun::Round:
    case CmplxFun::Sign: return number(complexRule(f, cmplx_type(x.GetFloat(), 0)));
    case CmplxFun::Sqrt: return number(complexRule(f, rawComplexOf(x)));
    default: return number(complexRule(f, complexOf(x)));
    }
}

// The library's complex operators, extended to matrix operands where they
// refuse them or, for the power, compute nothing sound.
template<typename Library>
class MatrixAware : public Library
{
public:
    using Rule = cmplx_type (*)(cmplx_type, cmplx_type);
    explicit MatrixAware(Rule rule) : m_rule(rule) {}

    // Chooses between the library's own operator and the element rules. The tests run from the
    // general to the special, and what passes them all is a matrix with a number or with another
    // matrix, to be joined pair by pair: {4, 6} / 2 gives {2, 3}.
    void Eval(ptr_val_type& ret, const ptr_val_type* args, int argc) override
    {
        const IValue& x = *args[0];
        const IValue& y = *args[1];
        const bool xm = x.GetType() == 'm';
        const bool ym = y.GetType() == 'm';
        if (!xm && !ym) {
            Library::Eval(ret, args, argc);
            return;
        }
        if (std::is_same<Library, mup::OprtPowCmplx>::value) {
            *ret = powValues(x, y, this->GetIdent());
            return;
        }
        // Sums of two matrices and products the library can form stay its own.
        const bool libraryMatrices = std::is_same<Library, mup::OprtAddCmplx>::value
            || std::is_same<Library, mup::OprtSubCmplx>::value;
        const bool product = std::is_same<Library, mup::OprtMulCmplx>::value;
        // A product of two matrices is the library's matrix product when the inner sizes agree:
        // 2x3 times 3x2 gives 2x2, and two square matrices of one size also go this way. For 2x3
        // times 2x3 the sizes 3 and 2 differ, so the elements are multiplied pair by pair instead.
        if ((xm && ym && libraryMatrices) || (product && (!xm || !ym))
            || (product && xm && ym && x.GetCols() == y.GetRows())) {
            Library::Eval(ret, args, argc);
            return;
        }
        // A matrix meeting something that is no number, such as a string, is left to the library's
        // own handling.
        if ((xm && !ym && !isNumber(y)) || (ym && !xm && !isNumber(x))) {
            Library::Eval(ret, args, argc);
            return;
        }
        *ret = pairwise(x, y, this->GetIdent(), m_rule);
    }

    // The copy takes the rule along; without this override a clone would be the plain library
    // operator and lose the matrix cases.
    mup::IToken* Clone() const override { return new MatrixAware(*this); }

private:
    // A plain function pointer, so the rules given to it may be lambdas without captures or named
    // functions.
    Rule m_rule;
};

} // namespace

// The argument count is passed on with the name; evaluate() depends on it when it reads args[1]
// for Pow.
template<CmplxFun F>
FunCmplx<F>::FunCmplx() : mup::ICallback(mup::cmFUNC, describe(F).name, describe(F).arguments)
{
}

// evaluate() returns a finished value before the assignment, so the result may even share its
// object with an argument.
template<CmplxFun F>
void FunCmplx<F>::Eval(ptr_val_type& ret, const ptr_val_type* args, int)
{
    *ret = evaluate(F, args, GetIdent());
}

template<CmplxFun F>
const mup::char_type* FunCmplx<F>::GetDesc() const
{
    return describe(F).help;
}

template<CmplxFun F>
mup::IToken* FunCmplx<F>::Clone() const
{
    return new FunCmplx<F>(*this);
}

// The member templates are defined in this source file, so other sources can link only to the
// instances listed here. A new function needs a line in this list, a row in describe() and a
// DefineFun call in AddToParser().
template class FunCmplx<CmplxFun::Real>;
template class FunCmplx<CmplxFun::Imag>;
template class FunCmplx<CmplxFun::Conj>;
template class FunCmplx<CmplxFun::Arg>;
template class FunCmplx<CmplxFun::Norm>;
template class FunCmplx<CmplxFun::Sin>;
template class FunCmplx<CmplxFun::Cos>;
template class FunCmplx<CmplxFun::Tan>;
template class FunCmplx<CmplxFun::SinH>;
template class FunCmplx<CmplxFun::CosH>;
template class FunCmplx<CmplxFun::TanH>;
template class FunCmplx<CmplxFun::Sqrt>;
template class FunCmplx<CmplxFun::Exp>;
template class FunCmplx<CmplxFun::Ln>;
template class FunCmplx<CmplxFun::Log>;
template class FunCmplx<CmplxFun::Log2>;
template class FunCmplx<CmplxFun::Log10>;
template class FunCmplx<CmplxFun::Abs>;
template class FunCmplx<CmplxFun::Square>;
template class FunCmplx<CmplxFun::Pow>;
template class FunCmplx<CmplxFun::Floor>;
template class FunCmplx<CmplxFun::Ceil>;
template class FunCmplx<CmplxFun::Round>;
template class FunCmplx<CmplxFun::Sign>;

// Created at the first call and kept until the program ends. Parsers can share it, because
// AddToParser() makes new function and operator objects for each of them.
mup::IPackage* PackageCmplx::Instance()
{
    static PackageCmplx* instance = new PackageCmplx;
    return instance;
}

// The parser takes the new objects into its reference-counted pointers, so nothing is deleted
// here.
void PackageCmplx::AddToParser(mup::ParserXBase* parser)
{
    // Lets a formula spell a complex number, as in 3 + 4*i.
    parser->DefineConst("i", cmplx_type(0, 1));

    parser->DefineFun(new FunCmplxReal);
    parser->DefineFun(new FunCmplxImag);
    parser->DefineFun(new FunCmplxConj);
    parser->DefineFun(new FunCmplxArg);
    parser->DefineFun(new FunCmplxNorm);
    parser->DefineFun(new FunCmplxSin);
    parser->DefineFun(new FunCmplxCos);
    parser->DefineFun(new FunCmplxTan);
    parser->DefineFun(new FunCmplxSinH);
    parser->DefineFun(new FunCmplxCosH);
    parser->DefineFun(new FunCmplxTanH);
    parser->DefineFun(new FunCmplxSqrt);
    parser->DefineFun(new FunCmplxExp);
    parser->DefineFun(new FunCmplxLn);
    parser->DefineFun(new FunCmplxLog);
    parser->DefineFun(new FunCmplxLog2);
    parser->DefineFun(new FunCmplxLog10);
    parser->DefineFun(new FunCmplxAbs);
    parser->DefineFun(new FunCmplxSquare);
    parser->DefineFun(new FunCmplxPow);
    parser->DefineFun(new FunCmplxFloor);
    parser->DefineFun(new FunCmplxCeil);
    parser->DefineFun(new FunCmplxRound);
    parser->DefineFun(new FunCmplxSign);

    // The rules handed over here are for matrix operands; two plain numbers are computed by the
    // library operator.
    parser->DefineOprt(new MatrixAware<mup::OprtAddCmplx>([](cmplx_type a, cmplx_type b) { return a + b; }));
    parser->DefineOprt(new MatrixAware<mup::OprtSubCmplx>([](cmplx_type a, cmplx_type b) { return a - b; }));
    parser->DefineOprt(new MatrixAware<mup::OprtMulCmplx>([](cmplx_type a, cmplx_type b) { return a * b; }));
    parser->DefineOprt(new MatrixAware<mup::OprtDivCmplx>([](cmplx_type a, cmplx_type b) { return a / b; }));
    parser->DefineOprt(new MatrixAware<mup::OprtPowCmplx>(power));
    parser->DefineInfixOprt(new mup::OprtSignCmplx);
}

mup::string_type PackageCmplx::GetDesc() const
{
    return "Complex numbers and element-wise functions of matrices.";
}

mup::string_type PackageCmplx::GetPrefix() const
{
    return mup::string_type();
}

// The caller owns the parser; the package added to it stays with its static instance.
std::unique_ptr<mup::ParserX> makeCalculationParser()
{
    // The library's packages for real and for complex numbers are left out, since PackageCmplx
    // defines functions and operators under the same names, such as sin and +.
    auto parser = std::make_unique<mup::ParserX>(mup::pckCOMMON | mup::pckUNIT | mup::pckSTRING | mup::pckMATRIX);
    parser->AddPackage(PackageCmplx::Instance());
    return parser;
}

} // namespace Calc
} // namespace VLT
