// The calculation parser's complex package, checked against values computed
// once with cmath (tests/reference/parser_complex.py).
#include "dataedit/ParserComplex.h"

#include <muparserx/mpError.h>
#include <muparserx/mpParser.h>
#include <muparserx/mpValue.h>
#include <muparserx/mpVariable.h>

#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>

#include <complex>

namespace {

// M = [0.5 1 2; -1 3 4.5], stored columns first so that storage order shows.
mup::Value sampleMatrix()
{
    mup::matrix_type m(2, 3, mup::Value(0.0));
    // Set before the elements are written, because At places an element by the scheme in force:
    // with columns first, (0, 1) is at 1 * 2 + 0 = 2, with rows first at 1.
    m.SetStorageScheme(mup::matrix_type::mssCOLS_FIRST);
    const double values[2][3] = {{0.5, 1.0, 2.0}, {-1.0, 3.0, 4.5}};
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c)
            m.At(r, c) = mup::Value(values[r][c]);
    return mup::Value(m);
}

// The variable refers to m and does not copy it, so a change to m shows in the next evaluation of
// x, which the tests use.
struct Parser
{
    std::unique_ptr<mup::ParserX> parser = VLT::Calc::makeCalculationParser();
    mup::Value m = sampleMatrix();
    // Not "m": the unit package has a postfix of that name.
    Parser() { parser->DefineVar("x", mup::Variable(&m)); }
    // The result is returned by value and does not depend on later formulas. Errors in parsing or
    // evaluation reach the caller as mup::ParserError.
    mup::Value eval(const std::string& formula)
    {
        parser->SetExpr(formula);
        return parser->Eval();
    }
};

// "1.5,-2" becomes 1.5 - 2i. A missing or unreadable part counts as 0, so "3" is read as a real
// number.
std::complex<double> complexOf(const QString& pair)
{
    const QStringList parts = pair.split(',');
    return {parts.value(0).toDouble(), parts.value(1).toDouble()};
}

void expectNear(const std::complex<double>& actual, const std::complex<double>& expected)
{
    // Relative for magnitudes above 1 and absolute below: an expected magnitude of 1000 allows
    // 1e-9, one of 0.001 still allows 1e-12. Both parts share the tolerance of the whole number.
    const double tolerance = 1e-12 * std::max(1.0, std::abs(expected));
    EXPECT_NEAR(actual.real(), expected.real(), tolerance);
    EXPECT_NEAR(actual.imag(), expected.imag(), tolerance);
}

} // namespace

TEST(ParserComplex, ValuesAndTypesMatchTheReference)
{
    QFile file(QStringLiteral(VELTRANE_TEST_DATA_DIR "/dataedit/parser_complex.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    // Counted so that a file whose lines are all skipped cannot pass.
    int checked = 0;
    while (!file.atEnd()) {
        const QStringList fields = QString::fromUtf8(file.readLine()).trimmed().split('|');
        // A reference line is formula|type|rows|columns|elements, with elements separated by ";";
        // lines of another form are passed over.
        if (fields.size() != 5)
            continue;
        SCOPED_TRACE(fields[0].toStdString());
        // A new parser and matrix for each formula, so that no result depends on the one before.
        Parser p;
        const mup::Value result = p.eval(fields[0].toStdString());
        const QStringList elements = fields[4].split(';');
        if (fields[1] == "m") {
            ASSERT_EQ(result.GetType(), 'm');
            ASSERT_EQ(result.GetRows(), fields[2].toInt());
            ASSERT_EQ(result.GetCols(), fields[3].toInt());
            const mup::matrix_type& values = result.GetArray();
            // A copy of the argument: its storage order, and the argument as it was.
            EXPECT_EQ(values.GetStorageScheme(), mup::matrix_type::mssCOLS_FIRST);
            EXPECT_EQ(p.m.GetArray().At(1, 2).GetFloat(), 4.5);
            // The file lists elements row by row whatever the storage order, so in a 2 by 3 result
            // (1, 2) is element 1 * 3 + 2 = 5.
            for (int r = 0; r < values.GetRows(); ++r)
                for (int c = 0; c < values.GetCols(); ++c)
                    expectNear(values.At(r, c).GetComplex(), complexOf(elements.at(r * values.GetCols() + c)));
        } else {
            EXPECT_EQ(QString(QChar(result.GetType())), fields[1]);
            expectNear(result.GetComplex(), complexOf(elements.at(0)));
        }
        ++checked;
    }
    EXPECT_GE(checked, 30);
}

TEST(ParserComplex, NoNumberWhereANumberIsReadIsATypeConflict)
{
    // The functions raise the library's codes; the parser hands them on as an
    // evaluation error that carries the function's message.
    mup::Value matrix = sampleMatrix();
    mup::ptr_val_type ret(new mup::Value());
    // The functions are first called without a parser, to see the code they raise themselves.
    mup::ptr_val_type args[1] = {mup::ptr_val_type(new mup::Value(matrix))};
    VLT::Calc::FunCmplxImag imag;
    try {
        imag.Eval(ret, args, 1);
        FAIL() << "imag of a matrix gave a value";
    } catch (const mup::ParserError& error) {
        EXPECT_EQ(error.GetCode(), mup::ecTYPE_CONFLICT);
    }

    // A matrix is a fit argument for sqrt, but one element that is no number makes the whole call
    // fail, with a different code from the one above.
    mup::Value withText = sampleMatrix();
    withText.At(0, 1) = mup::string_type("a");
    args[0] = mup::ptr_val_type(new mup::Value(withText));
    VLT::Calc::FunCmplxSqrt sqrt;
    try {
        sqrt.Eval(ret, args, 1);
        FAIL() << "sqrt of a matrix with a string gave a value";
    } catch (const mup::ParserError& error) {
        EXPECT_EQ(error.GetCode(), mup::ecTYPE_CONFLICT_FUN);
    }

    Parser p;
    try {
        // Through the parser the code becomes ecEVAL, so just the message still tells the causes
        // apart.
        p.eval("imag(x)");
        FAIL();
    } catch (const mup::ParserError& error) {
        EXPECT_EQ(error.GetCode(), mup::ecEVAL);
        EXPECT_NE(error.GetMsg().find("no implicit conversion to type 'c'"), std::string::npos) << error.GetMsg();
    }
    // Changes x itself, as the parser's variable refers to this matrix.
    p.m.At(0, 1) = mup::string_type("a");
    try {
        p.eval("sqrt(x)");
        FAIL();
    } catch (const mup::ParserError& error) {
        EXPECT_EQ(error.GetCode(), mup::ecEVAL);
        EXPECT_NE(error.GetMsg().find("whereas type 'c' was expected"), std::string::npos) << error.GetMsg();
    }
}

TEST(ParserComplex, PackageRegistersTheUnitTheFunctionsAndTheirHelp)
{
    Parser p;
    const char* names[] = {"real", "imag", "conj", "arg", "norm", "sin", "cos", "tan", "sinh", "cosh", "tanh", "sqrt",
                           "exp", "ln", "log", "log2", "log10", "abs", "square", "pow", "floor", "ceil", "round",
                           "sign"};
    // Names are looked up in the finished parser, which shows that the package was really added to
    // it.
    for (const char* name : names)
        EXPECT_TRUE(p.parser->IsFunDefined(name)) << name;
    EXPECT_TRUE(p.parser->IsConstDefined("i"));
    EXPECT_STREQ(VLT::Calc::FunCmplxPow().GetDesc(), "pow(x) - Returns the pow value of x.");
    EXPECT_STREQ(VLT::Calc::FunCmplxLog().GetDesc(),
                 "log(x) - Common logarithm of x, for values of x greater than zero.");
    EXPECT_EQ(VLT::Calc::FunCmplxPow().GetArgc(), 2);
}

TEST(ParserComplex, MatrixShapesThatDoNotPairAreRefused)
{
    Parser p;
    // A 2 by 3 matrix and a 3 by 1 column would suit a matrix product, but these operations work
    // element by element and must refuse them. The variable refers to this local, so it has to
    // outlive the evaluations.
    mup::Value column(3, 1, 1.0);
    p.parser->DefineVar("col", mup::Variable(&column));
    for (const char* formula : {"pow(x,col)", "x/col", "x^col"}) {
        try {
            p.eval(formula);
            ADD_FAILURE() << formula << " gave a value";
        } catch (const mup::ParserError& error) {
            // Leaves out the first letter so that both spellings, capital and small, match.
            EXPECT_NE(error.GetMsg().find("imension"), std::string::npos) << formula << ": " << error.GetMsg();
        }
    }
    // Ordinary arithmetic still works in the same parser after the refused formulas: 2*3 stays an
    // integer, and 4.5 * 2 gives 9.
    EXPECT_EQ(p.eval("2*3").GetInteger(), 6);
    EXPECT_EQ(p.eval("x*2").GetArray().At(1, 2).GetFloat(), 9.0);
}
