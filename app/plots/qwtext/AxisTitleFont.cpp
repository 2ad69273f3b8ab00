/*
 * Copies the title, changes its font and sets it back; null does nothing.
 */
#include "AxisTitleFont.h"

#include <QFont>

#include <qwt_scale_widget.h>
#include <qwt_text.h>

void setAxisTitleFont(QwtScaleWidget* scale, const QFont& font)
{
    if (!scale)
        return;
    QwtText title = scale->title();
    title.setFont(font);
    scale->setTitle(title);
}
