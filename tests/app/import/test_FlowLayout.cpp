/*
 * Checks that FlowLayout breaks lines by width, with three fixed 100 x 20 widgets, no margin, and
 * gaps of 10 across and 5 down.
 */
#include "import/FlowLayout.h"

#include <QWidget>
#include <gtest/gtest.h>

TEST(FlowLayout, WrapsItemsThatPassTheRightEdge)
{
    QWidget host;
    auto* flow = new FlowLayout(&host, 0, 10, 5);
    for (int i = 0; i < 3; ++i) {
        auto* w = new QWidget(&host);
        w->setFixedSize(100, 20);
        flow->addWidget(w);
    }
    EXPECT_TRUE(flow->hasHeightForWidth());
    EXPECT_EQ(flow->heightForWidth(400), 20);           // one line
    // Two widgets take 100 + 10 + 100 = 210; a third would end at 320, past 250.
    EXPECT_EQ(flow->heightForWidth(250), 20 + 5 + 20);  // two and one
    EXPECT_EQ(flow->heightForWidth(150), 20 * 3 + 5 * 2); // one per line
    flow->setGeometry(QRect(0, 0, 250, 100));
    EXPECT_EQ(flow->itemAt(1)->geometry().topLeft(), QPoint(110, 0));
    EXPECT_EQ(flow->itemAt(2)->geometry().topLeft(), QPoint(0, 25));
    EXPECT_EQ(flow->itemAt(3), nullptr);
    EXPECT_EQ(flow->sizeHint(), QSize(100, 20));
}
