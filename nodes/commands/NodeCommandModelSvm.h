#pragma once
// Shared by the support vector commands (SVC, SVR): the libsvm record with the
// cross-validation and pretreatment settings, its summary and its XML form.

#include "commands/NodeCommand.h"
#include "commands/SvmCommandParameters.h"
#include "core/CVIndex.h"
#include "core/VeltraneQTNodes_global.h"
#include "pretreat/CenterScale.h"

namespace VLT {
namespace Interfaces {

class VELTRANEQTNODES_EXPORT NodeCommandModelSvm : public NodeCommandModelXY
{
    Q_OBJECT
public:
    ~NodeCommandModelSvm() override;

    // Replaces the libsvm record alone; the summary stays as it was.
    void setSVMparameter(const svm_parameter& parameter);

    // The record keeps its arrays: a copy handed to libsvm must not be released.
    const svm_parameter& getSVMparameter() const { return m_parm.svm.get(); }
    VLT::CV_Type getCVType() const { return VLT::CV_Type(m_parm.CV_Type); }
    VLT::CV_Y_Order getCVYOrder() const { return VLT::CV_Y_Order(m_parm.CV_Y_Order); }
    int getFold() const { return m_parm.nFold; }
    int getStartIndex() const { return m_parm.nStartIndex; }
    const arma::Col<unsigned int>& getCVIndex() const { return m_parm.cvIndex; }
    const arma::Row<double>& getXWeights() const { return m_parm.xWeights; }
    VLT::CDataPretreat::CenterMethod getCenterMethod() const
    {
        return VLT::CDataPretreat::CenterMethod(m_parm.CenterMethod);
    }
    VLT::CDataPretreat::ScaleMethod getScaleMethod() const
    {
        return VLT::CDataPretreat::ScaleMethod(m_parm.ScaleMethod);
    }
    const SvmCommandParameters& parameters() const { return m_parm; }

    void CloneFrom(const NodeBase& other) override;
    NodeBase* Clone() const override;
    void ReadFromXML_Content(QDomElement& element) override;
    void Save2XML_Content(QDomDocument& doc, QDomElement& element) override;
    void Save3XML_Content(QXmlStreamWriter& writer) override;
    void Read3FromXML_Content(QXmlStreamReader&) override {}
    void Read3FromXML_Attributes(QXmlStreamAttributes&) override {}
    void Read3FromXML_Lables(QXmlStreamReader&) override {}

protected:
    // context: the translation context of the summary; element: the XML element.
    NodeCommandModelSvm(NodeBase* parent, SvmCommandParameters::Kind kind, const char* context,
                        const QString& element);

    // Stores every value as given (the class weights as copies) and rewrites the summary.
    void applyParameters(const SvmCommandParameters& p);
    static SvmCommandParameters parameters(const svm_parameter& parameter, int cvType, int cvYOrder, int nFold,
                                           int nStartIndex, const arma::Col<unsigned int>& cvIndex,
                                           const arma::Row<double>& xWeights, const arma::Row<double>& yWeights,
                                           int centerMethod, int scaleMethod);

    SvmCommandParameters m_parm;

private:
    SvmCommandParameters::Kind m_kind;
    const char* m_context;
    QString m_element;
};

} // namespace Interfaces
} // namespace VLT
