/*
 * Applies a function of one number to each element of a matrix node. The logarithm, exponential,
 * floor, ceiling and absolute value commands override Apply2Matrix with a single call to
 * runElementwise, giving it the function and its word. That template turns the function into a
 * callback over whole matrices and passes it to runCalculation, which checks the node, sends the
 * messages and stores the result. Only the power type declares a parameter, and with it cloning
 * and XML methods.
 */
#pragma once
// Element-wise calculations on the data of a matrix node: logarithms,
// exponentials, power, roots, rounding, sign and absolute value. The four
// arithmetic types carry no operand and compute nothing.

#include "core/VeltraneQTNodes_global.h"
#include "pretreat/NodeCommandPretreat.h"

#include <armadillo>

namespace VLT {
namespace Interfaces {

// Common base that holds the run sequence. It does not override Apply2Matrix, so a type that
// computes something has to do that itself.
class VELTRANEQTNODES_EXPORT NodeCommandPretreatCalculate : public NodeCommandPretreat
{
    Q_OBJECT
public:
    // Derived constructors run this first and then set their own name and type over the values it
    // leaves.
    explicit NodeCommandPretreatCalculate(NodeBase* parent = nullptr);
    ~NodeCommandPretreatCalculate() override;

protected:
    // Replaces every element by f(element); word names the function in the
    // messages and the suffix. A matrix without elements fails. history is the
    // phrase of the history line; empty leaves no line.
    template<class F>
    int runElementwise(NodeMatrix* matrix, const QString& word, F f, const QString& history,
                       const VLT_VeltraneDLL_Control_Data& control)
    {
        // The loop is a template so that f can be any callable, while the checks and messages are
        // compiled once in runCalculation. The callback holds its own copy of f; as the lambda is
        // not mutable, f must be callable as a const object.
        return runCalculation(
            matrix, word,
            [f](const arma::Mat<double>& x, arma::Mat<double>& out) {
                // Sets the shape without clearing the memory, which is fine because the loop
                // writes every element.
                out.set_size(x.n_rows, x.n_cols);
                const double* in = x.memptr();
                double* to = out.memptr();
                // Both matrices have the same shape and column-major layout, so one running index
                // pairs the elements: a 2 by 3 matrix takes i from 0 to 5.
                for (arma::uword i = 0; i < x.n_elem; ++i)
                    to[i] = f(in[i]);
                // The loop has no failing case; NaN or infinity coming out of f is stored like any
                // other value.
                return 0;
            },
            history, control);
    }

private:
    // Private, so derived types get here only through runElementwise. It returns -2 without a
    // matrix or data, -3 if the run cannot begin, the result of failRun for an empty matrix, and 0
    // on success.
    int runCalculation(NodeMatrix* matrix, const QString& word, const Compute& compute, const QString& history,
                       const VLT_VeltraneDLL_Control_Data& control);
};

// Has a name and a type only; Apply2Matrix stays the inherited one, as in the three types that
// follow.
class VELTRANEQTNODES_EXPORT NodeCommandPretreatCalculateAdd : public NodeCommandPretreatCalculate
{
    Q_OBJECT
public:
    explicit NodeCommandPretreatCalculateAdd(NodeBase* parent = nullptr);
    ~NodeCommandPretreatCalculateAdd() override;
};

class VELTRANEQTNODES_EXPORT NodeCommandPretreatCalculateSub : public NodeCommandPretreatCalculate
{
    Q_OBJECT
public:
    explicit NodeCommandPretreatCalculateSub(NodeBase* parent = nullptr);
    ~NodeCommandPretreatCalculateSub() override;
};

// The spelling of this name is also part of the node type constant, so both have to change
// together.
class VELTRANEQTNODES_EXPORT NodeCommandPretreatCalculateDevide : public NodeCommandPretreatCalculate
{
    Q_OBJECT
public:
    explicit NodeCommandPretreatCalculateDevide(NodeBase* parent = nullptr);
    ~NodeCommandPretreatCalculateDevide() override;
};

class VELTRANEQTNODES_EXPORT NodeCommandPretreatCalculateMultiply : public NodeCommandPretreatCalculate
{
    Q_OBJECT
public:
    explicit NodeCommandPretreatCalculateMultiply(NodeBase* parent = nullptr);
    ~NodeCommandPretreatCalculateMultiply() override;
};

// An element of 0 gives minus infinity and a negative one NaN; neither stops the run.
class VELTRANEQTNODES_EXPORT NodeCommandPretreatCalculateLog10 : public NodeCommandPretreatCalculate
{
    Q_OBJECT
public:
    explicit NodeCommandPretreatCalculateLog10(NodeBase* parent = nullptr);
    ~NodeCommandPretreatCalculateLog10() override;

    int Apply2Matrix(NodeMatrix* matrix, QStringList responseTitles, bool reuseParameters,
                     const VLT_VeltraneDLL_Control_Data& control) override;
};

class VELTRANEQTNODES_EXPORT NodeCommandPretreatCalculateLog2 : public NodeCommandPretreatCalculate
{
    Q_OBJECT
public:
    explicit NodeCommandPretreatCalculateLog2(NodeBase* parent = nullptr);
    ~NodeCommandPretreatCalculateLog2() override;

    int Apply2Matrix(NodeMatrix* matrix, QStringList responseTitles, bool reuseParameters,
                     const VLT_VeltraneDLL_Control_Data& control) override;
};

// Natural logarithm, unlike the base 10 and base 2 types above, with the same results for 0 and
// negative elements as base 10.
class VELTRANEQTNODES_EXPORT NodeCommandPretreatCalculateLog : public NodeCommandPretreatCalculate
{
    Q_OBJECT
public:
    explicit NodeCommandPretreatCalculateLog(NodeBase* parent = nullptr);
    ~NodeCommandPretreatCalculateLog() override;

    int Apply2Matrix(NodeMatrix* matrix, QStringList responseTitles, bool reuseParameters,
                     const VLT_VeltraneDLL_Control_Data& control) override;
};

// Elements above about 709.7 exceed the range of a double and become infinity; very negative ones
// become 0.
class VELTRANEQTNODES_EXPORT NodeCommandPretreatCalculateExp : public NodeCommandPretreatCalculate
{
    Q_OBJECT
public:
    explicit NodeCommandPretreatCalculateExp(NodeBase* parent = nullptr);
    ~NodeCommandPretreatCalculateExp() override;

    int Apply2Matrix(NodeMatrix* matrix, QStringList responseTitles, bool reuseParameters,
                     const VLT_VeltraneDLL_Control_Data& control) override;
};

// Overflows to infinity from an element of 1024 on.
class VELTRANEQTNODES_EXPORT NodeCommandPretreatCalculateExp2 : public NodeCommandPretreatCalculate
{
    Q_OBJECT
public:
    explicit NodeCommandPretreatCalculateExp2(NodeBase* parent = nullptr);
    ~NodeCommandPretreatCalculateExp2() override;

    int Apply2Matrix(NodeMatrix* matrix, QStringList responseTitles, bool reuseParameters,
                     const VLT_VeltraneDLL_Control_Data& control) override;
};

// Reaches infinity soonest of the three exponentials, at elements a little above 308.
class VELTRANEQTNODES_EXPORT NodeCommandPretreatCalculateExp10 : public NodeCommandPretreatCalculate
{
    Q_OBJECT
public:
    explicit NodeCommandPretreatCalculateExp10(NodeBase* parent = nullptr);
    ~NodeCommandPretreatCalculateExp10() override;

    int Apply2Matrix(NodeMatrix* matrix, QStringList responseTitles, bool reuseParameters,
                     const VLT_VeltraneDLL_Control_Data& control) override;
};

// The exponent belongs to the node, so copies and saved documents have to carry it; that is why
// this type alone overrides the cloning and XML methods.
class VELTRANEQTNODES_EXPORT NodeCommandPretreatCalculatePow : public NodeCommandPretreatCalculate
{
    Q_OBJECT
public:
    explicit NodeCommandPretreatCalculatePow(NodeBase* parent = nullptr);
    ~NodeCommandPretreatCalculatePow() override;

    // Stored as given; the description shows it.
    bool setParm(double exponent);
    double getPower() const { return m_dPow; }

    void CloneFrom(const NodeBase& other) override;
    NodeBase* Clone() const override;
    void ReadFromXML_Content(QDomElement& element) override;
    void Save2XML_Content(QDomDocument& doc, QDomElement& element) override;
    void Save3XML_Content(QXmlStreamWriter& writer) override;

    int Apply2Matrix(NodeMatrix* matrix, QStringList responseTitles, bool reuseParameters,
                     const VLT_VeltraneDLL_Control_Data& control) override;

private:
    // Not const, as the list can serve reading into the member as well as writing from it.
    ParmFields fields();

    // Holds unless a constructor, setParm or a load assigns another exponent.
    double m_dPow = 2.0;
};

class VELTRANEQTNODES_EXPORT NodeCommandPretreatCalculateSqrt : public NodeCommandPretreatCalculate
{
    Q_OBJECT
public:
    explicit NodeCommandPretreatCalculateSqrt(NodeBase* parent = nullptr);
    ~NodeCommandPretreatCalculateSqrt() override;

    int Apply2Matrix(NodeMatrix* matrix, QStringList responseTitles, bool reuseParameters,
                     const VLT_VeltraneDLL_Control_Data& control) override;
};

class VELTRANEQTNODES_EXPORT NodeCommandPretreatCalculateSquare : public NodeCommandPretreatCalculate
{
    Q_OBJECT
public:
    explicit NodeCommandPretreatCalculateSquare(NodeBase* parent = nullptr);
    ~NodeCommandPretreatCalculateSquare() override;

    int Apply2Matrix(NodeMatrix* matrix, QStringList responseTitles, bool reuseParameters,
                     const VLT_VeltraneDLL_Control_Data& control) override;
};

// Rounds toward minus infinity, not toward zero, which matters for negative elements.
class VELTRANEQTNODES_EXPORT NodeCommandPretreatCalculateFloor : public NodeCommandPretreatCalculate
{
    Q_OBJECT
public:
    explicit NodeCommandPretreatCalculateFloor(NodeBase* parent = nullptr);
    ~NodeCommandPretreatCalculateFloor() override;

    int Apply2Matrix(NodeMatrix* matrix, QStringList responseTitles, bool reuseParameters,
                     const VLT_VeltraneDLL_Control_Data& control) override;
};

// Rounds toward plus infinity, so negative fractions move toward zero.
class VELTRANEQTNODES_EXPORT NodeCommandPretreatCalculateCeil : public NodeCommandPretreatCalculate
{
    Q_OBJECT
public:
    explicit NodeCommandPretreatCalculateCeil(NodeBase* parent = nullptr);
    ~NodeCommandPretreatCalculateCeil() override;

    int Apply2Matrix(NodeMatrix* matrix, QStringList responseTitles, bool reuseParameters,
                     const VLT_VeltraneDLL_Control_Data& control) override;
};

class VELTRANEQTNODES_EXPORT NodeCommandPretreatCalculateRound : public NodeCommandPretreatCalculate
{
    Q_OBJECT
public:
    explicit NodeCommandPretreatCalculateRound(NodeBase* parent = nullptr);
    ~NodeCommandPretreatCalculateRound() override;

    int Apply2Matrix(NodeMatrix* matrix, QStringList responseTitles, bool reuseParameters,
                     const VLT_VeltraneDLL_Control_Data& control) override;
};

class VELTRANEQTNODES_EXPORT NodeCommandPretreatCalculateSign : public NodeCommandPretreatCalculate
{
    Q_OBJECT
public:
    explicit NodeCommandPretreatCalculateSign(NodeBase* parent = nullptr);
    ~NodeCommandPretreatCalculateSign() override;

    int Apply2Matrix(NodeMatrix* matrix, QStringList responseTitles, bool reuseParameters,
                     const VLT_VeltraneDLL_Control_Data& control) override;
};

// Infinite elements become plus infinity and NaN stays NaN.
class VELTRANEQTNODES_EXPORT NodeCommandPretreatCalculateAbs : public NodeCommandPretreatCalculate
{
    Q_OBJECT
public:
    explicit NodeCommandPretreatCalculateAbs(NodeBase* parent = nullptr);
    ~NodeCommandPretreatCalculateAbs() override;

    int Apply2Matrix(NodeMatrix* matrix, QStringList responseTitles, bool reuseParameters,
                     const VLT_VeltraneDLL_Control_Data& control) override;
};

} // namespace Interfaces
} // namespace VLT
