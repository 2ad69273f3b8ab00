#pragma once
// Process-wide store of the default parameters of every method.

#include "core/VeltraneQTNodes_global.h"

#include <QObject>

namespace VLT {
namespace Interfaces {

class VELTRANEQTNODES_EXPORT NodeDefultValue : public QObject
{
    Q_OBJECT
public:
    // Defaults of a latent-variable model command: algorithm, cross-validation
    // scheme, Y order, folds, largest number of components, starting sample,
    // centring and scaling, each an enumeration held as its 32-bit value.
    struct CommandModelLatent
    {
        int m_Algorithm = 1;
        int m_cvType = 3;
        int m_cvYOrder = 10;
        int m_nFold = 7;
        int m_nMaxPC = 7;
        int m_nStartIndex = 1;
        int m_centMethod = 0;
        int m_scaleMethod = -1;

        int getAlgorithmPara() const { return m_Algorithm; }
        int getCVTypePara() const { return m_cvType; }
        int getCVYOrderPara() const { return m_cvYOrder; }
        int getFoldPara() const { return m_nFold; }
        int getMaxPCPara() const { return m_nMaxPC; }
        int getStartIndexPara() const { return m_nStartIndex; }
        int getCenterMethodPara() const { return m_centMethod; }
        int getScaleMethodPara() const { return m_scaleMethod; }
    };
    struct CommandModel_PLS : CommandModelLatent {};
    struct CommandModel_PLSDA : CommandModelLatent {};
    struct CommandModel_OPLS : CommandModelLatent {};
    struct CommandModel_OPLSDA : CommandModelLatent {};
    struct CommandModel_PCR : CommandModelLatent {};

    static NodeDefultValue* Instance();
    static void releaseInstance();

    virtual CommandModel_PLS& getModelPLS() { return m_model_PLS; }
    virtual CommandModel_PLSDA& getModelPLSDA() { return m_model_PLSDA; }
    virtual CommandModel_OPLSDA& getModelOPLSDA() { return m_model_OPLSDA; }
    virtual CommandModel_PCR& getModelPCR() { return m_model_PCR; }
    virtual CommandModel_OPLS& getModelOPLS() { return m_model_OPLS; }

private:
    NodeDefultValue();
    ~NodeDefultValue() override;

    // Built without creating any command node: those read the store back.
    CommandModel_PLS m_model_PLS;
    CommandModel_PLSDA m_model_PLSDA;
    CommandModel_OPLSDA m_model_OPLSDA;
    CommandModel_PCR m_model_PCR;
    CommandModel_OPLS m_model_OPLS;
};

} // namespace Interfaces
} // namespace VLT
