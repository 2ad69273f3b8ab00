#pragma once
// The olive oils as new samples of a PLS2 model of two sensory responses, and
// a description of a result tree (kind, tag, name and table shape of every
// node, in order) to compare trees built in different ways.

#include "../models/PLS2ModelFixture.h"

#include "matrix/NodeMatrixDataRef.h"
#include "matrix/NodeMatrixSubSet.h"

namespace pls2newtest {

using namespace VLT::Interfaces;

const QStringList kTwo{"green", "brown"};

// A PLS2 model of green and brown on all oils with three components.
inline std::unique_ptr<NodeModelPLS2> twoResponseModel(const QStringList& yNames = kTwo)
{
    return pls2test::builtModel(3, yNames);
}

inline QStringList describe(const NodeBase* node, int depth = 0)
{
    QString line = QString(depth, QLatin1Char(' ')) + QString::number(node->GetNodeType(), 16) + QLatin1Char('|') +
                   node->GetTag() + QLatin1Char('|') + node->GetName();
    if (const auto* t = qobject_cast<const NodeMatrixDataRef*>(node)) {
        const arma::Mat<double>* m = t->getMat();
        line += QStringLiteral("|%1x%2|").arg(m ? m->n_rows : 0).arg(m ? m->n_cols : 0) +
                t->getColNames().value(0).join(QLatin1Char(',')) + QLatin1Char('|') +
                t->getRowNames().value(0).join(QLatin1Char(','));
        if (m && m->n_elem > 0)
            line += QStringLiteral("|%1").arg(arma::accu(arma::abs(*m)), 0, 'g', 12);
    }
    if (const auto* s = qobject_cast<const NodeMatrixSubSet*>(node)) {
        QStringList cols;
        for (unsigned c : s->getvColIndex_in_ParentMatrix())
            cols << QString::number(c);
        line += QLatin1Char('|') + cols.join(QLatin1Char(','));
    }
    QStringList out{line};
    for (const NodeBase* child : node->GetChildren())
        out += describe(child, depth + 1);
    return out;
}

inline std::vector<unsigned> colSet(NodeBase* matrix, const QString& tag)
{
    auto* s = matrix ? qobject_cast<NodeMatrixSubSet*>(matrix->GetSubNodeByTag(NodeBase::NT_NodeMatrixColSet, tag,
                                                                               false))
                     : nullptr;
    return s ? pls2test::indices(s->getvColIndex_in_ParentMatrix()) : std::vector<unsigned>();
}

} // namespace pls2newtest
