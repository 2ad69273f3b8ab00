#pragma once
// The model node of an O2PLS-DA command: fits a cross-validated single-response
// PLS-DA model on the calibration matrix with the parameters of its command and
// leaves the fit as copies under "Results", "Cross-validation" and "Plots".
// It keeps no record, makes no prediction or validation children and is not
// rebuilt when read: its result nodes are saved with their data.

#include "core/VeltraneQTNodes_global.h"
#include "models/NodeModelXY.h"

namespace VLT {
namespace Interfaces {

class VELTRANEQTNODES_EXPORT NodeModelO2PLSDA : public NodeModelXY
{
    Q_OBJECT
public:
    explicit NodeModelO2PLSDA(const QString& name, NodeBase* parent = nullptr);
    ~NodeModelO2PLSDA() override;

    // yNames holds the one response title, looked up among the calibration
    // matrix's Y titles. The other matrices and the run control are not used:
    // the fit can be neither paused nor stopped and reports no progress.
    int Apply2Matrix(NodeMatrix* calibration, NodeMatrix* second, NodeMatrix* third, NodeMatrix* validation,
                     NodeMatrix* prediction, const QStringList& yNames,
                     const VLT_VeltraneDLL_Control_Data& control) override;
};

} // namespace Interfaces
} // namespace VLT
