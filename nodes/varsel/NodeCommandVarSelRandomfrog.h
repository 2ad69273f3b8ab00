#pragma once
// Random frog: a search over variable subsets with cross-validated PLS or
// PLS-DA that gives every variable the probability of being chosen; the
// variables more probable than the threshold are kept, and kept again under
// a new threshold without a new search. One class does the work for both
// commands; each hands it its table row.

#include "core/VeltraneQTNodes_global.h"
#include "varsel/NodeCommandVarSel.h"
#include "varsel/RandomFrog.h"
#include "varsel/VarSelCVParameters.h"

namespace VLT {
namespace Interfaces {

class VELTRANEQTNODES_EXPORT NodeCommandVarSelRandomfrog : public NodeCommandVarSelXY, public VarSelCVParameters
{
    Q_OBJECT
public:
    struct Spec
    {
        const char* element;  // the class element in the project file
        bool discriminant;    // PLS-DA on class labels
        RunTexts texts;
    };

    ~NodeCommandVarSelRandomfrog() override;

    // Larger is better on the selection probabilities; false before a run.
    bool reSelectVar() override;
    int Apply2Matrix(NodeMatrix* matrix, QStringList yNames, bool bReapply,
                     const VLT_VeltraneDLL_Control_Data& control) override;

    // Components below 1 are stored as 2, a start below 1 as 1, iterations
    // below 2 as 100; the rest as given. Rebuilds the four-line summary.
    bool setParm(int algorithm, VLT::CV_Type cvType, VLT::CV_Y_Order cvYOrder, int fold, int maxPC, int startIndex,
                 const arma::Col<unsigned int>& cvIndex, int runTimes, int initVarNum, int regcoefSr,
                 const arma::Row<double>& xWeights, const arma::Row<double>& yWeights,
                 VLT::CDataPretreat::CenterMethod centerMethod, VLT::CDataPretreat::ScaleMethod scaleMethod);

    int getRunTimes() const { return nRunTimes; }
    int getInitVarNum() const { return nInitVarNum; }
    int getRegcoefSr() const { return regcoef_sr; }
    const VLT::CVariableSelection::VarSel_random_frog& getRandomFrog() const { return m_frog; }
    void setRandomFrog(const VLT::CVariableSelection::VarSel_random_frog& frog) { m_frog = frog; }

protected:
    NodeCommandVarSelRandomfrog(const QString& name, NodeBase* parent, const Spec& spec);
    void copyFrom(const NodeCommandVarSel& src, bool withFrame) override;
    QString classElement() const override;
    void classFields(VarSelFields& fields) override;

    template<class Defaults>
    void setDefaults(const Defaults& d)
    {
        setParm(d.getAlgorithm(), d.getCvType(), d.getCvYOrder(), d.getFold(), d.getMaxPC(), d.getStartIndex(),
                arma::Col<unsigned int>(), d.getRunTimes(), d.getInitVarNum(), d.getRegcoefSr(), arma::Row<double>(),
                arma::Row<double>(), d.getCenterMethod(), d.getScaleMethod());
    }

private:
    const Spec& m_spec;
    int nRunTimes = 2000;
    int nInitVarNum = 10;
    int regcoef_sr = 0;
    VLT::CVariableSelection::VarSel_random_frog m_frog;
};

class VELTRANEQTNODES_EXPORT NodeCommandVarSelRandomfrogPLS : public NodeCommandVarSelRandomfrog
{
    Q_OBJECT
public:
    explicit NodeCommandVarSelRandomfrogPLS(NodeBase* parent = nullptr);
    ~NodeCommandVarSelRandomfrogPLS() override;
};

class VELTRANEQTNODES_EXPORT NodeCommandVarSelRandomfrogPLSDA : public NodeCommandVarSelRandomfrog
{
    Q_OBJECT
public:
    explicit NodeCommandVarSelRandomfrogPLSDA(NodeBase* parent = nullptr);
    ~NodeCommandVarSelRandomfrogPLSDA() override;
};

} // namespace Interfaces
} // namespace VLT
