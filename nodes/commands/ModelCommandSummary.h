#pragma once
// Numbered parameter summary that a model command keeps as its description.
// Each line is a translatable template looked up in the command class's own
// context; "%1" is the line's fixed number and "%2" the value. A value without
// wording gives no line and the following lines keep their numbers.

#include "core/VeltraneQTNodes_global.h"
#include "commands/ModelCommandParameters.h"

#include <QString>

namespace VLT {
namespace Interfaces {

class VELTRANEQTNODES_EXPORT ModelCommandSummary
{
public:
    // Algorithm lines of the PLS family (0 SIMPLS, 1 NIPALS, 2 kernel PLS, 3 O-PLS).
    static QString plsAlgorithmLine(const char* context, int number, int algorithm);
    // Algorithm lines of PCR (0 SVD, 1 NIPALS).
    static QString pcrAlgorithmLine(const char* context, int number, int algorithm);

    static QString cvYOrderLine(const char* context, int number, int cvYOrder);
    static QString cvTypeLine(const char* context, int number, int cvType);
    static QString foldLine(const char* context, int number, int nFold);
    static QString startIndexLine(const char* context, int number, int nStartIndex);
    static QString maxPCLine(const char* context, int number, int nMaxPC);
    static QString centerLine(const char* context, int number, int centerMethod);
    static QString scaleLine(const char* context, int number, int scaleMethod);
    // Cross-validation scheme and folds as one entry (the O2PLS layout).
    static QString cvBlockLine(const char* context, int number, int cvType, int nFold);

    // 1 algorithm, 2 components, 3 centring, 4 scaling (the variable selections).
    static QString varSelLines(const char* context, const QString& algorithmLine, int nMaxPC, int centerMethod,
                               int scaleMethod);
    // 1 algorithm, 2 Y order, 3 method, 4 folds, 5 start, 6 components, 7 centring, 8 scaling.
    static QString standard(const char* context, const QString& algorithmLine,
                            const ModelCommandParameters& p);
    // 1 algorithm, 2 method with folds, 3 Y order, 4 start, 5 components, 6 centring, 7 scaling.
    static QString o2pls(const char* context, const QString& algorithmLine,
                         const ModelCommandParameters& p);
};

} // namespace Interfaces
} // namespace VLT
