// A MAT file: its variables listed, then each one read as a matrix.
#include "FuzzInput.h"

#include "import/MatFileReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput::ensureApplication();
    const QByteArray path = QFile::encodeName(FuzzInput::toFile(data, size, ".mat"));
    QList<MatVariableInfo> variables;
    if (listMatFileVariables(path, variables) != 0)
        return 0;
    QVector<arma::mat> matrices(qMin(variables.size(), 8));
    QVector<MatTarget> targets;
    for (int k = 0; k < matrices.size(); ++k)
        targets.append(MatTarget(&matrices[k], variables[k].name));
    loadMatFileVariables(path, targets);
    return 0;
}
