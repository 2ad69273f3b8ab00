/*
 * Compares two command nodes for tests that need to know whether both carry the same settings.
 * sameParameters is the entry: it compares the descriptions, then picks a comparison by the type
 * of the first node and lets both confirm that the second has that type too. Variable-selection
 * commands go to sameSelection, which compares field by field, and types without a branch are
 * compared by their saved XML. Values are compared exactly, with no tolerance for rounding.
 */
#pragma once
// Helpers of the parameter panel tests: whether two command nodes hold the
// same parameters (every field, the ones no panel shows included) and the
// same summary text.

#include "commands/NodeCommandModelHCA.h"
#include "commands/NodeCommandModelKMeans.h"
#include "commands/NodeCommandModelKNN.h"
#include "commands/NodeCommandModelLatent.h"
#include "commands/NodeCommandModelMLR.h"
#include "commands/NodeCommandModelPCA.h"
#include "commands/NodeCommandModelSvm.h"
#include "core/NodeBase.h"
#include "pretreat/NodeCommandPretreatAliment.h"
#include "pretreat/NodeCommandPretreatCenterScale.h"
#include "pretreat/NodeCommandPretreatMSC.h"
#include "pretreat/NodeCommandPretreatOSC.h"
#include "varsel/NodeCommandVarSelCarsPLS.h"
#include "varsel/NodeCommandVarSelMCUVE.h"
#include "varsel/NodeCommandVarSelMIA.h"
#include "varsel/NodeCommandVarSelRandomfrog.h"
#include "varsel/NodeCommandVarSelUVE.h"
#include "varsel/VarSelCVParameters.h"

#include <algorithm>

#include <QDomDocument>
#include <QString>

namespace paneltest {

using namespace VLT::Interfaces;

// The saved form without the GUID, for nodes that keep no matrices.
inline QString savedForm(NodeBase* node)
{
    // The node writes into an element of a throwaway document, so nothing reaches a file. The GUID
    // is taken out because it identifies the node: two nodes with equal settings would otherwise
    // differ by it.
    QDomDocument doc;
    QDomElement element = doc.createElement(QStringLiteral("node"));
    doc.appendChild(element);
    node->Save2XML_Content(doc, element);
    element.removeAttribute(QStringLiteral("GUID"));
    return doc.toString();
}

// Casts both nodes to T and compares them only if both casts succeed, so a pair of different types
// is unequal rather than an error. T has to be written out at the call, since it cannot be deduced
// from a lambda; the lambdas must capture nothing, or they would not convert to the function
// pointer.
template<typename T>
bool both(NodeBase* a, NodeBase* b, bool (*same)(const T&, const T&))
{
    auto* x = qobject_cast<T*>(a);
    auto* y = qobject_cast<T*>(b);
    return x && y && same(*x, *y);
}

template<typename T>
bool sameVector(const T& x, const T& y)
{
    // The lengths have to be compared first: std::equal takes its count from x alone and would run
    // past the end of a shorter y. Only the elements in their order count, and a NaN makes two
    // vectors unequal, even a vector and its own copy.
    return x.n_elem == y.n_elem && std::equal(x.begin(), x.end(), y.begin());
}

// Every parameter of a variable-selection command (these do not save
// outside a project file).
inline bool sameSelection(const NodeCommandVarSel& x, const NodeCommandVarSel& y)
{
    if (x.getThredShold() != y.getThredShold() || x.getMaxSelVarNum() != y.getMaxSelVarNum()
        || !sameVector(x.getForcInclude(), y.getForcInclude()) || !sameVector(x.getForcExclude(), y.getForcExclude()))
        return false;
    // A command may or may not have this base. dynamic_cast finds it from NodeCommandVarSel even
    // when it is a separate base beside it, and gives null when the object lacks it. The fields
    // are compared only when both have it; the return at the end deals with the case where one
    // does not.
    const auto* mx = dynamic_cast<const VarSelModelParameters*>(&x);
    const auto* my = dynamic_cast<const VarSelModelParameters*>(&y);
    if (mx && my
        && (mx->getAlgorithm() != my->getAlgorithm() || mx->getMaxPC() != my->getMaxPC()
            || !sameVector(mx->getXWeights(), my->getXWeights()) || !sameVector(mx->getYWeights(), my->getYWeights())
            || mx->getCenterMethod() != my->getCenterMethod() || mx->getScaleMethod() != my->getScaleMethod()))
        return false;
    // These settings decide how samples are split for cross-validation, so the index vector is
    // compared along with the type, order, fold and start.
    const auto* cx = dynamic_cast<const VarSelCVParameters*>(&x);
    const auto* cy = dynamic_cast<const VarSelCVParameters*>(&y);
    if (cx && cy
        && (cx->getCVType() != cy->getCVType() || cx->getCVYOrder() != cy->getCVYOrder()
            || cx->getFold() != cy->getFold() || cx->getStartIndex() != cy->getStartIndex()
            || !sameVector(cx->getCVIndex(), cy->getCVIndex())))
        return false;
    // From here on the casts are to concrete commands, and each block adds the fields of its own
    // class. For a command of another class both pointers are null and the block is skipped.
    const auto* ux = qobject_cast<const NodeCommandVarSelUVE*>(&x);
    const auto* uy = qobject_cast<const NodeCommandVarSelUVE*>(&y);
    if (ux && uy && ux->getNoisVarNum() != uy->getNoisVarNum())
        return false;
    const auto* kx = qobject_cast<const NodeCommandVarSelMCUVE*>(&x);
    const auto* ky = qobject_cast<const NodeCommandVarSelMCUVE*>(&y);
    if (kx && ky
        && (kx->getTimes() != ky->getTimes() || kx->getRatio() != ky->getRatio()
            || kx->getNoisVarNum() != ky->getNoisVarNum()))
        return false;
    const auto* sx = qobject_cast<const NodeCommandVarSelCarsPLS*>(&x);
    const auto* sy = qobject_cast<const NodeCommandVarSelCarsPLS*>(&y);
    if (sx && sy
        && (sx->getMaxRunTimes() != sy->getMaxRunTimes() || sx->getRandSampling() != sy->getRandSampling()
            || sx->getRatio() != sy->getRatio()))
        return false;
    const auto* fx = qobject_cast<const NodeCommandVarSelRandomfrog*>(&x);
    const auto* fy = qobject_cast<const NodeCommandVarSelRandomfrog*>(&y);
    if (fx && fy
        && (fx->getRunTimes() != fy->getRunTimes() || fx->getInitVarNum() != fy->getInitVarNum()
            || fx->getRegcoefSr() != fy->getRegcoefSr()))
        return false;
    // Reads its cross-validation, weight and scaling fields through the class itself, so the
    // comparison does not depend on whether the casts to the two parameter bases above succeeded.
    // The SVM parameters are wrapped in SvmParameterRecord to be compared as a whole by its
    // operator.
    const auto* ax = qobject_cast<const NodeCommandVarSelMIA*>(&x);
    const auto* ay = qobject_cast<const NodeCommandVarSelMIA*>(&y);
    if (ax && ay
        && (!(SvmParameterRecord(ax->getSVMparameter()) == SvmParameterRecord(ay->getSVMparameter()))
            || ax->getRunTimes() != ay->getRunTimes() || ax->getVarNumEachTime() != ay->getVarNumEachTime()
            || ax->getMarginOrACC() != ay->getMarginOrACC() || ax->getMTC() != ay->getMTC()
            || ax->getCVType() != ay->getCVType() || ax->getCVYOrder() != ay->getCVYOrder()
            || ax->getFold() != ay->getFold() || ax->getStartIndex() != ay->getStartIndex()
            || !sameVector(ax->getCVIndex(), ay->getCVIndex()) || !sameVector(ax->getXWeights(), ay->getXWeights())
            || !sameVector(ax->getYWeights(), ay->getYWeights()) || ax->getCenterMethod() != ay->getCenterMethod()
            || ax->getScaleMethod() != ay->getScaleMethod()))
        return false;
    // Two commands of different classes pass the blocks above, because each block needs both
    // pointers. Here they are told apart: with a UVE and a CARS command, ux is set and uy is null,
    // so the result is false. A block added for a new class needs its pair here as well.
    return (mx != nullptr) == (my != nullptr) && (ux != nullptr) == (uy != nullptr) && (kx != nullptr) == (ky != nullptr)
           && (sx != nullptr) == (sy != nullptr) && (fx != nullptr) == (fy != nullptr) && (ax != nullptr) == (ay != nullptr);
}

// Both nodes must be non-null, as the descriptions are read before any cast. The branches are
// tried in order and the first type that fits the first node decides, so a class derived from one
// listed here needs its own branch above that of its base.
inline bool sameParameters(NodeBase* a, NodeBase* b)
{
    if (a->GetDescription() != b->GetDescription())
        return false;
    // The model commands keep their settings in one record, so its operator== covers the fields; a
    // field added to the record has to be taken into that operator to count here.
    if (qobject_cast<NodeCommandModelLatent*>(a))
        return both<NodeCommandModelLatent>(a, b, [](const auto& x, const auto& y) {
            return x.parameters() == y.parameters();
        });
    if (qobject_cast<NodeCommandModelPCA*>(a))
        return both<NodeCommandModelPCA>(a, b, [](const auto& x, const auto& y) {
            return x.parameters() == y.parameters();
        });
    if (qobject_cast<NodeCommandModelPCAMD*>(a))
        return both<NodeCommandModelPCAMD>(a, b, [](const auto& x, const auto& y) {
            return x.parameters() == y.parameters();
        });
    if (qobject_cast<NodeCommandModelHCA*>(a))
        return both<NodeCommandModelHCA>(a, b, [](const auto& x, const auto& y) {
            return x.parameters() == y.parameters();
        });
    if (qobject_cast<NodeCommandModelKMeans*>(a))
        return both<NodeCommandModelKMeans>(a, b, [](const auto& x, const auto& y) {
            return x.parameters() == y.parameters();
        });
    if (qobject_cast<NodeCommandModelKNN*>(a))
        return both<NodeCommandModelKNN>(a, b, [](const auto& x, const auto& y) {
            return x.parameters() == y.parameters();
        });
    if (qobject_cast<NodeCommandModelMLR*>(a))
        return both<NodeCommandModelMLR>(a, b, [](const auto& x, const auto& y) {
            return x.parameters() == y.parameters();
        });
    if (qobject_cast<NodeCommandModelSvm*>(a))
        return both<NodeCommandModelSvm>(a, b, [](const auto& x, const auto& y) {
            return x.parameters() == y.parameters();
        });
    // The pretreatment commands are compared through their getters instead, so a new setting of
    // one of them has to be added to its branch by hand.
    if (qobject_cast<NodeCommandPretreatCenterScale*>(a))
        return both<NodeCommandPretreatCenterScale>(a, b, [](const auto& x, const auto& y) {
            return x.getCenterMethod() == y.getCenterMethod() && x.getScaleMethod() == y.getScaleMethod();
        });
    if (qobject_cast<NodeCommandPretreatMSC*>(a))
        return both<NodeCommandPretreatMSC>(a, b, [](const auto& x, const auto& y) {
            return x.getdMSCMethod() == y.getdMSCMethod() && x.getdMean() == y.getdMean();
        });
    if (qobject_cast<NodeCommandPretreatOSC*>(a))
        return both<NodeCommandPretreatOSC>(a, b, [](const auto& x, const auto& y) {
            return x.getComp() == y.getComp();
        });
    // The element counts are compared before the options themselves, because Armadillo's
    // elementwise == reports an error for vectors of different size; && stops before it gets
    // there.
    if (qobject_cast<NodeCommandPretreatAlimentCOW*>(a))
        return both<NodeCommandPretreatAlimentCOW>(a, b, [](const auto& x, const auto& y) {
            return x.getStandardIndex() == y.getStandardIndex() && x.getSeg() == y.getSeg()
                   && x.getSlack() == y.getSlack() && x.getOptions().n_elem == y.getOptions().n_elem
                   && arma::all(x.getOptions() == y.getOptions());
        });
    // One branch takes in the whole family of selection commands through their common base.
    // sameSelection then works out the concrete class.
    if (qobject_cast<NodeCommandVarSel*>(a))
        return both<NodeCommandVarSel>(a, b, &sameSelection);
    // A command type without a branch ends here and counts as equal when its XML matches. That
    // serves only nodes whose Save2XML_Content writes their settings into a bare document; one
    // that needs a project file or keeps matrices needs a branch of its own.
    return savedForm(a) == savedForm(b);
}

} // namespace paneltest
