/*
 * Holds the look of a new 3-D plot in the member initialisers, until cloneFrom or the XML reader
 * replaces it. The records share PropertyBase, so code can pass them by base reference and find
 * the class by dynamic_cast. Member names are repeated as text in PlotPropertyXml.cpp, and a new
 * member is saved once it has a line in its list there.
 */
#pragma once
// Value records of a 3-D scatter plot: title, three axes, legend, scene and
// one record per scatter series. Kept by the 3-D plot node in its map.

#include "plots/PlotProperty.h"

class VELTRANEQTNODES_EXPORT PlotTittleProperty_3D : public PropertyBase
{
public:
    // Takes the other record's values but keeps this one's palette, which plain assignment would
    // overwrite.
    void cloneFrom(const PlotTittleProperty_3D& other);

    QString m_plotTittleName = QStringLiteral("3D Scatter");
    QString m_fontFamily = QStringLiteral("Arial");
    int m_fontPointSize = 12;
    int m_fontStyle = 0;
    bool m_fontIsBold = false;
    bool m_fontIsUnderline = false;
    bool m_fontIsStrikeOut = false;
    bool m_bLabelStyle = false;
    // Saved as a child element, so a document without it leaves this colour as it is, while a
    // missing attribute sets its member to 0, false or empty.
    QColor m_backgroundColor = QColor(Qt::lightGray);
};

// The X, Y and Z records differ in the letter in their names and in the default title. One macro
// in the XML source builds their member lists from that letter, so a member named there must exist
// in all three classes.
class VELTRANEQTNODES_EXPORT axisXProperty_3D : public PropertyBase
{
public:
    void cloneFrom(const axisXProperty_3D& other);

    QString m_axisXTittleName = QStringLiteral("X");
    QString m_axisXFontFamily = QStringLiteral("Arial");
    int m_axisXFontPointSize = 8;
    int m_axisXFontStyle = 0;
    bool m_axisXFontIsBold = false;
    bool m_axisXFontIsUnderline = false;
    bool m_axisXFontIsStrikeOut = false;
    QString m_axisXTittleFontFamily = QStringLiteral("Arial");
    int m_axisXTittleFontPointSize = 10;
    int m_axisXTittleFontStyle = 0;
    bool m_axisXTittleFontIsBold = false;
    bool m_axisXTittleFontIsUnderline = false;
    bool m_axisXTittleFontIsStrikeOut = false;
    bool m_bAxisXVisible = true;
};

class VELTRANEQTNODES_EXPORT axisYProperty_3D : public PropertyBase
{
public:
    void cloneFrom(const axisYProperty_3D& other);

    QString m_axisYTittleName = QStringLiteral("Y");
    QString m_axisYFontFamily = QStringLiteral("Arial");
    int m_axisYFontPointSize = 8;
    int m_axisYFontStyle = 0;
    bool m_axisYFontIsBold = false;
    bool m_axisYFontIsUnderline = false;
    bool m_axisYFontIsStrikeOut = false;
    QString m_axisYTittleFontFamily = QStringLiteral("Arial");
    int m_axisYTittleFontPointSize = 10;
    int m_axisYTittleFontStyle = 0;
    bool m_axisYTittleFontIsBold = false;
    bool m_axisYTittleFontIsUnderline = false;
    bool m_axisYTittleFontIsStrikeOut = false;
    bool m_bAxisYVisible = true;
};

class VELTRANEQTNODES_EXPORT axisZProperty_3D : public PropertyBase
{
public:
    void cloneFrom(const axisZProperty_3D& other);

    QString m_axisZTittleName = QStringLiteral("Z");
    QString m_axisZFontFamily = QStringLiteral("Arial");
    int m_axisZFontPointSize = 8;
    int m_axisZFontStyle = 0;
    bool m_axisZFontIsBold = false;
    bool m_axisZFontIsUnderline = false;
    bool m_axisZFontIsStrikeOut = false;
    QString m_axisZTittleFontFamily = QStringLiteral("Arial");
    int m_axisZTittleFontPointSize = 10;
    int m_axisZTittleFontStyle = 0;
    bool m_axisZTittleFontIsBold = false;
    bool m_axisZTittleFontIsUnderline = false;
    bool m_axisZTittleFontIsStrikeOut = false;
    bool m_bAxisZVisible = true;
};

class VELTRANEQTNODES_EXPORT ScatterLegendProperty_3D : public PropertyBase
{
public:
    // Saved as the number, so renumbering changes what stored documents mean. TopRight is written
    // as 1; a missing attribute reads as 0, TopLeft, not as the default below.
    enum ScatterLegendPosition : int { TopLeft = 0, TopRight = 1, BottomLeft = 2, BottomRight = 3 };

    void cloneFrom(const ScatterLegendProperty_3D& other);

    bool m_bLegendIsVisible = true;
    ScatterLegendPosition m_legendPos = TopRight;
};

// The label style flag and background colour here are separate from those of the same name in the
// title record, and are saved under their own entry.
class VELTRANEQTNODES_EXPORT ScatterRootProperty_3D : public PropertyBase
{
public:
    void cloneFrom(const ScatterRootProperty_3D& other);

    bool m_bSmoothDots = false;
    QColor m_gridLineColor = QColor(Qt::lightGray);
    bool m_gridLineVisble = true;
    bool m_bLabelStyle = false;
    bool m_bShowBackground = true;
    QColor m_backgroundColor = QColor(Qt::lightGray);
    // Shadow quality code of the 3-D graph (0 none ... 6 soft high).
    int m_shadowQuality = 0;
};

class VELTRANEQTNODES_EXPORT ScatterProperty_3D : public PropertyBase
{
public:
    void cloneFrom(const ScatterProperty_3D& other);

    // The series takes it as a float: hold the float value of 0.15.
    double m_pointSz = double(0.15f);
    // Item mesh code of the 3-D series.
    int m_pointShape = 1;
    QColor m_itemColor = QColor(0, 128, 0, 255);
};
