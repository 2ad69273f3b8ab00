#include "import/MatFileReader.h"

#include "import/MatHeaderCheck.h"

#include <matio.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <limits>
#include <new>

namespace {

template <typename T>
void convertAll(double* target, const T* source, size_t count)
{
    if (!target || !source || count == 0)
        return;
    for (size_t i = 0; i < count; ++i)
        target[i] = static_cast<double>(source[i]);
}

// The class and element type pairs that are read as numbers.
bool convertible(matio_classes cls, matio_types type)
{
    switch (cls) {
    case MAT_C_DOUBLE: return type == MAT_T_DOUBLE;
    case MAT_C_SINGLE: return type == MAT_T_SINGLE;
    case MAT_C_INT8: return type == MAT_T_INT8;
    case MAT_C_UINT8: return type == MAT_T_UINT8;
    case MAT_C_INT16: return type == MAT_T_INT16;
    case MAT_C_UINT16: return type == MAT_T_UINT16;
    case MAT_C_INT32: return type == MAT_T_INT32;
    case MAT_C_UINT32: return type == MAT_T_UINT32;
    case MAT_C_INT64: return type == MAT_T_INT64;
    case MAT_C_UINT64: return type == MAT_T_UINT64;
    default: return false;
    }
}

// zlib never packs more than about 1032 bytes into one.
constexpr unsigned long long kZlibRatio = 1032;

unsigned long long fileBytes(mat_t* mat)
{
    const char* name = Mat_GetFilename(mat);
    struct stat st;
    if (!name || stat(name, &st) != 0 || st.st_size < 0)
        return 0;
    return static_cast<unsigned long long>(st.st_size);
}

unsigned long long physicalMemory()
{
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || pageSize <= 0)
        return std::numeric_limits<unsigned long long>::max();
    return static_cast<unsigned long long>(pages) * static_cast<unsigned long long>(pageSize);
}

// a * b, or false when it overflows.
bool multiply(unsigned long long a, unsigned long long b, unsigned long long& product)
{
    if (a != 0 && b > std::numeric_limits<unsigned long long>::max() / a)
        return false;
    product = a * b;
    return true;
}

// Whether a variable of this header can be read: its elements must fit in the
// bytes the file has for them (every element takes at least one byte, a
// number its full size; compressed data may expand by zlib's ratio), and the
// matrix it becomes must fit in the memory of the machine.
bool plausible(const matvar_t& var, unsigned long long fileSize)
{
    if (var.rank < 0 || (var.rank > 0 && !var.dims))
        return false;
    // A sparse matrix has exactly two dimensions; the MAT library sizes its
    // index arrays from them.
    if (var.class_type == MAT_C_SPARSE && var.rank != 2)
        return false;
    unsigned long long room = fileSize;
    if (var.compression != MAT_COMPRESSION_NONE && !multiply(room, kZlibRatio, room))
        room = std::numeric_limits<unsigned long long>::max();
    // No dimension may exceed what the file could hold, even beside a 0: the
    // MAT library sizes some buffers from a single dimension.
    unsigned long long elements = 1;
    for (int k = 0; k < var.rank; ++k)
        if (var.dims[k] > room || !multiply(elements, var.dims[k], elements))
            return false;
    const bool numeric = convertible(var.class_type, var.data_type);
    unsigned long long bytes = elements;
    if (numeric && var.data_size > 0 && !multiply(elements, size_t(var.data_size), bytes))
        return false;
    if (bytes > room)
        return false;
    const size_t rows = var.rank >= 1 ? var.dims[0] : 0;
    const size_t cols = var.rank >= 2 ? var.dims[1] : (rows > 0 ? 1 : 0);
    // The matrix is sized from the first two dimensions alone: a later
    // dimension of 0 leaves no elements but must not let them claim more
    // cells than the file could fill.
    unsigned long long cells = 0, matrixBytes = 0;
    return multiply(rows, cols, cells) && cells <= room && multiply(cells, sizeof(double), matrixBytes)
           && matrixBytes <= physicalMemory();
}

// The classes whose data are read as numbers.
bool numericClass(matio_classes cls)
{
    switch (cls) {
    case MAT_C_DOUBLE:
    case MAT_C_SINGLE:
    case MAT_C_INT8:
    case MAT_C_UINT8:
    case MAT_C_INT16:
    case MAT_C_UINT16:
    case MAT_C_INT32:
    case MAT_C_UINT32:
    case MAT_C_INT64:
    case MAT_C_UINT64: return true;
    default: return false;
    }
}

// What the header of a variable tells before its data are read.
struct Header
{
    // 1 when it may be read, 0 when there is none, -1 when it is refused,
    // -3 when the headers could not be read for want of memory.
    int verdict = 0;
    size_t rows = 0;
    size_t cols = 0;
    bool numeric = false;
};

// The header of the first variable called name.
Header checkHeader(mat_t* mat, const char* name)
{
    const unsigned long long size = fileBytes(mat);
    Mat_Rewind(mat);
    Header header;
    // The MAT library answers a failed allocation with no variable, as it
    // answers the end of the file; only errno tells them apart.
    errno = 0;
    while (matvar_t* var = Mat_VarReadNextInfo(mat)) {
        const bool found = var->name && std::strcmp(var->name, name) == 0;
        if (found) {
            header.verdict = plausible(*var, size) ? 1 : -1;
            header.rows = var->rank >= 1 && var->dims ? var->dims[0] : 0;
            header.cols = var->rank >= 2 && var->dims ? var->dims[1] : (header.rows > 0 ? 1 : 0);
            header.numeric = numericClass(var->class_type);
        }
        Mat_VarFree(var);
        if (found)
            break;
        errno = 0;
    }
    if (header.verdict == 0 && errno == ENOMEM)
        header.verdict = -3;
    Mat_Rewind(mat);
    return header;
}

void fill(const matvar_t& source, arma::Mat<double>& destination, size_t count)
{
    const matvar_t* var = &source;
    // Only a numeric class and its own element type hold numbers; the data
    // block of any other (a function handle, a text) is no complex pair
    // either, whatever the complex flag says.
    if (!convertible(var->class_type, var->data_type))
        return;
    const void* data = var->data;
    // Complex data come as split parts; the real part is taken.
    if (var->isComplex && data)
        data = static_cast<const mat_complex_split_t*>(data)->Re;
    // Never read past the variable's own data block.
    const bool sized = var->data_size > 0 && var->nbytes >= count * size_t(var->data_size);
    if (data && count > 0 && sized) {
        double* out = destination.memptr();
        switch (var->class_type) {
        case MAT_C_DOUBLE: convertToDouble(out, static_cast<const double*>(data), count); break;
        case MAT_C_SINGLE: convertToDouble(out, static_cast<const float*>(data), count); break;
        case MAT_C_INT8: convertToDouble(out, static_cast<const int8_t*>(data), count); break;
        case MAT_C_UINT8: convertToDouble(out, static_cast<const uint8_t*>(data), count); break;
        case MAT_C_INT16: convertToDouble(out, static_cast<const int16_t*>(data), count); break;
        case MAT_C_UINT16: convertToDouble(out, static_cast<const uint16_t*>(data), count); break;
        case MAT_C_INT32: convertToDouble(out, static_cast<const int32_t*>(data), count); break;
        case MAT_C_UINT32: convertToDouble(out, static_cast<const uint32_t*>(data), count); break;
        case MAT_C_INT64: convertToDouble(out, static_cast<const int64_t*>(data), count); break;
        case MAT_C_UINT64: convertToDouble(out, static_cast<const uint64_t*>(data), count); break;
        default: break;
        }
    }
}

} // namespace

void convertToDouble(double* t, const double* s, size_t n) { convertAll(t, s, n); }
void convertToDouble(double* t, const float* s, size_t n) { convertAll(t, s, n); }
void convertToDouble(double* t, const int8_t* s, size_t n) { convertAll(t, s, n); }
void convertToDouble(double* t, const uint8_t* s, size_t n) { convertAll(t, s, n); }
void convertToDouble(double* t, const int16_t* s, size_t n) { convertAll(t, s, n); }
void convertToDouble(double* t, const uint16_t* s, size_t n) { convertAll(t, s, n); }
void convertToDouble(double* t, const int32_t* s, size_t n) { convertAll(t, s, n); }
void convertToDouble(double* t, const uint32_t* s, size_t n) { convertAll(t, s, n); }
void convertToDouble(double* t, const int64_t* s, size_t n) { convertAll(t, s, n); }
void convertToDouble(double* t, const uint64_t* s, size_t n) { convertAll(t, s, n); }

int listMatFileVariables(const QByteArray& path, QList<MatVariableInfo>& variables)
{
    variables.clear();
    if (!MatHeaderCheck::plausible(path))
        return -1;
    // Listing needs no write access, so a read-only file is listed too.
    mat_t* mat = Mat_Open(path.constData(), MAT_ACC_RDONLY);
    if (!mat)
        return -1;
    while (matvar_t* var = Mat_VarReadNextInfo(mat)) {
        MatVariableInfo info;
        info.nbytes = uint32_t(var->nbytes);
        info.rank = int32_t(var->rank);
        info.data_type = int32_t(var->data_type);
        info.data_size = int32_t(var->data_size);
        info.class_type = int32_t(var->class_type);
        info.isComplex = int32_t(var->isComplex);
        info.isGlobal = int32_t(var->isGlobal);
        info.isLogical = int32_t(var->isLogical);
        for (int k = 0; k < var->rank && k < 16; ++k)
            info.dims[k] = var->dims ? uint32_t(var->dims[k]) : 0u;
        info.name = QByteArray(var->name ? var->name : "");
        info.mem_conserve = int32_t(var->mem_conserve);
        info.compression = int32_t(var->compression);
        variables.append(info);
        Mat_VarFree(var);
    }
    Mat_Close(mat);
    return 0;
}

int readMatVariable(void* handle, arma::Mat<double>& destination, const char* name)
{
    auto* mat = static_cast<mat_t*>(handle);
    destination.reset();
    if (!mat || !name)
        return 0;
    const Header header = checkHeader(mat, name);
    if (header.verdict <= 0)
        return header.verdict;
    matvar_t* var = nullptr;
    try {
        // Other classes become zeros of their first two sizes: their data
        // are never converted, so the MAT library is not asked to read them
        // (it would size a text's buffer from the letters of a short element).
        if (!header.numeric) {
            destination.zeros(arma::uword(header.rows), arma::uword(header.cols));
            return 0;
        }
        errno = 0;
        var = Mat_VarRead(mat, name);
        if (!var)
            return errno == ENOMEM ? -3 : 0;
        const size_t rows = var->rank >= 1 && var->dims ? var->dims[0] : 0;
        const size_t cols = var->rank >= 2 && var->dims ? var->dims[1] : (rows > 0 ? 1 : 0);
        destination.zeros(arma::uword(rows), arma::uword(cols));
        fill(*var, destination, rows * cols);
    } catch (const std::bad_alloc&) {
        destination.reset();
        Mat_VarFree(var);
        return -3;
    }
    Mat_VarFree(var);
    return 0;
}

int loadMatFileVariables(const QByteArray& path, const QVector<MatTarget>& targets)
{
    if (!MatHeaderCheck::plausible(path))
        return -1;
    mat_t* mat = Mat_Open(path.constData(), MAT_ACC_RDONLY);
    if (!mat)
        return -1;
    int result = 0;
    for (const MatTarget& target : targets) {
        if (!target.first)
            continue;
        const int read = readMatVariable(mat, *target.first, target.second.isNull() ? nullptr : target.second.constData());
        // Want of memory says more than a refused header.
        if (read == -3)
            result = -3;
        else if (read < 0 && result == 0)
            result = -2;
    }
    Mat_Close(mat);
    return result;
}

int loadMatFileVariables(const QByteArray& path, arma::Mat<double>& first,
                         const QByteArray& firstName)
{
    return loadMatFileVariables(path, QVector<MatTarget>{MatTarget(&first, firstName)});
}
