/*
 * Gives the seven 3-D records their cloneFrom: keepingPalette assigns the whole record, then puts
 * back the target's own colour palette. Passing a record to itself changes nothing. Because whole
 * objects are assigned, a member added to a record is copied without an edit here.
 */
#include "plots/PlotProperty3D.h"

#include "plots/PlotPropertyCopy_p.h"


void PlotTittleProperty_3D::cloneFrom(const PlotTittleProperty_3D& other) { PlotPropertyCopy::keepingPalette(*this, other); }
void axisXProperty_3D::cloneFrom(const axisXProperty_3D& other) { PlotPropertyCopy::keepingPalette(*this, other); }
void axisYProperty_3D::cloneFrom(const axisYProperty_3D& other) { PlotPropertyCopy::keepingPalette(*this, other); }
void axisZProperty_3D::cloneFrom(const axisZProperty_3D& other) { PlotPropertyCopy::keepingPalette(*this, other); }
void ScatterLegendProperty_3D::cloneFrom(const ScatterLegendProperty_3D& other) { PlotPropertyCopy::keepingPalette(*this, other); }
void ScatterRootProperty_3D::cloneFrom(const ScatterRootProperty_3D& other) { PlotPropertyCopy::keepingPalette(*this, other); }
void ScatterProperty_3D::cloneFrom(const ScatterProperty_3D& other) { PlotPropertyCopy::keepingPalette(*this, other); }
