#pragma once
// The typed variable-selection commands, one per method and model kind. Their
// plot nodes keep a guarded reference to the command that owns them.

namespace VLT {
namespace Interfaces {

class NodeCommandVarSelOPLSUVE;
class NodeCommandVarSelOPLSDAUVE;
class NodeCommandVarSelPCRUVE;
class NodeCommandVarSelPLSUVE;
class NodeCommandVarSelPLSDAUVE;
class NodeCommandVarSelVIPOPLS;
class NodeCommandVarSelVIPOPLSDA;
class NodeCommandVarSelVIPPCR;
class NodeCommandVarSelVIPPLS;
class NodeCommandVarSelVIPPLSDA;
class NodeCommandVarSelSROPLS;
class NodeCommandVarSelSROPLSDA;
class NodeCommandVarSelSRPLS;
class NodeCommandVarSelSRPLSDA;
class NodeCommandVarSelOPLSMCUVE;
class NodeCommandVarSelOPLSDAMCUVE;
class NodeCommandVarSelPCRMCUVE;
class NodeCommandVarSelPLSMCUVE;
class NodeCommandVarSelPLSDAMCUVE;
class NodeCommandVarSelFisherCoeff;
class NodeCommandVarSelMIA4SVC;
class NodeCommandVarSelMIA4SVR;
class NodeCommandVarSelMWPLS;
class NodeCommandVarSelRandomfrogPLS;
class NodeCommandVarSelRandomfrogPLSDA;
class NodeCommandVarSelOplsSPlot;
class NodeCommandVarSelOplsDASPlot;
class NodeCommandVarSelUnweightedW;
class NodeCommandVarSelWeightedW;
class NodeCommandVarSelCarsPLS;
class NodeCommandVarSelStepMLR;
class NodeCommandVarSelPLS2UVE;
class NodeCommandVarSelPLS2DAUVE;
class NodeCommandVarSelMWPLS2;
class NodeCommandVarSelMWOPLS;
class NodeCommandVarSelMWPLSDA;
class NodeCommandVarSelMWPLS2DA;
class NodeCommandVarSelMWPCR;

} // namespace Interfaces
} // namespace VLT
