#pragma once
// Parameter set of the support vector commands (classification and
// regression): the libsvm record, the cross-validation settings, the weights and
// the pretreatment choice, with its summary and project-file form. The two
// commands differ in their SVM types, in which record members the summary
// names, and in the response weights that only regression has.

#include "commands/SvmParameterRecord.h"
#include "core/VeltraneQTNodes_global.h"

#include <QDomDocument>
#include <QDomElement>
#include <QString>
#include <QXmlStreamWriter>

#include <armadillo>

namespace VLT {
namespace Interfaces {

struct VELTRANEQTNODES_EXPORT SvmCommandParameters
{
    enum class Kind { Classification, Regression };

    SvmParameterRecord svm;
    int CV_Type = 3;
    int CV_Y_Order = 10;
    int nFold = 7;
    int nStartIndex = 1;
    arma::Col<unsigned int> cvIndex;
    arma::Row<double> xWeights;
    arma::Row<double> yWeights; // regression only
    int CenterMethod = 0;
    int ScaleMethod = -1;

    bool operator==(const SvmCommandParameters& o) const;

    // The built-in record of a new command of that kind.
    static svm_parameter defaultRecord(Kind kind);
};

class VELTRANEQTNODES_EXPORT SvmCommandForm
{
public:
    SvmCommandForm() = delete;

    static QString summary(const char* context, SvmCommandParameters::Kind kind, const SvmCommandParameters& p);

    static void save(QDomDocument& doc, QDomElement& nodeElement, const QString& elementName,
                     SvmCommandParameters::Kind kind, const SvmCommandParameters& p);
    // Returns false, leaving p untouched, when the class element is missing.
    // Missing attributes read as 0 and missing vectors as empty. Only as many
    // class weights are kept as both arrays hold and the count names.
    static bool read(const QDomElement& nodeElement, const QString& elementName, SvmCommandParameters::Kind kind,
                     SvmCommandParameters& p);
    static void save(QXmlStreamWriter& writer, const QString& elementName, SvmCommandParameters::Kind kind,
                     const SvmCommandParameters& p);
};

} // namespace Interfaces
} // namespace VLT
