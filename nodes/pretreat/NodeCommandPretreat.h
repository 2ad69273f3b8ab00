#pragma once
// Base of every pretreatment command: applies one pretreatment to a matrix node
// in place and leaves a clone of itself in the matrix's history.

#include "commands/NodeCommand.h"
#include "core/VeltraneQTNodes_global.h"

#include <QStringList>

#include <functional>
#include <vector>

class QDomDocument;
class QDomElement;
class QXmlStreamWriter;

namespace arma { template<typename eT> class Mat; }

namespace VLT {
namespace Interfaces {

class NodeMatrix;

class VELTRANEQTNODES_EXPORT NodeCommandPretreat : public NodeCommand
{
    Q_OBJECT
public:
    NodeCommandPretreat(const QString& name, NodeBase* parent);
    ~NodeCommandPretreat() override;

    // Applies the pretreatment to the matrix. reuseParameters false fits the
    // method's parameters on this matrix and keeps them; true applies the kept
    // ones. 0 on success, -1 on failure, -3 when the caller stopped the run.
    virtual int Apply2Matrix(NodeMatrix* matrix, QStringList responseTitles, bool reuseParameters,
                             const VLT_VeltraneDLL_Control_Data& control);

protected:
    // Translated texts of one run: messages are the phrase directly followed by
    // the matrix name; the suffix extends the matrix name; the history phrase
    // precedes the command's summary in the matrix's history line.
    struct RunTexts
    {
        QString start;
        QString end;
        QString failure;
        QString suffix;
        QString history;
        // False for commands whose history line is the phrase alone.
        bool withSummary = true;
        // False for commands that leave no history line at all.
        bool historyLine = true;
    };
    // The method's computation on the data block: 0 on success.
    using Compute = std::function<int(const arma::Mat<double>& x, arma::Mat<double>& out)>;

    // Messages, computation, storing the result, renaming and history, common to
    // every concrete command. Waits while the caller pauses and gives -3 without
    // touching the matrix once the caller stops. A computation that throws fails
    // like one that refuses the data: failure message, matrix unchanged.
    int runFrame(NodeMatrix* matrix, const RunTexts& texts, const Compute& compute,
                 const VLT_VeltraneDLL_Control_Data& control);

    // The pieces of the frame, for commands that store their result another
    // way (a new shape, or the data before the end message).
    // Honours pause and stop, then sends the start message; false when stopped.
    bool beginRun(NodeMatrix* matrix, const RunTexts& texts, const VLT_VeltraneDLL_Control_Data& control);
    // Sends the failure message; -1.
    int failRun(NodeMatrix* matrix, const RunTexts& texts);
    void reportEnd(NodeMatrix* matrix, const RunTexts& texts);
    // Suffix, description, a clone in the history node and the history line.
    void recordRun(NodeMatrix* matrix, const RunTexts& texts);

    // False when left + right + 1 points do not fit an int (values read from a
    // file are not clamped).
    static bool windowLengthFits(int left, int right);

    // One scalar parameter, kept as an attribute of the command's parameter element.
    struct ParmField
    {
        ParmField(const char* attribute, int& value) : name(QLatin1String(attribute)), integer(&value) {}
        ParmField(const char* attribute, double& value) : name(QLatin1String(attribute)), real(&value) {}
        QString name;
        int* integer = nullptr;
        double* real = nullptr;
    };
    using ParmFields = std::vector<ParmField>;

    // Appends the parameter element to the node's element.
    static void saveParms(QDomDocument& doc, QDomElement& element, const QString& tag, const ParmFields& fields);
    static void saveParms3(QXmlStreamWriter& writer, const QString& tag, const ParmFields& fields);
    // Stores the attributes as read, unchecked (missing or malformed: 0); without
    // the element every field keeps its value.
    static void readParms(const QDomElement& element, const QString& tag, const ParmFields& fields);
};

// Group bases: only a name and a code.
class VELTRANEQTNODES_EXPORT NodeCommandPretreatSmoothing : public NodeCommandPretreat
{
    Q_OBJECT
public:
    explicit NodeCommandPretreatSmoothing(NodeBase* parent = nullptr);
    ~NodeCommandPretreatSmoothing() override;
};

class VELTRANEQTNODES_EXPORT NodeCommandPretreatDerivative : public NodeCommandPretreat
{
    Q_OBJECT
public:
    explicit NodeCommandPretreatDerivative(NodeBase* parent = nullptr);
    ~NodeCommandPretreatDerivative() override;
};

class VELTRANEQTNODES_EXPORT NodeCommandPretreatAliment : public NodeCommandPretreat
{
    Q_OBJECT
public:
    explicit NodeCommandPretreatAliment(NodeBase* parent = nullptr);
    ~NodeCommandPretreatAliment() override;
};

} // namespace Interfaces
} // namespace VLT
