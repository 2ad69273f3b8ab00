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

#include <QDomDocument>
#include <QString>

namespace paneltest {

using namespace VLT::Interfaces;

// The saved form without the GUID, for nodes that keep no matrices.
inline QString savedForm(NodeBase* node)
{
    QDomDocument doc;
    QDomElement element = doc.createElement(QStringLiteral("node"));
    doc.appendChild(element);
    node->Save2XML_Content(doc, element);
    element.removeAttribute(QStringLiteral("GUID"));
    return doc.toString();
}

template<typename T>
bool both(NodeBase* a, NodeBase* b, bool (*same)(const T&, const T&))
{
    auto* x = qobject_cast<T*>(a);
    auto* y = qobject_cast<T*>(b);
    return x && y && same(*x, *y);
}

inline bool sameParameters(NodeBase* a, NodeBase* b)
{
    if (a->GetDescription() != b->GetDescription())
        return false;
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
    if (qobject_cast<NodeCommandPretreatAlimentCOW*>(a))
        return both<NodeCommandPretreatAlimentCOW>(a, b, [](const auto& x, const auto& y) {
            return x.getStandardIndex() == y.getStandardIndex() && x.getSeg() == y.getSeg()
                   && x.getSlack() == y.getSlack() && x.getOptions().n_elem == y.getOptions().n_elem
                   && arma::all(x.getOptions() == y.getOptions());
        });
    return savedForm(a) == savedForm(b);
}

} // namespace paneltest
