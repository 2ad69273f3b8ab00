/*
 * Supplies one NodeMatrix with its bands filled and a comparison of two matrices, band by band.
 * The base constructor takes the data block and creates the name bands; the derived constructor
 * then writes X, Y and the class table straight into the members, so it has to keep their sizes in
 * step itself. The comparison uses non-fatal checks, so one run reports every band that differs.
 */
#pragma once
// A small, fully labelled matrix for the matrix tests: 3 samples x 4 variables,
// one name column, one name row, two X rows, one Y column and one class table.

#include "matrix/NodeMatrix.h"

#include <QUuid>

namespace matrixtest {

using namespace VLT::Interfaces;

// Each call gives a new value, so tests must take expected GUIDs from the matrix and cannot write
// them down.
inline QString guid() { return QUuid::createUuid().toString(); }

// Fills the bands a plain constructor leaves empty.
class LabelledMatrix : public NodeMatrix
{
public:
    explicit LabelledMatrix(NodeBase* parent = nullptr)
        : NodeMatrix("Spectra", arma::Mat<double>{{1.5, 2, 3, 4}, {5, 6.25, 7, 8}, {9, 10, 11, -12}},
                     true, true, parent)
    {
        // X needs one column per variable (4) and one title and GUID per row (2); Y needs one row
        // per sample (3).
        X = arma::Mat<double>{{900, 910, 920, 930}, {0.1, 0.2, 0.3, 0.4}};
        X_Titles = {"Wavelength", "Offset"};
        X_rowGUIDs = QStringList{guid(), guid()};
        Y = arma::Mat<double>(3, 1);
        Y.col(0) = arma::vec{1, 2, 1};
        Y_Titles = {"Class"};
        Y_colGUIDs = QStringList{guid()};
        ClassProperty a;
        a.name = "Good";
        a.label = 1;
        a.color = QColor("#12ab34");
        a.symbol = 3;
        ClassProperty b;
        b.name = "Bad";
        b.label = 2;
        b.color = QColor(Qt::red);
        // The table is keyed by the GUID of its Y column, so Y_colGUIDs has to be filled first.
        // Its labels 1 and 2 are the values found in that column.
        SampleClassTables.insert(Y_colGUIDs.first(), ClassTable{{1, a}, {2, b}});
        m_spectrumType = SpectrumType(2);
        addAdditionalInfo("SNV\n", NodeMatrixInfo::Pretreat);
    }
};

inline void expectSameTables(const NodeMatrix& a, const NodeMatrix& b)
{
    EXPECT_TRUE(arma::approx_equal(*a.getMat(), *b.getMat(), "absdiff", 0.0));
    EXPECT_TRUE(arma::approx_equal(*a.getX(), *b.getX(), "absdiff", 0.0));
    EXPECT_TRUE(arma::approx_equal(*a.getY(), *b.getY(), "absdiff", 0.0));
    EXPECT_EQ(a.getMat()->n_rows, b.getMat()->n_rows);
    EXPECT_EQ(a.getRowGUIDs(), b.getRowGUIDs());
    EXPECT_EQ(a.getColGUIDs(), b.getColGUIDs());
    EXPECT_EQ(a.getRowNamesGUIDs(), b.getRowNamesGUIDs());
    EXPECT_EQ(a.getColNamesGUIDs(), b.getColNamesGUIDs());
    EXPECT_EQ(a.getXrowGUIDs(), b.getXrowGUIDs());
    EXPECT_EQ(a.getYcolGUIDs(), b.getYcolGUIDs());
    EXPECT_EQ(a.getRowNames(), b.getRowNames());
    EXPECT_EQ(a.getColNames(), b.getColNames());
    EXPECT_EQ(a.getRowNamesTitles(), b.getRowNamesTitles());
    EXPECT_EQ(a.getColNamesTitles(), b.getColNamesTitles());
    EXPECT_EQ(a.getX_Title(), b.getX_Title());
    EXPECT_EQ(a.getY_Title(), b.getY_Title());
    EXPECT_TRUE(a.getSampleClassTables() == b.getSampleClassTables());
    EXPECT_EQ(a.getSpectrumType(), b.getSpectrumType());
    EXPECT_EQ(a.getAdditionalInfo(), b.getAdditionalInfo());
}

} // namespace matrixtest
