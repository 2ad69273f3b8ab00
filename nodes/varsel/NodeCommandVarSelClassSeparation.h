#pragma once
// Selection by how well each variable separates the classes of the samples
// (Fisher ratio, weighted and unweighted W), the classes being one response
// column truncated to integers. One class does the work for the three
// commands; each hands it its table row.

#include "core/Result.h"
#include "core/VeltraneQTNodes_global.h"
#include "varsel/NodeCommandVarSel.h"

namespace VLT {
namespace Interfaces {

class VELTRANEQTNODES_EXPORT NodeCommandVarSelClassSeparation : public NodeCommandVarSelXY
{
    Q_OBJECT
public:
    struct Spec
    {
        const char* element;   // the class element in the project file
        const char* scoreKey;  // of the score row in it
        bool largerIsBetter;
        RunTexts texts;
        VLT::Result (*score)(const arma::mat& x, const arma::Col<int>& labels, arma::rowvec& scores);
    };

    ~NodeCommandVarSelClassSeparation() override;

    // The threshold rule on the kept scores; false before a run.
    bool reSelectVar() override;
    // A response with a value that is not a finite number fails the run.
    int Apply2Matrix(NodeMatrix* matrix, QStringList yNames, bool bReapply,
                     const VLT_VeltraneDLL_Control_Data& control) override;

protected:
    NodeCommandVarSelClassSeparation(const QString& name, NodeBase* parent, const Spec& spec);
    void copyFrom(const NodeCommandVarSel& src, bool withFrame) override;
    QString classElement() const override;
    void classFields(VarSelFields& fields) override;

    // One score per data column of the last run.
    arma::Row<double> m_scores;

private:
    const Spec& m_spec;
};

class VELTRANEQTNODES_EXPORT NodeCommandVarSelFisherCoeff : public NodeCommandVarSelClassSeparation
{
    Q_OBJECT
public:
    explicit NodeCommandVarSelFisherCoeff(NodeBase* parent = nullptr);
    ~NodeCommandVarSelFisherCoeff() override;

    const arma::Row<double>& getF() const { return m_scores; }
};

class VELTRANEQTNODES_EXPORT NodeCommandVarSelUnweightedW : public NodeCommandVarSelClassSeparation
{
    Q_OBJECT
public:
    explicit NodeCommandVarSelUnweightedW(NodeBase* parent = nullptr);
    ~NodeCommandVarSelUnweightedW() override;

    const arma::Row<double>& getW() const { return m_scores; }
};

class VELTRANEQTNODES_EXPORT NodeCommandVarSelWeightedW : public NodeCommandVarSelClassSeparation
{
    Q_OBJECT
public:
    explicit NodeCommandVarSelWeightedW(NodeBase* parent = nullptr);
    ~NodeCommandVarSelWeightedW() override;

    const arma::Row<double>& getW() const { return m_scores; }
};

} // namespace Interfaces
} // namespace VLT
