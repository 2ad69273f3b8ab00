#pragma once
// What the SVC and SVR model nodes share: the run (one response column, the
// calibration description, the reference matrix, weights and fold index of the
// command, the new-data children), the record in the project file with its
// libsvm model, and the result tables they both show. Node is the model node;
// it befriends this class and keeps its record in m_model (setting and copying
// it are XYModelSteps').

#include "core/CVIndex.h"
#include "core/Msg.h"
#include "io/ModelRecordXml.h"
#include "io/XMLIO.h"
#include "matrix/NodeMatrixDataRef.h"
#include "models/PCAResultTables.h"
#include "models/ResultTables.h"
#include "models/XYModelRun.h"

#include <QCoreApplication>
#include <QDomDocument>
#include <QSharedPointer>
#include <QXmlStreamWriter>

#include <utility>

#include <libsvm/svm.h>

namespace VLT {
namespace Interfaces {

template <class Node>
class SvmModelSteps
{
    static inline const QString kRecord = QStringLiteral("svmmodel");

public:
    // The inputs of a run: false (the node answers -1) without data, without
    // exactly one name or when the name is none of the Y titles; the name list
    // is taken before that last check.
    static bool takeInputs(Node& node, NodeMatrix* calibration, const QStringList& yNames, arma::mat& y)
    {
        if (!XYModelRun::acceptsInputs(calibration, yNames))
            return false;
        if (node.m_yNames != yNames)
            node.m_yNames = yNames;
        if (!XYModelRun::responseColumn(*calibration, yNames.first(), y))
            return false;
        node.m_frame = XYModelRun::frameOf(*calibration, node.m_frame);
        XYModelRun::resetResponse(node.m_matY, *calibration, y, yNames, Node::tr("Y"));
        return true;
    }

    // A training run. train(data, y, command, weights, index) fills the
    // node's record and gives 0 on success; a stop (-3) fails the run as -1.
    // The start is reported under operation; with a record the result
    // folders are built and the validation and prediction children made.
    template <class Command, class Train>
    static int run(Node& node, NodeMatrix* calibration, NodeMatrix* validation, NodeMatrix* prediction,
                   const QStringList& yNames, const VLT_VeltraneDLL_Control_Data& control,
                   NodeBase::NodeType commandType, int operation, const QString& startMessage,
                   const QString& modelName, Train&& train)
    {
        arma::mat y;
        if (!takeInputs(node, calibration, yNames, y))
            return -1;
        emit node.reportMsg(QSharedPointer<Msg>::create(startMessage, Msg::Information, operation));
        auto* command = qobject_cast<Command*>(node.GetSubNode(commandType, true));
        if (!command)
            return -1;
        const arma::Mat<double>& data = *calibration->getMat();
        arma::Row<double> weights;
        arma::Col<unsigned int> index;
        runParameters(*command, data.n_rows, data.n_cols, weights, index);
        const int result = train(data, y, *command, weights, index);
        if (result != 0)
            return result == -3 ? -1 : result;
        const int built = node.AddResultNodes();
        if (built != 0)
            return built;
        XYModelRun::addValidationChild(node, validation, yNames, Node::tr("New Data Validation"), control, operation);
        XYModelRun::addPredictionChild(node, prediction, Node::tr("Unknown Data Prediction"), control, operation);
        node.addDisplayInformationOfModelNode(modelName, node.GetName(), command);
        return 0;
    }

    // The record as "svmmodel": both methods as attributes, the matrices
    // visit(record, visitor) hands out, the libsvm model last.
    template <class Visit>
    static void save(Node& node, QDomDocument& doc, QDomElement& element, Visit&& visit)
    {
        node.NodeModelXY::Save2XML_Content(doc, element);
        QDomElement e = ModelRecordXml::saveWithMethods(doc, element, kRecord, node.m_model, visit);
        saveModel(doc, e, node.m_model);
    }
    template <class Visit>
    static void save(Node& node, QXmlStreamWriter& writer, Visit&& visit)
    {
        node.NodeModelXY::Save3XML_Content(writer);
        ModelRecordXml::saveWithMethods(writer, kRecord, node.m_model, [&](const auto& r, auto& w) {
            visit(r, w);
            saveModel(writer, r);
        });
    }
    // Without the "svmmodel" element the record stays as it was.
    template <class Visit>
    static void read(Node& node, QDomElement& element, Visit&& visit)
    {
        node.NodeModelXY::ReadFromXML_Content(element);
        decltype(node.m_model) r;
        if (!ModelRecordXml::readWithMethods(element, kRecord, r, visit))
            return;
        readModel(element.firstChildElement(kRecord), r);
        node.m_model = std::move(r);
    }

    // The command's weights (ones when empty) and its fold index (one made
    // from its scheme when it does not fit the samples).
    template <class Command>
    static void runParameters(const Command& command, arma::uword samples, arma::uword variables,
                              arma::Row<double>& weights, arma::Col<unsigned int>& index)
    {
        weights = command.getXWeights();
        if (weights.is_empty())
            weights.ones(variables);
        index = command.getCVIndex();
        if (index.n_elem != samples)
            (void)VLT::Gfun::makeCVindex(command.getCVType(), command.getFold(), command.getStartIndex(),
                                         int(samples), index);
    }

    // The record's libsvm model as "LibSVM_Model"; none is written without a model.
    template <class Record>
    static void saveModel(QDomDocument& doc, QDomElement& e, const Record& r)
    {
        if (const svm_model* model = r.LibSVM.model())
            XMLIO::Save2XML_SVM(doc, e, *model, QStringLiteral("LibSVM_Model"));
    }
    template <class Record>
    static void saveModel(QXmlStreamWriter& writer, const Record& r)
    {
        if (const svm_model* model = r.LibSVM.model())
            XMLIO::Save3XML_SVM(writer, *model, QStringLiteral("LibSVM_Model"));
    }
    // Without the element the record holds no model and reads back untrained.
    template <class Record>
    static void readModel(const QDomElement& e, Record& r)
    {
        svm_model* model = nullptr;
        XMLIO::ReadXML_SVM(e, model, QStringLiteral("LibSVM_Model"));
        if (model)
            r.LibSVM.adopt(model, nullptr, 0);
        else
            r.LibSVM.reset();
    }

    // A one-by-one table named label on both sides.
    static void single(NodeBase* folder, const char* tag, const QString& name, const arma::mat& m,
                       const QString& label)
    {
        ResultTables::fillPlain(folder, QString::fromLatin1(tag), name, m, ResultAxis::single(label, label),
                                ResultAxis::single(label, label));
    }

    // "Prediction Diagnostics" in the overview: one empty row name per row.
    static void diagnostics(NodeBase* overview, const arma::mat& m, const QStringList& columns)
    {
        ResultAxis rows;
        rows.names = {QStringList()};
        for (arma::uword i = 0; i < m.n_rows; ++i)
            rows.names[0] << QString();
        rows.titles = {QString()};
        ResultAxis cols;
        cols.names = {columns};
        cols.titles = {Node::tr("Prediction Diagnostics")};
        ResultTables::fillPlain(overview, QStringLiteral("Prediction Diagnostics"), Node::tr("Prediction Diagnostics"),
                                m, rows, cols);
    }

    // Rows "X ..." over the variables with their axis.
    static void variableRow(Node& node, NodeBase* folder, const char* tag, const QString& name, const arma::mat& m)
    {
        ResultTables::fill(folder, QString::fromLatin1(tag), name, m, ResultAxis::single(name, name),
                           PCAResultTables::variablesOf(node.m_frame), PCAResultTables::variableBlocksOf(node.m_frame));
    }

    // Rows "Y ..." over the response names.
    static void responseRow(Node& node, NodeBase* folder, const char* tag, const QString& name, const arma::mat& m)
    {
        ResultAxis cols;
        cols.names = {node.m_yNames};
        cols.titles = {Node::tr("Y Names")};
        ResultTables::fillPlain(folder, QString::fromLatin1(tag), name, m, ResultAxis::single(name, name), cols);
    }

    // A column over the calibration samples with their classes and responses.
    static void sampleColumn(Node& node, NodeBase* folder, const char* tag, const QString& name, const arma::mat& m,
                             const QString& column)
    {
        ResultTables::fill(folder, QString::fromLatin1(tag), name, m, PCAResultTables::samplesOf(node.m_frame),
                           ResultAxis::single(column, QString()), PCAResultTables::sampleBlocksOf(node.m_frame));
    }

    // The overview, modelling and cross-validation folders, named.
    static void folders(Node& node, NodeBase*& overview, NodeBase*& modeling, NodeBase*& cv)
    {
        overview = node.GetSubNodeByTag(NodeBase::NT_NodeFold, QStringLiteral("Overview"), true);
        if (overview)
            overview->SetName(Node::tr("Overview"));
        modeling = node.GetSubNode(NodeBase::NT_NodeFoldResult, true);
        if (modeling)
            modeling->SetName(Node::tr("Modeling"));
        cv = node.GetSubNode(NodeBase::NT_NodeFoldValidation, true);
    }
};

} // namespace Interfaces
} // namespace VLT
