#pragma once
// One walk over the members a selection command keeps in its class element
// (its parameters and the result record of its algorithm) serves writing,
// reading and the stream form. Scalars are attributes; vectors, matrices,
// cubes, fields and sparse matrices are the project file's data elements,
// index types stored as the file's 4-byte unsigned values.

#include "core/VeltraneQTNodes_global.h"

#include <QByteArray>
#include <QString>

#include <armadillo>

#include <memory>
#include <type_traits>

class QDomDocument;
class QDomElement;
class QXmlStreamWriter;

namespace VLT {
namespace Interfaces {

class VELTRANEQTNODES_EXPORT VarSelFields
{
public:
    virtual ~VarSelFields();

    // Keys are the prefix followed by the member's name.
    void setPrefix(const QString& prefix) { m_prefix = prefix; }

    void integer(const char* key, int& v) { onInteger(m_prefix + QLatin1String(key), v); }
    void flag(const char* key, bool& v);
    void real(const char* key, double& v) { onReal(m_prefix + QLatin1String(key), v); }
    void matrix(const char* key, arma::mat& v) { onMatrix(m_prefix + QLatin1String(key), v); }
    void row(const char* key, arma::rowvec& v);
    void column(const char* key, arma::vec& v);
    void cube(const char* key, arma::cube& v) { onCube(m_prefix + QLatin1String(key), v); }
    void sparse(const char* key, arma::sp_mat& v) { onSparse(m_prefix + QLatin1String(key), v); }
    void bytes(const char* key, arma::Mat<unsigned char>& v) { onBytes(m_prefix + QLatin1String(key), v); }
    // Raw bytes as the base64 text of a child element (absent: empty).
    void text64(const char* key, QByteArray& v) { onText64(m_prefix + QLatin1String(key), v); }

    // True for the reader: members take what the walk found.
    bool reading() const { return reads(); }

    // Any unsigned vector or matrix; a column stays a column, a row a row.
    template<class M>
    void index(const char* key, M& v)
    {
        arma::Mat<arma::uword> m = arma::conv_to<arma::Mat<arma::uword>>::from(v);
        onIndex(m_prefix + QLatin1String(key), m);
        if (reads())
            v = reshaped<M>(m);
    }
    // A field of unsigned vectors.
    template<class V>
    void indexField(const char* key, arma::field<V>& v)
    {
        arma::field<arma::Mat<arma::uword>> f(v.n_rows, v.n_cols);
        for (arma::uword i = 0; i < v.n_elem; ++i)
            f(i) = arma::conv_to<arma::Mat<arma::uword>>::from(v(i));
        onIndexField(m_prefix + QLatin1String(key), f);
        if (!reads())
            return;
        v.set_size(f.n_rows, f.n_cols);
        for (arma::uword i = 0; i < f.n_elem; ++i)
            v(i) = reshaped<V>(f(i));
    }

    // DOM writer and reader of one class element; the stream writer writes
    // the attributes of a first walk and the data elements of a second.
    static std::unique_ptr<VarSelFields> writer(QDomDocument& doc, QDomElement& element);
    static std::unique_ptr<VarSelFields> reader(const QDomElement& element);
    static std::unique_ptr<VarSelFields> streamWriter(QXmlStreamWriter& writer, bool attributes);

protected:
    virtual bool reads() const = 0;
    virtual void onInteger(const QString& key, int& v) = 0;
    virtual void onReal(const QString& key, double& v) = 0;
    virtual void onMatrix(const QString& key, arma::mat& v) = 0;
    virtual void onCube(const QString& key, arma::cube& v) = 0;
    virtual void onSparse(const QString& key, arma::sp_mat& v) = 0;
    virtual void onBytes(const QString& key, arma::Mat<unsigned char>& v) = 0;
    virtual void onText64(const QString& key, QByteArray& v) = 0;
    virtual void onIndex(const QString& key, arma::Mat<arma::uword>& v) = 0;
    virtual void onIndexField(const QString& key, arma::field<arma::Mat<arma::uword>>& v) = 0;

private:
    // A block of another shape is taken element by element rather than refused.
    template<class M>
    static M reshaped(const arma::Mat<arma::uword>& m)
    {
        using eT = typename M::elem_type;
        if constexpr (M::is_col)
            return arma::conv_to<M>::from(arma::Col<arma::uword>(arma::vectorise(m)));
        else if constexpr (M::is_row)
            return arma::conv_to<M>::from(arma::Row<arma::uword>(arma::vectorise(m).t()));
        else
            return arma::conv_to<arma::Mat<eT>>::from(m);
    }

    QString m_prefix;
};

} // namespace Interfaces
} // namespace VLT
