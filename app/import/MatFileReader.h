#pragma once
// Listing and reading the numeric variables of MATLAB MAT files through matio.
// Every call opens the file read-only, works and closes it; nothing is reported
// to the user here.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QVector>
#include <armadillo>

#include <cstdint>

struct MatVariableInfo
{
    uint32_t nbytes = 0;
    int32_t rank = 0;
    int32_t data_type = 0;
    int32_t data_size = 0;
    int32_t class_type = 0;
    int32_t isComplex = 0;
    int32_t isGlobal = 0;
    int32_t isLogical = 0;
    uint32_t dims[16] = {};
    QByteArray name;
    int32_t mem_conserve = 0;
    int32_t compression = 0;
};

// 0 when the file opened (the list holds one record per variable in file
// order), -1 when it is no readable MAT file (the list is empty).
int listMatFileVariables(const QByteArray& path, QList<MatVariableInfo>& variables);

// One destination and the name of the variable read into it.
using MatTarget = QPair<arma::Mat<double>*, QByteArray>;

// Reads each named variable into its matrix (0 x 0 when the file has no such
// variable). -1 when the file does not open, leaving every matrix as it was;
// -2 when a variable's header declares more than the file can hold or the
// machine's memory (that matrix is left 0 x 0); -3 when the memory the
// process may have cannot hold a variable (that matrix is left 0 x 0);
// 0 otherwise.
int loadMatFileVariables(const QByteArray& path, const QVector<MatTarget>& targets);
int loadMatFileVariables(const QByteArray& path, arma::Mat<double>& first,
                         const QByteArray& firstName);

// The per-variable step: handle is a matio mat_t*, may be null. The header is
// checked before any data are read; -1 when it is refused, -3 when the
// memory cannot hold it (destination 0 x 0 for both).
int readMatVariable(void* handle, arma::Mat<double>& destination, const char* name);

// Element conversion: writes count source elements, converted, into target.
void convertToDouble(double* target, const double* source, size_t count);
void convertToDouble(double* target, const float* source, size_t count);
void convertToDouble(double* target, const int8_t* source, size_t count);
void convertToDouble(double* target, const uint8_t* source, size_t count);
void convertToDouble(double* target, const int16_t* source, size_t count);
void convertToDouble(double* target, const uint16_t* source, size_t count);
void convertToDouble(double* target, const int32_t* source, size_t count);
void convertToDouble(double* target, const uint32_t* source, size_t count);
void convertToDouble(double* target, const int64_t* source, size_t count);
void convertToDouble(double* target, const uint64_t* source, size_t count);
